// Installable and offline: the page names its web app manifest (a portrait app with the game's
// own icons) and, after one visit, its service worker starts the game with the network off, where
// a level is then played by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { errorLines, Finger, launch, openGame, phone, reloadGame } from './browser.mjs';
import { LevelState, playLevel, probe } from './level_player.mjs';
import { decodePng } from './png.mjs';

let session;
before(async () => {
  session = await launch();
});
after(async () => {
  await session?.close();
});

test('the manifest names the app, a portrait screen, a theme colour and icons of 192 and 512 pixels', async () => {
  const context = await session.browser.newContext({ ...phone });
  try {
    const page = await context.newPage();
    await page.goto(session.url);
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const response = await page.request.get(href);
    assert.equal(response.headers()['content-type'], 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.name, 'Tidyfold');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} pixels`);
      const png = decodePng(await (await page.request.get(new URL(icon.src, href).href)).body());
      assert.deepEqual([png.width, png.height], [size, size]);
    }
  } finally {
    await context.close();
  }
});

test('after one visit the game starts with the network off, and a level is played by touch', async (t) => {
  const context = await session.browser.newContext({ ...phone });
  try {
    const { page, consoleLines } = await openGame(context, session.url);
    // The service worker has taken over the page and holds the files.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await page.evaluate(() => navigator.serviceWorker.ready);

    await context.setOffline(true);
    await reloadGame(page, consoleLines);
    assert.equal((await probe(page)).state, LevelState.WaitingForTap);
    const gestures = await playLevel(page, await Finger.on(page), { log: (line) => t.diagnostic(line) });
    t.diagnostic(`won offline in ${gestures} gestures`);
    assert.equal((await probe(page)).state, LevelState.Won);
    assert.deepEqual(errorLines(consoleLines), []);
  } finally {
    await context.close();
  }
});
