// A level of the web build played by touch from what the screen shows: the finger lets go of an
// item only where the landing mark says it lands (the page's probe reports the mark under the
// drop point and what it would land on), and folds by following the hint arrows the game draws.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Finger, framesLater, launch, openGame, phone } from './browser.mjs';
import { LevelState, probe, screenMapping } from './level_player.mjs';

let session;
before(async () => {
  session = await launch();
});
after(async () => {
  await session?.close();
});

async function until(page, what, condition, frames = 600) {
  for (let i = 0; i < frames; i++) {
    const p = await probe(page);
    if (condition(p)) return p;
    await framesLater(page, 1);
  }
  throw new Error(`gave up waiting for ${what}: ${JSON.stringify(await probe(page))}`);
}

// Presses on the item, then moves the finger from there straight towards `towardsY` (screen
// pixels, y up), a step a frame, until the landing mark shows `wanted` under the drop point; lets
// go there. Returns the mark seen at the release, or null when none came.
async function dropWhereMarked(page, finger, item, towardsY, wanted) {
  const map = await screenMapping(page);
  const start = map.toPage(item);
  await finger.down(start.x, start.y);
  await framesLater(page, 2);
  const steps = 60;
  let mark = null;
  for (let i = 1; i <= steps; i++) {
    const at = map.toPage({ x: item.x, y: item.y + ((towardsY - item.y) * i) / steps });
    await finger.move(at.x, at.y);
    await framesLater(page, 1);
    mark = (await probe(page)).landing;
    assert.ok(mark, 'an item held casts its shadow under the drop point');
    if (mark.on === wanted) break;
  }
  await finger.up();
  await framesLater(page, 2);
  return mark?.on === wanted ? mark : null;
}

test('a level played by touch lands where the landing mark shows and folds where the hint arrows point', async () => {
  const context = await session.browser.newContext({ ...phone });
  try {
    const { page } = await openGame(context, session.url);
    const finger = await Finger.on(page);
    const map = await screenMapping(page);
    let p = await until(page, 'the level', (q) => q.state === LevelState.WaitingForTap);
    assert.equal(p.landing, null, 'nothing held, no mark');
    const centre = map.toPage({ x: p.desk.x, y: p.desk.y });
    await finger.tap(centre.x, centre.y);
    p = await until(page, 'play', (q) => q.state === LevelState.Playing);

    const item = p.items[0];
    const onDesk = await dropWhereMarked(page, finger, item, p.desk.y, 'desk');
    assert.ok(onDesk, 'the desk was marked on the way to it');
    p = await until(page, 'the item on the desk', (q) => q.items[0]?.onDesk && q.folding);

    // The first level's gestures are new: each arrow comes at once; the finger follows it.
    for (let swipes = 0; !p.items[0].placeable; swipes++) {
      assert.ok(swipes < 8, `folded within eight swipes: ${JSON.stringify(p)}`);
      p = await until(page, 'a hint arrow or the fold done', (q) => q.hint || q.items[0]?.placeable);
      if (p.items[0].placeable) break;
      const from = map.toPage(p.hint);
      const to = map.toPage({ x: p.hint.x + p.hint.dx * 150, y: p.hint.y + p.hint.dy * 150 });
      await finger.drag(from, to, 10);
      p = await until(page, 'the move to end', (q) => !q.folding || !q.folding.moving);
    }
    p = await until(page, 'the pulse to end', (q) => q.items[0]?.placeable, 120);
    await framesLater(page, 40);
    p = await probe(page);

    const folded = p.items[0];
    const place = await dropWhereMarked(page, finger, folded, p.places[0].y + 40, folded.name);
    assert.ok(place, `a tray that takes ${folded.name} was marked on the way to the wardrobe`);
    p = await until(page, 'the win', (q) => q.state === LevelState.Won);
    assert.equal(p.landing, null);
  } finally {
    await context.close();
  }
});
