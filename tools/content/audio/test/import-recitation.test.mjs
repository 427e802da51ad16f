// import-recitation on tones of known lengths that the test makes itself,
// laid out by the fixture book (whole verses, two verses in one segment, and
// a verse split over two segments).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseCueTable } from '../cue-table.mjs';
import { readWav } from '../wav.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const tool = join(here, '..', 'import-recitation');
const book = join(here, '..', 'testdata', 'book.json');
const cues = join(here, '..', 'testdata', 'cues.tsv');
const SPF = 2000;
const RATE = 48000;

// Sounding seconds of each verse; 18:2 is two tones with a pause between
// them, where a reciter would draw breath at the cut.
const TONES = [
  { file: '055001.wav', seconds: 1.0, make: ['-r', '48000', '-c', '1'] },
  { file: '055002.wav', seconds: 0.5, make: ['-r', '44100', '-c', '2'] },
  { file: '055003.opus', seconds: 0.75, make: ['-r', '48000', '-c', '1'] },
  { file: '055004.mp3', seconds: 1.2, make: ['-r', '48000', '-c', '1'] },
  { file: '018001.wav', seconds: 2.0, make: ['-r', '48000', '-c', '1'] },
  { file: '018002.wav', seconds: 2.1, make: ['-r', '48000', '-c', '1'], pause: [0.9, 1.2] },
  { file: '018003.wav', seconds: 0.6, make: ['-r', '48000', '-c', '1'] },
  { file: '072028.wav', seconds: 3.0, make: ['-r', '48000', '-c', '1'] },
];

function makeRecordings(dir) {
  TONES.forEach((t, i) => {
    const tone = (s) => ['synth', String(s), 'sine', String(300 + 60 * i), 'gain', '-6'];
    const effects = t.pause
      ? [...tone(t.pause[0]), 'pad', '0', String(t.pause[1] - t.pause[0]), ':', ...tone(t.seconds - t.pause[1])]
      : tone(t.seconds);
    const out = t.file.endsWith('.opus') ? join(dir, 'tone.wav') : join(dir, t.file);
    const bits = t.file.endsWith('.mp3') ? [] : ['-b', '16'];
    execFileSync('sox', ['-R', '-n', ...t.make, ...bits, out, ...effects], { stdio: 'ignore' });
    if (t.file.endsWith('.opus')) {
      execFileSync('opusenc', ['--quiet', out, join(dir, t.file)]);
      rmSync(out);
    }
  });
}

function importPack(recordings, out, extra = []) {
  return spawnSync(tool, ['--voice', 'Test tones', '--book', book, '--cues', cues, '--out', out, ...extra, recordings],
    { encoding: 'utf8' });
}

// Sample ranges where the decoded track sounds, merged across gaps shorter
// than `bridge` samples.
function soundingStretches(samples, bridge) {
  const stretches = [];
  for (let i = 0; i < samples.length; i++) {
    if (Math.abs(samples[i]) < 3000) continue;
    const last = stretches[stretches.length - 1];
    if (last && i - last[1] < bridge) last[1] = i + 1;
    else stretches.push([i, i + 1]);
  }
  return stretches;
}

const seconds = (file) => TONES.find((t) => t.file.startsWith(file)).seconds;

const work = mkdtempSync(join(tmpdir(), 'tarvelo-import-test-'));
const recordings = join(work, 'recordings');
process.on('exit', () => rmSync(work, { recursive: true, force: true }));
mkdirSync(recordings);
makeRecordings(recordings);

// Verse by verse: the verses each segment plays, how long they sound, and
// how far the sound may be off (an MP3 decoder adds its encoder's delay).
const EXPECTED = {
  'rahman-1': [
    { seconds: seconds('055001'), slack: 0.01 },
    { seconds: seconds('055002'), slack: 0.01 },
    { seconds: seconds('055003') + seconds('055004'), slack: 0.06 },
  ],
  'juz29-40': [{ seconds: seconds('072028'), slack: 0.01 }],
};

function checkRow(row, decoded, expected) {
  const name = `${row.group}-${row.number}`;
  assert.ok(row.F >= row.cues[row.K - 1], `${name}: F covers the last cue`);
  assert.ok(decoded.length >= (row.F - 1) * SPF, `${name}: the recording lasts to frame F`);
  const stretches = soundingStretches(decoded, 0.05 * RATE);
  assert.equal(stretches.length, row.K, `${name}: one stretch of sound per verse`);
  expected.forEach((e, k) => {
    const [from, to] = stretches[k];
    const slot = [(row.starts[k] - 1) * SPF, (row.cues[k] - 1) * SPF];
    assert.ok(from >= slot[0] && from - slot[0] < 0.05 * RATE, `${name} verse ${k + 1} starts at its start frame`);
    assert.ok(to <= slot[1], `${name} verse ${k + 1} ends by its cue`);
    assert.ok(slot[1] - to < 0.2 * RATE, `${name} verse ${k + 1}: its cue follows soon after its end`);
    assert.ok(Math.abs((to - from) / RATE - e.seconds) <= e.slack,
      `${name} verse ${k + 1} sounds ${(to - from) / RATE} s, its recording ${e.seconds} s`);
  });
}

