#!/usr/bin/env node
// Runs RUN.BAT of a work folder under DOSBox-X (or DOSBox) headless and
// brings the files it wrote back into that folder.
//
//   node tools/dosboxx/run.js [--engine dosboxx|dosbox] [--timeout SECONDS]
//                             [--cycles N] [--mouse FILE] WORKDIR OUTNAME...
//
// Every regular file of WORKDIR (except the OUTNAMEs themselves, so that a
// stale result can never pass for a new one) lands in the emulator's working
// folder, which the autoexec mounts as C:. An OUTNAME of the form @FILE names
// a file that lists the outputs one per line. Exit code 0 only when the batch
// reached its end and every output was found. An OUTNAME ending in "/"
// is a folder: everything below it comes back (empty folders too) in place
// of what the host folder held, so that what the batch deleted is gone.
//
// --mouse FILE drives the emulator's mouse: each line of FILE is a console
// line to wait for, a tab, and steps separated by ";", each "MS by DX DY",
// "MS press B" or "MS release B" (MS milliseconds after the step before,
// DX and DY in text cells, B 0 left or 1 right). The batch echoes the line
// just before the program that is to see the mouse.
"use strict";

const fs = require("fs");
const path = require("path");

// The engines are large WebAssembly modules. Left to itself V8 recompiles
// them in the background with its optimising tier, which costs more than it
// gives in a session of a few seconds and holds up the exit of the process
// by most of a second; the baseline compiler alone keeps up with the cycle
// counts used here.
require("v8").setFlagsFromString("--liftoff-only");

const USAGE =
  "usage: node tools/dosboxx/run.js [--engine dosboxx|dosbox] [--timeout SECONDS] " +
  "[--cycles N] [--cputype TYPE] [--console FILE] [--mouse FILE] WORKDIR OUTNAME...";

function fail(message) {
  process.stderr.write(`run.js: ${message}\n`);
  process.exit(1);
}

function parseArgs(argv) {
  const opts = { engine: "dosboxx", timeout: 60, cycles: 30000, cputype: "", console: "", mouse: "", rest: [] };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) fail(`${a} needs a value\n${USAGE}`);
      return argv[++i];
    };
    if (a === "--engine") opts.engine = value();
    else if (a === "--timeout") opts.timeout = Number(value());
    else if (a === "--cycles") opts.cycles = Number(value());
    else if (a === "--cputype") opts.cputype = value();
    else if (a === "--console") opts.console = value();
    else if (a === "--mouse") opts.mouse = value();
    else if (a === "-h" || a === "--help") { process.stdout.write(USAGE + "\n"); process.exit(0); }
    else if (a.startsWith("--")) fail(`unknown option ${a}\n${USAGE}`);
    else opts.rest.push(a);
  }
  if (opts.engine !== "dosboxx" && opts.engine !== "dosbox") fail(`unknown engine ${opts.engine}`);
  if (!(opts.timeout > 0)) fail("--timeout must be a positive number of seconds");
  if (!Number.isInteger(opts.cycles) || opts.cycles <= 0) fail("--cycles must be a positive integer");
  if (opts.rest.length < 2) fail(`need WORKDIR and at least one OUTNAME\n${USAGE}`);
  opts.workdir = opts.rest[0];
  if (!fs.existsSync(opts.workdir) || !fs.statSync(opts.workdir).isDirectory()) {
    fail(`${opts.workdir} is not a folder`);
  }
  opts.outputs = [];
  for (const name of opts.rest.slice(1)) {
    if (!name.startsWith("@")) { opts.outputs.push(name); continue; }
    const list = fs.readFileSync(name.slice(1), "latin1");
    for (const line of list.split(/\r?\n/)) if (line.trim()) opts.outputs.push(line.trim());
  }
  if (opts.outputs.length === 0) fail("the output list is empty");
  // DOS paths use backslashes; the emulator's file system uses slashes.
  opts.outputs = [...new Set(opts.outputs.map((n) => n.replace(/\\/g, "/")))];
  return opts;
}

