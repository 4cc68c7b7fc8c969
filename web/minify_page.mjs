// Minifies one of the page's own files for the site: node web/minify_page.mjs SOURCE OUTPUT
// The sources in web/ stay readable and commented; the site gets them without either.
//   .html  html-minifier-terser (web/package.json): whitespace and comments out, the inline
//          style through clean-css and the inline script through terser
//   .js    terser (the service worker, after the build has written in its version and files)
//   .webmanifest, .json   the same JSON without its layout
import fs from 'node:fs';
import path from 'node:path';
import { minify as minifyHtml } from 'html-minifier-terser';
import { minify as minifyJs } from 'terser';

const [source, output] = process.argv.slice(2);
if (!source || !output) {
  console.error('usage: node minify_page.mjs SOURCE OUTPUT');
  process.exit(2);
}

// The page's and the service worker's scripts run in browsers that have the web build's other
// features (WebGL 2, wasm exceptions), so ES2020 is safe to write.
const scriptOptions = { ecma: 2020, compress: { passes: 2 }, format: { wrap_func_args: false } };

async function minified(text, extension) {
  switch (extension) {
    case '.html':
      return minifyHtml(text, {
        collapseWhitespace: true,
        removeComments: true,
        removeOptionalTags: true,
        removeAttributeQuotes: true,
        removeRedundantAttributes: true,
        removeScriptTypeAttributes: true,
        useShortDoctype: true,
        minifyCSS: { level: 2 },
        minifyJS: scriptOptions,
      });
    case '.js': {
      // A whole file: its top-level names are its own (a service worker shares its scope with
      // nothing of the page's).
      const result = await minifyJs(text, { ...scriptOptions, toplevel: true });
      return result.code;
    }
    case '.webmanifest':
    case '.json':
      return JSON.stringify(JSON.parse(text));
    default:
      throw new Error(`${source}: no minifier for ${extension || 'a file without an extension'}`);
  }
}

try {
  const text = fs.readFileSync(source, 'utf8');
  fs.mkdirSync(path.dirname(output), { recursive: true });
  const result = await minified(text, path.extname(source));
  // Left as it is when unchanged, so that what depends on its time (its .gz copy) is not redone.
  if (!fs.existsSync(output) || fs.readFileSync(output, 'utf8') !== result) fs.writeFileSync(output, result);
} catch (error) {
  console.error(`minify_page: ${source}: ${error.message}`);
  process.exit(1);
}
