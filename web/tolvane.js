// The page's own glue around the emulator: it fetches the .COM files and
// the example batch files, starts DOSBox-X on them with the example in its
// autoexec, draws the emulator's frames on a canvas, hands it the keys and
// the mouse, and says on the status line whether the example runs, has
// ended (and with what errorlevel) or does not exist. window.tolvane tells
// how far it got, for people and for the page's test.
"use strict";

(() => {
  const state = {
    started: false, frames: 0, error: null, batch: null, missing: false, ended: null, scale: 0, ci: null,
  };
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

  // The name as asked for, cut short where it is long.
  function shown(name) {
    return name.length > 40 ? name.slice(0, 40) + "..." : name;
  }

  function missing(name) {
    state.missing = true;
    say("No such example: " + shown(name) + ". The examples are linked below.", true);
  }

  // ?batch=BOXES.BAT runs another example, ?cycles= sets the emulator's
  // speed as its configuration names it (default auto), ?engine= names
  // another build of the emulator (the page's test asks for one that is
  // not there).
  const params = new URLSearchParams(location.search);
  const asked = params.get("batch") || "DEMO.BAT";
  const batch = asked.toUpperCase();
  const engine = params.get("engine") || "wdosbox-x.js";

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

  // The screen at the largest whole multiple of the frame that fits the
  // window, its border and a margin included; the text beside it widens
  // with it.
  const ROOM = 2 * 2 + 2 * 16;
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = [document.documentElement.clientWidth - ROOM, window.innerHeight - ROOM];
    state.scale = screenScale(canvas.width, canvas.height, room[0], room[1], ratio);
    const width = (canvas.width * state.scale) / ratio, height = (canvas.height * state.scale) / ratio;
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    document.body.style.maxWidth = Math.max(760, Math.ceil(width) + 4) + "px";
  }
  window.addEventListener("resize", fit);
  fit();

  function keyboard(ci) {
    const send = (event, pressed) => {
      const code = TOLVANE_KEYS[event.code];
      if (code === undefined) return;
      event.preventDefault();
      ci.sendKeyEvent(code, pressed);
    };
    canvas.addEventListener("keydown", (e) => send(e, true));
    canvas.addEventListener("keyup", (e) => send(e, false));
    canvas.focus();
  }

  async function start() {
    say("Loading the emulator and the programs ...");
    const names = await (await fetch("drive.json")).json();
    if (!names.includes(batch) || !batch.endsWith(".BAT")) return missing(asked);
    state.batch = batch;
    if (typeof emulators === "undefined") throw new Error("the emulators package did not load");
    emulators.pathPrefix = new URL("emulators/", location.href).href;
    emulators.wdosboxxJs = engine;
    const files = [];
    for (const name of names) {
      files.push({ path: TOLVANE_DRIVE + "/" + name, contents: await fetchBytes("drive/" + name) });
    }
    // In a worker the emulator keeps its pace whatever the page does.
    const conf = tolvaneConf(batch, new Date(), params.get("cycles") || "auto");
    const ci = await emulators.dosboxXWorker([conf, ...files]);
    state.ci = ci;
    state.started = true;
    // Setting a canvas's size clears it, and frames come only when the
    // screen changes: a new size keeps the last frame drawn.
    let last = [null, null];
    const size = (w, h) => {
      if (!w || !h || (canvas.width === w && canvas.height === h)) return;
      canvas.width = w;
      canvas.height = h;
      fit();
      draw(last[0], last[1]);
    };
    ci.events().onFrameSize(size);
    size(ci.width(), ci.height());
    ci.events().onFrame((rgb, rgba) => {
      last = [rgb, rgba];
      draw(rgb, rgba);
    });
    say("Running " + batch + ": click the screen, then use the keyboard or the mouse.");
    // Only the first such line: after it the DOS prompt is the user's.
    tolvaneConsoleLines(ci, (line) => {
      const end = tolvaneEnded(line);
      if (!end || end.batch !== batch || state.ended !== null) return;
      state.ended = end.errorlevel === null ? "unknown" : end.errorlevel;
      say(line + " The DOS prompt is yours: type DIR, or an example's name to run it.");
    });
    ci.events().onExit(() => say("The emulator has stopped; reload the page to start again."));
    keyboard(ci);
    tolvaneMouse(canvas, ci);
    setTimeout(() => {
      if (state.frames === 0 && !state.error) fail("no picture came within " + FIRST_FRAME_MS / 1000 + " s");
    }, FIRST_FRAME_MS);
  }

  // The emulator's own faults (its WebAssembly now and then stops with
  // "unreachable") reach the page as errors of the window; from then on
  // nothing runs.
  window.addEventListener("error", (e) => {
    if (!state.started || state.error) return;
    state.error = e.message;
    say("The emulator has failed (" + e.message + "); reload the page to start it again.", true);
    canvas.classList.add("failed");
  });

  start().catch((err) => fail(err && err.message ? err.message : String(err)));
})();
