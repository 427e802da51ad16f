import { PAUSE_MARKS } from './arabic.mjs';

const PHRASE_WEIGHT = 0.6;
const MIN_PART_WEIGHT = 8;
const MAX_JOINED_VERSES = 3;

// The pieces of a stretch of text from (ayah a, word w) to (ayah b, word w2),
// one per verse, the first and last possibly partial.
export function piecesOfRange(text, start, end) {
  const pieces = [];
  for (let ayah = start.ayah; ayah <= end.ayah; ayah++) {
    const from = ayah === start.ayah ? start.word : 1;
    const to = ayah === end.ayah ? end.word : text.wordCount(ayah);
    pieces.push({ ayah, from, to });
  }
  return pieces;
}

function parseCut(written) {
  const m = /^(\d+):(\d+)@(\d+)$/.exec(written);
  if (!m) throw new Error(`bad cut "${written}"`);
  return { surah: Number(m[1]), ayah: Number(m[2]), word: Number(m[3]) };
}

function splitAt(pieces, index, word) {
  const p = pieces[index];
  pieces.splice(index, 1, { ayah: p.ayah, from: p.from, to: word - 1 }, { ayah: p.ayah, from: word, to: p.to });
}

// Places where a piece may be cut: after a word with a pause mark, or, in a
// piece that has no pause mark left to use, at a declared phrase boundary.
function cutCandidates(text, piece, phraseCuts) {
  const out = [];
  for (let word = piece.from + 1; word <= piece.to; word++) {
    const mark = text.markAfterWord(piece.ayah, word - 1);
    if (mark) out.push({ word, weight: PAUSE_MARKS[mark].weight });
  }
  if (out.length === 0) {
    for (const c of phraseCuts) {
      if (c.ayah === piece.ayah && c.word > piece.from && c.word <= piece.to) out.push({ word: c.word, weight: PHRASE_WEIGHT });
    }
  }
  return out;
}

// Turns a stretch of text into exactly `count` segments: forced cuts first,
// then the cut that best evens out the lengths of the parts (a cut near the
// middle of a long verse wins over one near its end), or, when there are too
// many verses, joins of the shortest neighbouring verses.
export function segmentRange(text, start, end, count, cuts) {
  const pieces = piecesOfRange(text, start, end);
  const forced = cuts.forced.map(parseCut).filter((c) => c.surah === text.surah);
  const phrase = cuts.candidates.map(parseCut).filter((c) => c.surah === text.surah);
  for (const c of forced) {
    const i = pieces.findIndex((p) => p.ayah === c.ayah && c.word > p.from && c.word <= p.to);
    if (i >= 0) splitAt(pieces, i, c.word);
  }
  while (pieces.length < count) {
    let best = null;
    pieces.forEach((p, i) => {
      const total = text.weight(p);
      for (const c of cutCandidates(text, p, phrase)) {
        const a = text.weight({ ayah: p.ayah, from: p.from, to: c.word - 1 });
        if (a < MIN_PART_WEIGHT || total - a < MIN_PART_WEIGHT) continue;
        const gain = c.weight * 2 * a * (total - a);
        if (!best || gain > best.gain) best = { gain, index: i, word: c.word };
      }
    });
    if (!best) throw new Error(`chapter ${text.surah}: no cut left to reach ${count} segments from ${pieces.length}`);
    splitAt(pieces, best.index, best.word);
  }
  const segments = pieces.map((p) => [p]);
  while (segments.length > count) {
    let best = null;
    for (let i = 0; i + 1 < segments.length; i++) {
      const pair = [...segments[i], ...segments[i + 1]];
      if (pair.length > MAX_JOINED_VERSES || !pair.every((p) => text.isWhole(p))) continue;
      const w = pair.reduce((s, p) => s + text.weight(p), 0);
      if (!best || w < best.weight) best = { weight: w, index: i };
    }
    if (!best) throw new Error(`chapter ${text.surah}: no verses left to join to reach ${count} segments`);
    segments.splice(best.index, 2, [...segments[best.index], ...segments[best.index + 1]]);
  }
  return segments;
}
