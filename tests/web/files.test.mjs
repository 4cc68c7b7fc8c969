// The program's own files in the browser: the data folder read back from IndexedDB before the game
// reads it, each change written there, a refused write reported and written again, and a browser
// without IndexedDB still playing. Run: node --test tests/web/   (after building the web preset)
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { errorLines, framesLater, launch, openGame, phone, reloadGame, seedLocalStorageOnce, status } from './browser.mjs';

let session;
before(async () => {
  session = await launch();
});
after(async () => {
  await session?.close();
});

async function eventually(condition, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`still not so after ${timeoutMs} ms: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// In the page: the data folder as IndexedDB holds it, {path: text, or null for a folder}.
function readDataFolder(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result, read = db.transaction('FILE_DATA');
      const keys = read.objectStore('FILE_DATA').getAllKeys(), values = read.objectStore('FILE_DATA').getAll();
      read.oncomplete = () => {
        db.close();
        resolve(Object.fromEntries(keys.result.map((key, i) => [key,
          values.result[i].contents ? new TextDecoder().decode(values.result[i].contents) : null])));
      };
    };
  }));
}

describe('the data folder', () => {
  test('a file moved, a log line appended and a preference written all survive a reload, and the log goes on', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      // Corrupt preferences in local storage: the game moves prefs.json aside and logs an error.
      await seedLocalStorageOnce(context, 'tidyfold/prefs.json', '{"Level": 3, oops');
      const { page, consoleLines } = await openGame(context, session.url);
      const corrupt = /^\[error\] Preferences file \/data\/prefs\.json is corrupt/;
      await eventually(async () => {
        const files = await readDataFolder(page);
        return files['/data/prefs.json.corrupt'] === '{"Level": 3, oops' && corrupt.test(files['/data/log.txt'] ?? '');
      }, 'the moved file and the log line in IndexedDB');
      assert.equal((await readDataFolder(page))['/data/prefs.json'], undefined, 'the moved file is gone from its old name');
      assert.equal(errorLines(consoleLines).filter((l) => corrupt.test(l)).length, 1);

      await page.evaluate(() => window.Module.setPreference('FilesTest', 9));
      // (a write begun as the page unloads may not end: the local storage copy is there for that)
      await eventually(async () => /"FilesTest":9/.test((await readDataFolder(page))['/data/prefs.json'] ?? ''),
        'the preference in IndexedDB');
      await page.evaluate(() => localStorage.clear());  // IndexedDB's copy alone comes back
      await reloadGame(page);
      assert.equal(await page.evaluate(() => window.Module.preference('FilesTest')), 9);
      // The log file was read back before the game appended to it again: the old line stays.
      await page.evaluate(() => window.Module.setPreference('FilesTest', 10));
      await eventually(async () => /"FilesTest":10/.test((await readDataFolder(page))['/data/prefs.json'] ?? ''),
        'the second visit\'s change in IndexedDB');
      const files = await readDataFolder(page);
      assert.equal(files['/data/log.txt'].split('\n').filter((l) => corrupt.test(l)).length, 1, files['/data/log.txt']);
      assert.equal(files['/data/prefs.json.corrupt'], '{"Level": 3, oops');
    } finally {
      await context.close();
    }
  });

  test('the saves of the earlier IDBFS page carry over, and an unfinished save of it is cleared away', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      // The database as Emscripten's IDBFS left it, made on the site's origin before the game loads.
      const seed = await context.newPage();
      await seed.goto(`${session.url}manifest.webmanifest`);
      await seed.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('/data', 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const write = open.result.transaction('FILE_DATA', 'readwrite'), files = write.objectStore('FILE_DATA');
          const file = (text) => ({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) });
          files.put({ timestamp: new Date(), mode: 16877 }, '/data');
          files.put(file('{"Level":0,"Seeded":6}'), '/data/prefs.json');
          files.put(file('{"Level":0,"Seed'), '/data/prefs.json.tmp.42.aBcDeF');
          write.oncomplete = () => {
            open.result.close();
            resolve();
          };
          write.onerror = () => reject(write.error);
        };
      }));
      await seed.close();

      const { page, consoleLines } = await openGame(context, session.url);
      assert.equal(await page.evaluate(() => window.Module.preference('Seeded')), 6);
      await page.evaluate(() => window.Module.setPreference('Seeded', 7));
      await eventually(async () => {
        const files = await readDataFolder(page);
        return /"Seeded":7/.test(files['/data/prefs.json'] ?? '') && !('/data/prefs.json.tmp.42.aBcDeF' in files);
      }, 'the new value written and the leftover removed');
      assert.deepEqual(errorLines(consoleLines), []);
    } finally {
      await context.close();
    }
  });

  test('a write that IndexedDB refuses is logged once and written with a later change', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      await context.addInitScript(() => {
        const put = IDBObjectStore.prototype.put;
        window.refuseWrites = false;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.refuseWrites) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return put.apply(this, args);
        };
      });
      const { page, consoleLines } = await openGame(context, session.url);
      const refused = (l) => /^\[error\] cannot save .*\/data\/prefs\.json.* to IndexedDB \(QuotaExceededError/.test(l);
      await page.evaluate(() => {
        window.refuseWrites = true;
        window.Module.setPreference('Refused', 1);
      });
      await eventually(async () => consoleLines.some(refused), 'the error line');
      await page.evaluate(() => window.Module.setPreference('Refused', 2));
      await framesLater(page, 10);
      assert.equal(consoleLines.filter(refused).length, 1, 'said once while the writes keep failing');
      assert.equal((await readDataFolder(page))['/data/prefs.json'], undefined, 'nothing reported as written');

      await page.evaluate(() => {
        window.refuseWrites = false;
        window.Module.setPreference('Accepted', 3);
      });
      await eventually(async () => {
        const files = await readDataFolder(page);
        return /"Accepted":3/.test(files['/data/prefs.json'] ?? '') && /"Refused":2/.test(files['/data/prefs.json']) &&
          (files['/data/log.txt'] ?? '').split('\n').some(refused);
      }, 'the refused files written with the next change');
    } finally {
      await context.close();
    }
  });

  test('a damaged data file stops the start with the reason on the page', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      // An index that claims more than the file holds.
      await context.route('**/tidyfold.data', (route) => route.fulfill({ status: 200, body: Buffer.from([5, 0, 0, 0, 0x61, 0x20, 0x39, 0x39, 0x0a, 0x78]) }));
      const page = await context.newPage();
      await page.goto(session.url);
      await page.waitForSelector('#loading.failed', { timeout: 30000 });
      assert.equal(await page.textContent('#loading .text'),
        "The game's data file tidyfold.data is damaged: its index does not match its files");
    } finally {
      await context.close();
    }
  });

  test('without IndexedDB the game plays, says so, and keeps its preferences in local storage', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      await context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
      const { page, consoleLines } = await openGame(context, session.url);
      assert.ok(consoleLines.includes('[warning] IndexedDB is not available: saved data lasts only until the page closes'),
        consoleLines.join('\n'));
      assert.deepEqual(errorLines(consoleLines), []);
      await framesLater(page, 5);
      await page.evaluate(() => window.Module.setPreference('NoDatabase', 4));
      await reloadGame(page);
      assert.equal(await page.evaluate(() => window.Module.preference('NoDatabase')), 4);
      assert.equal((await status(page)).contextLost, false);
    } finally {
      await context.close();
    }
  });
});
