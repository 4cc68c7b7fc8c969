// Minifies the Emscripten runtime glue in place: node web/minify_glue.mjs tidyfold.js
// Emscripten's own minifier keeps every name; terser (web/package.json) also shortens the local
// and top-level ones. `Module` stays, since the page sets it up before the glue runs.
import fs from 'node:fs';
import { minify } from 'terser';

const file = process.argv[2];
if (!file) {
  console.error('usage: node minify_glue.mjs FILE.js');
  process.exit(2);
}
const result = await minify(fs.readFileSync(file, 'utf8'), {
  toplevel: true,
  compress: { passes: 2 },
  mangle: { reserved: ['Module'] },
});
fs.writeFileSync(file, result.code);
