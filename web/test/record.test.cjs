// A recording made in the browser (the page's address asks for one: ?record) plays on the desktop:
// a tap on play and a few keys in the phone-sized page, the recording taken through the page's link
// and, at one frame together with the page's state, through lampfall_recording(); the native build
// replays it headless and reaches the page's board, score, piece and frame count.
//
//   LAMPFALL_WEB_SITE=build/web/site node --test web/test/record.test.cjs   (see browser.test.cjs)
//   LAMPFALL_NATIVE=... the native program (default build/dev/app/lampfall); without it the replay
//   is skipped, and says so.
"use strict";
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { openSite, phone, settledMenu, tap, waitForState } = require("./page.cjs");

const site = path.resolve(process.env.LAMPFALL_WEB_SITE || "build/web/site");
const shots = path.resolve(process.env.LAMPFALL_WEB_SHOTS || path.join(site, "..", "shots"));
const native = path.resolve(process.env.LAMPFALL_NATIVE || "build/dev/app/lampfall");

// What must come out the same, browser or desktop.
function gameFields(s) {
  return { frame: s.frame, scene: s.scene, grid: s.grid, score: s.game && s.game.score, lines: s.game && s.game.lines, piece: s.piece };
}

test("a game recorded in the browser replays on the desktop", async function (t) {
  const { browser, url } = await openSite(t, site, shots);
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", function (error) { problems.push(error.message); });
  await page.goto(url + "?record");

  const menu = await settledMenu(page, "the menu");
  await tap(page, menu, "play");
  await waitForState(page, "a game under way", function (s) {
    return s.scene === 2 && s.game && s.game.isGameActive && s.piece;
  });
  for (const key of ["ArrowLeft", "ArrowLeft", "ArrowUp", "ArrowRight", "ArrowDown", "ArrowDown"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(150);
  }

  const link = page.locator("#save-recording");
  assert.ok(await link.isVisible(), "the page offers the recording");
  const [download] = await Promise.all([page.waitForEvent("download"), link.click()]);
  assert.equal(download.suggestedFilename(), "lampfall-recording.txt");
  const saved = fs.readFileSync(await download.path(), "utf8");
  assert.match(saved, /^recording 1$/m, "the link hands over a recording");

  // The recording and the state at the same frame: no frame runs inside one evaluate.
  const taken = await page.evaluate(function () {
    return {
      recording: Module.UTF8ToString(Module._lampfall_recording()),
      state: JSON.parse(Module.UTF8ToString(Module._lampfall_state())),
    };
  });
  assert.deepEqual(problems, [], "no error on the page");
  assert.match(taken.recording, /^touch /m, "the tap is in the recording");
  assert.match(taken.recording, /^key /m, "the keys are in the recording");

  if (!fs.existsSync(native)) {
    t.skip(`the desktop replay: no native program at ${native} (build the dev preset or set LAMPFALL_NATIVE)`);
    return;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "lampfall-record-"));
  t.after(function () { fs.rmSync(dir, { recursive: true, force: true }); });
  const file = path.join(dir, "recording.txt");
  fs.writeFileSync(file, taken.recording);
  const dump = execFileSync(native, ["--headless", "--prefs", ":memory:", "--script", file, "--dump", "-"], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"], // its log goes into the failure, if there is one
  });
  assert.deepEqual(gameFields(JSON.parse(dump)), gameFields(taken.state), "the desktop replay ends where the page was");
});
