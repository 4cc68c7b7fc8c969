// A whole level of the web build played by touch on a phone (in each engine: see browser.mjs): the starting
// tap, the item dragged onto the desk, its parts swiped into their folds, the folded item dragged
// into its place; "Level Win!", the retry control building the next level, and after a reload
// the game going on at that level, which is then played too. The level label at the top follows:
// "Level 1", then "Level 2". A player's page shows no debug button; "?debug" in the address does.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchEngine, reloadPage, status } from './browser.mjs';
import { LevelState, playLevel, probe, retry } from './level_player.mjs';

let session;
before(async () => {
  session = await launchEngine();
});
after(async () => {
  await session?.close();
});

// Records the page's vibration calls (a test browser has no motor to ask).
function recordVibrations() {
  window.vibrations = [];
  navigator.vibrate = (pattern) => {
    window.vibrations.push(pattern);
    return true;
  };
}

async function until(condition, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > end) throw new Error(`still waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

test('a level played by touch is won, the retry builds the next one, and a reload goes on there', async (t) => {
  const page = await session.open({ initScript: recordVibrations });
  try {
    const { consoleLines, finger } = page;
    const first = await probe(page);
    assert.equal(first.level, 0, 'a first visit starts at the first level');
    assert.equal(first.levelLabel, 'Level 1');
    assert.equal(first.debugButton, false, 'a player\'s page has no debug button');

    const start = { frames: (await status(page)).frames, time: Date.now() };
    const gestures = await playLevel(page, finger, { log: (line) => t.diagnostic(line) });
    const fps = ((await status(page)).frames - start.frames) / ((Date.now() - start.time) / 1000);
    t.diagnostic(`won in ${gestures} gestures at ${fps.toFixed(1)} frames per second`);

    await until(async () => consoleLines.includes('[info] Level Win!'), 'the "Level Win!" line');
    assert.equal(consoleLines.filter((l) => l === '[info] Level Win!').length, 1);
    assert.ok(consoleLines.includes('analytics {"event":"game_started","level":"1"}'), consoleLines.join('\n'));
    assert.ok(consoleLines.includes('analytics {"event":"game_finished","level":"1","completed":true,"score":0}'));
    assert.ok(consoleLines.includes('[info] FoldItem'));
    const pulses = await page.evaluate(() => window.vibrations);
    assert.ok(pulses.includes(20) && pulses.includes(45), `medium and heavy pulses: ${pulses}`);
    assert.deepEqual(pulses.slice(-2), [45, 20], 'the win\'s heavy pulse, then the drop\'s medium one');
    assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('tidyfold/prefs.json'))).Level, 1,
      'the won level is kept in local storage at once');

    await retry(page, finger);
    await until(async () => {
      const p = await probe(page);
      return p.state === LevelState.WaitingForTap && p.template !== first.template;
    }, 'the next level after the retry');
    const next = await probe(page);
    assert.equal(next.level, 1);
    assert.equal(next.levelLabel, 'Level 2', 'the level label names the next level');
    assert.equal(next.itemsLeft, `${next.items.length} item${next.items.length === 1 ? '' : 's'} left`);
    assert.equal((await page.evaluate(() => window.vibrations)).slice(-1)[0], 45, 'the retry gives a heavy pulse');

    await reloadPage(page);
    await until(async () => (await probe(page)).state === LevelState.WaitingForTap, 'the level after the reload');
    const reloaded = await probe(page);
    assert.equal(reloaded.level, 1, 'the saved "Level" survived the reload');
    assert.equal(reloaded.template, next.template, 'the game goes on at the next level');
    assert.deepEqual(reloaded.items.map((i) => i.name), next.items.map((i) => i.name));

    consoleLines.length = 0;
    await playLevel(page, finger, { log: (line) => t.diagnostic(`level 2: ${line}`) });
    await until(async () => consoleLines.includes('[info] Level Win!'), 'the second "Level Win!"');
    assert.ok(consoleLines.includes('analytics {"event":"game_started","level":"2"}'));
    assert.equal((await probe(page)).level, 2);
  } finally {
    await page.close();
  }
});
