// The browser's stores when they fail: a full local storage never brings back an older copy of
// the preferences, a damaged or full store is told on the page in one line, a stored key never
// reaches outside the data folder, and the service worker installs a version of the site whole or
// not at all (a slow file or a deploy during its install never gives a mix of two versions).
// Run: node --test tests/web/   (after building the web preset)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { startServer } from '../../web/serve.mjs';
import { errorLines, launch, openGame, phone, reloadGame, seedLocalStorageOnce, siteFolder } from './browser.mjs';
import { LevelState, probe } from './level_player.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

let session;
before(async () => {
  session = await launch();
});
after(async () => {
  await session?.close();
});

async function eventually(condition, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`still not so after ${timeoutMs} ms: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// In the page: the data folder as IndexedDB holds it, {key: text, or null for a folder}.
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

// Puts files in the data folder's database of the site's origin before the game first loads there.
async function seedDataFolder(context, url, files) {
  const seed = await context.newPage();
  await seed.goto(`${url}manifest.webmanifest`);
  await seed.evaluate((entries) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const write = open.result.transaction('FILE_DATA', 'readwrite'), store = write.objectStore('FILE_DATA');
      store.put({ timestamp: new Date(), mode: 16877 }, '/data');
      for (const [key, text] of entries) store.put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) }, key);
      write.oncomplete = () => {
        open.result.close();
        resolve();
      };
      write.onerror = () => reject(write.error);
    };
  }), Object.entries(files));
  await seed.close();
}

// The page's line about its stores ('' when it shows none).
function storageLine(page) {
  return page.evaluate(() => {
    const line = document.getElementById('storage');
    return line && !line.hidden ? line.textContent : '';
  });
}

describe('the preferences when a store fails', () => {
  test('a full local storage keeps the newest saved preferences for the next start, and the page says so', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      await context.addInitScript(() => {
        const setItem = Storage.prototype.setItem;
        window.storageFull = false;
        Storage.prototype.setItem = function (...args) {
          if (window.storageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return setItem.apply(this, args);
        };
      });
      const { page, consoleLines } = await openGame(context, session.url);
      const levelInDatabase = async (level) => new RegExp(`"Level":${level}\\b`).test((await readDataFolder(page))['/data/prefs.json'] ?? '');
      await page.evaluate(() => window.Module.setPreference('Level', 5));
      await eventually(() => levelInDatabase(5), 'Level 5 in IndexedDB');
      assert.equal(await storageLine(page), '');

      await page.evaluate(() => {
        window.storageFull = true;
        window.Module.setPreference('Level', 12);
      });
      await eventually(() => levelInDatabase(12), 'Level 12 in IndexedDB');
      assert.match(await storageLine(page), /storage .*full/i);
      assert.ok(errorLines(consoleLines).some((l) => /prefs\.json.*local storage.*QuotaExceededError/.test(l)), consoleLines.join('\n'));

      await reloadGame(page, consoleLines);  // local storage still holds the copy of Level 5
      assert.equal(await page.evaluate(() => window.Module.preference('Level')), 12);

      // Room again: the next change goes to both stores, and the line goes.
      await page.evaluate(() => window.Module.setPreference('Level', 13));
      assert.match(await page.evaluate(() => localStorage.getItem('tidyfold/prefs.json')), /"Level":13\b/);
      assert.equal(await storageLine(page), '');
      await eventually(() => levelInDatabase(13), 'Level 13 in IndexedDB');
      await reloadGame(page, consoleLines);
      assert.equal(await page.evaluate(() => window.Module.preference('Level')), 13);
    } finally {
      await context.close();
    }
  });

  const damagedStores = [
    {
      what: 'corrupt preferences',
      prepare: (context) => seedLocalStorageOnce(context, 'tidyfold/prefs.json', '{"Level": 3, oops'),
      line: /settings .*damaged/i,
    },
    {
      what: 'no IndexedDB',
      prepare: (context) => context.addInitScript(() => Object.defineProperty(window, 'indexedDB', { value: undefined })),
      line: /progress .*lost/i,
    },
    {
      what: 'an IndexedDB that refuses writes',
      prepare: (context) => context.addInitScript(() => {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      }),
      change: (page) => page.evaluate(() => window.Module.setPreference('Refused', 1)),
      line: /storage .*full/i,
    },
  ];
  for (const { what, prepare, change, line } of damagedStores) {
    test(`${what}: the game starts and the page says so in one line`, async () => {
      const context = await session.browser.newContext({ ...phone });
      try {
        await prepare(context);
        const { page } = await openGame(context, session.url);
        if (change) await change(page);
        await eventually(async () => line.test(await storageLine(page)), `the page's line matching ${line}`);
        assert.doesNotMatch(await storageLine(page), /\n/);
      } finally {
        await context.close();
      }
    });
  }
});

