// Checks of run.js against both engines: node --test tools/dosboxx
"use strict";

const { test } = require("node:test");
const assert = require("node:assert");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const RUN = path.join(__dirname, "run.js");

function workdir(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "dosboxx-"));
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text, "latin1");
  return dir;
}

function run(args) {
  return spawnSync(process.execPath, [RUN, ...args], { encoding: "latin1" });
}

for (const engine of ["dosboxx", "dosbox"]) {
  test(`${engine}: files go in, outputs come back`, () => {
    // 3 bytes of a .COM that returns at once; it must arrive at its own size.
    const dir = workdir({
      "RUN.BAT": "ECHO hello> OUT.TXT\r\nSET > ENV.TXT\r\nDIR RET.COM > DIR.TXT\r\nRET\r\nMD SUB\r\nECHO x> SUB\\Y.TXT\r\n",
      "RET.COM": "\xc3",
    });
    fs.writeFileSync(path.join(dir, "LIST"), "ENV.TXT\nDIR.TXT\n\nSUB\\Y.TXT\n");
    const r = run(["--engine", engine, dir, "OUT.TXT", `@${path.join(dir, "LIST")}`]);
    assert.strictEqual(r.status, 0, r.stderr);
    assert.match(r.stderr, new RegExp(`${engine}: session \\d+\\.\\d\\d s`));
    assert.strictEqual(fs.readFileSync(path.join(dir, "OUT.TXT"), "latin1"), "hello\r\n");
    assert.match(fs.readFileSync(path.join(dir, "ENV.TXT"), "latin1"), /^COMSPEC=Z:\\COMMAND\.COM\r$/m);
    assert.match(fs.readFileSync(path.join(dir, "DIR.TXT"), "latin1"), /RET +COM +1 /);
    assert.strictEqual(fs.readFileSync(path.join(dir, "SUB", "Y.TXT"), "latin1"), "x\r\n");
  });
}

test("a folder comes back whole: what the batch made, and not what it deleted", () => {
  const dir = workdir({ "RUN.BAT": "MD C\\NEW\r\nECHO x> C\\NEW\\X.TXT\r\nDEL C\\OLD.TXT\r\nMD C\\EMPTY\r\n" });
  fs.mkdirSync(path.join(dir, "C"));
  fs.writeFileSync(path.join(dir, "C", "OLD.TXT"), "gone");
  fs.writeFileSync(path.join(dir, "C", "KEPT.TXT"), "kept");
  const r = run(["--engine", "dosboxx", dir, "C/", "NOSUCH/"]);
  assert.strictEqual(r.status, 1);
  assert.match(r.stderr, /no folder NOSUCH\//);
  const listing = [];
  const walk = (d, prefix) => fs.readdirSync(d).sort().forEach((n) => {
    const full = path.join(d, n);
    listing.push(prefix + n + (fs.statSync(full).isDirectory() ? "/" : ""));
    if (fs.statSync(full).isDirectory()) walk(full, prefix + n + "/");
  });
  walk(path.join(dir, "C"), "");
  assert.deepStrictEqual(listing, ["EMPTY/", "KEPT.TXT", "NEW/", "NEW/X.TXT"]);
  assert.strictEqual(fs.readFileSync(path.join(dir, "C", "NEW", "X.TXT"), "latin1"), "x\r\n");
});

test("a missing output fails and no stale copy is left", () => {
  const dir = workdir({ "RUN.BAT": "ECHO hello> OUT.TXT\r\n", "OLD.TXT": "from before\r\n" });
  const r = run(["--engine", "dosbox", dir, "OUT.TXT", "OLD.TXT"]);
  assert.strictEqual(r.status, 1);
  assert.match(r.stderr, /RUN\.BAT wrote no OLD\.TXT/);
  assert.ok(fs.existsSync(path.join(dir, "OUT.TXT")));
  assert.ok(!fs.existsSync(path.join(dir, "OLD.TXT")));
});

test("a batch that does not end runs into the time limit", () => {
  // JMP $ : spins for ever.
  const dir = workdir({ "RUN.BAT": "ECHO started\r\nSPIN\r\nECHO x> OUT.TXT\r\n", "SPIN.COM": "\xeb\xfe" });
  const r = run(["--engine", "dosbox", "--timeout", "2", dir, "OUT.TXT"]);
  assert.strictEqual(r.status, 1);
  assert.match(r.stderr, /did not finish within 2 s/);
  assert.match(r.stderr, /\| started/);
  assert.ok(!fs.existsSync(path.join(dir, "OUT.TXT")));
});
