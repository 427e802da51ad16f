// What a track's decoded recording must satisfy against its cue-table row:
// it lasts to frame F, each verse sounds inside its slot, and the frames
// outside the slots are silent.

import { continuesVerse } from './pack-files.mjs';

// Decoded digital silence sits near -85 dBFS; speech peaks near -3 dBFS and
// does not stay below -35 dBFS for a whole frame of a slot.
export const SILENT_DBFS = -60;
export const SOUNDING_DBFS = -35;

export function frameLevels(samples, samplesPerFrame) {
  const frames = Math.ceil(samples.length / samplesPerFrame);
  const levels = new Float64Array(frames);
  for (let f = 0; f < frames; f++) {
    const end = Math.min(samples.length, (f + 1) * samplesPerFrame);
    let energy = 0;
    for (let i = f * samplesPerFrame; i < end; i++) energy += samples[i] * samples[i];
    levels[f] = 10 * Math.log10(energy / samplesPerFrame / (32768 * 32768) + 1e-12);
  }
  return levels; // levels[f - 1] is frame f
}

export function trackProblems(row, segments, samples, samplesPerFrame) {
  const problems = [];
  const name = `${row.group} ${row.number}`;
  const needed = (row.F - 1) * samplesPerFrame;
  if (samples.length < needed) {
    problems.push(`${name}: lasts ${samples.length} samples, frame F = ${row.F} needs ${needed}`);
  }
  const levels = frameLevels(samples, samplesPerFrame);
  const level = (f) => (f - 1 < levels.length ? levels[f - 1] : -Infinity);
  const expectSilence = (from, to, what) => {
    for (let f = from; f < to; f++) {
      if (level(f) > SILENT_DBFS) {
        problems.push(`${name}: frame ${f} (${what}) sounds at ${level(f).toFixed(1)} dBFS`);
        return;
      }
    }
  };
  expectSilence(1, row.starts[0], 'before verse 1');
  for (let k = 0; k < row.K; k++) {
    let loudest = -Infinity;
    for (let f = row.starts[k]; f < row.cues[k]; f++) loudest = Math.max(loudest, level(f));
    if (loudest < SOUNDING_DBFS) {
      problems.push(`${name}: verse ${k + 1} is silent (loudest frame ${loudest.toFixed(1)} dBFS)`);
    }
    const last = k + 1 === row.K;
    const until = last ? row.F + 1 : row.starts[k + 1];
    const joined = !last && until === row.cues[k] + 1 && continuesVerse(segments[k], segments[k + 1]);
    if (!joined) expectSilence(row.cues[k], until, last ? `after the last cue` : `after cue ${k + 1}`);
  }
  return problems;
}

// How many samples `decoded` lags behind `source` around sample `at`
// (negative: ahead), found by cross-correlation within +-maxLag samples.
export function alignmentLag(source, decoded, at, { window = 4800, maxLag = 240 } = {}) {
  let best = 0;
  let bestScore = -Infinity;
  for (let lag = -maxLag; lag <= maxLag; lag++) {
    let dot = 0;
    let power = 0;
    for (let i = at; i < at + window; i++) {
      const d = decoded[i + lag] ?? 0;
      dot += source[i] * d;
      power += d * d;
    }
    const score = power > 0 ? dot / Math.sqrt(power) : -Infinity;
    if (score > bestScore) { bestScore = score; best = lag; }
  }
  return best;
}

// The start of the loudest stretch of `length` samples in [from, to), where
// the cross-correlation has the most to go on.
export function loudestWindow(samples, from, to, length) {
  let bestAt = from;
  let best = -1;
  for (let at = from; at + length <= to; at += length / 2) {
    let energy = 0;
    for (let i = at; i < at + length; i++) energy += samples[i] * samples[i];
    if (energy > best) { best = energy; bestAt = at; }
  }
  return bestAt;
}