function dosboxConf(engine, cycles, marker, cputype) {
  return [
    // DOSBox-X otherwise shows its BIOS logo for about two seconds per boot.
    ...(engine === "dosboxx" ? ["[dosbox]", "fastbioslogo=true"] : []),
    "[cpu]",
    `cycles=fixed ${cycles}`,
    ...(cputype ? [`cputype=${cputype}`] : []),
    "[autoexec]",
    "@echo off",
    "mount c .",
    "c:",
    "CALL RUN.BAT",
    // RUN.BAT may have switched echo on; the marker must come out alone.
    "@echo off",
    `echo ${marker}`,
    "",
  ].join("\r\n");
}

// Finds a path in the tree from fsTree() without regard to case, as DOS
// does; returns the name as stored or null.
function findInTree(tree, wanted) {
  let node = tree;
  const parts = [];
  for (const part of wanted.split("/").filter(Boolean)) {
    const next = (node.nodes || []).find((n) => n.name.toUpperCase() === part.toUpperCase());
    if (!next) return null;
    parts.push(next.name);
    node = next;
  }
  return node.nodes === null ? parts.join("/") : null;
}

// Copies the folder `wanted` of the emulator's tree (found without regard
// to case) over the host folder of that name below `workdir`; false when
// the emulator has no such folder.
async function bringBackFolder(ci, tree, wanted, workdir) {
  let node = tree;
  const parts = [];
  for (const part of wanted.split("/").filter(Boolean)) {
    node = (node.nodes || []).find((n) => n.name.toUpperCase() === part.toUpperCase());
    if (!node || node.nodes === null) return false;
    parts.push(node.name);
  }
  const target = path.join(workdir, ...wanted.split("/").filter(Boolean));
  fs.rmSync(target, { recursive: true, force: true });
  const walk = async (dir, stored, host) => {
    fs.mkdirSync(host, { recursive: true });
    for (const child of dir.nodes || []) {
      const inside = `${stored}/${child.name}`;
      if (child.nodes === null) {
        const data = await withTimeout(ci.fsReadFile(inside), 10000, `reading ${inside}`);
        fs.writeFileSync(path.join(host, child.name), data);
      } else {
        await walk(child, inside, path.join(host, child.name));
      }
    }
  };
  await walk(node, parts.join("/"), target);
  return true;
}

// The mouse scripts of --mouse: console line -> steps.
function readMouseScripts(file) {
  const scripts = new Map();
  if (!file) return scripts;
  for (const line of fs.readFileSync(file, "latin1").split("\n")) {
    if (!line.trim()) continue;
    const [marker, text] = line.split("\t");
    const steps = (text || "").split(";").map((step) => {
      const [ms, kind, a, b] = step.trim().split(/\s+/);
      const ok = { by: 4, press: 3, release: 3 }[kind] === step.trim().split(/\s+/).length;
      if (!ok || !(Number(ms) >= 0)) fail(`--mouse: bad step "${step.trim()}" for ${marker}`);
      return { ms: Number(ms), kind, a: Number(a), b: Number(b) };
    });
    scripts.set(marker, steps);
  }
  return scripts;
}

// The driver counts 8 mickeys a cell across and 16 down, as DOSBox-X's
// default ratio gives (64 down moved the pointer four rows).
async function playMouse(ci, steps) {
  for (const step of steps) {
    await new Promise((resolve) => setTimeout(resolve, step.ms));
    if (step.kind === "by") ci.sendMouseRelativeMotion(step.a * 8, step.b * 16);
    else ci.sendMouseButton(step.a, step.kind === "press");
  }
}

