// The web build in a real browser, as a phone's player meets it: Debian's Chromium (the one on
// PATH), driven by playwright-core, loads the site from a server on localhost in a phone-sized
// portrait page with touch, starts a game by a tap, watches a piece fall, hides the tab, pauses with
// the back gesture and resumes with Escape, plays the game to its end with the keys, reloads the
// page and finds the stored statistics still there; then plays a game in a second tab and finds it
// in the first tab once that is back in sight. Screenshots of each stage go to LAMPFALL_WEB_SHOTS.
//
//   LAMPFALL_WEB_SITE=build/web/site LAMPFALL_WEB_SHOTS=build/web/shots node --test web/test/*.test.cjs
//   (scripts/test-web sets them, and NODE_PATH to the web cache's playwright-core);
//   LAMPFALL_WEB_CONSOLE=1 also prints the page's console and navigations.
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const test = require("node:test");
const { objectNamed, openSite, phone, setHidden, settledMenu, state, tap, waitForState } = require("./page.cjs");

const site = path.resolve(process.env.LAMPFALL_WEB_SITE || "build/web/site");
const shots = path.resolve(process.env.LAMPFALL_WEB_SHOTS || path.join(site, "..", "shots"));

async function storeSaved(page) {
  await page.waitForFunction(function () {
    const store = Module.lampfallStore;
    return store && store.loaded && !store.saving && !store.again;
  });
}

// Drops pieces until the store counts `games` games played to their end; the state then.
async function playUntilGames(page, games) {
  for (let press = 0; press < 200; ++press) {
    await page.keyboard.press("ArrowDown");
    await page.waitForTimeout(120);
    const s = await state(page);
    if (s && s.prefs.numberOfGames >= games) return s;
  }
  assert.fail(`game ${games} did not end within 200 drops`);
}

function lowestRow(piece) {
  return Math.min(...piece.cells.map(function (cell) { return cell[1]; }));
}

