import { CHAPTERS, END_KINDS, K_DISTRIBUTION, CUE_BOUNDS, FIXED_CUES, TOTAL_SEGMENTS, endKindOf } from '../chapters.mjs';
import { recitationWeight } from '../arabic.mjs';

const HEADER = 'group\tnumber\tpage\tK\tF\tend_kind\tstarts\tcues';
const MIN_SPEECH = 36; // 1.5 s of sound for the shortest verse
const FRAMES_PER_UNIT = [3, 24];

const frameList = (s) => (/^\d+( \d+)*$/.test(s) ? s.split(' ').map(Number) : null);

export function parseCueTable(text) {
  const lines = text.split('\n');
  if (lines.at(-1) === '') lines.pop();
  if (lines[0] !== HEADER) throw new Error(`header is "${lines[0]}"`);
  return lines.slice(1).map((line, i) => {
    const f = line.split('\t');
    if (f.length !== 8) throw new Error(`row ${i + 1} has ${f.length} columns`);
    return { group: f[0], number: Number(f[1]), page: Number(f[2]), K: Number(f[3]), F: Number(f[4]), end: f[5], starts: frameList(f[6]), cues: frameList(f[7]), line: i + 2 };
  });
}

export function checkCues(report, rows, bookInfo) {
  const out = { rows, byGroup: new Map(), kCounts: {}, endCounts: {} };
  const expectedTracks = new Map();
  for (const c of CHAPTERS) for (let n = c.first; n <= c.last; n++) expectedTracks.set(`${c.group} ${n}`, c);
  report.expect(rows.length === expectedTracks.size, 'cues', `${rows.length} rows, expected ${expectedTracks.size}`);
  const seen = new Set();
  let verses = 0;
  for (const r of rows) {
    const key = `${r.group} ${r.number}`;
    const where = `cues ${key}`;
    if (!report.expect(expectedTracks.has(key), where, 'is not a track of the book')) continue;
    report.expect(!seen.has(key), where, 'appears twice');
    seen.add(key);
    const page = bookInfo.tracks.find((t) => t.page === r.page);
    report.expect(page && page.group === r.group && page.number === r.number, where, `page ${r.page} does not carry this track`);
    report.expect(page && page.K === r.K, where, `K ${r.K} but the page has ${page?.K} segments`);
    report.expect(END_KINDS.includes(r.end) && r.end === endKindOf(r.group, r.number), where, `end kind ${r.end}, expected ${endKindOf(r.group, r.number)}`);
    if (!report.expect(r.starts && r.cues && r.starts.length === r.K && r.cues.length === r.K, where, 'starts and cues must hold K frame numbers each')) continue;
    let prev = 1;
    r.cues.forEach((c, k) => {
      const s = r.starts[k];
      report.expect(prev < s && s < c, where, `frames out of order at verse ${k + 1} (${prev} < ${s} < ${c})`);
      const step = c - (k === 0 ? 1 : r.cues[k - 1]);
      report.expect(step >= CUE_BOUNDS.stepMin && step <= CUE_BOUNDS.stepMax, where, `cue ${k + 1} is ${step} frames after the previous one`);
      if (page?.segments[k]) {
        const w = recitationWeight(page.segments[k].text);
        report.expect(c - s >= MIN_SPEECH, where, `verse ${k + 1} has only ${c - s} frames to sound`);
        const rate = (c - s) / Math.max(1, w);
        report.expect(rate >= FRAMES_PER_UNIT[0] && rate <= FRAMES_PER_UNIT[1], where, `verse ${k + 1}: ${c - s} frames for its text do not fit a reciter's pace`);
      }
      prev = c;
    });
    const first = r.cues[0];
    const last = r.cues[r.K - 1];
    report.expect(first >= CUE_BOUNDS.firstMin && first <= CUE_BOUNDS.firstMax, where, `first cue ${first} outside ${CUE_BOUNDS.firstMin}..${CUE_BOUNDS.firstMax}`);
    report.expect(last >= CUE_BOUNDS.lastMin && last <= CUE_BOUNDS.lastMax, where, `last cue ${last} outside ${CUE_BOUNDS.lastMin}..${CUE_BOUNDS.lastMax}`);
    report.expect(Number.isInteger(r.F) && r.F >= last, where, `F ${r.F} before the last cue`);
    if (r.end === 'LoopOnly') report.expect(r.F >= last + 24, where, 'a loop-only track needs at least a second of tail after its cue');
    const fixed = FIXED_CUES[key];
    if (fixed) {
      report.expect(fixed.K === r.K && fixed.end === r.end && fixed.cues.join(' ') === r.cues.join(' '), where, 'differs from its fixed row');
    }
    verses += r.K;
    out.kCounts[r.K] = (out.kCounts[r.K] ?? 0) + 1;
    out.endCounts[r.end] = (out.endCounts[r.end] ?? 0) + 1;
    const g = out.byGroup.get(r.group) ?? { tracks: 0, verses: 0 };
    g.tracks++; g.verses += r.K;
    out.byGroup.set(r.group, g);
  }
  report.expect(verses === TOTAL_SEGMENTS, 'cues', `${verses} verses, expected ${TOTAL_SEGMENTS}`);
  for (const c of CHAPTERS) {
    const g = out.byGroup.get(c.group);
    report.expect(g && g.verses === c.segments && g.tracks === c.last - c.first + 1, `cues ${c.group}`, `${g?.tracks} tracks with ${g?.verses} verses, expected ${c.last - c.first + 1} with ${c.segments}`);
  }
  const keys = new Set([...Object.keys(K_DISTRIBUTION), ...Object.keys(out.kCounts)]);
  for (const k of keys) report.expect((out.kCounts[k] ?? 0) === (K_DISTRIBUTION[k] ?? 0), 'cues', `${out.kCounts[k] ?? 0} tracks with K ${k}, expected ${K_DISTRIBUTION[k] ?? 0}`);

  // Recitation runs on through each chapter and is never handed to a page that
  // would not take it up; after a halting hand-over the next layer resets the
  // loop target.
  const byPage = new Map(rows.map((r) => [r.page, r]));
  for (const r of rows) {
    const chapter = expectedTracks.get(`${r.group} ${r.number}`);
    const lastOfChapter = chapter && r.number === chapter.last;
    const handsOver = r.end === 'RunOn' || r.end === 'HaltAndRunOn';
    if (!lastOfChapter) report.expect(handsOver, `cues ${r.group} ${r.number}`, 'recitation stops inside its chapter');
    if (handsOver) {
      report.expect(byPage.has(r.page + 1) && bookInfo.autoContinue(r.page + 1), `page ${r.page + 1}`, `takes a hand-over from page ${r.page} but its layer does not continue it`);
    }
    if (r.end === 'HaltAndRunOn') {
      const v = bookInfo.pages[r.page]?.variant;
      report.expect(v >= 1 && v <= 3, `page ${r.page + 1}`, `follows a halting hand-over with variant ${v}, expected 1 to 3`);
    }
  }
  return out;
}
