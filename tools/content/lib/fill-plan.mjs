// Shares a chapter's verses out to its pages so that every page fills its text
// area evenly at one text size, the largest that the chapter's pages (its
// fixed tracks among them) can all be set in. Pages break after a verse, or,
// where a verse must be shared, at a place the verse may be cut; each page's
// text is then cut into its verse count of segments.
import { ChapterText } from './chapter-text.mjs';
import { segmentRange, piecesOfRange } from './segmenter.mjs';
import { timeTrack } from './timing.mjs';
import { recitationWeight, PAUSE_MARKS, arabicNumber, VERSE_END } from './arabic.mjs';
import { CUE_BOUNDS, endKindOf } from './chapters.mjs';
import { FIXED_SEGMENTS, PHRASE_CUTS, FREE_K } from './plan-config.mjs';
import { lineCount, lineRoom, fillOf, TEXT_SIZES, SPLIT_FILL } from './page-fill.mjs';

// No page but a chapter's last may fill less of its area than the first of
// these that the chapter can keep to (the first keeps a margin over the two
// thirds a reader would call a full page; a chapter whose fixed tracks leave
// too little text for its other pages takes the next).
const MIN_FILLS = [0.7, 0.6, 0.5, 0.4, 0];
// A page that breaks inside a verse costs as much as a line left empty.
const SHARED_VERSE_COST = 1;
// Pace of the placeholder reciter, frames per letter, as the checker bounds it.
const PACE = [3, 24];
// What a page's verse count costs for each step it strays from the page's
// count of verses and parts (squared), next to the square of its empty lines.
const COUNT_COST = 0.35;

function wordsOfPieces(text, pieces) {
  const out = [];
  for (const p of pieces) {
    const { words } = text.verse(p.ayah);
    for (let w = p.from; w <= p.to; w++) out.push(words[w - 1].text);
    if (p.to === words.length) out[out.length - 1] += `\u00A0${VERSE_END}${arabicNumber(p.ayah)}`;
  }
  return out;
}

const startOf = (pieces) => ({ ayah: pieces[0].ayah, word: pieces[0].from });
const endOf = (pieces) => ({ ayah: pieces.at(-1).ayah, word: pieces.at(-1).to });

// Where a page may start inside a stretch: after every verse, and after a
// word that carries a pause mark or closes a declared phrase.
function breakPoints(text, start, end) {
  const points = [{ ...start, shared: false }];
  const phrase = [...PHRASE_CUTS.forced, ...PHRASE_CUTS.candidates]
    .map((c) => /^(\d+):(\d+)@(\d+)$/.exec(c)).filter((m) => Number(m[1]) === text.surah)
    .map((m) => `${m[2]}@${m[3]}`);
  for (const piece of piecesOfRange(text, start, end)) {
    for (let word = piece.from + 1; word <= piece.to; word++) {
      const mark = text.markAfterWord(piece.ayah, word - 1);
      if ((mark && PAUSE_MARKS[mark]) || phrase.includes(`${piece.ayah}@${word}`)) points.push({ ayah: piece.ayah, word, shared: true });
    }
    if (piece.ayah < end.ayah) points.push({ ayah: piece.ayah + 1, word: 1, shared: false });
  }
  return points;
}

function before(text, point) {
  return point.word > 1 ? { ayah: point.ayah, word: point.word - 1 } : { ayah: point.ayah - 1, word: text.wordCount(point.ayah - 1) };
}

// The timing of a page's segments keeps to the cue table's bounds and a
// reciter's pace.
function timesWell(text, segments, endKind) {
  const weights = segments.map((s) => s.reduce((sum, p) => sum + recitationWeight(text.pieceText(p)), 0));
  const { starts, cues } = timeTrack(weights, endKind);
  if (cues[0] < CUE_BOUNDS.firstMin || cues[0] > CUE_BOUNDS.firstMax) return false;
  if (cues.at(-1) < CUE_BOUNDS.lastMin || cues.at(-1) > CUE_BOUNDS.lastMax) return false;
  return cues.every((c, k) => {
    const step = c - (k === 0 ? 1 : cues[k - 1]);
    const rate = (c - starts[k]) / Math.max(1, weights[k]);
    return step >= CUE_BOUNDS.stepMin && step <= CUE_BOUNDS.stepMax && rate >= PACE[0] && rate <= PACE[1];
  });
}

