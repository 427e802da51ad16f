// Builds the pack's recordings and cue table from a folder of real per-verse
// recordings (CCCVVV.wav, .mp3 or .opus). Run through import-recitation.
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { checkFrameOrder, formatCueTable, readCueTable, trackName } from './cue-table.mjs';
import { packPaths, readBook, segmentsOfRow, writeFileAtomic, writeManifest, SAMPLE_RATE } from './pack-files.mjs';
import { eachLimited, jobsOption, run } from './processes.mjs';
import { PCM_OUT, sampleCount, layTrack, encodeOpus, decodeOpus, DEFAULT_BITRATE_KBPS } from './track-audio.mjs';
import { checkTiming, placeRuns, planRuns, splitVerseParts, verseKey } from './import-layout.mjs';
import { trackProblems } from './recording-checks.mjs';
import { readWav } from './wav.mjs';
import { readTiming } from './timing-file.mjs';
import { removeStaleRecordings, packAudioBytes } from './pack-audio.mjs';

const USAGE = `usage: import-recitation --voice TEXT [--timing FILE] [--gap-ms MS] [--bitrate KBPS]
                         [--book FILE] [--cues FILE] [--out RECITATION_DIR] [--jobs N] RECORDINGS_DIR`;

const EXTENSIONS = ['.wav', '.mp3', '.opus'];
const fileStem = (key) => key.split(':').map((n) => n.padStart(3, '0')).join('');

function findRecordings(dir, keys) {
  const byStem = new Map();
  for (const file of readdirSync(dir)) {
    const ext = extname(file).toLowerCase();
    if (EXTENSIONS.includes(ext)) byStem.set(file.slice(0, -ext.length), join(dir, file));
  }
  const missing = keys.filter((k) => !byStem.has(fileStem(k)));
  if (missing.length) {
    throw new Error(`${dir}: no recording of ${missing.length} verses: `
      + `${missing.slice(0, 12).map(fileStem).join(' ')}${missing.length > 12 ? ' ...' : ''}`);
  }
  return new Map(keys.map((k) => [k, byStem.get(fileStem(k))]));
}

// Every recording becomes 48 kHz mono 16-bit PCM; its length is then exact,
// whatever the container reports.
async function normalise(source, wav) {
  let input = source;
  if (extname(source).toLowerCase() === '.opus') {
    input = `${wav}.opusdec.wav`;
    await run('opusdec', ['--quiet', '--rate', String(SAMPLE_RATE), '--no-dither', source, input]);
  }
  await run('sox', ['-R', input, ...PCM_OUT, wav, 'channels', '1', 'rate', '-v', String(SAMPLE_RATE)]);
  return sampleCount(wav);
}

async function buildClip(plan, verseWavs, lengths, dir, i) {
  const pieces = [];
  for (const [p, piece] of plan.pieces.entries()) {
    if (piece.from === 0 && piece.to === lengths.get(piece.verse)) {
      pieces.push(verseWavs.get(piece.verse));
    } else {
      const cut = join(dir, `run-${i + 1}-piece-${p + 1}.wav`);
      // A short fade keeps a cut that misses the pause by a little from clicking.
      await run('sox', ['-R', verseWavs.get(piece.verse), ...PCM_OUT, cut,
        'trim', `${piece.from}s`, `${piece.to - piece.from}s`, 'fade', 't', '0.005', '0', '0.005']);
      pieces.push(cut);
    }
  }
  const clip = join(dir, `run-${i + 1}.wav`);
  await run('sox', ['-R', ...pieces, ...PCM_OUT, clip]);
  return clip;
}

