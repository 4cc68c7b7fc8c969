// The web build's strtod and strtof read every text as Emscripten's own C library does (the check
// program is built by the web build beside the site folder and runs under Node.js).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { siteFolder } from './browser.mjs';

test('strtod and strtof of the web build read as the C library does', () => {
  const check = path.join(siteFolder, '..', 'float_scan_check.js');
  assert.ok(fs.existsSync(check), `${check} is missing: build the web preset first`);
  const output = execFileSync(process.execPath, [check], { encoding: 'utf8' });
  assert.match(output, /^0 of \d+ texts read differently$/m, output);
});
