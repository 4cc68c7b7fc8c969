// The browser side of the web tests, on the site folder of the web build served from 127.0.0.1.
// TIDYFOLD_BROWSER names the engine (chromium, the default; firefox; webkit). launchEngine() opens
// the game on a phone in any of them through one small interface (see GamePage below): Debian's
// Chromium headless through Playwright (or the one named by TIDYFOLD_CHROMIUM), Firefox ESR through
// Puppeteer over WebDriver BiDi (engine_firefox.mjs), WebKitGTK's MiniBrowser through
// WebKitWebDriver (engine_webkit.mjs); the last two need a display (scripts/test gives them Xvfb).
// launch() and the rest below it are Chromium's own, through Playwright, for the tests that need
// what only its driver gives (request routing, the DevTools protocol, device emulation).
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Playwright is installed under web/ (npm ci there, from its package-lock.json).
const { chromium, devices } = createRequire(path.join(here, '..', '..', 'web', 'package.json'))('playwright-core');
export const siteFolder = process.env.TIDYFOLD_WEB_SITE || path.join(here, '..', '..', 'build', 'web', 'site');

// A phone held upright, with touch.
export const phone = devices['Pixel 5'];

export function findChromium() {
  const named = process.env.TIDYFOLD_CHROMIUM;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`TIDYFOLD_CHROMIUM=${named}: no such file`);
    return named;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Chromium found: install it (Debian: chromium) or set TIDYFOLD_CHROMIUM');
}

function checkSite() {
  if (!fs.existsSync(path.join(siteFolder, 'index.html'))) {
    throw new Error(`${siteFolder}/index.html is missing: build the web preset first`);
  }
}

function launchChromium() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      // WebGL 2 without a GPU: ANGLE on SwiftShader.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // This machine has no network beyond the loopback: no background connections.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-quic', '--no-first-run',
      // As a phone's browser: no sound until the page is touched (headless Chromium allows it).
      '--autoplay-policy=document-user-activation-required',
    ],
  });
}