async function main() {
  const defaults = packPaths();
  const { values: options, positionals } = parseArgs({
    allowPositionals: true,
    options: {
      voice: { type: 'string' },
      timing: { type: 'string' },
      'gap-ms': { type: 'string', default: '100' },
      bitrate: { type: 'string', default: String(DEFAULT_BITRATE_KBPS) },
      book: { type: 'string', default: defaults.book },
      cues: { type: 'string', default: defaults.cues },
      out: { type: 'string' },
      jobs: { type: 'string', default: '2' },
    },
  });
  if (positionals.length !== 1 || !options.voice) throw new Error(USAGE);
  const [recordingsDir] = positionals;
  const out = packPaths(undefined, options.out ?? join(defaults.cues, '..'));
  const book = readBook(options.book);
  const spf = book.samplesPerFrame;
  const gapMs = Number(options['gap-ms']);
  if (!(gapMs >= 0)) throw new Error(`--gap-ms must be a number of milliseconds, found "${options['gap-ms']}"`);
  const gapFrames = Math.round(gapMs * book.frameRate / 1000);
  const jobs = jobsOption(options.jobs);
  const bitrate = Number(options.bitrate);
  const rows = readCueTable(options.cues);
  const plans = rows.map((row) => ({ row, segments: segmentsOfRow(book, row) }));
  const parts = splitVerseParts(book);
  const timing = options.timing ? readTiming(options.timing) : new Map();
  checkTiming(timing, parts);

  const keys = [...new Set(plans.flatMap((p) => p.segments.flatMap((s) => s.refs.map(verseKey))))];
  const sources = findRecordings(recordingsDir, keys);
  const work = mkdtempSync(join(tmpdir(), 'tarvelo-import-'));
  try {
    const verseWavs = new Map(keys.map((k) => [k, join(work, `${fileStem(k)}.wav`)]));
    const measured = await eachLimited(keys, jobs, (k) => normalise(sources.get(k), verseWavs.get(k)));
    const lengths = new Map(keys.map((k, i) => [k, measured[i]]));
    for (const [k, length] of lengths) if (length === 0) throw new Error(`${sources.get(k)}: the recording is empty`);

    mkdirSync(out.audio, { recursive: true });
    const estimated = [];
    const newRows = await eachLimited(plans, jobs, async ({ row, segments }) => {
      const name = trackName(row);
      const dir = join(work, name);
      mkdirSync(dir);
      const runs = planRuns(row.page, segments, lengths, timing, parts);
      const clipPaths = [];
      for (const [i, plan] of runs.entries()) clipPaths.push(await buildClip(plan, verseWavs, lengths, dir, i));
      const clipSamples = clipPaths.map((p) => readWav(p).samples);
      const placed = placeRuns(runs, clipSamples, spf, gapFrames);
      const newRow = { ...row, starts: placed.starts, cues: placed.cues, F: placed.F };
      checkFrameOrder(newRow);
      const wav = await layTrack(clipPaths.map((path, i) => ({ path, at: placed.clips[i] })), newRow.F * spf, dir);
      const opus = join(out.audio, `${name}.opus`);
      await encodeOpus(wav, opus, { name, bitrate });
      const problems = trackProblems(newRow, segments, await decodeOpus(opus, join(dir, 'decoded.wav')), spf);
      if (problems.length) throw new Error(problems.join('\n'));
      for (const plan of runs) for (const split of plan.splits) estimated.push(split.verse);
      rmSync(dir, { recursive: true, force: true });
      return newRow;
    });

    writeFileAtomic(out.cues, formatCueTable(newRows));
    writeManifest(out.manifest, book.frameRate, options.voice);
    removeStaleRecordings(out.audio, newRows);
    console.log(`${newRows.length} tracks from ${keys.length} recordings, `
      + `${(packAudioBytes(out.audio) / 1e6).toFixed(2)} MB of audio; cue table written to ${out.cues}`);
    if (estimated.length) {
      console.log(`${estimated.length} cues inside split verses placed at the quietest frame near their estimate `
        + `(no timing given), in verses ${[...new Set(estimated)].join(' ')}`);
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`import-recitation: ${error.message}`);
  process.exit(1);
});
