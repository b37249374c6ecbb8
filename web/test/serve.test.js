// The page's server: it serves the page, the drive's files by the names
// the drive lists and the emulator's files, and nothing else, whatever
// the path asks for; tools/web.sh and serve.js explain themselves, and a
// busy port is one line that names --port.
"use strict";

const assert = require("node:assert");
const { spawnSync, spawn } = require("node:child_process");
const http = require("node:http");
const path = require("node:path");
const test = require("node:test");

const { createServer, emulatorsDist } = require("../serve.js");

const ROOT = path.resolve(__dirname, "../..");
const BUILD = path.join(ROOT, "build");
const SERVE = path.join(ROOT, "web", "serve.js");

// The status of a request for `target` exactly as written: no client
// tidies its dot-dots away first.
function statusOf(port, target, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, path: target, method }, (res) => {
      res.resume();
      res.on("end", () => resolve(res.statusCode));
    });
    req.on("error", reject);
    req.end();
  });
}

function listening(server, port = 0) {
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server.address().port)));
}

test("the server serves its own files and nothing outside them", async () => {
  const server = createServer({ build: BUILD });
  const port = await listening(server);
  const served = ["/", "/index.html", "/tolvane.js", "/mouse.js", "/drive.json", "/drive/DEMO.BAT"];
  if (emulatorsDist()) served.push("/emulators/emulators.js", "/emulators/wdosbox-x.wasm");
  const refused = [
    "/../package.json", "/../../etc/passwd", "/drive/../serve.js", "/drive/..%2Fserve.js",
    "/drive/%2e%2e%2fweb%2fserve.js", "/drive/../../README.md", "/drive/%2Fetc%2Fpasswd", "/drive/demo.bat",
    "/drive/" + "A".repeat(300) + ".BAT", "/drive/", "/drive", "/emulators/../../package.json",
    "/emulators/..%2F..%2Fpackage.json", "/emulators/%2e%2e/package.json", "/emulators/.", "/emulators/types",
    "/emulators/x/emulators.js", "/serve.js", "/test/page.test.js", "/web/index.html", "/package.json",
    "/%2e%2e/package.json", "/tolvane.js/x", "//etc/passwd",
  ];
  try {
    for (const p of served) assert.equal(await statusOf(port, p), 200, p);
    for (const p of refused) assert.equal(await statusOf(port, p), 404, p);
    assert.equal(await statusOf(port, "/%zz"), 400, "a broken escape");
    assert.equal(await statusOf(port, "/", "POST"), 405, "POST");
  } finally {
    server.close();
  }
});

test("tools/web.sh --help and serve.js --help print their usage; a wrong option is refused before the build", () => {
  const cases = [
    [["sh", path.join(ROOT, "tools", "web.sh"), "--help"], 0, /^usage: tools\/web\.sh .*--port N/s],
    [["sh", path.join(ROOT, "tools", "web.sh"), "--port", "8000", "-h"], 0, /^usage: tools\/web\.sh/],
    [["sh", path.join(ROOT, "tools", "web.sh"), "--nosuch"], 2, /^tools\/web\.sh: unknown option --nosuch\nusage: /],
    [["sh", path.join(ROOT, "tools", "web.sh"), "--port", "x"], 2, /^tools\/web\.sh: --port wants a number/],
    [["sh", path.join(ROOT, "tools", "web.sh"), "--port"], 2, /^tools\/web\.sh: --port needs a value/],
    [[process.execPath, SERVE, "--help"], 0, /^usage: node web\/serve\.js \[--port N\]/],
    [[process.execPath, SERVE, "--port", "70000"], 2, /^serve\.js: --port wants 0 to 65535/],
  ];
  for (const [[cmd, ...args], code, text] of cases) {
    const run = spawnSync(cmd, args, { encoding: "utf8", timeout: 10000 });
    assert.equal(run.status, code, `${args.join(" ")}: ${run.stderr}`);
    assert.match(run.stdout + run.stderr, text, args.join(" "));
  }
});

const noEmulators = emulatorsDist() ? false : "no emulators package (npm ci in tools/dosboxx)";

test("a busy port is one line naming --port, and a failing exit", { skip: noEmulators }, async () => {
  const busy = http.createServer();
  const port = await listening(busy);
  try {
    const child = spawn(process.execPath, [SERVE, "--port", String(port)], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    child.stdout.on("data", (d) => (out += d));
    child.stderr.on("data", (d) => (err += d));
    const code = await new Promise((resolve) => child.on("exit", resolve));
    assert.notEqual(code, 0);
    assert.equal(out, "");
    const line = `serve.js: port ${port} on 127.0.0.1 is in use: pick another with --port N`;
    assert.ok(err.startsWith(line), err);
    assert.equal(err.trimEnd().split("\n").length, 1, err);
  } finally {
    busy.close();
  }
});
