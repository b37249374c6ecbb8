// The page in headless Chromium, driven by playwright-core: the demo runs
// in DOSBox-X, its menu answers keys and the mouse, and the screen on the
// page is the one the headless runner gives for the same batch file and
// keys; the status line says when the example has ended and with what
// errorlevel, or that the example asked for does not exist; the text is
// readable against its background; the screen is drawn at a whole
// multiple of the frame. An emulator that cannot start shows a clear
// error. Where no Chromium can be found the tests are skipped with a line
// saying so.
"use strict";

const assert = require("node:assert");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");

const { createServer } = require("../serve.js");
const { loadFont, mismatches } = require("../screen_match.js");

const ROOT = path.resolve(__dirname, "../..");
const BUILD = path.join(ROOT, "build");
const OUT = path.join(BUILD, "web-test");
const DEMO = path.join(ROOT, "examples", "DEMO.BAT");
// A message that a left click ends, then a menu for the mouse.
const PICK_FOLDER = path.join(__dirname, "pick");
const PICK = path.join(PICK_FOLDER, "PICK.BAT");
const FONT = "/usr/share/consolefonts/default8x16.psf.gz";
// The flags a closed network and a fresh profile need.
const FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];

function findChromium() {
  const names = [process.env.CHROMIUM, "chromium", "chromium-browser", "google-chrome"].filter(Boolean);
  for (const name of names) {
    if (name.includes("/")) {
      if (fs.existsSync(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH || "").split(":")) {
      const full = path.join(dir, name);
      if (dir && fs.existsSync(full)) return full;
    }
  }
  return null;
}

const chromiumPath = findChromium();
const skip = chromiumPath ? false : "no Chromium on this machine (.ci/run installs Debian's chromium)";
if (skip) process.stdout.write(`SKIP browser tests: ${skip}\n`);

function today() {
  const d = new Date();
  return `${d.getFullYear()}-${d.getMonth() + 1}-${d.getDate()}`;
}

// The headless runner's screen for the batch file and these keys, as cells.
function headless(keys, name, batch = DEMO) {
  fs.mkdirSync(OUT, { recursive: true });
  const cells = path.join(OUT, `${name}.cells`);
  const args = ["--headless", "--date", today(), "--cells", cells, "--png", path.join(OUT, `${name}-headless.png`)];
  if (keys) args.push("--keys", keys);
  const run = spawnSync(path.join(BUILD, "host", "tlvbatch"), [...args, batch]);
  assert.ok(run.status === 0 || run.status === 3, `tlvbatch: ${run.stderr}`);
  return fs.readFileSync(cells);
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById("screen");
    const data = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let s = "";
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
}

// Waits until the page shows `cells`, or gives the last disagreement; an
// emulator that has failed ends the wait.
async function waitForScreen(page, cells, font, ms) {
  const until = Date.now() + ms;
  let last = [];
  while (Date.now() < until) {
    const error = await page.evaluate(() => window.tolvane.error);
    if (error) return [{ row: 0, column: 0, why: `the emulator failed: ${error}` }];
    const shot = await canvasPixels(page);
    const rgba = Buffer.from(shot.data, "base64");
    last = mismatches(rgba, shot.width, shot.height, cells, font);
    if (last.length === 0) return [];
    await page.waitForTimeout(500);
  }
  return last;
}

// Runs in the page: every piece of text, and every colour the page's own
// rules give links in their states, with its contrast ratio against the
// background it sits on (WCAG 2's relative luminance).
function contrasts() {
  const channel = (v) => {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
  const parse = (css) => css.match(/[\d.]+/g).map(Number);
  const ratio = (fg, bg) => {
    const [a, b] = [luminance(fg), luminance(bg)].sort((x, y) => y - x);
    return (a + 0.05) / (b + 0.05);
  };
  const background = (el) => {
    for (; el; el = el.parentElement) {
      const c = parse(getComputedStyle(el).backgroundColor);
      if (c.length < 4 || c[3] > 0) return c;
    }
    return [255, 255, 255];
  };
  const name = (el) => el.tagName + (el.id ? "#" + el.id : "") + (el.className ? "." + el.className : "");
  const out = [];
  for (const el of document.body.querySelectorAll("*")) {
    const text = [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join("").trim();
    if (!text || el.tagName === "SCRIPT" || el.tagName === "STYLE") continue;
    const fg = parse(getComputedStyle(el).color);
    out.push({ what: name(el), text: text.slice(0, 30), ratio: ratio(fg, background(el)) });
  }
  // A visited link's colour is never shown to scripts: its rule says it.
  const link = document.querySelector("a");
  for (const sheet of document.styleSheets) {
    for (const rule of sheet.cssRules) {
      if (!/^a:/.test(rule.selectorText || "") || !rule.style.color) continue;
      const probe = document.createElement("span");
      probe.style.color = rule.style.color;
      document.body.appendChild(probe);
      const fg = parse(getComputedStyle(probe).color);
      probe.remove();
      out.push({ what: rule.selectorText, text: link.textContent, ratio: ratio(fg, background(link)) });
    }
  }
  return out;
}

async function assertReadable(page) {
  const all = await page.evaluate(contrasts);
  for (const what of ["A", "P", "H1", "CODE", "DIV#status", "a:visited"]) {
    assert.ok(all.some((c) => c.what.startsWith(what)), `no text of ${what} was measured`);
  }
  assert.deepEqual(all.filter((c) => !(c.ratio >= 4.5)), [], "text with a contrast ratio under 4.5:1");
}

// The screen on the page, in the display's pixels, over the frame's.
async function drawnScale(page) {
  return page.evaluate(() => {
    const c = document.getElementById("screen");
    const box = c.getBoundingClientRect();
    const ratio = window.devicePixelRatio;
    // The box includes the 2-pixel border.
    return { across: ((box.width - 4) * ratio) / c.width, down: ((box.height - 4) * ratio) / c.height };
  });
}

test.describe("the page", { skip }, () => {
  let server, base, pickServer, pickBase, browser, font;

  test.before(async () => {
    for (const f of ["host/tlvbatch", "dos/TLVSCR.COM", "dos/TLVSYS.COM", "dos/TLVFILE.COM"]) {
      assert.ok(fs.existsSync(path.join(BUILD, f)), `build/${f} is missing: run tools/build.sh`);
    }
    font = loadFont(FONT);
    server = createServer({ build: BUILD });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    base = `http://127.0.0.1:${server.address().port}/`;
    pickServer = createServer({ build: BUILD, examples: PICK_FOLDER });
    await new Promise((resolve) => pickServer.listen(0, "127.0.0.1", resolve));
    pickBase = `http://127.0.0.1:${pickServer.address().port}/`;
    const { chromium } = require("playwright-core");
    browser = await chromium.launch({ executablePath: chromiumPath, args: FLAGS });
  });

  test.after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    if (pickServer) pickServer.close();
  });

  // One page at `url`; its first screen as the runner gives it for
  // `batch`, or the disagreement.
  async function openOnce(url, batch, name) {
    // A context of its own: an emulator that failed in another page must not
    // share anything with this one.
    const context = await browser.newContext({ viewport: { width: 820, height: 640 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);
    await page.waitForFunction(() => window.tolvane.frames > 0 || window.tolvane.error, null, { timeout: 60000 });
    const wrong = await waitForScreen(page, headless("", name, batch), font, 90000);
    await page.screenshot({ path: path.join(OUT, `${name}-page.png`) });
    return { context, page, errors, wrong };
  }

  async function open(url, batch, name) {
    const first = await openOnce(url, batch, name);
    if (first.wrong.length === 0) return first;
    // On a loaded machine the emulator's worker now and then never draws its
    // first screen, or fails on its way there; a page opened again starts a
    // new one.
    const why = first.wrong.slice(0, 2).map((w) => `row ${w.row} column ${w.column}: ${w.why}`).join("; ");
    const frames = await first.page.evaluate(() => window.tolvane.frames);
    console.log(`# the page showed no first screen of ${path.basename(batch)} (${frames} frames; ${why}); ` +
      "opening it again");
    await first.context.close();
    const again = await openOnce(url, batch, name);
    assert.deepEqual(again.wrong.slice(0, 10), [], "the first screen");
    return again;
  }

  const statusOf = (page) => page.textContent("#status");

  test("the demo's menu answers keys, on the screen the headless runner gives; the status says when it has ended",
    { timeout: 360000 }, async () => {
    // The WebAssembly emulator now and then dies in the middle of a good
    // session (its "unreachable"); a demo that does not reach its end is
    // run once more in a page of its own.
    let context, page, errors;
    for (let attempt = 1; ; ++attempt) {
      ({ context, page, errors } = await open(base, DEMO, "demo-menu"));
      assert.match(await statusOf(page), /^Running DEMO\.BAT: /);
      await page.click("#screen");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("ArrowDown");
      const wrong = await waitForScreen(page, headless("Down Down", "demo-down"), font, 30000);
      await page.screenshot({ path: path.join(OUT, "demo-down-page.png") });
      assert.deepEqual(wrong.slice(0, 10), [], "the menu after Down, Down");
      // Quit: the demo's last program leaves errorlevel 0.
      await page.keyboard.press("End");
      await page.keyboard.press("Enter");
      const ended = await page
        .waitForFunction(() => window.tolvane.ended !== null || window.tolvane.error, null, { timeout: 30000 })
        .then(() => page.evaluate(() => window.tolvane.ended !== null), () => false);
      if (ended || attempt === 2) break;
      const why = await page.evaluate(() => window.tolvane.error || "no end within 30 s");
      console.log(`# the demo did not reach its end (${why}); running it again`);
      await context.close();
    }
    await page.waitForFunction(() => window.tolvane.ended !== null, null, { timeout: 1000 });
    await page.screenshot({ path: path.join(OUT, "demo-ended-page.png"), fullPage: true });
    assert.match(await statusOf(page), /^DEMO\.BAT has ended with errorlevel 0\. /);
    await assertReadable(page);

    // At 820 x 640 only 1x fits; at 1600 x 1000, 2x.
    assert.deepEqual(await drawnScale(page), { across: 1, down: 1 });
    await page.setViewportSize({ width: 1600, height: 1000 });
    await page.waitForFunction(() => window.tolvane.scale === 2, null, { timeout: 5000 });
    assert.deepEqual(await drawnScale(page), { across: 2, down: 2 });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("screen")).imageRendering),
      "pixelated");
    assert.deepEqual(errors, []);
    await context.close();
  });

  // The driver counts 16 units a row; the pick list calls it a move down
  // once the pointer has gone a little over two rows from its home (three
  // rows as the driver reads them back) and up after one: 48 pixels of the
  // screen at 1x are a move down, 20 a move up.
  test("the mouse reaches the emulator: a left click, motion up and down, and a pick with the right button",
    { timeout: 360000 }, async () => {
    const { context, page, errors } = await open(pickBase + "?batch=PICK.BAT", PICK, "pick-message");
    const box = await page.locator("#screen").boundingBox();
    const x = box.x + box.width / 2;
    let y = box.y + 100;
    // Onto the screen without a move the driver sees; then a click alone.
    await page.mouse.move(x, y);
    await page.waitForTimeout(500);
    await page.mouse.click(x, y);
    const steps = [["left click", 0, "Enter"], ["down", 48, "Enter Down"], ["down", 48, "Enter Down Down"],
      ["up", -20, "Enter Down Down Up"]];
    for (const [what, dy, keys] of steps) {
      if (dy) {
        y += dy;
        // One motion each: what comes after the move the list counts
        // is counted from the home again, as in DOS.
        await page.mouse.move(x, y);
      }
      const wrong = await waitForScreen(page, headless(keys, `pick-${keys.replace(/ /g, "-")}`, PICK), font, 30000);
      assert.deepEqual(wrong.slice(0, 10), [], `the screen after the ${what}: as the runner's after ${keys}`);
    }
    assert.match(await statusOf(page), /^Running PICK\.BAT: /);
    await page.mouse.click(x, y, { button: "right" });
    await page.waitForFunction(() => window.tolvane.ended !== null, null, { timeout: 30000 });
    assert.match(await statusOf(page), /^PICK\.BAT has ended with errorlevel 2\. /);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test("an example that does not exist, or a name outside the examples, is \"no such example\"; nothing is fetched",
    async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    const asked = [];
    page.on("request", (r) => asked.push(new URL(r.url()).pathname));
    const wanted = ["/", "/emulators/emulators.js", "/keys.js", "/scale.js", "/autoexec.js", "/mouse.js", "/tolvane.js",
      "/drive.json"];
    const names = ["NOPE.BAT", "../serve.js", "/etc/passwd", "C:\\DEMO.BAT", "TLVSCR.COM", "A".repeat(300) + ".BAT"];
    for (const name of names) {
      asked.length = 0;
      await page.goto(base + "?batch=" + encodeURIComponent(name));
      await page.waitForFunction(() => window.tolvane.missing || window.tolvane.error, null, { timeout: 30000 });
      const status = await statusOf(page);
      assert.ok(status.startsWith("No such example: " + name.slice(0, 40)), `${name.slice(0, 40)}: ${status}`);
      assert.ok(status.length < 120, `the status for a long name is long: ${status}`);
      assert.equal(await page.evaluate(() => window.tolvane.started), false, name);
      assert.deepEqual(asked.filter((p) => !wanted.includes(p)), [], `fetched for ${name.slice(0, 40)}`);
    }
    await assertReadable(page);
    await context.close();
  });

  test("an emulator that cannot start says so on the page", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(base + "?engine=nosuch.js");
    await page.waitForFunction(() => window.tolvane && window.tolvane.error, null, { timeout: 30000 });
    const status = await page.textContent("#status");
    assert.match(status, /^The emulator did not start: /);
    await context.close();
  });
});