describe('the keys of the data folder', () => {
  test('a stored key outside the data folder is left out, and the game and its other files are as they were', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      const escaping = ['/data/../assets/templates/level_1.json', '/data/x/../../assets/scenes/main.json',
        '/data/./../assets/templates/level_2.json', '/assets/templates/level_3.json', '/data/../data2/prefs.json',
        '/data/prefs.json/..'];
      await seedDataFolder(context, session.url, {
        '/data/prefs.json': '{"Level":0,"Seeded":6}',
        ...Object.fromEntries(escaping.map((key) => [key, '{"objects":[]}'])),
      });
      const { page, consoleLines } = await openGame(context, session.url);
      assert.equal(await page.evaluate(() => window.Module.preference('Seeded')), 6);
      await eventually(async () => (await probe(page)).state === LevelState.WaitingForTap, 'level 1 waiting for its tap');
      assert.ok((await probe(page)).items.length > 0, 'level 1 has its items');
      assert.deepEqual(errorLines(consoleLines), []);
      assert.match(await storageLine(page), /saved data .*damaged/i);
      // Never read, they are taken out of the database; the folder's own files stay.
      await eventually(async () => {
        const files = await readDataFolder(page);
        return escaping.every((key) => !(key in files)) && '/data/prefs.json' in files;
      }, 'the escaping keys removed from IndexedDB');
    } finally {
      await context.close();
    }
  });
});

// A copy of the site whose page and glue say which version they are, deployed over and over, each
// time with its service worker stamped as the build does.
class Deployment {
  constructor() {
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tidyfold-site-'));
    fs.cpSync(siteFolder, this.folder, { recursive: true, filter: (file) => !file.endsWith('.gz') });
    this.page = fs.readFileSync(path.join(siteFolder, 'index.html'), 'utf8');
    this.glue = fs.readFileSync(path.join(siteFolder, 'tidyfold.js'), 'utf8');
    this.deploys = 0;
  }

  // Writes `name`'s page and glue, and its sw.js; returns the service worker's version.
  deploy(name) {
    const write = (file, text) => {
      const at = path.join(this.folder, file);
      fs.writeFileSync(at, text);
      // Whole seconds apart, as Last-Modified tells them: a revalidation sees the new file.
      const time = Date.now() / 1000 - 1000 + 10 * this.deploys;
      fs.utimesSync(at, time, time);
    };
    this.deploys++;
    write('index.html', this.page.replace('<script>', `<script>window.tidyfoldTestPage=${JSON.stringify(name)};`));
    write('tidyfold.js', `${this.glue}\nwindow.tidyfoldTestGlue=${JSON.stringify(name)};\n`);
    execFileSync('cmake', [`-DSITE=${this.folder}`, `-DTEMPLATE=${path.join(here, '..', '..', 'web', 'service_worker.js')}`,
      '-P', path.join(here, '..', '..', 'web', 'stamp_service_worker.cmake')]);
    const worker = fs.readFileSync(path.join(this.folder, 'sw.js'), 'utf8');
    write('sw.js', worker);
    return worker.match(/const VERSION = '([0-9a-f]+)'/)[1];
  }

