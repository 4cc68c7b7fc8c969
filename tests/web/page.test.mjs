// The web build on a phone with touch (in each engine: see browser.mjs): the page, the pointer, the
// data kept by the browser. Run: node --test tests/web/   (after building the web preset)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';
import {
  chromiumOnly, engine, errorLines, Finger, framesLater, launch, launchEngine, localStorageSeed, openGame, phone, reloadPage,
  siteFolder, status,
} from './browser.mjs';
import { decodePng, shareOfColour } from './png.mjs';

// The engine under test, and Chromium through Playwright for the tests that need its driver.
let session, chromium;
before(async () => {
  session = await launchEngine();
  if (engine === 'chromium') chromium = await launch();
});

// Polls `condition` (async) until it holds; fails after `timeoutMs`.
async function eventually(condition, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`still not so after ${timeoutMs} ms: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// In the page: the text of a file of the data folder as IndexedDB holds it ('' when absent).
function defineReadDataFile() {
  window.readDataFile = (path) => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve('');
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        return resolve('');
      }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => {
        db.close();
        resolve(get.result?.contents ? new TextDecoder().decode(get.result.contents) : '');
      };
      get.onerror = () => {
        db.close();
        resolve('');
      };
    };
  });
}
after(async () => {
  await session?.close();
  await chromium?.close();
});

// CSS pixels of the page to the engine's screen pixels (origin bottom left).
async function toScreen(page, x, y) {
  const { left, top, width } = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width };
  });
  const s = await status(page);
  const ratio = s.width / width;
  return { x: (x - left) * ratio, y: s.height - (y - top) * ratio };
}

// A browser with KHR_parallel_shader_compile (Chromium on a GPU; headless SwiftShader has none),
// as WebGL gives it: the completion query answers only on a context that enabled the extension.
// Counts the queries made without it, and the uses of programs that were reported ready.
function fakeParallelShaderCompile() {
  const proto = WebGL2RenderingContext.prototype;
  const enabled = new WeakSet(), ready = new WeakSet();
  const counts = window.parallelCompile = { unanswered: 0, ready: 0, readyUsed: 0 };
  const { getSupportedExtensions, getExtension, getProgramParameter, useProgram } = proto;
  proto.getSupportedExtensions = function () {
    return [...(getSupportedExtensions.call(this) || []), 'KHR_parallel_shader_compile'];
  };
  proto.getExtension = function (name) {
    if (name !== 'KHR_parallel_shader_compile') return getExtension.call(this, name);
    enabled.add(this);
    return { COMPLETION_STATUS_KHR: 0x91b1, maxShaderCompilerThreadsKHR() {} };
  };
  proto.getProgramParameter = function (program, name) {
    if (name !== 0x91b1) return getProgramParameter.call(this, program, name);
    if (!enabled.has(this)) {
      counts.unanswered++;
      return null;  // and an INVALID_ENUM, in a real browser
    }
    counts.ready++;
    ready.add(program);
    return true;
  };
  proto.useProgram = function (program) {
    if (program && ready.has(program)) counts.readyUsed++;
    return useProgram.call(this, program);
  };
}

// In the page: each width the loading bar shows, in window.loadingBarWidths.
function recordLoadingBar() {
  window.loadingBarWidths = [];
  document.addEventListener('DOMContentLoaded', () => {
    const bar = document.querySelector('#loading .bar div');
    new MutationObserver(() => window.loadingBarWidths.push(parseFloat(bar.style.width)))
      .observe(bar, { attributes: true, attributeFilter: ['style'] });
  });
}

describe('the page', () => {
  test('?debug in the address shows the debug button that a player\'s page leaves out', async () => {
    const page = await session.open({ address: `${session.url}?debug` });
    try {
      assert.equal((await page.evaluate(() => window.Module.probe())).debugButton, true);
    } finally {
      await page.close();
    }
  });

  test('loads, shows its first frame full screen and hides the loading indicator', async (t) => {
    const page = await session.open({ initScript: recordLoadingBar });
    try {
      const { consoleLines } = page;
      t.diagnostic(`first frame ${Math.round(await page.evaluate(() => window.tidyfoldFirstFrameMs))} ms after navigation`);
      // The loading indicator fades out, its bar full: the download's progress reached it.
      await page.waitForFunction(() => getComputedStyle(document.getElementById('loading')).opacity === '0');
      assert.equal(await page.evaluate(() => document.querySelector('#loading .bar div').style.width), '100%');
      // It counts every byte before the first frame: the glue's, the program's and the data's.
      const counted = await page.evaluate(() => document.querySelector('#loading .bar').getAttribute('data-bytes'));
      const sizes = ['tidyfold.js', 'tidyfold.wasm', 'tidyfold.data'].map((f) => fs.statSync(path.join(siteFolder, f)).size);
      assert.equal(counted, sizes.join(' '));
      if (page.earlyScripts) {
        const widths = await page.evaluate(() => window.loadingBarWidths);
        assert.ok(widths.some((w) => w > 0 && w < 100), `the bar moves on as the bytes come: ${widths}`);
        assert.deepEqual([...widths].sort((a, b) => a - b), widths, 'the bar never goes back');
      }

      const layout = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return {
          canvas: [r.left, r.top, r.width, r.height],
          viewport: [innerWidth, innerHeight],
          scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
          zoomable: !/user-scalable=no/.test(document.querySelector('meta[name=viewport]').content),
        };
      });
      // To a fraction of a pixel: WebKit lays out in 64ths of a pixel.
      assert.deepEqual(layout.canvas.map(Math.round), [0, 0, ...layout.viewport], 'the canvas fills the phone screen');
      assert.equal(layout.scrollable, false);
      assert.equal(layout.zoomable, false);

      const s = await status(page);
      const ratio = Math.min(page.devicePixelRatio, 2);
      assert.equal(s.width, Math.round(layout.viewport[0] * ratio));
      assert.equal(s.height, Math.round(layout.viewport[1] * ratio));

      // The frame was drawn: the screenshot is not the page's plain background.
      const shot = decodePng(await page.screenshot());
      assert.ok(shareOfColour(shot, [0xed, 0xe3, 0xd1]) < 0.5, 'the canvas shows the game, not the empty page');
      assert.deepEqual(errorLines(consoleLines), []);
    } finally {
      await page.close();
    }
  });

  test('shader variants compiled in the background are drawn once the browser has them ready', {
    skip: chromiumOnly('stand in for an extension before the page\'s own scripts run'),
  }, async () => {
    const context = await chromium.browser.newContext({ ...phone });
    try {
      await context.addInitScript(fakeParallelShaderCompile);
      const { page } = await openGame(context, chromium.url);
      await page.waitForFunction(() => window.parallelCompile.readyUsed > 0, null, { timeout: 10000 });
      assert.equal(await page.evaluate(() => window.parallelCompile.unanswered), 0, 'asked before enabling the extension');
    } finally {
      await context.close();
    }
  });

  for (const file of ['tidyfold.wasm', 'tidyfold.data']) {
    test(`a missing ${file} stops the start with a message on the page`, async () => {
      session.setMissing([file]);
      try {
        // The page shows why (waiting for the first frame fails with the page's own text).
        await assert.rejects(session.open(), /the game did not start: .*(error|cannot)/i);
      } finally {
        session.setMissing([]);
      }
    });
  }
});

describe('the pointer', () => {
  test('a tap and a drag of one finger reach the engine in screen pixels from the bottom left', {
    skip: chromiumOnly('put a second finger down'),
  }, async () => {
    const context = await chromium.browser.newContext({ ...phone });
    try {
      const { page } = await openGame(context, chromium.url);
      const finger = await Finger.on(page);
      const before = await status(page);

      await finger.tap(120, 200);  // down and up between two frames: still one press, one release
      await framesLater(page, 3);
      let s = await status(page);
      assert.equal(s.presses, before.presses + 1);
      assert.equal(s.releases, before.releases + 1);
      const tapped = await toScreen(page, 120, 200);
      assert.ok(Math.abs(s.x - tapped.x) <= 2 && Math.abs(s.y - tapped.y) <= 2, `tap at ${s.x},${s.y}`);

      await finger.down(60, 600);
      await framesLater(page, 2);
      await finger.move(300, 150);
      await framesLater(page, 2);
      s = await status(page);
      const moved = await toScreen(page, 300, 150);
      assert.equal(s.held, true);
      assert.ok(Math.abs(s.x - moved.x) <= 2 && Math.abs(s.y - moved.y) <= 2, `drag at ${s.x},${s.y}`);
      assert.ok(s.y > s.height / 2, 'a point near the top of the page is high on the screen');

      // A second finger is not the pointer.
      await page.context().newCDPSession(page).then((cdp) => cdp.send('Input.dispatchTouchEvent', {
        type: 'touchStart', touchPoints: [{ x: 300, y: 150, id: 0 }, { x: 50, y: 50, id: 1 }],
      }));
      await framesLater(page, 2);
      s = await status(page);
      assert.ok(Math.abs(s.x - moved.x) <= 2, 'the second finger does not move the pointer');
      await finger.up();
      await framesLater(page, 2);
      s = await status(page);
      assert.equal(s.held, false);
      assert.equal(s.presses, before.presses + 2);
      assert.equal(s.releases, before.releases + 2);
    } finally {
      await context.close();
    }
  });

  test('the mouse is the pointer where there is no touch', { skip: chromiumOnly('hold a mouse button down between moves') }, async () => {
    const context = await chromium.browser.newContext({ viewport: { width: 480, height: 800 } });
    try {
      const { page } = await openGame(context, chromium.url);
      const before = await status(page);
      await page.mouse.move(100, 700);
      await page.mouse.down();
      await framesLater(page, 2);
      await page.mouse.move(200, 100, { steps: 5 });
      await framesLater(page, 2);
      let s = await status(page);
      const at = await toScreen(page, 200, 100);
      assert.equal(s.held, true);
      assert.ok(Math.abs(s.x - at.x) <= 2 && Math.abs(s.y - at.y) <= 2, `mouse at ${s.x},${s.y}`);
      await page.mouse.up();
      await framesLater(page, 2);
      s = await status(page);
      assert.equal(s.presses, before.presses + 1);
      assert.equal(s.releases, before.releases + 1);
      assert.equal(s.held, false);
    } finally {
      await context.close();
    }
  });
});

describe('the data the browser keeps', () => {
  test('preferences live in local storage and survive a reload', async () => {
    const page = await session.open();
    try {
      await page.evaluate(() => window.Module.setPreference('WebTestValue', 42));
      const stored = await page.evaluate(() => localStorage.getItem('tidyfold/prefs.json'));
      assert.equal(JSON.parse(stored).WebTestValue, 42, 'written through to local storage at once');

      await reloadPage(page);
      assert.equal(await page.evaluate(() => window.Module.preference('WebTestValue')), 42);

      // Local storage is the preferences' home: its copy wins over the data folder's.
      await page.evaluate(() => localStorage.setItem('tidyfold/prefs.json', '{"WebTestValue":7}'));
      await reloadPage(page);
      assert.equal(await page.evaluate(() => window.Module.preference('WebTestValue')), 7);
    } finally {
      await page.close();
    }
  });

  test('corrupt preferences in local storage are set aside and the game starts with none', async (t) => {
    const seed = localStorageSeed('tidyfold/prefs.json', '{"Level": 3, oops');
    const page = await session.open({ initScript: `${seed};(${defineReadDataFile})();` });
    try {
      const { consoleLines } = page;
      // Where the seed could only come after the start, the next start is the one that meets it.
      if (!page.earlyScripts) await reloadPage(page);
      assert.equal(await page.evaluate(() => window.Module.preference('Level')), 0);
      if (page.earlyScripts) {
        await eventually(async () => consoleLines.some((l) => /^\[error\] Preferences file .*prefs\.json is corrupt/.test(l)));
      } else {
        // The start's lines come before the console can be watched: the set-aside copy shows it.
        t.diagnostic(`${session.engine}: cannot see the console lines of a start, the set-aside file is looked at instead`);
        await eventually(async () => /oops/.test(await page.evaluate(() => window.readDataFile('/data/prefs.json.corrupt'))));
      }
      assert.equal(await page.evaluate(() => localStorage.getItem('tidyfold/prefs.json')), null,
        'the corrupt copy is not put back at the next start');
    } finally {
      await page.close();
    }
  });

  test('the data folder is written back to IndexedDB and read again after a reload', async () => {
    const page = await session.open({ initScript: defineReadDataFile });
    try {
      await page.evaluate(() => window.Module.setPreference('WebTestValue', 5));
      await eventually(async () => /WebTestValue/.test(await page.evaluate(() => window.readDataFile('/data/prefs.json'))));

      // Without the local storage copy, the folder's own copy comes back from IndexedDB.
      await page.evaluate(() => localStorage.clear());
      await reloadPage(page);
      assert.equal(await page.evaluate(() => window.Module.preference('WebTestValue')), 5);
    } finally {
      await page.close();
    }
  });
});

const serverSkip = engine === 'chromium' ? false : `${engine}: the server is tested once, in the chromium run`;
describe('the server of scripts/web', { skip: serverSkip }, () => {
  // A plain GET, without the client library's own decompression.
  const get = (url, headers = {}, method = 'GET') => new Promise((resolve, reject) => {
    const request = http.request(url, { method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });

  test('sends the compressed copy to clients that take gzip, the file itself to others', async () => {
    const raw = fs.readFileSync(path.join(siteFolder, 'tidyfold.wasm'));
    const zipped = await get(session.url + 'tidyfold.wasm', { 'Accept-Encoding': 'gzip, deflate, br' });
    assert.equal(zipped.status, 200);
    assert.equal(zipped.headers['content-type'], 'application/wasm', 'streaming compilation needs the wasm type');
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.ok(zipped.body.length < raw.length);
    assert.ok(zlib.gunzipSync(zipped.body).equals(raw));

    const plain = await get(session.url + 'tidyfold.wasm');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.ok(plain.body.equals(raw));

    const page = await get(session.url, { 'Accept-Encoding': 'gzip' });
    assert.match(page.headers['content-type'], /^text\/html/);
    assert.match(zlib.gunzipSync(page.body).toString(), /<canvas id="?canvas\b/);  // the site's page is minified
  });

  test('serves nothing outside the site folder and only reads', async () => {
    for (const target of ['/../web/package.json', '/%2e%2e/%2e%2e/web/package.json', '/missing.js', '/%E0%A4%A']) {
      assert.equal((await get(session.url.replace(/\/$/, '') + target)).status, 404, target);
    }
    assert.equal((await get(session.url + 'index.html', {}, 'POST')).status, 405);
    const head = await get(session.url + 'index.html', {}, 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
  });
});
