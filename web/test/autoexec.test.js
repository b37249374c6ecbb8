// The page's autoexec in DOSBox-X (headless, in Node): once the example
// has ended it writes one line with the errorlevel the example left; the
// page reads the line back. (An environment too full to find the value
// is not booted here: the emulator dies in about half the sessions where
// SET runs out of room, so only the line that case writes is read below.)
"use strict";

const assert = require("node:assert");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");

const { emulatorsDist } = require("../serve.js");
const { tolvaneEnded } = require("../autoexec.js");

const ROOT = path.resolve(__dirname, "../..");
const TLVSYS = path.join(ROOT, "build", "dos", "TLVSYS.COM");
const RUN = path.join(__dirname, "..", "headless.js");

const skip = !emulatorsDist() ? "no emulators package (npm ci in tools/dosboxx)"
  : !fs.existsSync(TLVSYS) ? "build/dos/TLVSYS.COM is missing: run tools/build.sh" : false;

// The console lines of a session with T.BAT (`text`) and TLVSYS.COM on C:.
// The emulator now and then dies on its way (about one boot in six under
// load); the next boot decides, three at most.
function session(text) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tlv-autoexec-"));
  const bat = path.join(dir, "T.BAT");
  fs.writeFileSync(bat, text.replace(/\n/g, "\r\n"), "latin1");
  try {
    let run;
    for (let boot = 0; boot < 3; boot++) {
      run = spawnSync(process.execPath, [RUN, "T.BAT", bat, TLVSYS], { encoding: "utf8", timeout: 60000 });
      if (run.status === 0) return run.stdout.trim().split("\n").map((l) => JSON.parse(l));
    }
    assert.fail(`the session did not end: ${run.stderr.split("\n").slice(-3).join(" ")}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Each case: the batch file and the errorlevel it leaves, from its lines.
const cases = [
  ["nothing that sets it", "@ECHO OFF\nECHO hello\n", () => 0],
  // PRNREADY gives 1 or 2; the batch says which, as the shell sees it, and
  // switches echo on, which the autoexec must switch off again.
  ["a program's exit code",
    "@ECHO OFF\nTLVSYS PRNREADY\nIF ERRORLEVEL 1 ECHO SAW 1\nIF ERRORLEVEL 2 ECHO SAW 2\n@ECHO ON\n",
    (lines) => Math.max(...lines.filter((l) => /^SAW \d$/.test(l)).map((l) => Number(l.slice(4))))],
];

test("the autoexec's last line gives the example's errorlevel", { skip, timeout: 120000 }, () => {
  for (const [what, text, want] of cases) {
    const lines = session(text);
    const ended = tolvaneEnded(lines[lines.length - 1]);
    const expected = want(lines);
    assert.ok(expected >= 0, `${what}: the batch saw no errorlevel: ${lines.join(" | ")}`);
    assert.deepEqual(ended, { batch: "T.BAT", errorlevel: expected }, what);
    assert.equal(lines.filter((l) => / has ended/.test(l)).length, 1, `${what}: one line, alone: ${lines.join(" | ")}`);
  }
});

test("only the autoexec's own two forms of the line count as the end", () => {
  const cases = [
    ["DEMO.BAT has ended with errorlevel 0.", { batch: "DEMO.BAT", errorlevel: 0 }],
    ["PICK.BAT has ended with errorlevel 255.", { batch: "PICK.BAT", errorlevel: 255 }],
    ["X.BAT has ended; its errorlevel is not known, as the environment is full.", { batch: "X.BAT", errorlevel: null }],
    ["X.BAT has ended with errorlevel .", null],
    ["X.BAT has ended with errorlevel 3", null],
    ["echo X.BAT has ended with errorlevel 3.", null],
  ];
  for (const [line, want] of cases) assert.deepEqual(tolvaneEnded(line), want, line);
});
