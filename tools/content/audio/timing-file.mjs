// The optional timing file of import-recitation: where, in the recording of
// a verse that the book splits, each of its parts lies.
import { readFileSync } from 'node:fs';
import { SAMPLE_RATE } from './pack-files.mjs';

const TIMING_COLUMNS = ['surah', 'ayah', 'part', 'start_ms', 'end_ms'];

// { "surah:ayah": [{ from, to }] } in samples, indexed by part - 1.
export function readTiming(path) {
  const lines = readFileSync(path, 'utf8').replace(/^\uFEFF/, '').split('\n').filter((l) => l.trim() !== '');
  const header = (lines.shift() ?? '').trim().split('\t');
  if (header.join('\t') !== TIMING_COLUMNS.join('\t')) {
    throw new Error(`${path}: header must be "${TIMING_COLUMNS.join(' ')}"`);
  }
  const timing = new Map();
  lines.forEach((line, i) => {
    const at = `${path}:${i + 2}`;
    const cells = line.trim().split('\t');
    if (cells.length !== 5 || !cells.every((c) => /^\d+$/.test(c))) throw new Error(`${at}: expected five whole numbers`);
    const [surah, ayah, part, start, end] = cells.map(Number);
    if (!(start < end)) throw new Error(`${at}: start_ms ${start} is not before end_ms ${end}`);
    const key = `${surah}:${ayah}`;
    if (!timing.has(key)) timing.set(key, []);
    const cuts = timing.get(key);
    if (cuts[part - 1]) throw new Error(`${at}: part ${part} of verse ${key} is given twice`);
    cuts[part - 1] = { from: Math.round(start * SAMPLE_RATE / 1000), to: Math.round(end * SAMPLE_RATE / 1000) };
  });
  for (const [key, cuts] of timing) {
    for (let p = 0; p < cuts.length; p++) {
      if (!cuts[p]) throw new Error(`${path}: verse ${key} lacks part ${p + 1}`);
      if (p > 0 && cuts[p].from < cuts[p - 1].to) throw new Error(`${path}: parts ${p} and ${p + 1} of verse ${key} overlap`);
    }
  }
  return timing;
}

