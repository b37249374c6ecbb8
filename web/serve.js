#!/usr/bin/env node
// Serves the Tolvane page: the real .COM files of the DOS build and the
// example batch files, run by DOSBox-X compiled to WebAssembly (the npm
// package `emulators`, installed for tools/dosboxx), on a canvas of the
// page's own.
//
//   node web/serve.js [--port N] [--host ADDRESS]     (tools/web.sh builds first)
//
// Then open http://127.0.0.1:8080/ (or the port given; 0 picks a free one,
// printed on the first line). Only this machine is served unless --host
// says otherwise. Nothing is served but the page's own files, the drive's
// files by the names the drive lists, and the emulator's files by name.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const ROOT = path.resolve(__dirname, "..");
const PROGRAMS = ["TLVSCR.COM", "TLVSYS.COM", "TLVFILE.COM"];
const PAGE_FILES = ["index.html", "tolvane.js", "keys.js", "mouse.js", "scale.js", "autoexec.js"];
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".map": "application/json",
};
const USAGE = "usage: node web/serve.js [--port N] [--host ADDRESS] [--build DIR]";

function parseArgs(argv) {
  const opts = { port: 8080, host: "127.0.0.1", build: path.join(ROOT, "build"), help: false };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    if (argv[i] === "--port") opts.port = Number(value());
    else if (argv[i] === "--host") opts.host = value();
    else if (argv[i] === "--build") opts.build = path.resolve(value());
    else if (argv[i] === "-h" || argv[i] === "--help") opts.help = true;
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!Number.isInteger(opts.port) || opts.port < 0 || opts.port > 65535) throw new Error("--port wants 0 to 65535");
  return opts;
}

function emulatorsDist() {
  try {
    const pkg = require.resolve("emulators/package.json", { paths: [path.join(ROOT, "tools/dosboxx")] });
    return path.join(path.dirname(pkg), "dist");
  } catch (err) {
    return null;
  }
}

// DOS reads batch files with CR LF line ends, as the release ships them.
function crlf(bytes) {
  return Buffer.from(bytes.toString("latin1").replace(/\r?\n/g, "\r\n"), "latin1");
}

// The files the page puts on the emulator's drive C:, by the name DOS sees.
function driveFiles(build, examples) {
  const files = {};
  for (const name of PROGRAMS) files[name] = path.join(build, "dos", name);
  for (const name of fs.readdirSync(examples).sort()) {
    if (/^[A-Z0-9_-]{1,8}\.BAT$/.test(name)) files[name] = path.join(examples, name);
  }
  return files;
}

// opts.build: the build folder (its dos/ has the .COM files); opts.examples:
// the folder of the batch files (examples/ unless a test gives its own).
function createServer(opts) {
  const dist = emulatorsDist();
  const files = driveFiles(opts.build, opts.examples || path.join(ROOT, "examples"));
  const own = (table, name) => Object.prototype.hasOwnProperty.call(table, name);
  return http.createServer((req, res) => {
    const send = (status, body, type) => {
      res.writeHead(status, { "Content-Type": type || "text/plain; charset=utf-8", "Cache-Control": "no-store" });
      res.end(req.method === "HEAD" ? "" : body);
    };
    const file = (full) => {
      fs.readFile(full, (err, data) => {
        if (err) return send(404, "not found\n");
        send(200, data, TYPES[path.extname(full)] || "application/octet-stream");
      });
    };
    if (req.method !== "GET" && req.method !== "HEAD") return send(405, "only GET and HEAD\n");
    let p;
    try {
      p = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch (err) {
      return send(400, "bad address\n");
    }
    // Every name below is looked up, never joined onto a folder as given:
    // nothing with a slash or a dot-dot reaches the file system.
    const [, top, rest] = /^\/([^/]*)(?:\/(.*))?$/.exec(p) || [];
    if (rest === undefined) {
      const name = top === "" ? "index.html" : top;
      if (PAGE_FILES.includes(name)) return file(path.join(__dirname, name));
      if (name === "favicon.ico") return send(204, "");
      if (name === "drive.json") return send(200, JSON.stringify(Object.keys(files)), TYPES[".json"]);
    } else if (top === "drive") {
      if (!own(files, rest)) return send(404, "no such file on the drive\n");
      return fs.readFile(files[rest], (err, data) => {
        if (err) return send(404, `${rest} is missing: run tools/build.sh\n`);
        send(200, rest.endsWith(".BAT") ? crlf(data) : data, "application/octet-stream");
      });
    } else if (top === "emulators") {
      if (!dist) return send(404, "the emulators package is missing: run npm ci in tools/dosboxx\n");
      if (/^[\w-]+(\.[\w-]+)*$/.test(rest)) return file(path.join(dist, rest));
    }
    send(404, "not found\n");
  });
}

// One line for a server that cannot listen; a busy port names the option
// that picks another.
function listenError(err, opts) {
  if (err.code === "EADDRINUSE") {
    return `port ${opts.port} on ${opts.host} is in use: pick another with --port N (0 picks a free one)`;
  }
  return `cannot listen on ${opts.host} port ${opts.port}: ${err.code || err.message}`;
}

if (require.main === module) {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (err) {
    process.stderr.write(`serve.js: ${err.message}\n${USAGE}\n`);
    process.exit(2);
  }
  if (opts.help) {
    process.stdout.write(USAGE + "\n");
    process.exit(0);
  }
  if (!emulatorsDist()) {
    process.stderr.write("serve.js: the emulators package is missing: run npm ci in tools/dosboxx\n");
    process.exit(1);
  }
  const server = createServer(opts);
  server.on("error", (err) => {
    process.stderr.write(`serve.js: ${listenError(err, opts)}\n`);
    process.exit(1);
  });
  server.listen(opts.port, opts.host, () => {
    const { port } = server.address();
    process.stdout.write(`http://${opts.host}:${port}/\n`);
  });
}

module.exports = { createServer, emulatorsDist };
