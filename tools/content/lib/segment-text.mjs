import { VERSE_END, arabicNumber } from './arabic.mjs';
import { annotate } from './tajweed.mjs';

function partOf(text, piece) {
  if (text.isWhole(piece)) return 'whole';
  if (piece.from === 1) return 'start';
  if (piece.to === text.wordCount(piece.ayah)) return 'end';
  return 'middle';
}

// The text of a segment as the page draws it, its verse references and its
// tajweed spans. Rules are found on each whole verse, read without a stop, and
// cut down to the part of the verse that the segment shows.
export function buildSegment(text, pieces, k) {
  let out = [];
  const tajweed = [];
  const refs = [];
  pieces.forEach((piece, n) => {
    if (n > 0) out.push(' ');
    const verse = text.verse(piece.ayah);
    const offset = out.length;
    const first = verse.words[piece.from - 1].start;
    const last = verse.words[piece.to - 1].end - 1;
    out = out.concat(Array.from(text.pieceText(piece)));
    for (const [rule, a, b] of annotate(verse.text)) {
      const lo = Math.max(a, first);
      const hi = Math.min(b, last);
      if (lo <= hi) tajweed.push([rule, lo - first + offset, hi - first + offset]);
    }
    const ends = piece.to === verse.words.length;
    if (ends) out = out.concat(Array.from(` ${VERSE_END}${arabicNumber(piece.ayah)}`));
    refs.push({ surah: text.surah, ayah: piece.ayah, part: partOf(text, piece) });
  });
  return { k, text: out.join(''), refs, tajweed };
}
