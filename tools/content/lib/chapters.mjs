// The ten chapters of the book, in the order of the contents page, and the
// recitation group that carries each one.
export const CHAPTERS = [
  { surah: 55, label: 'rahman', group: 'rahman', first: 1, last: 10, segments: 71 },
  { surah: 73, label: 'mujmmil', group: 'alham', first: 1, last: 6, segments: 30 },
  { surah: 67, label: 'mulk', group: 'mulk', first: 1, last: 8, segments: 36 },
  { surah: 36, label: 'yaseen', group: 'yaseen', first: 1, last: 20, segments: 99 },
  { surah: 56, label: 'waqia', group: 'waqia', first: 1, last: 11, segments: 82 },
  { surah: 44, label: 'dukhan', group: 'dukhan', first: 1, last: 10, segments: 60 },
  { surah: 32, label: 'sazda', group: 'sazdah', first: 2, last: 10, segments: 43 },
  { surah: 18, label: 'kahf', group: 'kahf', first: 1, last: 37, segments: 176 },
  { surah: 72, label: 'jinn', group: 'juz29', first: 34, last: 40, segments: 36 },
  { surah: 78, label: 'naba', group: 'absa', first: 1, last: 5, segments: 44 },
];

export const END_KINDS = ['RunOn', 'HaltAndRunOn', 'Halt', 'LoopOnly'];

// How each group's recitation ends, track by track.
export function endKindOf(group, number) {
  switch (group) {
    case 'absa': return number <= 4 ? 'HaltAndRunOn' : 'Halt';
    case 'alham': return number === 6 ? 'Halt' : 'RunOn';
    case 'juz29': return number === 40 ? 'LoopOnly' : 'RunOn';
    default: return 'RunOn';
  }
}

export const PAGE_COUNT = 126;
export const FRAME_RATE = 24;
export const TOTAL_SEGMENTS = 677;

// Number of tracks for each verse count K on a page.
export const K_DISTRIBUTION = { 1: 2, 2: 2, 3: 8, 4: 22, 5: 35, 6: 23, 7: 13, 8: 14, 10: 2, 11: 1, 12: 1 };

// Bounds on cue frames across the whole cue table.
export const CUE_BOUNDS = { firstMin: 69, firstMax: 700, lastMin: 283, lastMax: 1705, stepMin: 52, stepMax: 789 };

// Tracks whose cue frames are fixed in advance (their recordings were timed
// first); the plan fits the text to them.
export const FIXED_CUES = {
  'absa 1': { K: 12, cues: [264, 445, 574, 713, 832, 1002, 1120, 1212, 1316, 1435, 1549, 1705], end: 'HaltAndRunOn' },
  'absa 5': { K: 5, cues: [238, 333, 577, 821, 1221], end: 'Halt' },
  'alham 6': { K: 3, cues: [306, 414, 576], end: 'Halt' },
  'juz29 40': { K: 1, cues: [283], end: 'LoopOnly' },
  'kahf 37': { K: 1, cues: [573], end: 'RunOn' },
  'kahf 27': { K: 5, cues: [204, 413, 531, 1320, 1452], end: 'RunOn' },
  'rahman 1': { K: 7, cues: [341, 504, 639, 831, 992, 1097, 1253], end: 'RunOn' },
  'sazdah 2': { K: 5, cues: [69, 312, 533, 685, 755], end: 'RunOn' },
};
