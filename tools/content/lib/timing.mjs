import { CUE_BOUNDS, FRAME_RATE } from './chapters.mjs';

// Frames of silence before the first verse, between verses, and after the
// last verse of a track; a track that only loops keeps a longer tail so that
// its recording is heard to its end.
export const LEAD = 6;
export const GAP = 8;
export const TAIL = 12;
export const LOOP_TAIL = 3 * FRAME_RATE;

// A slow, even recitation: one second to draw breath into a verse and about a
// quarter of a second per letter (lengthened vowels count as more letters).
export function speechFrames(weight) {
  return Math.round(FRAME_RATE + 6 * weight);
}

export function slotFrames(weight) {
  return GAP + speechFrames(weight);
}

const MAX_SPEECH = CUE_BOUNDS.stepMax - GAP;
const MIN_SPEECH = CUE_BOUNDS.stepMin - GAP;
const TARGET_LAST_MAX = CUE_BOUNDS.lastMax - 5;
const TARGET_LAST_MIN = CUE_BOUNDS.lastMin + 12;

function tailOf(endKind) { return endKind === 'LoopOnly' ? LOOP_TAIL : TAIL; }

// Frames of one track from the recitation weights of its segments: the
// recitation is sped up evenly when the page would run past the longest
// track, slowed when it would be shorter than the shortest.
export function timeTrack(weights, endKind) {
  let speech = weights.map(speechFrames);
  const fixed = LEAD + GAP * (weights.length - 1);
  const sum = () => speech.reduce((a, b) => a + b, 0);
  const natural = fixed + sum();
  if (natural > TARGET_LAST_MAX || natural < TARGET_LAST_MIN) {
    const target = natural > TARGET_LAST_MAX ? TARGET_LAST_MAX : TARGET_LAST_MIN;
    const f = (target - fixed) / sum();
    speech = speech.map((s) => Math.floor(s * f));
  }
  speech = speech.map((s) => Math.max(MIN_SPEECH, Math.min(s, MAX_SPEECH)));
  const firstSpeechMin = CUE_BOUNDS.firstMin - LEAD;
  if (speech[0] < firstSpeechMin) speech[0] = firstSpeechMin;
  const starts = [];
  const cues = [];
  let frame = 1 + LEAD;
  speech.forEach((s, k) => {
    if (k > 0) frame = cues[k - 1] + GAP;
    starts.push(frame);
    cues.push(frame + s);
  });
  return { starts, cues, F: cues[cues.length - 1] + tailOf(endKind) };
}

// Frames of a track whose cues are fixed: each verse starts a short silence
// after the previous cue.
export function timeFixedTrack(cues, endKind) {
  const starts = cues.map((c, k) => (k === 0 ? 1 + LEAD : cues[k - 1] + GAP));
  return { starts, cues: cues.slice(), F: cues[cues.length - 1] + tailOf(endKind) };
}
