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
// says otherwise.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");

const ROOT = path.resolve(__dirname, "..");
const PROGRAMS = ["TLVSCR.COM", "TLVSYS.COM", "TLVFILE.COM"];
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".map": "application/json",
};

function parseArgs(argv) {
  const opts = { port: 8080, host: "127.0.0.1", build: path.join(ROOT, "build") };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    if (argv[i] === "--port") opts.port = Number(value());
    else if (argv[i] === "--host") opts.host = value();
    else if (argv[i] === "--build") opts.build = path.resolve(value());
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
function driveFiles(build) {
  const files = {};
  for (const name of PROGRAMS) files[name] = path.join(build, "dos", name);
  for (const name of fs.readdirSync(path.join(ROOT, "examples")).sort()) {
    if (/^[A-Z0-9_-]{1,8}\.BAT$/.test(name)) files[name] = path.join(ROOT, "examples", name);
  }
  return files;
}

function createServer(opts) {
  const dist = emulatorsDist();
  const files = driveFiles(opts.build);
  return http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const send = (status, body, type) => {
      res.writeHead(status, { "Content-Type": type || "text/plain; charset=utf-8", "Cache-Control": "no-store" });
      res.end(body);
    };
    const file = (full) => {
      fs.readFile(full, (err, data) => {
        if (err) return send(404, `not found: ${url.pathname}\n`);
        send(200, data, TYPES[path.extname(full)] || "application/octet-stream");
      });
    };
    const p = decodeURIComponent(url.pathname);
    if (p === "/" || p === "/index.html") return file(path.join(__dirname, "index.html"));
    if (p === "/favicon.ico") return send(204, "");
    if (p === "/tolvane.js" || p === "/keys.js") return file(path.join(__dirname, p.slice(1)));
    if (p === "/drive.json") return send(200, JSON.stringify(Object.keys(files)), TYPES[".json"]);
    if (p.startsWith("/drive/")) {
      const name = p.slice("/drive/".length);
      if (!Object.prototype.hasOwnProperty.call(files, name)) return send(404, `no file ${name}\n`);
      return fs.readFile(files[name], (err, data) => {
        if (err) return send(404, `${name} is missing: run tools/build.sh\n`);
        send(200, name.endsWith(".BAT") ? crlf(data) : data, "application/octet-stream");
      });
    }
    if (p.startsWith("/emulators/")) {
      if (!dist) return send(404, "the emulators package is missing: run npm ci in tools/dosboxx\n");
      const name = path.basename(p);
      if (!/^[\w.-]+$/.test(name)) return send(404, "not found\n");
      return file(path.join(dist, name));
    }
    send(404, `not found: ${p}\n`);
  });
}

if (require.main === module) {
  let opts;
  try {
    opts = parseArgs(process.argv.slice(2));
  } catch (err) {
    process.stderr.write(`serve.js: ${err.message}\n`);
    process.exit(2);
  }
  if (!emulatorsDist()) {
    process.stderr.write("serve.js: the emulators package is missing: run npm ci in tools/dosboxx\n");
    process.exit(1);
  }
  const server = createServer(opts);
  server.listen(opts.port, opts.host, () => {
    const { port } = server.address();
    process.stdout.write(`http://${opts.host}:${port}/\n`);
  });
}

module.exports = { createServer };