// The cheapest way to give each page one verse count of the pool (a square
// cost matrix, pages by counts; Infinity where a count does not fit).
function assign(cost) {
  const n = cost.length;
  // Hungarian method, O(n^3).
  const INF = 1e18;
  const u = new Array(n + 1).fill(0); const v = new Array(n + 1).fill(0);
  const p = new Array(n + 1).fill(0); const way = new Array(n + 1).fill(0);
  const c = (i, j) => (Number.isFinite(cost[i][j]) ? cost[i][j] : 1e9);
  for (let i = 1; i <= n; i++) {
    p[0] = i;
    let j0 = 0;
    const minv = new Array(n + 1).fill(INF);
    const used = new Array(n + 1).fill(false);
    do {
      used[j0] = true;
      const i0 = p[j0];
      let delta = INF; let j1 = 0;
      for (let j = 1; j <= n; j++) {
        if (used[j]) continue;
        const cur = c(i0 - 1, j - 1) - u[i0] - v[j];
        if (cur < minv[j]) { minv[j] = cur; way[j] = j0; }
        if (minv[j] < delta) { delta = minv[j]; j1 = j; }
      }
      for (let j = 0; j <= n; j++) {
        if (used[j]) { u[p[j]] += delta; v[j] -= delta; } else minv[j] -= delta;
      }
      j0 = j1;
    } while (p[j0] !== 0);
    do { const j1 = way[j0]; p[j0] = p[j1]; j0 = j1; } while (j0);
  }
  const out = new Array(n);
  for (let j = 1; j <= n; j++) out[p[j] - 1] = j - 1;
  return out.some((j, i) => !Number.isFinite(cost[i][j])) ? null : out;
}


function after(text, piece) {
  return piece.to < text.wordCount(piece.ayah) ? { ayah: piece.ayah, word: piece.to + 1 } : { ayah: piece.ayah + 1, word: 1 };
}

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
      b.end = next ? before(text, { ayah: next.segments[0][0].ayah, word: next.segments[0][0].from })
        : { ayah: text.verseCount, word: text.wordCount(text.verseCount) };
      at = next ? { ayah: next.segments[0][0].ayah, word: next.segments[0][0].from } : { ayah: text.verseCount + 1, word: 1 };
    }
  });
  if (at.ayah !== text.verseCount + 1) throw new Error(`${chapter.group}: the last track does not end the chapter`);
  return blocks;
}

// The fewest and the most segments a page's pieces can be made into: whole
// verses joined three at most, every pause mark or phrase cut used.
function countRange(text, pieces, breaks) {
  let fewest = 0;
  let run = 0;
  for (const p of pieces) {
    if (text.isWhole(p)) { run++; continue; }
    fewest += Math.ceil(run / 3) + 1;
    run = 0;
  }
  fewest += Math.ceil(run / 3);
  return { fewest, most: pieces.length + breaks };
}

