// Builds the placeholder recordings of every track of the cue table with
// espeak-ng, checks each one decoded back against its row, and writes the
// manifest. Run through build-recordings.sh.
import { mkdtempSync, mkdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { readCueTable, trackName } from './cue-table.mjs';
import { packPaths, readBook, segmentsOfRow, writeManifest, SAMPLE_RATE } from './pack-files.mjs';
import { eachLimited, jobsOption } from './processes.mjs';
import { renderSpeechTrack } from './tts-track.mjs';
import { decodeOpus, encodeOpus, DEFAULT_BITRATE_KBPS } from './track-audio.mjs';
import { readWav } from './wav.mjs';
import { alignmentLag, loudestWindow, trackProblems } from './recording-checks.mjs';
import { removeStaleRecordings, packAudioBytes } from './pack-audio.mjs';

export const PLACEHOLDER_VOICE = 'Synthetic placeholder, not a recitation: each verse is read by the espeak-ng '
  + 'text-to-speech program (its Arabic voice) and paced to fit the cue table; no reciter is heard. Replace it '
  + 'with real per-verse recordings through tools/content/audio/import-recitation (see the README there).';

async function main() {
  const defaults = packPaths();
  const { values: options } = parseArgs({
    options: {
      book: { type: 'string', default: defaults.book },
      cues: { type: 'string', default: defaults.cues },
      out: { type: 'string' },
      jobs: { type: 'string', default: '2' },
      bitrate: { type: 'string', default: String(DEFAULT_BITRATE_KBPS) },
    },
  });
  const recitationDir = options.out ?? join(defaults.cues, '..');
  const out = packPaths(undefined, recitationDir);

  const book = readBook(options.book);
  const rows = readCueTable(options.cues);
  const plans = rows.map((row) => ({ row, segments: segmentsOfRow(book, row) }));
  const spf = book.samplesPerFrame;
  const jobs = jobsOption(options.jobs);
  const bitrate = Number(options.bitrate);

  mkdirSync(out.audio, { recursive: true });
  const work = mkdtempSync(join(tmpdir(), 'tarvelo-recordings-'));
  let results;
  try {
    results = await eachLimited(plans, jobs, async ({ row, segments }) => {
      const name = trackName(row);
      const dir = join(work, name);
      mkdirSync(dir);
      const { wav, verses } = await renderSpeechTrack(row, segments, spf, dir);
      const opus = join(out.audio, `${name}.opus`);
      await encodeOpus(wav, opus, { name, bitrate, speech: true });
      const source = readWav(wav).samples;
      const decoded = await decodeOpus(opus, join(dir, 'decoded.wav'));
      const problems = trackProblems(row, segments, decoded, spf);
      if (decoded.length !== source.length) {
        problems.push(`${name}: decoded ${decoded.length} samples, laid out ${source.length}`);
      }
      const lags = verses.map((v) => alignmentLag(source, decoded,
        loudestWindow(source, v.at, v.at + v.length, 4800)));
      rmSync(dir, { recursive: true, force: true });
      process.stdout.write(`${name}: ${row.K} verses, ${(decoded.length / SAMPLE_RATE).toFixed(2)} s, `
        + `${statSync(opus).size} bytes, verses filling ${verses.map((v) => `${Math.round(100 * v.length / v.room)}%`).join(' ')}\n`);
      return { problems, lags, verses, seconds: decoded.length / SAMPLE_RATE };
    });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }

  const stale = removeStaleRecordings(out.audio, rows);
  writeManifest(out.manifest, book.frameRate, PLACEHOLDER_VOICE);

  const problems = results.flatMap((r) => r.problems);
  const lags = results.flatMap((r) => r.lags);
  const worst = Math.max(...lags.map(Math.abs));
  const allVerses = results.flatMap((r) => r.verses);
  const squeezed = allVerses.filter((v) => v.tempo > 1.5).length;
  const early = allVerses.filter((v) => v.room - v.length > SAMPLE_RATE).length;
  console.log(`${results.length} tracks, ${lags.length} verses, `
    + `${(results.reduce((s, r) => s + r.seconds, 0) / 60).toFixed(1)} min, `
    + `${(packAudioBytes(out.audio) / 1e6).toFixed(2)} MB of audio in ${out.audio}`);
  console.log(`alignment of decoded to laid-out sound: worst ${worst} samples (${(worst / SAMPLE_RATE * 1000).toFixed(2)} ms)`
    + ` over ${lags.length} verses`);
  if (squeezed) console.log(`${squeezed} verses read faster than 1.5 times their natural pace to fit their slots`);
  if (early) console.log(`${early} verses end more than a second before their cue: their text is short for their slot`);
  if (stale.length) console.log(`removed recordings of tracks no longer in the cue table: ${stale.join(' ')}`);
  if (problems.length) {
    console.error(problems.join('\n'));
    process.exitCode = 1;
  }
}

main().catch((error) => {
  console.error(`build-recordings: ${error.message}`);
  process.exit(1);
});
