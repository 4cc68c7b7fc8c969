// The web build draws only what changes, and outlives a lost WebGL context: on the settled start
// screen no frame is drawn while the game's frames go on, and a touch wakes it; a context lost
// and restored in the middle of a level leaves the game where it was, and the level is finished.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { errorLines, framesLater, launchEngine, status } from './browser.mjs';
import { LevelState, playLevel, probe, screenMapping } from './level_player.mjs';
import { decodePng, shareOfColour } from './png.mjs';

let session;
before(async () => {
  session = await launchEngine();
});
after(async () => {
  await session?.close();
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until a whole `windowMs` and at least `windowFrames` of the game's frames pass without a
// drawn frame; resolves to the status then. Counting frames too keeps a slow, loaded machine
// (a few frames a second) from calling the screen settled before the work that the start defers
// to later frames (shader variants, cloth shapes) has had its frames.
async function settled(page, windowMs, windowFrames = 30, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = await status(page);
  let since = Date.now();
  let sinceFrame = last.frames;
  for (;;) {
    await sleep(100);
    const s = await status(page);
    if (s.drawn !== last.drawn) {
      since = Date.now();
      sinceFrame = s.frames;
    } else if (Date.now() - since >= windowMs && s.frames - sinceFrame >= windowFrames) {
      return s;
    }
    last = s;
    if (Date.now() > end) throw new Error(`the screen never settled: ${JSON.stringify(s)}`);
  }
}

test('the settled start screen draws no frame for a second, and a touch wakes it at once', async () => {
  const page = await session.open();
  try {
    const { consoleLines, finger } = page;
    const quiet = await settled(page, 300);
    await sleep(1000);
    const later = await status(page);
    assert.equal(later.drawn, quiet.drawn, 'frames drawn on an unchanging screen');
    assert.ok(later.frames > quiet.frames + 10, 'the game itself goes on meanwhile');

    const map = await screenMapping(page);
    const centre = map.toPage({ x: later.width / 2, y: later.height / 2 });
    await finger.tap(centre.x, centre.y);
    await framesLater(page, 3);
    assert.ok((await status(page)).drawn > later.drawn, 'the touch drew no frame');
    assert.deepEqual(errorLines(consoleLines), []);
  } finally {
    await page.close();
  }
});

test('a WebGL context lost and restored mid-level: the game waits, then goes on and the level is won', async (t) => {
  const page = await session.open();
  try {
    const { consoleLines, finger } = page;
    const hasLoseContext = await page.evaluate(() =>
      !!document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context'));
    if (!hasLoseContext) return t.skip(`${session.engine}: cannot lose a context on purpose, it has no WEBGL_lose_context`);
    let lostAt = null;
    await playLevel(page, finger, {
      log: (line) => t.diagnostic(line),
      afterGesture: async (count) => {
        if (count < 2 || lostAt) return;  // once, after the item is on the desk
        lostAt = await probe(page);
        await page.evaluate(() => {
          window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
          window.loseContext.loseContext();
          return true;
        });
        await page.waitForFunction(() => window.Module.status().contextLost);
        const waiting = await status(page);
        await sleep(300);
        assert.equal((await status(page)).frames, waiting.frames, 'no game frames while the context is lost');
        await page.evaluate(() => {
          window.loseContext.restoreContext();
          return true;
        });
        await page.waitForFunction(() => !window.Module.status().contextLost);
        await framesLater(page, 3);
        const back = await probe(page);
        assert.equal(back.level, lostAt.level);
        assert.equal(back.state, LevelState.Playing);
        assert.deepEqual(back.items.map((i) => [i.name, i.onDesk, i.placeable]), lostAt.items.map((i) => [i.name, i.onDesk, i.placeable]),
          'the items are where they were');
        const shot = decodePng(await page.screenshot());
        assert.ok(shareOfColour(shot, [0xed, 0xe3, 0xd1]) < 0.5, 'the restored canvas shows the game');
      },
    });
    assert.ok(lostAt, 'the level ended before the context was lost');
    assert.equal((await probe(page)).state, LevelState.Won);
    assert.ok(consoleLines.includes('[info] the WebGL context was restored'));
    assert.deepEqual(errorLines(consoleLines), []);
  } finally {
    await page.close();
  }
});