// Page breaks for one free stretch at one text size: every page within its
// room, none but the chapter's last under the least fill, none inside a verse
// but where the rest of the verse has no room (SPLIT_FILL), the rooms left
// empty as even as can be. Returns the pages' first and last words, or null.
function breakStretch(text, stretch, px, minFill, firstTrack, trackCount, pool, counts) {
  const points = breakPoints(text, stretch.start, stretch.end);
  const m = points.length;
  const n = stretch.numbers.length;
  const poolMin = Math.min(...pool);
  const poolMax = Math.max(...pool);
  // For each point, the point after the end of its verse (m: the stretch's end).
  const verseEndAfter = new Array(m + 1).fill(m);
  for (let b = m - 1; b >= 0; b--) verseEndAfter[b] = b + 1 < m && points[b + 1].shared ? verseEndAfter[b + 1] : b + 1;
  const pagesOf = new Map();
  // The page from point a up to point b (b = m: the end of the stretch).
  const pageOf = (a, b) => {
    const key = a * 4096 + b;
    let page = pagesOf.get(key);
    if (!page) {
      const end = b === m ? stretch.end : before(text, points[b]);
      const pieces = piecesOfRange(text, points[a], end);
      const range = countRange(text, pieces, b - a - 1 - (pieces.length - 1));
      page = { start: points[a], end, pieces, lines: lineCount(wordsOfPieces(text, pieces), px), range };
      pagesOf.set(key, page);
    }
    return page;
  };
  const best = Array.from({ length: n + 1 }, () => new Array(m + 1).fill(Infinity));
  const from = Array.from({ length: n + 1 }, () => new Array(m + 1).fill(-1));
  best[0][0] = 0;
  for (let j = 0; j < n; j++) {
    const t = firstTrack + j;
    const opens = t === 0;
    const last = t === trackCount - 1;
    const room = lineRoom(px, opens);
    for (let a = 0; a < m; a++) {
      if (!Number.isFinite(best[j][a])) continue;
      const ends = j === n - 1 ? [m] : null;
      for (let b = ends ? m : a + 1; b <= m; b++) {
        const page = pageOf(a, b);
        if (page.lines > room) break;
        if (!last && fillOf(page.lines, px, opens) < minFill) continue;
        if (b < m && points[b].shared
          && (pageOf(a, verseEndAfter[b]).lines <= room || fillOf(page.lines, px, opens) < SPLIT_FILL)) continue;
        if (page.range.fewest > poolMax || page.range.most < poolMin) continue;
        if (counts && (page.range.fewest > counts[j] || page.range.most < counts[j])) continue;
        const cost = best[j][a] + (room - page.lines) ** 2 + (b < m && points[b].shared ? SHARED_VERSE_COST : 0);
        if (cost < best[j + 1][b]) { best[j + 1][b] = cost; from[j + 1][b] = a; }
        if (ends) break;
      }
    }
  }
  if (!Number.isFinite(best[n][m])) return null;
  const pages = [];
  for (let j = n, b = m; j > 0; j--) {
    const a = from[j][b];
    pages.unshift(pageOf(a, b));
    b = a;
  }
  return pages;
}

// The segments of a page cut to k, when they can be and time well.
function segmentsOf(text, chapter, entry, k) {
  const { page } = entry;
  if (k < page.range.fewest || k > page.range.most) return null;
  const key = `${k}`;
  page.segmentsFor = page.segmentsFor ?? new Map();
  if (!page.segmentsFor.has(key)) {
    let segments = null;
    try {
      segments = segmentRange(text, page.start, page.end, k, PHRASE_CUTS);
    } catch {
      segments = null;
    }
    if (segments && !timesWell(text, segments, endKindOf(chapter.group, entry.number))) segments = null;
    page.segmentsFor.set(key, segments);
  }
  return page.segmentsFor.get(key);
}

// Lays out the chapter's pages at one text size: fixed tracks as they are,
// free stretches broken into pages (each page's verse count given, when
// counts holds one per free track). Returns the pages, or null.
function pagesAt(text, chapter, blocks, pool, px, minFill, counts) {
  const trackCount = chapter.last - chapter.first + 1;
  const plan = [];
  let t = 0;
  let f = 0;
  for (const b of blocks) {
    if (b.fixed) {
      const lines = lineCount(wordsOfPieces(text, b.segments.flat()), px);
      if (t < trackCount - 1 && lines > lineRoom(px, t === 0)) return null;
      plan.push({ number: b.numbers[0], fixed: true, segments: b.segments, lines, opens: t === 0 });
      t++;
      continue;
    }
    const pages = breakStretch(text, b, px, minFill, t, trackCount, pool, counts && counts.slice(f, f + b.numbers.length));
    if (!pages) return null;
    pages.forEach((page, i) => {
      plan.push({ number: b.numbers[i], fixed: false, page, lines: page.lines, opens: t === 0 });
      t++;
    });
    f += b.numbers.length;
  }
  return plan;
}

