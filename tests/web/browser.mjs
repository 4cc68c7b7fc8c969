// The browser side of the web tests: Debian's Chromium (or the one named by TIDYFOLD_CHROMIUM),
// headless, driven by Playwright, on the site folder of the web build served from 127.0.0.1.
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

export async function launch() {
  if (!fs.existsSync(path.join(siteFolder, 'index.html'))) {
    throw new Error(`${siteFolder}/index.html is missing: build the web preset first`);
  }
  const { server, url } = await startServer(siteFolder, 0);
  const browser = await chromium.launch({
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
  return context.addInitScript(([seedKey, seedText]) => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem(seedKey, seedText);
    }
  }, [key, text]);
}

export function status(page) {
  return page.evaluate(() => window.Module.status());
}

// Waits until the engine has run `count` more frames than it had.
export async function framesLater(page, count) {
  const start = (await status(page)).frames;
  await page.waitForFunction((target) => window.Module.status().frames >= target, start + count);
}

// One finger, through the browser's own touch events (CSS pixels of the page).
export class Finger {
  constructor(page, cdp) {
    this.page = page;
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
