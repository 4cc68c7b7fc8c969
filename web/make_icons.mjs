// Renders the web app's icons with the game itself: the first scene's rug and the first garment,
// seen from the game's camera, cut square and scaled down.
//   node web/make_icons.mjs [build/default/tidyfold]
// writes web/icons/: icon-192.png and icon-512.png (the app's icons), icon-maskable-512.png (the
// same picture with room around it, for the launchers that cut an icon to their own shape: what
// matters lies inside the middle 80 %), favicon-32.png (the page's). Each is recompressed by
// zopflipng (Debian's zopfli) where it is installed: lossless, about a third smaller.
// Needs a display or Mesa's surfaceless EGL, as `tidyfold --screenshot` does (xvfb-run works).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { decodePng } from '../tests/web/png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const game = process.argv[2] || path.join(here, '..', 'build', 'default', 'tidyfold');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tidyfold-icons-'));
const shot = path.join(work, 'shot.png');
execFileSync(game, ['--screenshot', shot, '--size', '1024x1024', '--frames', '30', '--data-dir', path.join(work, 'data')],
  { stdio: 'inherit' });
const image = decodePng(fs.readFileSync(shot));
fs.rmSync(work, { recursive: true, force: true });

// The square around the rug (the middle of the picture); for a maskable icon, a square as much
// larger as puts that one inside the safe zone, the circle of 80 % of the icon's side.
function square(share) {
  const side = Math.round(image.width * share);
  return { side, left: Math.round((image.width - side) / 2), top: Math.round(image.height * 0.5 - side / 2) };
}

const crc32 = (() => {
  const table = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  return (buffer) => {
    let c = 0xffffffff;
    for (const b of buffer) c = table[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
})();

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// An opaque RGB PNG of `size` x `size`, each pixel the average of the pixels of `crop` under it.
function icon(size, { side, left, top }) {
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);  // filter byte 0: none
    for (let x = 0; x < size; x++) {
      const x0 = left + Math.floor((x * side) / size), x1 = left + Math.floor(((x + 1) * side) / size);
      const y0 = top + Math.floor((y * side) / size), y1 = top + Math.floor(((y + 1) * side) / size);
      const sum = [0, 0, 0];
      for (let sy = y0; sy < y1; sy++)
        for (let sx = x0; sx < x1; sx++)
          for (let c = 0; c < 3; c++) sum[c] += image.pixels[(sy * image.width + sx) * 4 + c];
      const n = (x1 - x0) * (y1 - y0);
      for (let c = 0; c < 3; c++) row[1 + x * 3 + c] = Math.round(sum[c] / n);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

function hasZopflipng() {
  try {
    execFileSync('zopflipng', ['-h'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// The favicon, a tab's 32 pixels: the rug and its garment alone, to stay legible.
const rug = square(0.5), maskable = square(0.5 / 0.8), rugAlone = square(0.36);
const icons = [['icon-192.png', 192, rug], ['icon-512.png', 512, rug], ['icon-maskable-512.png', 512, maskable],
  ['favicon-32.png', 32, rugAlone]];
const zopfli = hasZopflipng();
if (!zopfli) console.log('no zopflipng (Debian: zopfli): the icons are written as zlib compresses them');
for (const [name, size, crop] of icons) {
  const file = path.join(here, 'icons', name);
  fs.writeFileSync(file, icon(size, crop));
  // Every filter tried per row, and the smallest stream kept; the pixels stay as they are.
  if (zopfli) execFileSync('zopflipng', ['-y', '--iterations=15', '--filters=0me', file, file], { stdio: 'ignore' });
  console.log(`wrote ${file} (${fs.statSync(file).size} bytes)`);
}