test("the web build plays in Chromium on a phone-sized page and keeps its store across a reload", async function (t) {
  const { browser, url } = await openSite(t, site, shots);
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", function (error) { problems.push(error.message); });
  page.on("console", function (m) { if (process.env.LAMPFALL_WEB_CONSOLE) console.error("page: " + m.text()); });
  page.on("framenavigated", function (f) { if (process.env.LAMPFALL_WEB_CONSOLE) console.error("navigated: " + f.url()); });
  await page.goto(url);

  await t.test("the page fits the phone and shows the menu", async function () {
    const s = await waitForState(page, "the menu", function (s) { return s.scene === 1 && objectNamed(s, "play"); });
    const fit = await page.evaluate(function () {
      const c = document.getElementById("canvas");
      return {
        canvas: [c.width, c.height],
        window: [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio],
        scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
        sound: Boolean(Module.SDL2 && Module.SDL2.audioContext),
      };
    });
    assert.deepEqual(fit.canvas, fit.window, "the canvas fills the screen, at the screen's pixels");
    assert.equal(fit.scrolls, false);
    assert.equal(fit.sound, false, "no sound before the player's first touch");
    assert.ok(s.prefs.numberOfGames === undefined, "a fresh browser has no statistics yet");
    await page.screenshot({ path: path.join(shots, "start.png") });
  });

  await t.test("a tap on play starts a game, and a piece falls", async function () {
    await tap(page, await settledMenu(page, "the menu"), "play");
    const started = await waitForState(page, "a game under way", function (s) {
      return s.scene === 2 && s.game && s.game.isGameActive && s.piece;
    });
    const sound = await page.evaluate(function () { return Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state; });
    assert.equal(sound, "running", "the tap started the sound");
    const from = lowestRow(started.piece);
    const fallen = await waitForState(page, "the piece falling", function (s) {
      return s.piece && s.piece.kind === started.piece.kind && lowestRow(s.piece) <= from - 2;
    });
    assert.ok(fallen.grid.some(function (row) { return row.includes("o"); }), "the falling piece is on the grid");
    await page.screenshot({ path: path.join(shots, "playing.png") });
  });

  await t.test("a hidden tab pauses the game, as a phone pauses an app in the background", async function () {
    await setHidden(page, true);
    const hidden = await state(page);
    // Opened, though still faded out: no frame runs to fade it in until the tab is back.
    assert.equal(hidden.ui.activePopUp, "pausePopUp", "the pause pop-up opened as the tab went out of sight");
    await page.waitForTimeout(500);
    assert.equal((await state(page)).frame, hidden.frame, "no frame runs while the tab is hidden");
    await setHidden(page, false);
    const back = await waitForState(page, "frames again, and RESUME in sight", function (s) {
      return s.frame > hidden.frame + 5 && objectNamed(s, "resumeButton");
    }, 5);
    assert.equal(back.timeScale, 0, "back in sight, the game waits for the player");
    await tap(page, back, "resumeButton");
    // Until its fade-out ends the pause pop-up is still the open one, and back would resume again.
    await waitForState(page, "the game going on, the pause pop-up gone", function (s) {
      return s.timeScale > 0 && s.game.isGameActive && s.ui.activePopUp === null;
    });
  });

  await t.test("the back gesture pauses the game and the page stays; Escape resumes it", async function () {
    await page.evaluate(function () { history.back(); });
    const paused = await waitForState(page, "the pause pop-up", function (s) {
      return s.ui && s.ui.activePopUp === "pausePopUp" && s.timeScale === 0;
    }, 5);
    assert.equal(page.url(), url);
    assert.equal(paused.scene, 2, "still in the game");
    await page.screenshot({ path: path.join(shots, "back-paused.png") });
    await page.keyboard.press("Escape");
    await waitForState(page, "the game going on", function (s) {
      return s.scene === 2 && s.timeScale > 0 && s.ui.activePopUp === null && s.game.isGameActive;
    }, 5);
  });

  await t.test("a game played to its end is counted in the store", async function () {
    const ended = await playUntilGames(page, 1);
    assert.equal(ended.prefs.numberOfGames, 1);
    await storeSaved(page);
    await page.screenshot({ path: path.join(shots, "game-over.png") });

    await page.reload();
    const again = await waitForState(page, "the game after the reload", function (s) { return s.scene >= 0; });
    for (const key of ["numberOfGames", "timeSpent", "highScore", "MaxLevel"])
      assert.equal(again.prefs[key], ended.prefs[key], `${key} survived the reload`);
    await waitForState(page, "the menu after the reload", function (s) { return s.scene === 1; });
    await page.screenshot({ path: path.join(shots, "reloaded.png") });
  });

  await t.test("a tab back in sight takes up what another tab of the game saved meanwhile", async function () {
    // The player turns to a second tab of the game and plays a game there.
    await setHidden(page, true);
    await storeSaved(page);
    const second = await context.newPage();
    second.on("pageerror", function (error) { problems.push("second tab: " + error.message); });
    await second.goto(url);
    const menu = await settledMenu(second, "the second tab's menu");
    assert.equal(menu.prefs.numberOfGames, 1, "the second tab starts from the store the first one saved");
    await tap(second, menu, "play");
    await waitForState(second, "a game in the second tab", function (s) {
      return s.scene === 2 && s.game && s.game.isGameActive && s.piece;
    });
    const played = await playUntilGames(second, 2);
    await setHidden(second, true);
    await storeSaved(second);

    // Back in the first tab, which still held one game in its own copy of the store.
    await setHidden(page, false);
    const back = await waitForState(page, "the first tab with the second tab's game", function (s) {
      return s.prefs.numberOfGames === 2;
    }, 10);
    for (const key of ["numberOfGames", "timeSpent", "highScore", "MaxLevel"])
      assert.equal(back.prefs[key], played.prefs[key], `${key} as the second tab left it`);
    await second.close();
  });

  assert.deepEqual(problems, [], "no error on the page");
});