export async function launch() {
  checkSite();
  const { server, url } = await startServer(siteFolder, 0);
  const browser = await launchChromium();
  return {
    browser,
    url,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// The console lines that report an error: the game's error log lines and uncaught page errors.
export function errorLines(consoleLines) {
  return consoleLines.filter((l) => /^\[error\]|pageerror/.test(l));
}

// Opens the game in `context` and waits for its first frame. Collects the console lines.
export async function openGame(context, url) {
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
  await page.goto(url);
  await waitForFirstFrame(page, consoleLines);
  return { page, consoleLines };
}

export async function waitForFirstFrame(page, consoleLines = []) {
  try {
    await page.waitForFunction(() => window.tidyfoldFirstFrameMs !== undefined || document.querySelector('#loading.failed'),
      null, { timeout: 30000 });
  } catch (error) {
    throw new Error(`no first frame: ${error.message}\nconsole:\n${consoleLines.join('\n')}`);
  }
  const failed = await page.evaluate(() => document.querySelector('#loading.failed .text')?.textContent);
  if (failed) throw new Error(`the game did not start: ${failed}\nconsole:\n${consoleLines.join('\n')}`);
}

// Reloads the game's page and waits for its first frame, as openGame does.
export async function reloadGame(page, consoleLines = []) {
  await page.reload();
  await waitForFirstFrame(page, consoleLines);
}

// Puts `text` in local storage under `key` before the page's first start in `context`, and not
// again at a reload.
export function seedLocalStorageOnce(context, key, text) {
  return context.addInitScript(localStorageSeed(key, text));
}

// The same as the source of an init script for launchEngine's open().
export function localStorageSeed(key, text) {
  return `if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(${JSON.stringify(key)}, ${JSON.stringify(text)});
  }`;
}

export function status(page) {
  return page.evaluate(() => window.Module.status());
}

// Waits until the engine has run `count` more frames than it had.
export async function framesLater(page, count) {
  const start = (await status(page)).frames;
  await page.waitForFunction((target) => window.Module.status().frames >= target, start + count);
}

// A finger's gestures on top of down, move and up (CSS pixels of the page); `page` has evaluate
// and waitForFunction as Playwright's page does.
export class Gestures {
  constructor(page) {
    this.page = page;
  }

  async tap(x, y) {
    await this.down(x, y);
    await this.up();
  }

  // Presses at `from`, moves to `to` in `steps` moves a frame apart, lets go.
  async drag(from, to, steps = 12) {
    await this.down(from.x, from.y);
    await framesLater(this.page, 2);
    for (let i = 1; i <= steps; i++) {
      await this.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
      await framesLater(this.page, 1);
    }
    await framesLater(this.page, 2);
    await this.up();
    await framesLater(this.page, 2);
  }
}

// One finger, through the browser's own touch events (Chromium's DevTools protocol).
export class Finger extends Gestures {
  constructor(page, cdp) {
    super(page);
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  async down(x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  }

  async move(x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
  }

  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// ---- Any engine ----

export const engine = (process.env.TIDYFOLD_BROWSER || 'chromium').toLowerCase();
if (!['chromium', 'firefox', 'webkit'].includes(engine)) {
  throw new Error(`TIDYFOLD_BROWSER=${engine}: not chromium, firefox or webkit`);
}

// The skip option of a test that the engine under test cannot run: false where it can, else the
// reason with the engine's name, e.g. cannotIn({ webkit: 'its driver has no touch input' }).
export function cannotIn(reasons) {
  return reasons[engine] ? `${engine}: ${reasons[engine]}` : false;
}

// The skip option of a test that needs Chromium's own driver (Playwright, the DevTools protocol).
export function chromiumOnly(what) {
  return engine === 'chromium' ? false : `${engine}: not run here, it needs Chromium's driver (Playwright) to ${what}`;
}

// The site, with a switch that takes the network away: while off, every connection to the server
// is cut at once, as a phone without signal does, in every engine alike; and files it answers
// 404 for, as if they were missing.
async function startSwitchableServer() {
  const { server, url } = await startServer(siteFolder, 0);
  const missing = new Set();
  const [serve] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (request, response) => {
    if (missing.has(new URL(request.url, url).pathname.slice(1))) response.writeHead(404).end('gone');
    else serve(request, response);
  });
  const sockets = new Set();
  let offline = false;
  server.prependListener('connection', (socket) => {
    if (offline) return socket.destroy();
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const cutAll = () => sockets.forEach((socket) => socket.destroy());
  return {
    url,
    setOffline(on) {
      offline = on;
      if (on) cutAll();
    },
    setMissing(files) {
      missing.clear();
      files.forEach((file) => missing.add(file));
    },
    close: () => new Promise((resolve) => {
      cutAll();
      server.close(resolve);
    }),
  };
}

// A page of the game on a phone in the engine under test:
//   consoleLines              the page's console lines so far ("pageerror: ..." for uncaught errors)
//   evaluate(fn, arg)         runs fn(arg) in the page; resolves to its (awaited) value
//   waitForFunction(fn, arg, { timeout })   until fn(arg) is truthy
//   quietly(expression)       the value of a JavaScript expression, evaluated without the user
//                             activation that evaluate() may carry (its value goes through JSON)
//   finger                    one finger: down, move, up (CSS pixels of the page), tap, drag
//   click(x, y)               a real pointer press and release (the mouse)
//   reload(), goto(url), screenshot() (PNG bytes), close()
//   devicePixelRatio, touch   what the page was given: the phone's ratio, and whether the finger
//                             is the browser's own touch input (else touch events made in the page)
//   earlyScripts              whether an init script runs before the page's own scripts (else
//                             just after the page's load)
// The drivers: chromiumDriver() below, engine_firefox.mjs, engine_webkit.mjs.
async function chromiumDriver() {
  const browser = await launchChromium();
  return {
    async newPage({ initScript } = {}) {
      const context = await browser.newContext({ ...phone });
      if (initScript) await context.addInitScript(initScript);
      const page = await context.newPage();
      const consoleLines = [];
      page.on('console', (message) => consoleLines.push(message.text()));
      page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
      const gamePage = {
        raw: page,
        consoleLines,
        devicePixelRatio: phone.deviceScaleFactor,
        touch: true,
        earlyScripts: true,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        waitForFunction: (fn, arg, options) => page.waitForFunction(fn, arg, options),
        // Playwright's own evaluations count as user gestures: through the protocol, they do not.
        async quietly(expression) {
          const cdp = await context.newCDPSession(page);
          try {
            const { result } = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
            return result.value;
          } finally {
            await cdp.detach();
          }
        },
        click: (x, y) => page.mouse.click(x, y),
        goto: (url) => page.goto(url),
        reload: () => page.reload(),
        screenshot: () => page.screenshot(),
        close: () => context.close(),
      };
      gamePage.finger = await Finger.on(page);
      return gamePage;
    },
    close: () => browser.close(),
  };
}

async function engineDriver() {
  if (engine === 'firefox') return (await import('./engine_firefox.mjs')).firefoxDriver();
  if (engine === 'webkit') return (await import('./engine_webkit.mjs')).webkitDriver();
  return chromiumDriver();
}

// The engine named by TIDYFOLD_BROWSER on the site: open() a GamePage (one at a time in WebKit,
// whose driver holds one session), setOffline(), setMissing(), close().
export async function launchEngine() {
  checkSite();
  const site = await startSwitchableServer();
  let driver;
  try {
    driver = await engineDriver();
  } catch (error) {
    await site.close();
    throw error;
  }
  return {
    engine,
    url: site.url,
    setOffline: (on) => site.setOffline(on),
    // The files of the site (e.g. 'tidyfold.wasm') that the server answers 404 for from now on.
    setMissing: (files) => site.setMissing(files),
    // Opens `address` (the game's by default) with `initScript` (a function without arguments, or
    // the source of a script) run before the page's own scripts, and waits for the first frame:
    // through quietly() when `quiet`, so that the waiting gives the page no user activation.
    async open({ address = site.url, initScript, quiet = false } = {}) {
      const page = await driver.newPage({ initScript });
      try {
        await page.goto(address);
        if (quiet) await waitQuietlyForFirstFrame(page);
        else await waitForFirstFrame(page, page.consoleLines);
      } catch (error) {
        await page.close();
        throw error;
      }
      return page;
    },
    async close() {
      await driver.close();
      await site.close();
    },
  };
}

// Reloads a GamePage and waits for its first frame.
export async function reloadPage(page) {
  await page.reload();
  await waitForFirstFrame(page, page.consoleLines);
}

export async function waitQuietlyForFirstFrame(page, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.quietly('window.tidyfoldFirstFrameMs !== undefined'))) {
    if (Date.now() > end) throw new Error(`no first frame after ${timeoutMs} ms:\n${page.consoleLines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
