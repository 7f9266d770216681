// The frame work of the web build on its worst board, as a phone's browser runs it: Debian's
// Chromium draws through SDL's accelerated renderer (WebGL on the software rasteriser here) in the
// phone-sized page; a tap on play starts a game, the page lays the benchmarks' worst board on it
// (every row but the top nearly full, 117 lamps, the piece held on the top row) and fails 20 lamps
// through the game's own pick; once they hum, the frame callback's own times are read from the page
// (lampfall_frame_work) and printed beside those of the menu, the baseline of the same run.
//
//   LAMPFALL_WEB_SITE=build/web/site node --test web/test/frames.test.cjs   (see browser.test.cjs)
"use strict";
const assert = require("node:assert/strict");
const os = require("node:os");
const path = require("node:path");
const test = require("node:test");
const { openSite, phone, settledMenu, tap, waitForState } = require("./page.cjs");

const site = path.resolve(process.env.LAMPFALL_WEB_SITE || "build/web/site");
const shots = path.resolve(process.env.LAMPFALL_WEB_SHOTS || path.join(site, "..", "shots"));

// The frame callback's times since `from` frames, in milliseconds, and the frame count now.
async function frameWork(page, from) {
  const work = await page.evaluate(function () {
    return JSON.parse(Module.UTF8ToString(Module._lampfall_frame_work()));
  });
  const fresh = Math.min(work.frames - from, work.ms.length);
  return { frames: work.frames, ms: work.ms.slice(work.ms.length - fresh) };
}

function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

function summary(ms) {
  const sorted = [...ms].sort(function (a, b) { return a - b; });
  return { frames: sorted.length, median: quantile(sorted, 0.5), p95: quantile(sorted, 0.95), worst: sorted[sorted.length - 1] };
}

function line(name, s) {
  const f = function (v) { return v.toFixed(2); };
  return `${name}: ${s.frames} frames, median ${f(s.median)} ms, p95 ${f(s.p95)} ms, longest ${f(s.worst)} ms`;
}

// The frames of the next `seconds`, timed.
async function timeFrames(page, seconds) {
  const { frames } = await frameWork(page, Infinity);
  await page.waitForTimeout(seconds * 1000);
  return summary((await frameWork(page, frames)).ms);
}

test("the worst board's frame work in the browser, beside the menu's", async function (t) {
  const { browser, url } = await openSite(t, site, shots);
  const page = await (await browser.newContext(phone)).newPage();
  const problems = [];
  let video = "no video line";
  page.on("pageerror", function (error) { problems.push(error.message); });
  page.on("console", function (m) { if (m.text().startsWith("video: ")) video = m.text(); });
  await page.goto(url);

  const menu = await settledMenu(page, "the menu");
  const idle = await timeFrames(page, 3);
  await tap(page, menu, "play");
  await waitForState(page, "a game under way", function (s) {
    return s.scene === 2 && s.game && s.game.isGameActive && s.piece;
  });
  assert.equal(await page.evaluate(function () { return Module._lampfall_lay_worst_board(); }), 1, "the board is laid");
  await page.waitForTimeout(1000); // the new blocks' start flicker
  assert.equal(await page.evaluate(function () { return Module._lampfall_fail_lamps(20); }), 1, "the lamps fail");
  // A failure blinks, blinks again at 3 s and hums from 5 s to 10 s.
  const board = await waitForState(page, "the worst board humming", function (s) {
    return s.grid.filter(function (row) { return row.replace(/[^.]/g, "").length === 1; }).length === 13;
  });
  await page.waitForTimeout(5500);
  const worst = await timeFrames(page, 3);
  const after = await waitForState(page, "the board", function () { return true; });
  await page.screenshot({ path: path.join(shots, "worst-board.png") });

  const count = function (s, cells) {
    return s.grid.reduce(function (n, row) { return n + row.replace(cells, "").length; }, 0);
  };
  const load = os.loadavg().map(function (l) { return l.toFixed(1); }).join(" ");
  console.log(`frames: ${video}; load average ${load}`);
  console.log(line("frames: the menu, nobody touching it", idle));
  console.log(line(`frames: the worst board, ${count(board, /[^#f]/g)} lamps, ${count(after, /[^f]/g)} failing`, worst));
  assert.ok(idle.frames >= 10 && worst.frames >= 10, "frames ran while timed");
  assert.deepEqual(problems, [], "no error on the page");
});
