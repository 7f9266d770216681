// The web build as a site on a phone's browser: what a first visit costs over the wire, the loading
// screen, the web app manifest and its icons, play with the network cut after one visit, and a new
// build taking over whole from the one before. Run as browser.test.cjs is (scripts/test-web).
"use strict";
const assert = require("node:assert/strict");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { serve } = require("../serve.cjs");
const { finish } = require("../finish-site.cjs");
const { launch, objectNamed, phone, settledMenu, state, tap, waitForState } = require("./page.cjs");

const site = path.resolve(process.env.LAMPFALL_WEB_SITE || "build/web/site");
const shots = path.resolve(process.env.LAMPFALL_WEB_SHOTS || path.join(site, "..", "shots"));
const kWireBudget = 1.5e6;
const kFilesBudget = 3.5e6;
const kGameFiles = ["index.html", "lampfall.js", "lampfall.wasm", "lampfall.data"];

// A server whose bytes on the wire (headers included) are counted, and whose network can be cut.
async function countedServer(folder, port = 0) {
  const server = await serve(folder, port);
  const sockets = new Set();
  let closedBytes = 0;
  server.on("connection", function (socket) {
    sockets.add(socket);
    socket.on("close", function () {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return {
    port: server.address().port,
    sent: function () {
      let bytes = closedBytes;
      for (const socket of sockets) bytes += socket.bytesWritten;
      return bytes;
    },
    cut: function () {
      server.close();
      server.closeAllConnections();
      return new Promise(function (resolve) { setImmediate(resolve); });
    },
  };
}

// A tap on play, and a piece that falls two rows.
async function plays(page) {
  await tap(page, await settledMenu(page, "the menu"), "play");
  const started = await waitForState(page, "a game under way", function (s) {
    return s.scene === 2 && s.game && s.game.isGameActive && s.piece;
  });
  const from = Math.min(...started.piece.cells.map(function (c) { return c[1]; }));
  await waitForState(page, "the piece falling", function (s) {
    return s.piece && s.piece.kind === started.piece.kind && Math.min(...s.piece.cells.map(function (c) { return c[1]; })) <= from - 2;
  });
}

// The service worker of the page's origin has taken its version's files and is active.
async function offlineReady(page) {
  return page.evaluate(async function () {
    const registration = await navigator.serviceWorker.ready;
    return { active: Boolean(registration.active), caches: await caches.keys() };
  });
}

// The page's own list of its build, and the SHA-256 of each file as the page now gets it.
async function servedFiles(page, names) {
  return page.evaluate(async function (names) {
    const digests = {};
    for (const name of names) {
      const bytes = await (await fetch(name)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      digests[name] = Array.from(digest, function (b) { return b.toString(16).padStart(2, "0"); }).join("");
    }
    return { version: site.version, digests };
  }, names);
}

function sha256(file) {
  return crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");
}

// A second build of the same game: its program and loader marked as another build's (a custom
// section at the end of the module, a comment at the end of the script), finished as the build
// finishes a site, served uncompressed.
function secondBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "lampfall-second-build-"));
  for (const name of fs.readdirSync(site)) {
    if (!name.endsWith(".gz") && !name.endsWith(".br")) fs.copyFileSync(path.join(site, name), path.join(folder, name));
  }
  const label = Buffer.from("lampfall-test-build");
  const payload = Buffer.concat([Buffer.from([label.length]), label, Buffer.from("second")]);
  fs.appendFileSync(path.join(folder, "lampfall.wasm"), Buffer.concat([Buffer.from([0, payload.length]), payload]));
  fs.appendFileSync(path.join(folder, "lampfall.js"), "\n// the second build\n");
  return { folder, version: finish(folder).version };
}

test("the site: small on the wire, a loading screen, installable, offline, and replaced whole", async function (t) {
  assert.ok(fs.existsSync(path.join(site, "sw.js")), `no finished site in ${site} (scripts/build-web builds it)`);
  fs.mkdirSync(shots, { recursive: true });
  const browser = await launch();
  const second = secondBuild();
  let server = await countedServer(site);
  t.after(async function () {
    await browser.close();
    await server.cut();
    fs.rmSync(second.folder, { recursive: true, force: true });
  });
  const url = `http://localhost:${server.port}/`;
  const context = await browser.newContext(phone);
  // What the loading screen shows, every change of it from the start of the page.
  await context.addInitScript(function () {
    window.loadingSeen = [];
    new MutationObserver(function () {
      const loading = document.getElementById("loading");
      const fill = document.getElementById("fill");
      if (!loading || !fill) return;
      const last = window.loadingSeen[window.loadingSeen.length - 1];
      const now = { shown: !loading.hidden, width: fill.style.width, note: document.getElementById("note").textContent };
      if (!last || last.shown !== now.shown || last.width !== now.width) window.loadingSeen.push(now);
    }).observe(document, { attributes: true, childList: true, subtree: true, characterData: true });
  });
  const problems = [];
  let page = await context.newPage();
  page.on("pageerror", function (error) { problems.push(error.message); });
  const firstFrames = [];
  page.on("console", function (m) {
    const frame = /startup: first frame presented after ([\d.]+) ms/.exec(m.text());
    if (frame) firstFrames.push(Number(frame[1]));
    if (process.env.LAMPFALL_WEB_CONSOLE) console.error("page: " + m.text());
  });

  await t.test("a first visit stays within 1.5 MB over the wire and 3.5 MB of files", async function () {
    const started = Date.now();
    await page.goto(url);
    await settledMenu(page, "the menu on a first visit");
    console.log(`site: navigation to the menu in ${Date.now() - started} ms, to the first frame ${firstFrames[0]} ms`);
    await offlineReady(page);
    const wire = server.sent();
    const files = await page.evaluate(function (names) {
      const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
      const sizes = {};
      for (const e of entries) {
        const name = new URL(e.name).pathname.slice(1) || "index.html";
        if (names.includes(name)) sizes[name] = { body: e.decodedBodySize, wire: e.encodedBodySize };
      }
      return sizes;
    }, kGameFiles);
    const total = kGameFiles.reduce(function (sum, name) { return sum + files[name].body; }, 0);
    console.log(`site: first visit ${wire} bytes over the wire (the service worker's copies included), ` +
                `${total} bytes of files: ${JSON.stringify(files)}`);
    assert.deepEqual(Object.keys(files).sort(), [...kGameFiles].sort(), "the page fetched its four files");
    assert.ok(files["lampfall.wasm"].wire < files["lampfall.wasm"].body / 2, "the program came compressed");
    assert.ok(wire <= kWireBudget, `${wire} bytes over the wire, budget ${kWireBudget}`);
    assert.ok(total <= kFilesBudget, `${total} bytes of files, budget ${kFilesBudget}`);
  });

  await t.test("the loading screen shows the name and a progress bar, and goes with the first frame", async function () {
    const seen = await page.evaluate(function () { return window.loadingSeen; });
    const widths = seen.filter(function (s) { return s.shown && s.width; }).map(function (s) { return parseFloat(s.width); });
    assert.ok(widths.length >= 3, `the bar moved: ${JSON.stringify(seen).slice(0, 400)}`);
    for (let i = 1; i < widths.length; ++i) assert.ok(widths[i] >= widths[i - 1], "the bar only grows");
    assert.equal(widths[widths.length - 1], 100, "the bar reached the end");
    assert.ok(seen.some(function (s) { return /Loading [\d.]+ of [\d.]+ MB/.test(s.note); }), "it says how much of how much");
    assert.equal(seen[seen.length - 1].shown, false, "the loading screen has gone");
    assert.equal(await page.evaluate(function () { return document.querySelector("#loading h1").textContent; }), "Lampfall");
    assert.equal(await page.isVisible("#loading"), false);
  });

  await t.test("the manifest is valid and its icons load", async function () {
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, [], "the browser finds no fault in the manifest");
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, "Lampfall");
    assert.equal(data.short_name, "Lampfall");
    assert.equal(data.orientation, "portrait");
    for (const key of ["theme_color", "background_color"]) assert.match(data[key], /^#[0-9a-f]{6}$/);
    const sizes = data.icons.map(function (icon) { return icon.sizes; }).sort();
    assert.deepEqual(sizes, ["192x192", "512x512"]);
    const loaded = await page.evaluate(async function (icons) {
      return Promise.all(icons.map(function (icon) {
        return new Promise(function (resolve) {
          const image = new Image();
          image.onload = function () { resolve(`${image.naturalWidth}x${image.naturalHeight}`); };
          image.onerror = function () { resolve("failed: " + icon.src); };
          image.src = icon.src;
        });
      }));
    }, data.icons);
    assert.deepEqual(loaded, data.icons.map(function (icon) { return icon.sizes; }));
    await cdp.detach();
  });

  await t.test("a visit after the first comes from the cache", async function () {
    const before = server.sent();
    await page.reload();
    await settledMenu(page, "the menu on a second visit");
    const sent = server.sent() - before;
    console.log(`site: second visit ${sent} bytes over the wire, first frame ${firstFrames[firstFrames.length - 1]} ms`);
    assert.ok(sent < 20000, `${sent} bytes over the wire on a second visit`);
  });

  await t.test("a second build's files replace the first's whole, on the visit after it is installed", async function () {
    const first = await servedFiles(page, kGameFiles);
    await server.cut();
    server = await countedServer(second.folder, server.port);
    // A visit while the second build is on the server: the first build still plays, whole, and the
    // second one is taken in meanwhile.
    await page.reload();
    await settledMenu(page, "the menu while the second build installs");
    assert.deepEqual(await servedFiles(page, kGameFiles), first, "the visit plays the first build whole");
    // Chromium checks for the new build in its own time, about a minute after the visit.
    for (const end = Date.now() + 120000; ;) {
      const waiting = await page.evaluate(async function () {
        const registration = await navigator.serviceWorker.getRegistration();
        return Boolean(registration && registration.waiting);
      });
      if (waiting) break;
      assert.ok(Date.now() < end, "the second build was not taken in within 2 minutes");
      await page.waitForTimeout(500);
    }
    // The next visit, once every page of the first build is closed.
    await page.close();
    page = await context.newPage();
    page.on("pageerror", function (error) { problems.push(error.message); });
    await page.goto(url);
    await settledMenu(page, "the menu of the second build");
    const now = await servedFiles(page, kGameFiles);
    assert.equal(now.version, second.version);
    for (const name of kGameFiles) assert.equal(now.digests[name], sha256(path.join(second.folder, name)), `${name} is the second build's`);
    const ready = await offlineReady(page);
    assert.deepEqual(ready.caches, ["lampfall-" + second.version], "only the second build is kept");
    await plays(page);
  });

  await t.test("with the network cut after the first visit, a reload reaches the menu and plays", async function () {
    const ready = await offlineReady(page);
    assert.ok(ready.active, "the service worker is active");
    // Nothing listens any more: every request that reaches the network fails.
    await server.cut();
    await page.reload();
    await plays(page);
    await page.screenshot({ path: path.join(shots, "offline.png") });
  });

  assert.deepEqual(problems, [], "no error on the page");
});

test("the loading screen says so when the browser cannot run the game, or the download fails", async function (t) {
  const browser = await launch();
  const server = await countedServer(site);
  t.after(async function () {
    await browser.close();
    await server.cut();
  });
  const url = `http://localhost:${server.port}/`;

  const old = await browser.newContext(phone);
  await old.addInitScript(function () { WebAssembly.validate = function () { return false; }; });
  const oldPage = await old.newPage();
  await oldPage.goto(url);
  await oldPage.waitForFunction(function () { return /too old for Lampfall/.test(document.getElementById("note").textContent); });
  assert.equal(await oldPage.isVisible("#bar"), false, "no progress bar for a game that cannot start");

  const cut = await browser.newContext(phone);
  await cut.route("**/lampfall.wasm", function (route) { route.abort("internetdisconnected"); });
  const cutPage = await cut.newPage();
  await cutPage.goto(url);
  await cutPage.waitForFunction(function () { return /could not be downloaded/.test(document.getElementById("note").textContent); });
  assert.equal(await cutPage.isVisible("#bar"), false);
});
