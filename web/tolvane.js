// The page's own glue around the emulator: it fetches the .COM files and
// the example batch files, starts DOSBox-X on them with the demo in its
// autoexec, draws the emulator's frames on a canvas and hands it the keys.
// window.tolvane tells how far it got, for people and for the page's test.
"use strict";

(() => {
  const state = { started: false, frames: 0, error: null, batch: null, ci: null };
  window.tolvane = state;
  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const context = canvas.getContext("2d");
  // A machine that never shows a frame has not started.
  const FIRST_FRAME_MS = 30000;

  function say(text, isError) {
    status.textContent = text;
    status.className = isError ? "error" : "";
  }

  function fail(message) {
    state.error = message;
    say("The emulator did not start: " + message, true);
    canvas.classList.add("failed");
  }

  // ?batch=BOXES.BAT runs another example, ?cycles= sets the emulator's
  // speed as its configuration names it (default auto), ?engine= names
  // another build of the emulator (the page's test asks for one that is
  // not there).
  const params = new URLSearchParams(location.search);
  const batch = (params.get("batch") || "DEMO.BAT").toUpperCase();
  const engine = params.get("engine") || "wdosbox-x.js";
  if (!/^[A-Z0-9_-]{1,8}\.BAT$/.test(batch)) {
    fail("no batch file " + batch);
    return;
  }
  state.batch = batch;

  // The emulator's clock starts on a day of its own; DOS is set to the
  // browser's date and time, so that the demo's date and clock are today's.
  function conf() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return [
      "[dosbox]",
      "fastbioslogo=true",
      "[cpu]",
      "cycles=" + (params.get("cycles") || "auto"),
      "[autoexec]",
      "@echo off",
      `date ${two(now.getMonth() + 1)}/${two(now.getDate())}/${now.getFullYear()}`,
      `time ${two(now.getHours())}:${two(now.getMinutes())}:${two(now.getSeconds())}`,
      "mount c .",
      "c:",
      "cls",
      "CALL " + batch,
      "",
    ].join("\r\n");
  }

  async function fetchBytes(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + (await response.text()).trim());
    return new Uint8Array(await response.arrayBuffer());
  }

  function draw(rgb, rgba) {
    const w = canvas.width, h = canvas.height;
    if (!w || !h) return;
    const image = context.createImageData(w, h);
    if (rgba) {
      image.data.set(rgba.subarray(0, w * h * 4));
    } else if (rgb) {
      for (let i = 0, j = 0; i < w * h; i++, j += 3) {
        image.data[i * 4] = rgb[j];
        image.data[i * 4 + 1] = rgb[j + 1];
        image.data[i * 4 + 2] = rgb[j + 2];
        image.data[i * 4 + 3] = 255;
      }
    } else {
      return;
    }
    context.putImageData(image, 0, 0);
    state.frames++;
  }

  function keyboard(ci) {
    const send = (event, pressed) => {
      const code = TOLVANE_KEYS[event.code];
      if (code === undefined) return;
      event.preventDefault();
      ci.sendKeyEvent(code, pressed);
    };
    canvas.addEventListener("keydown", (e) => send(e, true));
    canvas.addEventListener("keyup", (e) => send(e, false));
    canvas.addEventListener("mousedown", () => canvas.focus());
    canvas.focus();
  }

  async function start() {
    say("Loading the emulator and the programs ...");
    if (typeof emulators === "undefined") throw new Error("the emulators package did not load");
    emulators.pathPrefix = new URL("emulators/", location.href).href;
    emulators.wdosboxxJs = engine;
    const names = await (await fetch("drive.json")).json();
    const files = [];
    for (const name of names) files.push({ path: name, contents: await fetchBytes("drive/" + name) });
    // In a worker the emulator keeps its pace whatever the page does.
    const ci = await emulators.dosboxXWorker([conf(), ...files]);
    state.ci = ci;
    state.started = true;
    // Setting a canvas's size clears it, and frames come only when the
    // screen changes: a new size keeps the last frame drawn.
    let last = [null, null];
    const size = (w, h) => {
      if (!w || !h || (canvas.width === w && canvas.height === h)) return;
      canvas.width = w;
      canvas.height = h;
      draw(last[0], last[1]);
    };
    ci.events().onFrameSize(size);
    size(ci.width(), ci.height());
    ci.events().onFrame((rgb, rgba) => {
      last = [rgb, rgba];
      draw(rgb, rgba);
    });
    ci.events().onExit(() => say("The emulator has stopped; reload the page to start again."));
    keyboard(ci);
    say("Running " + batch + ": click the screen, then use the keyboard.");
    setTimeout(() => {
      if (state.frames === 0 && !state.error) fail("no picture came within " + FIRST_FRAME_MS / 1000 + " s");
    }, FIRST_FRAME_MS);
  }

  start().catch((err) => fail(err && err.message ? err.message : String(err)));
})();