  remove() {
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// The versions of the page and the glue the page runs.
function versionsRun(page) {
  return page.evaluate(() => ({ page: window.tidyfoldTestPage, glue: window.tidyfoldTestGlue }));
}

// Waits until the page's service worker is active and installs nothing more; returns the
// versions the site's caches hold.
async function settledWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  await eventually(() => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    console.log('SW', registration?.active?.state, registration?.installing?.state, registration?.waiting?.state);
    return registration?.active?.state === 'activated' && !registration.installing && !registration.waiting;
  }), 'the service worker settled', 30000);
  return page.evaluate(async () => (await caches.keys()).filter((key) => key.startsWith('tidyfold-')).sort());
}

describe('the service worker', () => {
  let deployment, server, url, beforeSend;
  before(async () => {
    deployment = new Deployment();
    ({ server, url } = await startServer(deployment.folder, 0, { beforeSend: (...args) => beforeSend?.(...args) }));
  });
  after(async () => {
    await new Promise((resolve) => server?.close(resolve));
    deployment?.remove();
  });

  test('a new version whose glue comes slowly is installed whole, and until then the old one runs whole', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      beforeSend = null;
      const first = deployment.deploy('v1');
      const { page, consoleLines } = await openGame(context, url);
      assert.deepEqual(await settledWorker(page), [`tidyfold-${first}`]);

      const second = deployment.deploy('v2');
      beforeSend = (file) => file === '/tidyfold.js' && new Promise((resolve) => setTimeout(resolve, 6000));
      await reloadGame(page, consoleLines);  // while its worker fetches the new version
      assert.deepEqual(await versionsRun(page), { page: 'v1', glue: 'v1' });
      await eventually(async () => (await settledWorker(page)).join() === `tidyfold-${second}`, 'the new version installed', 30000);
      beforeSend = null;
      await reloadGame(page, consoleLines);
      assert.deepEqual(await versionsRun(page), { page: 'v2', glue: 'v2' });
      assert.deepEqual(errorLines(consoleLines), []);
    } finally {
      beforeSend = null;
      await context.close();
    }
  });

  test('a deploy during an install leaves the version in use whole, offline too, and the next one installs', async () => {
    const context = await session.browser.newContext({ ...phone });
    try {
      beforeSend = null;
      const first = deployment.deploy('v4');
      const { page, consoleLines } = await openGame(context, url);
      assert.deepEqual(await settledWorker(page), [`tidyfold-${first}`]);

      deployment.deploy('v5');
      // v5's page is sent, then v6 is deployed before v5's glue goes out: the glue sent is v6's.
      let third = null;
      const pageSent = new Set();
      beforeSend = async (file, response) => {
        if (file === '/' || file === '/index.html') response.on('finish', () => pageSent.add(file));
        if (file !== '/tidyfold.js' || third) return;
        const end = Date.now() + 10000;
        while (pageSent.size < 2 && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 20));
        third = deployment.deploy('v6');
      };
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
      await eventually(() => third !== null, 'v6 deployed during the install');
      await settledWorker(page);

      await context.setOffline(true);
      await reloadGame(page, consoleLines);
      assert.deepEqual(await versionsRun(page), { page: 'v4', glue: 'v4' }, 'the version in use, whole, offline');
      await context.setOffline(false);

      beforeSend = null;
      await reloadGame(page, consoleLines);
      await eventually(async () => (await settledWorker(page)).join() === `tidyfold-${third}`, 'v6 installed', 30000);
      await reloadGame(page, consoleLines);
      assert.deepEqual(await versionsRun(page), { page: 'v6', glue: 'v6' });
    } finally {
      beforeSend = null;
      await context.close();
    }
  });
});
