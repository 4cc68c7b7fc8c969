// Packs the staged assets into the page's data file, and tells the glue its size (for the loading
// bar): node web/pack_assets.mjs FOLDER ORDER.rsp OUT.data OUT.js
// ORDER.rsp is the staging's list of the files in the order that packs best (package_order.py:
// a line "--preload-file SOURCE@/assets/PATH" for each, shell-quoted), or one line for FOLDER as
// a whole, whose files then go by path. The data file holds its own index, read by
// platform/backend/web/web_assets.js: the index's length in bytes (4 bytes, little-endian), the
// index (UTF-8, a line "PATH SIZE" for each file, PATH relative to /assets with '/' between
// names), then each file's bytes in the index's order.
import fs from 'node:fs';
import path from 'node:path';

const [folder, order, out, sizeScript] = process.argv.slice(2);
if (!folder || !order || !out || !sizeScript) {
  console.error('usage: node pack_assets.mjs FOLDER ORDER.rsp OUT.data OUT.js');
  process.exit(2);
}

// One shell word as Python's shlex.quote writes it: bare, or in quotes, or both joined.
function unquote(word) {
  let text = '', quote = '';
  for (const c of word) {
    if (quote) {
      if (c === quote) quote = '';
      else text += c;
    } else if (c === "'" || c === '"') {
      quote = c;
    } else {
      text += c;
    }
  }
  return text;
}

// Every file under `dir` but dot files, by path: [source, PATH].
function filesUnder(dir, prefix = '') {
  return fs.readdirSync(dir, { withFileTypes: true })
    .filter((entry) => !entry.name.startsWith('.'))
    .flatMap((entry) => {
      const name = prefix + entry.name, source = path.join(dir, entry.name);
      if (entry.isDirectory()) return filesUnder(source, name + '/');
      return entry.isFile() ? [[source, name]] : [];
    })
    .sort((a, b) => (a[1] < b[1] ? -1 : a[1] > b[1] ? 1 : 0));
}

const files = fs.readFileSync(order, 'utf8').split('\n').filter(Boolean).flatMap((line) => {
  const match = /^--preload-file (.+)$/.exec(line);
  if (!match) throw new Error(`${order}: not a --preload-file line: ${line}`);
  const argument = unquote(match[1]), at = argument.lastIndexOf('@');
  const source = argument.slice(0, at), target = argument.slice(at + 1);
  if (target === '/assets') return filesUnder(source);
  if (!target.startsWith('/assets/')) throw new Error(`${order}: ${target} is not under /assets`);
  return [[source, target.slice('/assets/'.length)]];
});
for (const [, name] of files) {
  if (/[\n\r]/.test(name)) throw new Error(`${name}: a line break in a file name cannot be packed`);
}
const contents = files.map(([source]) => fs.readFileSync(source));
const index = Buffer.from(files.map(([, name], i) => `${name} ${contents[i].length}\n`).join(''), 'utf8');
const length = Buffer.alloc(4);
length.writeUInt32LE(index.length);
const data = Buffer.concat([length, index, ...contents]);
fs.writeFileSync(out, data);
fs.writeFileSync(sizeScript, `// Written by web/pack_assets.mjs: the bytes of tidyfold.data.\nvar tidyfoldDataBytes = ${data.length};\n`);
