// The page in headless Chromium, driven by playwright-core: the demo runs
// in DOSBox-X, its menu answers keys, and the screen on the page is the
// one the headless runner gives for the same batch file and keys. An
// emulator that cannot start shows a clear error. Where no Chromium can be
// found the tests are skipped with a line saying so.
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

// The headless runner's screen for the demo and these keys, as cells.
function headless(keys, name) {
  fs.mkdirSync(OUT, { recursive: true });
  const cells = path.join(OUT, `${name}.cells`);
  const args = ["--headless", "--date", today(), "--cells", cells, "--png", path.join(OUT, `${name}-headless.png`)];
  if (keys) args.push("--keys", keys);
  const run = spawnSync(path.join(BUILD, "host", "tlvbatch"), [...args, path.join(ROOT, "examples", "DEMO.BAT")]);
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

// Waits until the page shows `cells`, or gives the last disagreement.
async function waitForScreen(page, cells, font, ms) {
  const until = Date.now() + ms;
  let last = [];
  while (Date.now() < until) {
    const shot = await canvasPixels(page);
    const rgba = Buffer.from(shot.data, "base64");
    last = mismatches(rgba, shot.width, shot.height, cells, font);
    if (last.length === 0) return [];
    await page.waitForTimeout(500);
  }
  return last;
}

test.describe("the page", { skip }, () => {
  let server, base, browser, font;

  test.before(async () => {
    for (const f of ["host/tlvbatch", "dos/TLVSCR.COM", "dos/TLVSYS.COM", "dos/TLVFILE.COM"]) {
      assert.ok(fs.existsSync(path.join(BUILD, f)), `build/${f} is missing: run tools/build.sh`);
    }
    font = loadFont(FONT);
    server = createServer({ build: BUILD });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    base = `http://127.0.0.1:${server.address().port}/`;
    const { chromium } = require("playwright-core");
    browser = await chromium.launch({ executablePath: chromiumPath, args: FLAGS });
  });

  test.after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
  });

  // One page with the demo; the menu as first shown, or the disagreement.
  async function openDemo() {
    // A context of its own: an emulator that failed in another page must not
    // share anything with this one.
    const context = await browser.newContext({ viewport: { width: 820, height: 640 } });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(base);
    await page.waitForFunction(() => window.tolvane.frames > 0 || window.tolvane.error, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.tolvane.error), null);
    const wrong = await waitForScreen(page, headless("", "demo-menu"), font, 90000);
    await page.screenshot({ path: path.join(OUT, "demo-menu-page.png") });
    return { context, page, errors, wrong };
  }

  test("the demo's menu answers keys, on the screen the headless runner gives", { timeout: 360000 }, async () => {
    let demo = await openDemo();
    // On a loaded machine the emulator's worker now and then never draws its
    // first screen; a page opened again starts a new one.
    if (demo.wrong.length !== 0) {
      console.log("# the page showed no menu in 90 s; opening it again");
      await demo.context.close();
      demo = await openDemo();
    }
    const { context, page, errors } = demo;
    let wrong = demo.wrong;
    assert.deepEqual(wrong.slice(0, 10), [], "the menu as first shown");
    await page.click("#screen");
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowDown");
    wrong = await waitForScreen(page, headless("Down Down", "demo-down"), font, 30000);
    await page.screenshot({ path: path.join(OUT, "demo-down-page.png") });
    assert.deepEqual(wrong.slice(0, 10), [], "the menu after Down, Down");
    assert.deepEqual(errors, []);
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
