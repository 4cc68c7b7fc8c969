// The sound of the web build on a phone (in each engine: see browser.mjs): the page's AudioContext
// waits for the first touch and runs from then on, the game starts its sounds during a level and
// the room's music as a loop, and a hidden page suspends the sound until it shows again, the loop
// going on where it was rather than starting over.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { engine, launchEngine } from './browser.mjs';
import { playLevel } from './level_player.mjs';

let session;
before(async () => {
  session = await launchEngine();
});
after(async () => {
  await session?.close();
});

const audio = (page) => page.evaluate(() => window.Module.audio());

async function until(condition, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`still waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Makes the page look hidden or shown to its own code, as switching tabs or apps does.
function setVisibility(page, state) {
  return page.evaluate((visibility) => {
    Object.defineProperty(document, 'visibilityState', { value: visibility, configurable: true });
    Object.defineProperty(document, 'hidden', { value: visibility === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

// Records each buffer that the page starts playing, with the loudest of its samples.
function recordPlayedBuffers() {
  window.playedBuffers = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const samples = this.buffer ? this.buffer.getChannelData(0) : [];
    let peak = 0;
    for (let i = 0; i < samples.length; i++) peak = Math.max(peak, Math.abs(samples[i]));
    window.playedBuffers.push({ seconds: this.buffer ? this.buffer.duration : 0, peak, loop: this.loop });
    return start.apply(this, args);
  };
}

test('the audio starts on the first touch, sounds play during a level, and a hidden page is silent', async (t) => {
  // Looked at only quietly before the first touch: evaluations may carry user activation.
  const page = await session.open({ initScript: recordPlayedBuffers, quiet: true });
  try {
    const { consoleLines, finger } = page;
    const waiting = await page.quietly('Module.audio()');
    assert.equal(waiting.context, 'suspended', 'the browser holds the sound until the page is touched');
    assert.equal(waiting.started, 0);

    if (engine === 'firefox') {
      // Its AudioContext stays suspended, touched or not, on a machine without a sound device.
      return t.skip('firefox: cannot run an AudioContext without a sound device (this machine has none)');
    }
    if (page.touch) {
      await finger.tap(20, 300);  // the starting tap
    } else {
      // Touches made in the page carry no user activation: the starting tap is the driver's own
      // pointer, which this engine's driver gives only as a mouse.
      t.diagnostic(`${engine}: cannot start the sound with a touch, its driver has no touch input: the first tap is a click`);
      await page.click(20, 300);
    }
    await until(async () => (await page.quietly('Module.audio()')).context === 'running', 'the sound to start with the touch');

    await playLevel(page, finger, { log: (line) => t.diagnostic(line) });
    const played = await audio(page);
    t.diagnostic(`${played.started} sounds started during the level`);
    // At least: two for the item on its way to the desk, a swish and a snap per part, the chime,
    // two more into the wardrobe and the win.
    assert.ok(played.started >= 9, `sounds started: ${played.started}`);
    assert.ok(!consoleLines.some((l) => /error|no sound/i.test(l)), consoleLines.join('\n'));
    // Each of them reached the page's sound as a buffer of real samples.
    const buffers = await page.evaluate(() => window.playedBuffers);
    assert.equal(buffers.length, played.started, 'a buffer played for every sound started');
    const isMusic = (buffer) => buffer.seconds >= 30;
    for (const buffer of buffers.filter((b) => !isMusic(b))) {
      assert.ok(buffer.seconds > 0.01 && buffer.seconds < 10 && buffer.peak > 0.01 && buffer.peak <= 1, JSON.stringify(buffer));
    }
    // The music: one loop of half a minute to a minute, started once, quiet.
    const music = buffers.filter(isMusic);
    assert.equal(music.length, 1, JSON.stringify(music));
    assert.ok(music[0].loop && music[0].seconds <= 60 && music[0].peak > 0.02 && music[0].peak < 0.2, JSON.stringify(music[0]));

    await setVisibility(page, 'hidden');
    await until(async () => {
      const a = await audio(page);
      return a.suspended && a.context === 'suspended';
    }, 'the hidden page to suspend the sound');
    await setVisibility(page, 'visible');
    await until(async () => {
      const a = await audio(page);
      return !a.suspended && a.context === 'running';
    }, 'the shown page to resume the sound');
    const after = await page.evaluate(() => window.playedBuffers);
    assert.equal(after.filter(isMusic).length, 1, 'the music goes on where it was, not started again');
  } finally {
    await page.close();
  }
});
