// The web build's figures: what the page transfers (raw and gzip-compressed, by file), the time
// from navigation to the first frame in headless Chromium (a browser just started, and fresh tabs
// of a warm one), frames drawn per second while a level is played on a 393 x 851 phone at a
// device pixel ratio of 2, frames drawn per second on the settled start screen, and WebGL draw
// calls per drawn frame.
//   node tests/web/figures.mjs            (after building the web preset)
// Prints a small table; asserts nothing. The draws are counted by wrapping WebGL's draw calls in
// the page, so the figures need nothing from the program.
import fs from 'node:fs';
import path from 'node:path';
import { Finger, framesLater, launch, openGame, siteFolder, status } from './browser.mjs';
import { playLevel } from './level_player.mjs';

const phone = {
  viewport: { width: 393, height: 851 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
};

function kb(bytes) {
  return `${(bytes / 1024).toFixed(1)} KB`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Counts WebGL draw calls, and animation frames of the page in which at least one was made.
function countDraws() {
  window.drawFigures = { calls: 0, drawnFrames: 0, frames: 0 };
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced', 'drawRangeElements']) {
    const original = proto[name];
    proto[name] = function (...args) {
      window.drawFigures.calls++;
      return original.apply(this, args);
    };
  }
  let seen = 0;
  const tick = () => {
    const f = window.drawFigures;
    f.frames++;
    if (f.calls > seen) f.drawnFrames++;
    seen = f.calls;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function drawsOver(page, milliseconds) {
  const a = await page.evaluate(() => ({ ...window.drawFigures }));
  const t0 = Date.now();
  await page.waitForTimeout(milliseconds);
  const b = await page.evaluate(() => ({ ...window.drawFigures }));
  const seconds = (Date.now() - t0) / 1000;
  const drawn = b.drawnFrames - a.drawnFrames;
  return { drawnPerSecond: drawn / seconds, callsPerFrame: drawn ? (b.calls - a.calls) / drawn : 0 };
}

const files = fs.readdirSync(siteFolder)
  .filter((name) => !name.endsWith('.gz') && fs.statSync(path.join(siteFolder, name)).isFile()).sort();
let raw = 0, gzip = 0;
console.log('file                       raw       gzip');
for (const name of files) {
  const size = fs.statSync(path.join(siteFolder, name)).size;
  const gz = fs.existsSync(path.join(siteFolder, name + '.gz')) ? fs.statSync(path.join(siteFolder, name + '.gz')).size : size;
  raw += size;
  gzip += gz;
  console.log(`${name.padEnd(22)} ${kb(size).padStart(10)} ${kb(gz).padStart(10)}`);
}
console.log(`${'all'.padEnd(22)} ${kb(raw).padStart(10)} ${kb(gzip).padStart(10)}`);

// A browser just started: its first tab, three times.
const cold = [];
for (let i = 0; i < 3; i++) {
  const session = await launch();
  try {
    const context = await session.browser.newContext({ ...phone });
    const { page } = await openGame(context, session.url);
    cold.push(await page.evaluate(() => window.tidyfoldFirstFrameMs));
  } finally {
    await session.close();
  }
}

const session = await launch();
try {
  const warm = [];
  let transferred = 0;
  for (let i = 0; i < 8; i++) {
    const context = await session.browser.newContext({ ...phone });
    const { page } = await openGame(context, session.url);
    const first = await page.evaluate(() => window.tidyfoldFirstFrameMs);
    if (i === 0) {
      transferred = await page.evaluate(() => performance.getEntriesByType('navigation')[0].encodedBodySize +
        performance.getEntriesByType('resource').reduce((sum, r) => sum + r.encodedBodySize, 0));
    } else {
      warm.push(first);  // the first tab warms the browser up
    }
    await context.close();
  }
  console.log(`\nbytes over the wire (gzip where accepted): ${kb(transferred)}`);
  console.log(`first frame after navigation: median ${Math.round(median(cold))} ms in a browser just started ` +
    `(${cold.map(Math.round).join(', ')}), median ${Math.round(median(warm))} ms over ${warm.length} fresh tabs of a warm one`);

  const context = await session.browser.newContext({ ...phone });
  await context.addInitScript(countDraws);
  const { page } = await openGame(context, session.url);
  await page.waitForTimeout(3000);  // the start screen settles
  const idle = await drawsOver(page, 2000);
  console.log(`settled start screen: ${idle.drawnPerSecond.toFixed(1)} frames drawn per second, ` +
    `${idle.callsPerFrame.toFixed(1)} draw calls per drawn frame`);

  const finger = await Finger.on(page);
  await framesLater(page, 5);
  const before = { ...(await page.evaluate(() => window.drawFigures)), time: Date.now() };
  const played = await playLevel(page, finger);
  const after = { ...(await page.evaluate(() => window.drawFigures)), time: Date.now() };
  const seconds = (after.time - before.time) / 1000;
  const drawn = after.drawnFrames - before.drawnFrames;
  const s = await status(page);
  console.log(`while playing${played ? ' a level' : ' (the level could not be played)'} at ${s.width}x${s.height} pixels: ` +
    `${(drawn / seconds).toFixed(1)} frames drawn per second, ${((after.calls - before.calls) / Math.max(drawn, 1)).toFixed(1)} ` +
    `draw calls per drawn frame, ${((after.frames - before.frames) / seconds).toFixed(1)} animation frames of the page per second`);
  await context.close();
} finally {
  await session.close();
}
