// Where real per-verse recordings go in a track: which stretch of which
// recording each segment plays, and the start and cue frames that follow from
// the measured lengths.
import { continuesVerse, SAMPLE_RATE } from './pack-files.mjs';

export const verseKey = (ref) => `${ref.surah}:${ref.ayah}`;

const VERSE_END = /\u06DD[\u0660-\u0669]+/;
const LETTER = /[\u0621-\u064A\u0671]/gu;

// The text of each of a segment's refs: the drawn text is cut at the verse-end
// marks, which close every verse that ends in the segment.
export function refTexts(segment) {
  const pieces = segment.text.split(VERSE_END);
  if (pieces.length > 1 && pieces[pieces.length - 1].trim() === '') pieces.pop();
  return pieces.length === segment.refs.length ? pieces : null;
}

const letters = (text) => (text.match(LETTER) ?? []).length;

// The parts of every split verse of the book, in reading order, each with
// the page and segment index that hold it: { verse: [{ page, s, r, letters }] }.
// A timing file numbers a verse's parts in this order.
export function splitVerseParts(book) {
  const parts = new Map();
  for (const page of [...book.pages].sort((a, b) => a.page - b.page)) {
    const segments = [...(page.segments ?? [])].sort((a, b) => a.k - b.k);
    segments.forEach((segment, s) => {
      const texts = refTexts(segment);
      segment.refs.forEach((ref, r) => {
        if (ref.part === 'whole') return;
        const key = verseKey(ref);
        if (!parts.has(key)) parts.set(key, []);
        parts.get(key).push({ page: page.page, s, r, letters: texts ? letters(texts[r]) : 1 });
      });
    });
  }
  return parts;
}

// Checks that the timing file cuts each verse it names into the book's parts.
export function checkTiming(timing, parts) {
  for (const [key, cuts] of timing) {
    const list = parts.get(key);
    if (!list) throw new Error(`timing file: verse ${key} is not split in the book`);
    if (cuts.length !== list.length) {
      throw new Error(`timing file: verse ${key} has ${cuts.length} parts, the book cuts it into ${list.length}`);
    }
  }
}

// Groups the segments of a page into runs, each laid as one clip. A run is
// one segment, or several that share a split verse for which the timing file
// has no cut: that verse's recording is kept whole and the cue between its
// parts is estimated later. A run holds pieces, the stretches of recordings
// in the clip's order, and splits, where inside the clip each later segment
// of the run is estimated to begin.
export function planRuns(page, segments, lengths, timing, parts) {
  const partIndex = (key, s, r) => parts.get(key).findIndex((p) => p.page === page && p.s === s && p.r === r);
  const runs = [];
  let run = null;
  segments.forEach((segment, s) => {
    const joinsPrevious = run !== null && continuesVerse(segments[s - 1], segment)
      && !timing.has(verseKey(segment.refs[0]));
    if (!joinsPrevious) {
      run = { segments: [], pieces: [], splits: [] };
      runs.push(run);
    }
    run.segments.push(s);
    segment.refs.forEach((ref, r) => {
      const key = verseKey(ref);
      const length = lengths.get(key);
      if (ref.part !== 'whole' && timing.has(key)) {
        const index = partIndex(key, s, r);
        const cut = timing.get(key)[index];
        if (cut.to > length) {
          throw new Error(`timing file: part ${index + 1} of verse ${key} ends after its recording (${length} samples)`);
        }
        run.pieces.push({ verse: key, from: cut.from, to: cut.to });
      } else if (!(r === 0 && joinsPrevious)) {
        // A whole verse, or the whole recording of an untimed split verse
        // where the run meets it first.
        run.pieces.push({ verse: key, from: 0, to: length });
      }
    });
  });
  for (const run of runs) {
    let offset = 0;
    const offsets = new Map();
    for (const piece of run.pieces) {
      offsets.set(piece.verse, offset);
      offset += piece.to - piece.from;
    }
    // A boundary inside a run falls where the letters of the verse's earlier
    // parts end, as a share of the verse's recording.
    for (const s of run.segments.slice(1)) {
      const key = verseKey(segments[s].refs[0]);
      const list = parts.get(key);
      const here = partIndex(key, s, 0);
      const total = list.reduce((sum, p) => sum + p.letters, 0);
      const share = (from, to) => list.slice(from, to).reduce((sum, p) => sum + p.letters, 0) / total;
      run.splits.push({ verse: key, offset: offsets.get(key), length: lengths.get(key),
        before: share(0, here), previous: share(here - 1, here), next: share(here, here + 1) });
    }
  }
  return runs;
}

