// The web build's figures: what the page transfers (raw and gzip-compressed), the time from
// navigation to the first frame in headless Chromium, and the frame rate while playing.
//   node tests/web/figures.mjs            (after building the web preset)
// Prints a small table; asserts nothing.
import fs from 'node:fs';
import path from 'node:path';
import { Finger, framesLater, launch, openGame, phone, siteFolder, status } from './browser.mjs';
import { playLevel } from './level_player.mjs';

function kb(bytes) {
  return `${(bytes / 1024).toFixed(1)} KB`;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const files = fs.readdirSync(siteFolder).filter((name) => !name.endsWith('.gz'));
let raw = 0, gzip = 0;
console.log('file                 raw        gzip');
for (const name of files) {
  const size = fs.statSync(path.join(siteFolder, name)).size;
  const gz = fs.existsSync(path.join(siteFolder, name + '.gz')) ? fs.statSync(path.join(siteFolder, name + '.gz')).size : size;
  raw += size;
  gzip += gz;
  console.log(`${name.padEnd(18)} ${kb(size).padStart(10)} ${kb(gz).padStart(10)}`);
}
console.log(`${'all'.padEnd(18)} ${kb(raw).padStart(10)} ${kb(gzip).padStart(10)}`);

const session = await launch();
try {
  const firstFrames = [];
  let transferred = 0;
  for (let i = 0; i < 6; i++) {
    const context = await session.browser.newContext({ ...phone });
    const { page } = await openGame(context, session.url);
    firstFrames.push(await page.evaluate(() => window.tidyfoldFirstFrameMs));
    if (i === 0) {
      transferred = await page.evaluate(() => performance.getEntriesByType('navigation')[0].encodedBodySize +
        performance.getEntriesByType('resource').reduce((sum, r) => sum + r.encodedBodySize, 0));
    }
    await context.close();
  }
  console.log(`\nbytes over the wire (gzip where accepted): ${kb(transferred)}`);
  console.log(`first frame after navigation: ${Math.round(firstFrames[0])} ms in a browser just started, ` +
    `median ${Math.round(median(firstFrames.slice(1)))} ms over ${firstFrames.length - 1} fresh tabs after that`);

  const context = await session.browser.newContext({ ...phone });
  const { page } = await openGame(context, session.url);
  const finger = await Finger.on(page);
  await framesLater(page, 5);
  const start = { frames: (await status(page)).frames, time: Date.now() };
  const played = await playLevel(page, finger);
  const end = { frames: (await status(page)).frames, time: Date.now() };
  const fps = (end.frames - start.frames) / ((end.time - start.time) / 1000);
  console.log(`frames per second while playing${played ? ' a level' : ' (the level could not be played)'}: ${fps.toFixed(1)} ` +
    `at ${(await status(page)).width}x${(await status(page)).height} pixels`);
  await context.close();
} finally {
  await session.close();
}
