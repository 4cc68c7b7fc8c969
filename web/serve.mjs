// A small static file server for the web build, on the loopback address only:
//   node web/serve.mjs [folder] [port]        (defaults: build/web/site, 8080; port 0 picks one)
// Sends NAME.gz in place of NAME, with Content-Encoding: gzip, to clients that accept gzip.
// Also imported by the browser tests: startServer(folder, port, options) resolves to {server, url};
// options.beforeSend(urlPath, response), when given, is awaited before each answer (a test's slow file).
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function handle(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let file = resolveInside(root, request.url || '/');
  if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
  };
  let body = file;
  const acceptsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  if (acceptsGzip && fs.existsSync(file + '.gz') && fs.statSync(file + '.gz').mtimeMs >= fs.statSync(file).mtimeMs) {
    body = file + '.gz';
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = fs.statSync(body).size;
  // As static servers do: the browser revalidates (no-cache) and gets 304 for a file it has.
  const modified = new Date(Math.floor(fs.statSync(file).mtimeMs / 1000) * 1000);
  headers['Last-Modified'] = modified.toUTCString();
  const since = Date.parse(request.headers['if-modified-since'] || '');
  if (!Number.isNaN(since) && modified.getTime() <= since) {
    delete headers['Content-Length'];
    response.writeHead(304, headers).end();
    return;
  }
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  fs.createReadStream(body).pipe(response);
}

export function startServer(folder, port = 0, { beforeSend } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer(async (request, response) => {
    if (beforeSend) await beforeSend((request.url || '/').split('?')[0], response);
    handle(root, request, response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const folder = process.argv[2] || path.join(here, '..', 'build', 'web', 'site');
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await startServer(folder, port);
  console.log(`Serving ${path.resolve(folder)} at ${url} (Ctrl-C stops)`);
}