// Each clip starts this long after its start frame and ends this long
// before its cue frame, so that what the codec smears around a sudden start
// or end stays inside the slot.
export const LEAD_SAMPLES = 0.02 * SAMPLE_RATE;
export const TAIL_SAMPLES = 0.1 * SAMPLE_RATE;

// The stretch of a clip where a verse's recording sounds, without the
// silence that a recording keeps before and after the voice.
const SOUNDING = 32768 * 10 ** (-40 / 20);
function soundingExtent(samples, from, to) {
  let first = from;
  while (first < to && Math.abs(samples[first]) < SOUNDING) first++;
  let last = to;
  while (last > first && Math.abs(samples[last - 1]) < SOUNDING) last--;
  return first < last ? [first, last] : [from, to];
}

// The cue frame of a boundary inside a verse: the quietest frame near where
// the letters put it, no further from there than a reciter's pause could be
// and well inside both parts, and at least one frame from its neighbours.
// Frame f of the run (0 at its start frame) covers clip samples from
// f * spf - LEAD_SAMPLES.
function quietestFrame(samples, spf, split, lowest, highest) {
  const [first, last] = soundingExtent(samples, split.offset, split.offset + split.length);
  const voiced = last - first;
  const estimate = first + voiced * split.before;
  const reach = Math.min(1.5 * SAMPLE_RATE, 0.4 * voiced * Math.min(split.previous, split.next));
  const frameOf = (at) => Math.floor((at + LEAD_SAMPLES) / spf);
  const from = Math.max(lowest, frameOf(Math.max(first, estimate - reach)));
  const to = Math.min(highest, frameOf(Math.min(last, estimate + reach)));
  let best = Math.max(lowest, Math.min(highest, frameOf(estimate)));
  let quietest = Infinity;
  for (let f = from; f <= to; f++) {
    let energy = 0;
    const start = Math.max(0, f * spf - LEAD_SAMPLES);
    const end = Math.min(samples.length, (f + 1) * spf - LEAD_SAMPLES);
    for (let i = start; i < end; i++) energy += samples[i] * samples[i];
    if (energy < quietest) { quietest = energy; best = f; }
  }
  return best;
}

// Lays the runs of a row one after another with gapFrames of silence before
// each start frame (after the rest frame 1 for the first) and returns the
// row's start and cue frames, F and the first sample of each run's clip.
// clipSamples[i] holds run i's clip.
export function placeRuns(runs, clipSamples, spf, gapFrames) {
  if (!(Number.isInteger(gapFrames) && gapFrames >= 0)) throw new Error(`gap of ${gapFrames} frames`);
  const starts = [];
  const cues = [];
  const clips = [];
  let start = 2 + gapFrames;
  runs.forEach((run, i) => {
    clips.push((start - 1) * spf + LEAD_SAMPLES);
    const frames = Math.ceil((LEAD_SAMPLES + clipSamples[i].length + TAIL_SAMPLES) / spf);
    let segmentStart = start;
    run.splits.forEach((split, j) => {
      const remaining = run.splits.length - j;
      const lowest = segmentStart - start + 1;
      const highest = frames - 2 * remaining;
      if (lowest > highest) throw new Error(`verse ${split.verse} is too short to be cut into its parts`);
      const frame = quietestFrame(clipSamples[i], spf, split, lowest, highest);
      starts.push(segmentStart);
      cues.push(start + frame);
      segmentStart = start + frame + 1;
    });
    starts.push(segmentStart);
    const cue = start + frames;
    cues.push(cue);
    start = cue + 1 + gapFrames;
  });
  return { starts, cues, F: cues[cues.length - 1] + gapFrames, clips };
}
