// Installable and offline: the page names its web app manifest (a portrait app with the game's
// own icons) and, after one visit, its service worker starts the game with the network off, where
// a level is then played by touch.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { errorLines, launchEngine, reloadPage } from './browser.mjs';
import { LevelState, playLevel, probe } from './level_player.mjs';
import { decodePng } from './png.mjs';

let session;
before(async () => {
  session = await launchEngine();
});
after(async () => {
  await session?.close();
});

test('the manifest names the app, a portrait screen, a theme colour and icons of 192 and 512 pixels', async () => {
  const page = await session.open();
  try {
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
    const response = await fetch(href);
    assert.equal(response.headers.get('content-type'), 'application/manifest+json');
    const manifest = await response.json();
    assert.equal(manifest.name, 'Tidyfold');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} pixels`);
      const png = decodePng(Buffer.from(await (await fetch(new URL(icon.src, href).href)).arrayBuffer()));
      assert.deepEqual([png.width, png.height], [size, size]);
    }
  } finally {
    session.setOffline(false);
    await page.close();
  }
});

test('after one visit the game starts with the network off, and a level is played by touch', async (t) => {
  const page = await session.open();
  try {
    const { consoleLines } = page;
    // The service worker has taken over the page and holds the files.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    session.setOffline(true);
    await assert.rejects(fetch(session.url), 'the site is out of reach');
    await reloadPage(page);
    assert.equal((await probe(page)).state, LevelState.WaitingForTap);
    const gestures = await playLevel(page, page.finger, { log: (line) => t.diagnostic(line) });
    t.diagnostic(`won offline in ${gestures} gestures`);
    assert.equal((await probe(page)).state, LevelState.Won);
    assert.deepEqual(errorLines(consoleLines), []);
  } finally {
    session.setOffline(false);
    await page.close();
  }
});