// How far each free page's count of verses and parts is from a count, the
// pool's counts given to the free pages in the cheapest way. A count a page
// cannot be cut to costs as much as it misses by, many times over, so that
// the pages can be broken again to suit.
function countsFor(text, chapter, free, pool, strict) {
  const cost = free.map((entry) => pool.map((k) => {
    if (strict && !segmentsOf(text, chapter, entry, k)) return Infinity;
    const { fewest, most } = entry.page.range;
    const miss = Math.max(0, fewest - k, k - most);
    return COUNT_COST * (k - entry.page.pieces.length) ** 2 + 100 * miss;
  }));
  const chosen = assign(cost);
  return chosen && chosen.map((j) => pool[j]);
}

// When the pages cannot be broken again around the counts, a page given a
// count it cannot be cut to trades it with another page: the first trade that
// can be broken for. Returns the pages, or null.
function swapped(text, chapter, blocks, pool, px, minFill, free, soft) {
  const misses = (entry, k) => k < entry.page.range.fewest || k > entry.page.range.most;
  for (let i = 0; i < free.length; i++) {
    if (!misses(free[i], soft[i])) continue;
    for (let j = 0; j < free.length; j++) {
      if (soft[j] === soft[i]) continue;
      const counts = [...soft];
      [counts[i], counts[j]] = [counts[j], counts[i]];
      const plan = pagesAt(text, chapter, blocks, pool, px, minFill, counts);
      if (plan) return plan;
    }
  }
  return null;
}

// The chapter's plan at one text size, or null when its pages cannot all be
// set in it: pages broken for even fill, then given the pool's verse counts;
// where a page cannot take its count, the pages are broken again around the
// counts.
function planAt(text, chapter, blocks, pool, px, minFill) {
  let plan = pagesAt(text, chapter, blocks, pool, px, minFill, null);
  for (let round = 0; plan && round < 4; round++) {
    const free = plan.filter((e) => !e.fixed);
    const strict = countsFor(text, chapter, free, pool, true);
    if (strict) {
      free.forEach((entry, i) => { entry.segments = segmentsOf(text, chapter, entry, strict[i]); });
      return plan.map(({ number, fixed, segments, lines, opens }) => ({ number, fixed, segments, fill: fillOf(lines, px, opens) }));
    }
    const soft = countsFor(text, chapter, free, pool, false);
    plan = pagesAt(text, chapter, blocks, pool, px, minFill, soft) ?? swapped(text, chapter, blocks, pool, px, minFill, free, soft);
  }
  return null;
}

// The tracks of one chapter: for each track its number, its segments (lists
// of pieces) in reading order and the share of its page the text fills; and
// the text size the chapter was planned in.
export function planGroup(chapter, chapterJson) {
  const text = new ChapterText(chapterJson);
  const blocks = blocksOf(text, chapter);
  const pool = FREE_K[chapter.group];
  const freeTracks = blocks.filter((b) => !b.fixed).reduce((s, b) => s + b.numbers.length, 0);
  if (pool.length !== freeTracks) throw new Error(`${chapter.group}: free verse counts do not match the free tracks`);
  const fixedCount = blocks.filter((b) => b.fixed).reduce((s, b) => s + b.segments.length, 0);
  const freeTotal = chapter.segments - fixedCount;
  if (pool.reduce((a, b) => a + b, 0) !== freeTotal) throw new Error(`${chapter.group}: free verse counts add up to ${pool.reduce((a, b) => a + b, 0)}, need ${freeTotal}`);
  for (const minFill of MIN_FILLS) {
    for (let px = TEXT_SIZES.max; px >= TEXT_SIZES.min; px -= TEXT_SIZES.step) {
      const tracks = planAt(text, chapter, blocks, pool, px, minFill);
      if (tracks) return { text, tracks, textSize: px };
    }
  }
  throw new Error(`${chapter.group}: no text size at which its pages fill evenly`);
}