function withTimeout(promise, ms, what) {
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took longer than ${ms} ms`)), ms);
  });
  return Promise.race([promise, expiry]).finally(() => clearTimeout(timer));
}

async function main() {
  const opts = parseArgs(process.argv.slice(2));
  const mouseScripts = readMouseScripts(opts.mouse);
  const wanted = new Set(opts.outputs.map((n) => n.toUpperCase()));

  // Every file below WORKDIR goes onto C:, folders included (DATA/X.TXT is
  // C:\DATA\X.TXT).
  const files = [];
  const collect = (dir, prefix) => {
    for (const name of fs.readdirSync(dir).sort()) {
      const full = path.join(dir, name);
      const rel = prefix + name;
      if (fs.statSync(full).isDirectory()) {
        collect(full, rel + "/");
        continue;
      }
      if (!fs.statSync(full).isFile() || wanted.has(rel.toUpperCase())) continue;
      if (!/^[A-Z0-9_$~!#%&'(){}@^`-]{1,8}(\.[A-Z0-9_$~!#%&'(){}@^`-]{1,3})?$/.test(name)) {
        process.stderr.write(`run.js: warning: ${rel} is not an upper-case 8.3 name\n`);
      }
      // A copy, not the Buffer itself: a Buffer may share a larger pool.
      files.push({ path: rel, contents: new Uint8Array(fs.readFileSync(full)) });
    }
  };
  collect(opts.workdir, "");
  if (!files.some((f) => f.path === "RUN.BAT")) fail(`${opts.workdir} has no RUN.BAT`);

  let pkg;
  try {
    pkg = path.dirname(require.resolve("emulators/package.json", { paths: [__dirname] }));
  } catch (err) {
    fail("the emulators package is missing: run npm ci in tools/dosboxx");
  }
  require(pkg);
  const emulators = global.emulators;
  emulators.pathPrefix = path.join(pkg, "dist") + "/";

  const marker = `END-OF-RUN-${process.pid}-${Date.now().toString(36)}`;
  const conf = dosboxConf(opts.engine, opts.cycles, marker, opts.cputype);
  // The time limit covers the whole session, boot included.
  const started = Date.now();
  const timedOut = new Promise((resolve) => {
    setTimeout(() => resolve(false), opts.timeout * 1000).unref();
  });
  const start = opts.engine === "dosbox" ? emulators.dosboxNode : emulators.dosboxXNode;
  const ci = await Promise.race([start.call(emulators, [conf, ...files]), timedOut]);
  if (!ci) fail(`${opts.engine} did not start within ${opts.timeout} s`);

  // Console output arrives in pieces; keep whole lines, without colours.
  const lines = [];
  let partial = "";
  const done = new Promise((resolve) => {
    ci.events().onStdout((text) => {
      partial += text;
      const pieces = partial.split("\n");
      partial = pieces.pop();
      for (const piece of pieces) {
        const line = piece.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "").replace(/\r$/, "");
        lines.push(line);
        if (line === marker) resolve(true);
        if (mouseScripts.has(line)) playMouse(ci, mouseScripts.get(line)).catch((err) => fail(`mouse: ${err}`));
      }
    });
  });
  const finished = await Promise.race([done, timedOut]);
  const elapsed = ((Date.now() - started) / 1000).toFixed(2);

  let status = 0;
  if (!finished) {
    process.stderr.write(
      `run.js: ${opts.engine}: RUN.BAT did not finish within ${opts.timeout} s; ` +
        `last console lines:\n${lines.slice(-20).map((l) => "  | " + l.slice(0, 160)).join("\n")}\n`);
    status = 1;
  } else {
    const tree = await withTimeout(ci.fsTree(), 10000, "listing the files");
    for (const name of opts.outputs.filter((n) => n.endsWith("/"))) {
      if (!(await bringBackFolder(ci, tree, name, opts.workdir))) {
        process.stderr.write(`run.js: ${opts.engine}: no folder ${name}\n`);
        status = 1;
      }
    }
    for (const name of opts.outputs.filter((n) => !n.endsWith("/"))) {
      const stored = findInTree(tree, name);
      const target = path.join(opts.workdir, name);
      if (stored === null) {
        // A copy from an earlier run must not pass for this run's result.
        fs.rmSync(target, { force: true });
        process.stderr.write(`run.js: ${opts.engine}: RUN.BAT wrote no ${name}\n`);
        status = 1;
        continue;
      }
      const data = await withTimeout(ci.fsReadFile(stored), 10000, `reading ${stored}`);
      fs.mkdirSync(path.dirname(target), { recursive: true });
      fs.writeFileSync(target, data);
    }
  }
  if (opts.console) fs.writeFileSync(opts.console, lines.join("\n") + "\n");
  process.stderr.write(`run.js: ${opts.engine}: session ${elapsed} s\n`);
  await withTimeout(ci.exit(), 5000, "stopping the emulator").catch(() => {});
  process.exit(status);
}

// A crash inside the emulator surfaces here; report it without the
// minified source line that Node would print.
process.on("uncaughtException", (err) => fail(`emulator crashed: ${err && err.stack ? err.stack : err}`));
main().catch((err) => fail(err && err.stack ? err.stack : String(err)));
