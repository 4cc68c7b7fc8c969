// Plays a level of the web build the way a player does: with one finger, through the browser's
// touch events. It looks at the screen through Module.probe() (where the items, the desk, the
// places and the fold parts lie, in screen pixels) and decides the next gesture:
//   the starting tap; an unfolded item dragged onto the desk; on the desk, a swipe on each part
//   along its move table until the part shows its correct fold; the folded item dragged into its
//   place. It stops when the won panel shows.
import { framesLater, status } from './browser.mjs';

export const LevelState = { Built: 0, WaitingForTap: 1, Playing: 2, Won: 3, Lost: 4 };

// The drop ray passes through a point this share of the screen height above the finger.
const kDragLift = 60 / 800;
// Swipes: the threshold the fold controller waits for, and how far past it the move is scrubbed
// (100 pixels make a whole move), in screen pixels.
const kSwipeThreshold = 25;
const kSwipeScrub = 130;

export function probe(page) {
  return page.evaluate(() => window.Module.probe());
}

// Screen pixels (origin bottom left) to CSS pixels of the page, and back.
export async function screenMapping(page) {
  const [rect, s] = await Promise.all([
    page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width };
    }),
    status(page),
  ]);
  const ratio = s.width / rect.width;
  return {
    height: s.height,
    toPage: (p) => ({ x: rect.left + p.x / ratio, y: rect.top + (s.height - p.y) / ratio }),
  };
}

async function waitUntil(page, description, condition, frames = 600) {
  for (let i = 0; i < frames; i++) {
    const p = await probe(page);
    if (condition(p)) return p;
    await framesLater(page, 1);
  }
  throw new Error(`gave up waiting for ${description}: ${JSON.stringify(await probe(page))}`);
}

// Waits until the things on the screen stop moving (tweens, the placeable pulse).
async function settle(page) {
  let last = '';
  for (let i = 0; i < 120; i++) {
    const p = JSON.stringify(await probe(page));
    if (p === last) return;
    last = p;
    await framesLater(page, 2);
  }
}

// Presses on `from` and lets go where the drop ray meets `target` (both screen pixels).
async function dragTo(page, finger, from, target) {
  const map = await screenMapping(page);
  const start = map.toPage(from);
  const end = map.toPage({ x: target.x, y: target.y - kDragLift * map.height });
  await finger.drag(start, end, 6);
}

// The shortest list of moves that leaves the part showing its correct fold.
export function planFold(part) {
  const key = (cell, situation) => `${cell[0]},${cell[1]}|${situation}`;
  const queue = [{ cell: part.progress, situation: part.situation, path: [] }];
  const seen = new Set([key(part.progress, part.situation)]);
  while (queue.length) {
    const { cell, situation, path } = queue.shift();
    if (situation === part.correctMove) return path;
    for (const move of part.moves) {
      const step = [move.to[0] - move.from[0], move.to[1] - move.from[1]];
      if (move.from[0] !== cell[0] || move.from[1] !== cell[1] || Math.abs(step[0]) + Math.abs(step[1]) !== 1) continue;
      // The part takes the first row that fits the direction: a later row for the same step never plays.
      const taken = part.moves.find((m) => m.from[0] === cell[0] && m.from[1] === cell[1] &&
        m.to[0] === cell[0] + step[0] && m.to[1] === cell[1] + step[1]);
      if (taken !== move) continue;
      const k = key(move.to, move.name);
      if (seen.has(k)) continue;
      seen.add(k);
      queue.push({ cell: move.to, situation: move.name, path: [...path, { direction: step, name: move.name }] });
    }
  }
  return null;
}

// One swipe on a part in a grid direction ((0, -1) is up on the screen).
async function swipe(page, finger, at, direction) {
  const map = await screenMapping(page);
  const distance = kSwipeThreshold + kSwipeScrub;
  const from = map.toPage(at);
  const to = map.toPage({ x: at.x + direction[0] * distance, y: at.y - direction[1] * distance });
  await finger.drag(from, to, 10);
}

// Plays the level on the screen to its end. Returns the gestures made; throws when stuck.
// `afterGesture(count)`, when given, runs after each gesture that made a move.
export async function playLevel(page, finger, { log = () => {}, maxGestures = 80, afterGesture = async () => {} } = {}) {
  let p = await waitUntil(page, 'the starting tap',
    (q) => q.state === LevelState.WaitingForTap || q.state === LevelState.Playing);
  if (p.state === LevelState.WaitingForTap) {  // else the caller has made the starting tap
    const map = await screenMapping(page);
    const centre = map.toPage({ x: (await status(page)).width / 2, y: map.height / 2 });
    await finger.tap(centre.x, centre.y);
    log('starting tap');
    p = await waitUntil(page, 'play to start', (q) => q.state === LevelState.Playing);
  }

  let gestures = 1;
  while (p.state === LevelState.Playing) {
    if (++gestures > maxGestures) throw new Error(`no win after ${maxGestures} gestures: ${JSON.stringify(p)}`);
    await settle(page);
    p = await probe(page);
    if (p.state !== LevelState.Playing) break;
    const onDesk = p.items.find((i) => i.onDesk);
    if (p.folding) {
      if (p.folding.moving) {
        await framesLater(page, 5);
      } else {
        const part = p.folding.parts.find((q) => q.situation !== q.correctMove);
        if (!part) throw new Error(`all parts folded but the item is not placeable: ${JSON.stringify(p)}`);
        const plan = planFold(part);
        if (!plan || !plan.length) throw new Error(`no moves fold this part: ${JSON.stringify(part)}`);
        await swipe(page, finger, part, plan[0].direction);
        log(`swipe ${plan[0].direction} (${plan[0].name})`);
        await waitUntil(page, 'the fold move to end', (q) => !q.folding || !q.folding.moving);
      }
    } else if (onDesk && onDesk.placeable) {
      const place = p.places.find((q) => q.name === onDesk.name) || p.places.find((q) => q.name === '');
      if (!place) throw new Error(`no place takes ${onDesk.name}: ${JSON.stringify(p)}`);
      await dragTo(page, finger, onDesk, place);
      log(`${onDesk.name} into its place`);
    } else {
      const item = p.items.find((i) => !i.placeable && !i.onDesk && i.pickable);
      if (!item) {
        await framesLater(page, 5);
        continue;
      }
      await dragTo(page, finger, item, p.desk);
      log(`${item.name} onto the desk`);
    }
    await afterGesture(gestures);
    p = await probe(page);
  }
  if (p.state !== LevelState.Won) throw new Error(`the level ended without a win: ${JSON.stringify(p)}`);
  return gestures;
}

// Taps the won panel's retry control.
export async function retry(page, finger) {
  const p = await waitUntil(page, 'the retry control', (q) => q.won && q.retry);
  await settle(page);
  const at = (await screenMapping(page)).toPage((await probe(page)).retry || p.retry);
  await finger.tap(at.x, at.y);
}
