#!/usr/bin/env node
// Boots DOSBox-X headless in Node with the page's own configuration and
// prints the console's lines, one JSON string a line, up to the line that
// says the example has ended; exit code 0 once that line has come.
//
//   node web/headless.js BATCH FILE...
//
// Every FILE lands on drive C: by its own name; BATCH names the one the
// autoexec calls. The page's test runs it, each session in a process of
// its own: the emulator now and then stops with a WebAssembly fault that
// takes its process with it.
"use strict";

require("v8").setFlagsFromString("--liftoff-only");
const fs = require("fs");
const path = require("path");

const { emulatorsDist } = require("./serve.js");
const { TOLVANE_DRIVE, tolvaneConf, tolvaneConsoleLines, tolvaneEnded } = require("./autoexec.js");

async function main() {
  const [batch, ...names] = process.argv.slice(2);
  if (!batch || names.length === 0) throw new Error("usage: node web/headless.js BATCH FILE...");
  const dist = emulatorsDist();
  if (!dist) throw new Error("the emulators package is missing: run npm ci in tools/dosboxx");
  require(path.dirname(dist));
  global.emulators.pathPrefix = dist + "/";
  const files = names.map((f) => ({
    path: TOLVANE_DRIVE + "/" + path.basename(f),
    // A copy, not the Buffer itself: a Buffer may share a larger pool.
    contents: new Uint8Array(fs.readFileSync(f)),
  }));
  const ci = await global.emulators.dosboxXNode([tolvaneConf(batch, new Date(), "auto"), ...files]);
  tolvaneConsoleLines(ci, (line) => {
    process.stdout.write(JSON.stringify(line) + "\n");
    if (tolvaneEnded(line)) process.exit(0);
  });
  setTimeout(() => process.exit(1), 30000);
}

main().catch((err) => {
  process.stderr.write(`headless.js: ${err.message}\n`);
  process.exit(1);
});
