import { ChapterText } from './chapter-text.mjs';
import { segmentRange, piecesOfRange } from './segmenter.mjs';
import { partitionRegions } from './partition.mjs';
import { slotFrames } from './timing.mjs';
import { FIXED_SEGMENTS, PHRASE_CUTS, FREE_K } from './plan-config.mjs';

function after(text, piece) {
  return piece.to < text.wordCount(piece.ayah) ? { ayah: piece.ayah, word: piece.to + 1 } : { ayah: piece.ayah + 1, word: 1 };
}

function before(text, piece) {
  return piece.from > 1 ? { ayah: piece.ayah, word: piece.from - 1 } : { ayah: piece.ayah - 1, word: piece.ayah > 1 ? text.wordCount(piece.ayah - 1) : 0 };
}

const weightOf = (text, segment) => segment.reduce((s, p) => s + text.weight(p), 0);

// Splits a chapter into its fixed tracks and the free stretches between them.
function blocksOf(text, chapter) {
  const blocks = [];
  let free = null;
  for (let n = chapter.first; n <= chapter.last; n++) {
    const specs = FIXED_SEGMENTS[`${chapter.group} ${n}`];
    if (specs) {
      free = null;
      blocks.push({ fixed: true, numbers: [n], segments: specs.map((s) => text.parseSegment(s)) });
    } else {
      if (!free) { free = { fixed: false, numbers: [] }; blocks.push(free); }
      free.numbers.push(n);
    }
  }
  let at = { ayah: 1, word: 1 };
  blocks.forEach((b, i) => {
    if (b.fixed) {
      const first = b.segments[0][0];
      if (first.ayah !== at.ayah || first.from !== at.word) throw new Error(`${chapter.group} ${b.numbers[0]} does not follow on from the text before it`);
      at = after(text, b.segments[b.segments.length - 1].at(-1));
    } else {
      const next = blocks[i + 1];
      b.start = at;
      b.end = next ? before(text, next.segments[0][0]) : { ayah: text.verseCount, word: text.wordCount(text.verseCount) };
      at = next ? { ayah: next.segments[0][0].ayah, word: next.segments[0][0].from } : { ayah: text.verseCount + 1, word: 1 };
    }
  });
  if (at.ayah !== text.verseCount + 1) throw new Error(`${chapter.group}: the last track does not end the chapter`);
  return blocks;
}

// Every way to share `total` segments among the free stretches, near the share
// that their lengths suggest.
function allocations(text, regions, total) {
  if (regions.length === 1) return [[total]];
  if (regions.length !== 2) throw new Error('at most two free stretches per chapter are supported');
  const w = regions.map((r) => weightOf(text, piecesOfRange(text, r.start, r.end)));
  const first = Math.round((total * w[0]) / (w[0] + w[1]));
  const out = [];
  for (let d = -8; d <= 8; d++) out.push([first + d, total - first - d]);
  return out;
}

// The tracks of one chapter: for each track its number and its segments
// (lists of pieces), in reading order.
export function planGroup(chapter, chapterJson) {
  const text = new ChapterText(chapterJson);
  const blocks = blocksOf(text, chapter);
  const fixedCount = blocks.filter((b) => b.fixed).reduce((s, b) => s + b.segments.length, 0);
  const regions = blocks.filter((b) => !b.fixed);
  const pool = FREE_K[chapter.group];
  if (pool.length !== regions.reduce((s, r) => s + r.numbers.length, 0)) throw new Error(`${chapter.group}: free verse counts do not match the free tracks`);
  const freeTotal = chapter.segments - fixedCount;
  if (pool.reduce((a, b) => a + b, 0) !== freeTotal) throw new Error(`${chapter.group}: free verse counts add up to ${pool.reduce((a, b) => a + b, 0)}, need ${freeTotal}`);
  let best = null;
  for (const alloc of allocations(text, regions, freeTotal)) {
    let segmented;
    try {
      segmented = regions.map((r, i) => segmentRange(text, r.start, r.end, alloc[i], PHRASE_CUTS));
    } catch {
      continue;
    }
    const result = partitionRegions(segmented.map((segs, i) => ({ durations: segs.map((s) => slotFrames(weightOf(text, s))), tracks: regions[i].numbers.length })), pool, chapter.surah);
    if (result && (!best || result.score < best.score)) best = { result, segmented };
  }
  if (!best) throw new Error(`${chapter.group}: no way to share the verses among its pages`);
  const tracks = [];
  let r = 0;
  for (const b of blocks) {
    if (b.fixed) { tracks.push({ number: b.numbers[0], fixed: true, segments: b.segments }); continue; }
    const counts = best.result.plan[r];
    const segs = best.segmented[r];
    let at = 0;
    b.numbers.forEach((n, i) => {
      tracks.push({ number: n, fixed: false, segments: segs.slice(at, at + counts[i]) });
      at += counts[i];
    });
    r++;
  }
  return { text, tracks };
}
