// The placeholder build on the fixture book: one command gives the same bytes
// every time, and the recordings check flags tracks that break their rows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { formatCueTable, parseCueTable } from '../cue-table.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const book = join(here, '..', 'testdata', 'book.json');
const cues = join(here, '..', 'testdata', 'cues.tsv');
const work = mkdtempSync(join(tmpdir(), 'tarvelo-build-test-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

function build(out, jobs) {
  const result = spawnSync(join(here, '..', 'build-recordings.sh'),
    ['--book', book, '--cues', cues, '--out', out, '--jobs', String(jobs)], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stdout + result.stderr);
  return result.stdout;
}

const files = (dir) => Object.fromEntries(['manifest.json', ...readdirSync(join(dir, 'audio')).map((f) => `audio/${f}`)]
  .map((f) => [f, readFileSync(join(dir, f)).toString('base64')]));

const first = join(work, 'first');
const report = build(first, 2);

test('a rebuild writes the same files, whatever the number of jobs', () => {
  const second = join(work, 'second');
  build(second, 1);
  assert.deepEqual(Object.keys(files(first)).sort(), ['audio/juz29-40.opus', 'audio/kahf-1.opus', 'audio/rahman-1.opus', 'manifest.json']);
  assert.deepEqual(files(second), files(first));
  assert.match(JSON.parse(readFileSync(join(first, 'manifest.json'), 'utf8')).voice, /not a recitation.*import-recitation/s);
});

test('decoded sound is aligned to the laid-out track within a millisecond', () => {
  const worst = Number(report.match(/alignment .*: worst (\d+) samples/)[1]);
  assert.ok(worst <= 48, report);
});

// Rows that the fixture's recordings do not fit: the check must say why.
const MISFITS = [
  { name: 'a cue before the verse has ended', change: (r) => { r.cues[0] -= 20; }, message: /rahman 1: frame \d+ \(after cue 1\) sounds/ },
  { name: 'a start after the verse has begun', change: (r) => { r.starts[1] += 10; }, message: /rahman 1: frame \d+ \(after cue 1\) sounds/ },
  { name: 'an F beyond the recording', change: (r) => { r.F += 30; }, message: /rahman 1: lasts \d+ samples, frame F = 310/ },
];

for (const misfit of MISFITS) {
  test(`the recordings check flags ${misfit.name}`, () => {
    const rows = parseCueTable(readFileSync(cues, 'utf8'));
    misfit.change(rows[0]);
    const table = join(work, `misfit-${MISFITS.indexOf(misfit)}.tsv`);
    writeFileSync(table, formatCueTable(rows));
    const result = spawnSync('node', [join(here, '..', 'check-recordings.mjs'), '--book', book, '--cues', table,
      '--audio', join(first, 'audio')], { encoding: 'utf8' });
    assert.equal(result.status, 1, result.stdout);
    assert.match(result.stderr, misfit.message);
  });
}

test('the recordings check passes the fixture build', () => {
  const result = spawnSync('node', [join(here, '..', 'check-recordings.mjs'), '--book', book, '--cues', cues,
    '--audio', join(first, 'audio')], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
});
