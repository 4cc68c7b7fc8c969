// Minifies the Emscripten runtime glue in place: node web/minify_glue.mjs [--after-closure] tidyfold.js
// The web build links with Closure Compiler (web/web.cmake), which renames and drops whatever
// it can prove unused, properties too; terser (web/package.json) then takes about 0.3 KB more of
// the gzip off its output (--after-closure). Without Closure, Emscripten's own minifier keeps
// every name, and this script does what it can in its place: terser shortens the local and
// top-level names, after the unused members of the service objects are dropped (below).
// `Module` stays, since the page sets it up before the glue runs.
//
// Without Closure, first the members of the runtime's service objects (WebGL's and the HTML5
// events' bookkeeping, the system calls) that nothing in the glue names are dropped: the runtime
// brings each object whole, whatever the program uses of it (WebGL queries and samplers...).
// A member counts as used wherever its name appears as a property (`.name`, `"name"`, `name:`)
// outside its own definition, so a member reached through any object of that shape stays; these
// objects are never indexed by a computed name.
import fs from 'node:fs';
import { parse } from 'acorn';
import { minify } from 'terser';

// The file system's objects only where a build still links Emscripten's (the game's does not).
const SERVICE_OBJECTS = ['FS', 'MEMFS', 'IDBFS', 'SYSCALLS', 'TTY', 'PATH', 'PATH_FS', 'GL', 'JSEvents'];

function escapeRegExp(text) {
  return text.replace(/[$]/g, '\\$&');
}

// One round: the unused members of the service objects, cut out; returns the new source and
// the names cut.
function dropUnusedMembers(source) {
  const cuts = [];
  for (const statement of parse(source, { ecmaVersion: 2021 }).body) {
    if (statement.type !== 'VariableDeclaration' || statement.declarations.length !== 1) continue;
    const { id, init } = statement.declarations[0];
    if (!SERVICE_OBJECTS.includes(id.name) || init?.type !== 'ObjectExpression') continue;
    init.properties.forEach((member, i, members) => {
      if (member.type !== 'Property' || member.computed) return;
      const name = escapeRegExp(member.key.name ?? String(member.key.value));
      const elsewhere = source.slice(0, member.start) + source.slice(member.end);
      if (new RegExp(`\\.${name}(?![\\w$])|["']${name}["']|(?<![\\w$.])${name}\\s*:`).test(elsewhere)) return;
      // Up to the next member, so that its comma goes too (the last one's is left dangling: valid).
      const end = i + 1 < members.length ? members[i + 1].start : member.end;
      cuts.push({ start: member.start, end, name: `${id.name}.${member.key.name ?? member.key.value}` });
    });
  }
  cuts.sort((a, b) => b.start - a.start);
  for (const { start, end } of cuts) source = source.slice(0, start) + source.slice(end);
  return { source, names: cuts.map((cut) => cut.name) };
}

const args = process.argv.slice(2);
const afterClosure = args[0] === '--after-closure';
const file = args[afterClosure ? 1 : 0];
if (!file || args.length !== (afterClosure ? 2 : 1)) {
  console.error('usage: node minify_glue.mjs [--after-closure] FILE.js');
  process.exit(2);
}
let source = fs.readFileSync(file, 'utf8');
// Closure has renamed the service objects and their members (a short name of its own could even
// be one of theirs), and dropped the unused ones already.
// A member dropped can leave others unused: again until none is.
while (!afterClosure) {
  const round = dropUnusedMembers(source);
  if (!round.names.length) break;
  source = round.source;
}
// terser's unsafe_arrows and unsafe_methods would take another 0.15 KB off, but turn function
// expressions that are constructed with `new` into arrows or methods, which cannot be (the file
// system's stream prototype is one). More passes than two, pure_getters and the other unsafe
// options change nothing worth a risk.
const result = await minify(source, {
  ecma: 2020,
  toplevel: true,
  compress: { passes: 2 },
  mangle: { reserved: ['Module'] },
  format: { wrap_func_args: false },
});
fs.writeFileSync(file, result.code);