// Each import runs once, for the tests that read its pack.
const imports = new Map();
function imported(name, extra = []) {
  if (!imports.has(name)) {
    const out = join(work, name);
    const result = importPack(recordings, out, extra);
    assert.equal(result.status, 0, result.stderr);
    imports.set(name, readPack(out));
  }
  return imports.get(name);
}

function readPack(out) {
  const rows = parseCueTable(readFileSync(join(out, 'cues.tsv'), 'utf8'));
  const decoded = (row) => {
    const wav = join(out, `${row.group}-${row.number}.wav`);
    execFileSync('opusdec', ['--quiet', '--rate', '48000', '--no-dither',
      join(out, 'audio', `${row.group}-${row.number}.opus`), wav]);
    return readWav(wav).samples;
  };
  return { rows, decoded, out };
}

test('whole verses: each slot fits its measured recording and the table keeps its tracks', () => {
  const { rows, decoded, out } = imported('untimed');
  const shipped = parseCueTable(readFileSync(cues, 'utf8'));
  assert.deepEqual(rows.map((r) => [r.group, r.number, r.page, r.K, r.endKind]),
    shipped.map((r) => [r.group, r.number, r.page, r.K, r.endKind]));
  for (const row of rows) {
    if (EXPECTED[`${row.group}-${row.number}`]) checkRow(row, decoded(row), EXPECTED[`${row.group}-${row.number}`]);
  }
  const manifest = JSON.parse(readFileSync(join(out, 'manifest.json'), 'utf8'));
  assert.deepEqual(manifest, { frameRate: 24, sampleRate: 48000, channels: 1, voice: 'Test tones',
    files: 'audio/{group}-{number}.opus' });
});

test('a split verse without timing stays whole, its cue in the pause', () => {
  const { rows, decoded } = imported('untimed');
  const kahf = rows.find((r) => r.group === 'kahf');
  const samples = decoded(kahf);
  const stretches = soundingStretches(samples, 0.05 * RATE);
  // 18:1, then 18:2 as one recording with its pause, then 18:3 straight after it.
  assert.equal(stretches.length, 3);
  const verse2 = stretches[1][0];
  assert.equal(kahf.starts[2], kahf.cues[1] + 1, 'no silence is added inside the verse');
  const cut = ((kahf.cues[1] - 1) * SPF - verse2) / RATE;
  assert.ok(cut >= 0.9 && cut + SPF / RATE <= 1.2, `the cue frame at ${cut} s lies in the pause`);
});

test('a split verse with timing is cut where the file says', () => {
  const timing = join(work, 'timing.tsv');
  writeFileSync(timing, 'surah\tayah\tpart\tstart_ms\tend_ms\n18\t2\t1\t0\t900\n18\t2\t2\t1200\t2100\n');
  const { rows, decoded } = imported('timed', ['--timing', timing]);
  const kahf = rows.find((r) => r.group === 'kahf');
  checkRow(kahf, decoded(kahf), [
    { seconds: seconds('018001'), slack: 0.01 },
    { seconds: 0.9, slack: 0.01 },
    { seconds: 0.9 + seconds('018003'), slack: 0.01 },
  ]);
});

const FAILURES = [
  { name: 'a missing recording is named', prepare: (dir) => rmSync(join(dir, '072028.wav')), message: /072028/ },
  { name: 'a timing file with the wrong number of parts',
    timing: 'surah\tayah\tpart\tstart_ms\tend_ms\n18\t2\t1\t0\t900\n', message: /18:2 has 1 parts/ },
  { name: 'a timing file naming a verse the book does not split',
    timing: 'surah\tayah\tpart\tstart_ms\tend_ms\n55\t1\t1\t0\t500\n', message: /55:1 is not split/ },
  { name: 'a timing file past the end of the recording',
    timing: 'surah\tayah\tpart\tstart_ms\tend_ms\n18\t2\t1\t0\t900\n18\t2\t2\t1200\t2500\n', message: /ends after its recording/ },
];

for (const failure of FAILURES) {
  test(`refuses: ${failure.name}`, () => {
    const dir = join(work, `failure-${FAILURES.indexOf(failure)}`);
    cpSync(recordings, dir, { recursive: true });
    failure.prepare?.(dir);
    const extra = [];
    if (failure.timing) {
      writeFileSync(join(dir, 'timing.tsv'), failure.timing);
      extra.push('--timing', join(dir, 'timing.tsv'));
    }
    const out = join(dir, 'out');
    const result = importPack(dir, out, extra);
    assert.notEqual(result.status, 0);
    assert.match(result.stderr, failure.message);
  });
}
