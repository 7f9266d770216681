// What the browser tests share: Chromium on PATH, the phone's page, the game's state and a finger.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH (scripts/install-web-deps installs Debian's)");
}

// The game's state JSON (as `dump` writes it), or null while the game has not opened.
async function state(page) {
  return page.evaluate(function () {
    if (typeof Module === "undefined" || !Module.calledRun) return null;
    return JSON.parse(Module.UTF8ToString(Module._lampfall_state()));
  });
}

// Polls the state until `check` holds; the last state otherwise, in the failure.
async function waitForState(page, what, check, seconds = 30) {
  let last = null;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    last = await state(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: not within ${seconds} s; last state: ${JSON.stringify(last)?.slice(0, 600)}`);
}

function objectNamed(s, name) {
  return (s.objects || []).find(function (o) { return o.name === name; });
}

// A finger on an object: the state gives drawable pixels from the bottom left, the page wants CSS
// pixels from the top left.
async function tap(page, s, name) {
  const target = objectNamed(s, name);
  assert.ok(target, `no ${name} on the screen: ${JSON.stringify(s.objects)}`);
  const box = await page.evaluate(function () {
    const c = document.getElementById("canvas");
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight };
  });
  const x = (target.x * box.cssWidth) / box.width;
  const y = ((box.height - target.y) * box.cssHeight) / box.height;
  await page.touchscreen.tap(x, y);
}

// The tab going out of sight and back, as the browser tells the page.
async function setHidden(page, hidden) {
  await page.evaluate(function (hide) {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hide });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (hide ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Debian's Chromium; root needs no sandbox, and WebGL runs on the software rasteriser of a
// machine without a GPU.
async function launch() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  });
}

// The built site served from localhost and Chromium to load it, both closed after the test `t`.
async function openSite(t, site, shots) {
  const { serve } = require("../serve.cjs");
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no site in ${site} (scripts/build-web builds it)`);
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site, 0);
  const browser = await launch();
  t.after(async function () {
    await browser.close();
    server.close();
  });
  return { browser, url: `http://localhost:${server.address().port}/` };
}

// A phone's page: 390 x 844 at twice the pixels, with touch.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// The menu with PLAY settled: PLAY is listed as soon as its fade-in starts, while the reveal still
// slides it in, and a tap aimed where it stood a moment before can miss it.
async function settledMenu(page, what) {
  let before = null;
  return waitForState(page, what, function (s) {
    const play = s.scene === 1 && objectNamed(s, "play");
    const settled = play && before && play.x === before.x && play.y === before.y;
    before = play || null;
    return settled;
  });
}

module.exports = { launch, objectNamed, openSite, phone, setHidden, settledMenu, state, tap, waitForState };
