// Firefox ESR (Debian's firefox-esr, or the one named by TIDYFOLD_FIREFOX) driven by Puppeteer over
// WebDriver BiDi, as a GamePage driver for browser.mjs. It runs in a window, on the display that
// scripts/test gives it (Xvfb): headless Firefox finds no GL driver for WebGL on this machine.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Gestures, phone } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, '..', '..', 'web', 'package.json'))('puppeteer-core');

function findFirefox() {
  const named = process.env.TIDYFOLD_FIREFOX;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`TIDYFOLD_FIREFOX=${named}: no such file`);
    return named;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['firefox-esr', 'firefox']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no Firefox found: install it (Debian: firefox-esr) or set TIDYFOLD_FIREFOX');
}

// The browser's own touch input, through BiDi's touch pointer actions.
class FirefoxFinger extends Gestures {
  constructor(page, raw) {
    super(page);
    this.touchscreen = raw.touchscreen;
  }

  down(x, y) {
    return this.touchscreen.touchStart(x, y);
  }

  move(x, y) {
    return this.touchscreen.touchMove(x, y);
  }

  up() {
    return this.touchscreen.touchEnd();
  }
}

export async function firefoxDriver() {
  if (!process.env.DISPLAY) throw new Error('firefox: no DISPLAY (run under xvfb-run -a, as scripts/test does)');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: findFirefox(),
    headless: false,
    extraPrefsFirefox: {
      // WebGL on the software GL driver of a machine without a GPU.
      'webgl.force-enabled': true,
      // A phone's browser: touch events, and no sound before the first touch.
      'dom.w3c_touch_events.enabled': 1,
      'media.autoplay.default': 1,
      'media.autoplay.block-webaudio': true,
      // A sound device that plays to nowhere: the machine has none.
      'media.cubeb.force_null_context': true,
    },
  });
  return {
    async newPage({ initScript } = {}) {
      const context = await browser.createBrowserContext();
      const raw = await context.newPage();
      await raw.setViewport({
        width: phone.viewport.width, height: phone.viewport.height,
        deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true,
      });
      if (initScript) await raw.evaluateOnNewDocument(typeof initScript === 'function' ? `(${initScript})();` : initScript);
      const consoleLines = [];
      raw.on('console', (message) => consoleLines.push(message.text()));
      raw.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
      const page = {
        raw,
        consoleLines,
        devicePixelRatio: phone.deviceScaleFactor,
        touch: true,
        earlyScripts: true,
        evaluate: (fn, arg) => raw.evaluate(fn, arg),
        waitForFunction: (fn, arg, options = {}) => raw.waitForFunction(fn, { timeout: options.timeout ?? 30000 }, arg),
        // Puppeteer's evaluations carry user activation; BiDi's own evaluation can go without.
        async quietly(expression) {
          const realm = raw.mainFrame().mainRealm().realm;
          const result = await realm.evaluate(`JSON.stringify(${expression})`, true, { userActivation: false });
          if (result.type === 'exception') throw new Error(`${expression}: ${result.exceptionDetails.text}`);
          return result.result.value === undefined ? undefined : JSON.parse(result.result.value);
        },
        click: (x, y) => raw.mouse.click(x, y),
        goto: (url) => raw.goto(url),
        reload: () => raw.reload(),
        screenshot: async () => Buffer.from(await raw.screenshot()),
        close: () => context.close(),
      };
      page.finger = new FirefoxFinger(page, raw);
      return page;
    },
    close: () => browser.close(),
  };
}
