// WebKitGTK's MiniBrowser driven by WebKitWebDriver (Debian's webkit2gtk-driver) through
// selenium-webdriver, as a GamePage driver for browser.mjs. It runs in a window, on the display
// that scripts/test gives it (Xvfb). What the classic WebDriver protocol lacks, and how it is made
// up for here:
//   - scripts before the page's own: none; the init script runs as soon as the page has loaded
//     (before the game's wasm has compiled), and again after each reload;
//   - console lines: the page's console is wrapped at the same moment, and its lines fetched
//     between commands, so lines from before the page's load are not seen;
//   - touch input: its touch actions arrive as mouse events, so the finger's touches are touch
//     events made in the page (document.createTouch), which carry no user activation;
//   - device emulation: none; the window is a phone's size in CSS pixels, at the ratio 1.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Gestures, phone } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const { Builder } = createRequire(path.join(here, '..', '..', 'web', 'package.json'))('selenium-webdriver');

function findMiniBrowser() {
  const named = process.env.TIDYFOLD_MINIBROWSER;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`TIDYFOLD_MINIBROWSER=${named}: no such file`);
    return named;
  }
  for (const lib of ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']) {
    for (const version of ['webkit2gtk-4.1', 'webkit2gtk-4.0', 'webkitgtk-6.0']) {
      const candidate = path.join(lib, version, 'MiniBrowser');
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no MiniBrowser found: install webkit2gtk-driver (libwebkit2gtk brings it) or set TIDYFOLD_MINIBROWSER');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function startWebDriver() {
  const port = await freePort();
  const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const url = `http://127.0.0.1:${port}`;
  for (const end = Date.now() + 10000; ;) {
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver stopped at its start: ${stderr}`);
    try {
      if ((await fetch(`${url}/status`)).ok) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > end) throw new Error(`WebKitWebDriver did not answer on ${url}: ${stderr}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    url,
    async stop() {
      child.kill();
      // Never held up by a driver that does not stop: it is killed outright after a while.
      const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
      await exited;
      clearTimeout(timer);
      child.stderr.destroy();
    },
  };
}

// In the page: the console's lines kept in window.tidyfoldConsoleLines (until fetched), and errors.
function wrapConsole() {
  if (window.tidyfoldConsoleLines) return;
  const lines = (window.tidyfoldConsoleLines = []);
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      lines.push(args.map(String).join(' '));
      original(...args);
    };
  }
  window.addEventListener('error', (event) => lines.push(`pageerror: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) => lines.push(`pageerror: ${event.reason}`));
}

// In the page: one touch event of the single finger at (x, y) CSS pixels on the element it went
// down on.
function dispatchTouch([type, x, y]) {
  if (type === 'touchstart') window.tidyfoldTouchTarget = document.elementFromPoint(x, y) || document.body;
  const target = window.tidyfoldTouchTarget;
  const touch = document.createTouch(window, target, 1, x + scrollX, y + scrollY, x, y);
  const ended = type === 'touchend' || type === 'touchcancel';
  const touches = ended ? document.createTouchList() : document.createTouchList(touch);
  target.dispatchEvent(new TouchEvent(type, {
    touches, targetTouches: touches, changedTouches: document.createTouchList(touch),
    bubbles: true, cancelable: true, view: window,
  }));
}

const kFetchConsoleLines = 'const l = window.tidyfoldConsoleLines || []; return l.splice(0, l.length);';

// The longest a WebDriver command may take (a page load, a script that waits for frames).
const kCommandMs = 60000;

class MadeTouchFinger extends Gestures {
  constructor(page) {
    super(page);
    this.at = { x: 0, y: 0 };
  }

  down(x, y) {
    this.at = { x, y };
    return this.page.evaluate(dispatchTouch, ['touchstart', x, y]);
  }

  move(x, y) {
    this.at = { x, y };
    return this.page.evaluate(dispatchTouch, ['touchmove', x, y]);
  }

  up() {
    return this.page.evaluate(dispatchTouch, ['touchend', this.at.x, this.at.y]);
  }
}

export async function webkitDriver() {
  if (!process.env.DISPLAY) throw new Error('webkit: no DISPLAY (run under xvfb-run -a, as scripts/test does)');
  const binary = findMiniBrowser();
  const server = await startWebDriver();
  let open = null;
  return {
    async newPage({ initScript } = {}) {
      if (open) throw new Error('webkit: WebKitWebDriver holds one session at a time: close the open page first');
      let driver;
      try {
        driver = await new Builder().usingServer(server.url).withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary, args: ['--automation'] },
        }).build();
      } catch (error) {
        throw new Error(`webkit: no WebDriver session: ${error.message}`);
      }
      open = driver;
      await driver.manage().window().setRect({ width: phone.viewport.width, height: phone.viewport.height }).catch(() => {});
      const consoleLines = [];
      // One command at a time, the console's lines fetched after each. A command that gets no
      // answer (the browser gone) fails the test rather than holding it up for good.
      let queue = Promise.resolve();
      const answered = (promise) => {
        let timer;
        const late = new Promise((resolve, reject) => {
          const why = `webkit: no answer from WebKitWebDriver in ${kCommandMs / 1000} s: the browser may have stopped`;
          timer = setTimeout(() => reject(new Error(why)), kCommandMs);
        });
        return Promise.race([promise, late]).finally(() => clearTimeout(timer));
      };
      const command = (run) => {
        const result = queue.then(async () => {
          const value = await answered(run());
          const lines = await answered(driver.executeScript(kFetchConsoleLines));
          consoleLines.push(...lines);
          return value;
        });
        queue = result.catch(() => {});
        return result;
      };
      const prepare = () => command(async () => {
        await driver.executeScript(`(${wrapConsole})();`);
        if (initScript) await driver.executeScript(typeof initScript === 'function' ? `(${initScript})();` : initScript);
      });
      const evaluate = (fn, arg) => command(() => driver.executeScript(`return (${fn}).apply(null, arguments);`, arg));
      const page = {
        raw: driver,
        consoleLines,
        devicePixelRatio: 1,
        touch: false,
        earlyScripts: false,
        evaluate,
        async waitForFunction(fn, arg, options = {}) {
          const timeoutMs = options.timeout ?? 30000;
          const end = Date.now() + timeoutMs;
          while (!(await evaluate(fn, arg))) {
            if (Date.now() > end) throw new Error(`webkit: still not so after ${timeoutMs} ms: ${fn}`);
            await new Promise((resolve) => setTimeout(resolve, 16));
          }
        },
        // A WebDriver script carries no user activation in WebKit.
        quietly: (expression) => command(() => driver.executeScript(`return ${expression};`)),
        click: (x, y) => command(() => driver.actions({ async: true })
          .move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).press().release().perform()),
        async goto(url) {
          await command(() => driver.get(url));
          await prepare();
        },
        async reload() {
          await command(() => driver.navigate().refresh());
          await prepare();
        },
        screenshot: () => command(async () => Buffer.from(await driver.takeScreenshot(), 'base64')),
        async close() {
          await queue;
          open = null;
          await answered(driver.quit()).catch(() => {});
        },
      };
      page.finger = new MadeTouchFinger(page);
      return page;
    },
    async close() {
      if (open) await Promise.race([open.quit(), new Promise((resolve) => setTimeout(resolve, 5000))]).catch(() => {});
      await server.stop();
    },
  };
}
