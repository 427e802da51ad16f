// Decodes every recording of the pack as the app does and checks it against
// its cue-table row: it lasts to frame F, each verse sounds inside its slot
// and ends by its cue frame, and the frames outside the slots are silent.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { readCueTable, trackName } from './cue-table.mjs';
import { packPaths, readBook, segmentsOfRow, SAMPLE_RATE } from './pack-files.mjs';
import { eachLimited, jobsOption } from './processes.mjs';
import { decodeOpus } from './track-audio.mjs';
import { trackProblems } from './recording-checks.mjs';
import { packAudioBytes } from './pack-audio.mjs';

async function main() {
  const defaults = packPaths();
  const { values: options } = parseArgs({
    options: {
      book: { type: 'string', default: defaults.book },
      cues: { type: 'string', default: defaults.cues },
      audio: { type: 'string' },
      jobs: { type: 'string', default: '2' },
    },
  });
  const audioDir = options.audio ?? join(options.cues, '..', 'audio');

  const book = readBook(options.book);
  const rows = readCueTable(options.cues);
  const work = mkdtempSync(join(tmpdir(), 'tarvelo-check-recordings-'));
  let results;
  try {
    results = await eachLimited(rows, jobsOption(options.jobs), async (row) => {
      const name = trackName(row);
      const opus = join(audioDir, `${name}.opus`);
      if (!existsSync(opus)) return { problems: [`${name}: ${opus} is missing`], seconds: 0 };
      const wav = join(work, `${name}.wav`);
      const samples = await decodeOpus(opus, wav);
      rmSync(wav);
      return { problems: trackProblems(row, segmentsOfRow(book, row), samples, book.samplesPerFrame),
        seconds: samples.length / SAMPLE_RATE };
    });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
  const problems = results.flatMap((r) => r.problems);
  console.log(`${rows.length} recordings, ${(results.reduce((s, r) => s + r.seconds, 0) / 60).toFixed(1)} min, `
    + `${(packAudioBytes(audioDir) / 1e6).toFixed(2)} MB; ${problems.length} problems`);
  if (problems.length) {
    console.error(problems.join('\n'));
    process.exitCode = 1;
  }
}

main().catch((error) => {
  console.error(`check-recordings: ${error.message}`);
  process.exit(1);
});
