// How much of a page's text area a page's text takes at a text size, as the
// app lays it out: the text shaped with the app's Quran font (HarfBuzz, as Qt
// shapes it), broken into lines at its spaces, under the chapter heading and
// the bismillah on a chapter's first page. The planner uses it to share the
// verses out so that pages fill evenly. The size each page is then set in is
// found by page-layout.mjs, which lays pages out exactly as the app does;
// this estimate only plans.
import { readFileSync } from 'node:fs';
import * as hb from 'harfbuzzjs';

export const QURAN_FONT = '/usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf';

// The page's proportions, as the app sets them (in ems of the text size).
export const AREA = { width: 666, height: 906 };
const LINE_PITCH_EM = 1.8;
const HEADING_EM = 1.9 + 0.3;
const BISMILLAH_EM = 1.8;
const LINE_INSET_EM = 0.2;
// The sizes a page's text may take, as the app's TextSizeRange: steps of two
// from the readable minimum, below it single steps down to the last resort.
export const TEXT_SIZES = { min: 40, max: 64, step: 2, lastResort: 16 };

const ems = (em, px) => Math.round(em * px * 64) / 64;

let shaper = null;
function shaperOf() {
  if (!shaper) {
    const face = new hb.Face(new hb.Blob(readFileSync(QURAN_FONT)));
    shaper = { face, font: new hb.Font(face), widths: new Map() };
  }
  return shaper;
}

// The advance of a run of text without a line break in it, in ems.
function advance(text) {
  const s = shaperOf();
  let w = s.widths.get(text);
  if (w === undefined) {
    const buffer = new hb.Buffer();
    buffer.addText(text);
    buffer.guessSegmentProperties();
    hb.shape(s.font, buffer);
    w = buffer.getGlyphPositions().reduce((sum, p) => sum + p.xAdvance, 0) / s.face.upem;
    s.widths.set(text, w);
  }
  return w;
}

// Lines that words (each a run that is never broken) take at a size.
export function lineCount(words, px) {
  const width = AREA.width - 2 * ems(LINE_INSET_EM, px);
  const space = advance(' ') * px;
  let lines = 0;
  let used = 0;
  for (const word of words) {
    const w = advance(word) * px;
    if (lines > 0 && used + space + w <= width) {
      used += space + w;
    } else {
      lines++;
      used = w;
    }
  }
  return lines;
}

// Ink that reaches past the rows of the text (marks above the first line,
// descenders below the last), at most, in line pitches; the page must keep
// room for it.
const OVERHANG_PITCH = 0.35;

const headerOf = (px, opensChapter) => (opensChapter ? ems(HEADING_EM, px) + ems(BISMILLAH_EM, px) : 0);

// The height of the text area a page takes, and the lines it has room for.
export function pageHeight(lines, px, opensChapter) {
  return headerOf(px, opensChapter) + lines * ems(LINE_PITCH_EM, px);
}

export function lineRoom(px, opensChapter) {
  const pitch = ems(LINE_PITCH_EM, px);
  return Math.floor((AREA.height - headerOf(px, opensChapter) - OVERHANG_PITCH * pitch) / pitch);
}

export const fillOf = (lines, px, opensChapter) => pageHeight(lines, px, opensChapter) / AREA.height;

// A page may end inside a verse only when the rest of the verse has no room on
// it, and so never before it is this full: a verse is not cut while a reader
// sees the page's foot empty.
export const SPLIT_FILL = 0.8;
