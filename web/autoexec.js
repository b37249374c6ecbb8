// The configuration the page starts DOSBox-X with: its autoexec mounts the
// drive, runs the example and then writes one line that says the example
// has ended and with what errorlevel, which the page reads back from the
// emulator's console. Loaded by the page and by the tests in Node.
"use strict";

// The host folder mounted as C:. The emulator keeps a folder of its own
// in its working folder, out of the user's sight beside this one.
const TOLVANE_DRIVE = "DRIVE_C";

// The shell has no %ERRORLEVEL%: the autoexec finds the value as batch
// files do, with IF ERRORLEVEL for every value, each a SET of the same
// variable. Three digits are held first, so that a value that fits once
// fits every time; an environment too full even for that is said so.
function tolvaneEndLines(batch) {
  const levels = [];
  for (let i = 0; i <= 255; i++) levels.push(i);
  return [
    // The example may have switched echo on; the line must come out alone.
    "@echo off",
    "set TLVEND=000",
    `if "%TLVEND%"=="000" for %%e in (${levels.join(" ")}) do if errorlevel %%e set TLVEND=%%e`,
    `if "%TLVEND%"=="" echo ${batch} has ended; its errorlevel is not known, as the environment is full.`,
    `if not "%TLVEND%"=="" echo ${batch} has ended with errorlevel %TLVEND%.`,
    "set TLVEND=",
  ];
}

// batch: the example's name on C:; now: the date and time DOS is set to
// (the emulator's clock starts on a day of its own); cycles: the
// emulator's speed as its configuration names it.
function tolvaneConf(batch, now, cycles) {
  const two = (n) => String(n).padStart(2, "0");
  return [
    "[dosbox]",
    "fastbioslogo=true",
    "[cpu]",
    "cycles=" + cycles,
    "[autoexec]",
    "@echo off",
    `date ${two(now.getMonth() + 1)}/${two(now.getDate())}/${now.getFullYear()}`,
    `time ${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`,
    "mount c " + TOLVANE_DRIVE,
    "c:",
    "cls",
    "CALL " + batch,
    ...tolvaneEndLines(batch),
    "",
  ].join("\r\n");
}

// A console line, colours taken out: { batch, errorlevel } for the line
// the autoexec writes at the end (errorlevel null where it is not known),
// null for any other.
function tolvaneEnded(line) {
  const m = /^(\S+) has ended(?: with errorlevel (\d+)\.|; its errorlevel is not known, as the environment is full\.)$/
    .exec(line);
  if (!m) return null;
  return { batch: m[1], errorlevel: m[2] === undefined ? null : Number(m[2]) };
}

// Console output comes in pieces, with colour sequences; whole lines go
// to `line`.
function tolvaneConsoleLines(ci, line) {
  let partial = "";
  ci.events().onStdout((text) => {
    partial += text;
    const lines = partial.split("\n");
    partial = lines.pop();
    for (const l of lines) line(l.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "").replace(/\r/g, "").trim());
  });
}

if (typeof module !== "undefined") module.exports = { TOLVANE_DRIVE, tolvaneConf, tolvaneEnded, tolvaneConsoleLines };
