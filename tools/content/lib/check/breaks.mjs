// Where pages may end inside a verse: only where the rest of the verse has no
// room on the page, and only on a page at least SPLIT_FILL full. Measured as
// the planner measures (the app's font, lines broken at spaces), each chapter
// in the largest text size that all its pages but the last fit.
import { CHAPTERS } from '../chapters.mjs';
import { VERSE_END } from '../arabic.mjs';
import { lineCount, lineRoom, fillOf, TEXT_SIZES, SPLIT_FILL } from '../page-fill.mjs';

// The unbreakable words of segments as the page sets them: a verse-end mark
// stays with the verse's last word.
const wordsOf = (segments) => segments.map((s) => s.text).join(' ').replaceAll(` ${VERSE_END}`, `\u00A0${VERSE_END}`).split(' ');

const endsInsideVerse = (page) => ['start', 'middle'].includes(page.segments.at(-1).refs.at(-1).part);

function chapterSize(own) {
  for (let px = TEXT_SIZES.max; px >= TEXT_SIZES.min; px -= TEXT_SIZES.step)
    if (own.slice(0, -1).every((p) => lineCount(wordsOf(p.segments), px) <= lineRoom(px, p.heading))) return px;
  return TEXT_SIZES.min;
}

export function checkVerseBreaks(report, pages) {
  let splits = 0;
  let leastFill = 1;
  for (const chapter of CHAPTERS) {
    const own = pages.filter((p) => p.surah === chapter.surah && p.kind === 'text' && p.segments?.length);
    const px = chapterSize(own);
    own.slice(0, -1).forEach((page, i) => {
      if (!endsInsideVerse(page)) return;
      const rest = [];
      for (const s of own[i + 1].segments) {
        rest.push(s);
        if (s.refs[0].part === 'end') break;
      }
      const lines = lineCount(wordsOf(page.segments), px);
      const room = lineRoom(px, page.heading);
      const fill = fillOf(lines, px, page.heading);
      const where = `page ${page.page}`;
      const verse = `${chapter.surah}:${page.segments.at(-1).refs.at(-1).ayah}`;
      report.expect(lineCount(wordsOf([...page.segments, ...rest]), px) > room, where, `ends inside ${verse} though the rest of the verse has room on it`);
      report.expect(fill >= SPLIT_FILL, where, `ends inside ${verse} while only ${Math.round(fill * 100)} % full (at least ${SPLIT_FILL * 100} %)`);
      splits++;
      leastFill = Math.min(leastFill, fill);
    });
  }
  report.line(`verses shared by two pages: ${splits}, on pages at least ${Math.round(leastFill * 100)} % full (a verse is cut only where its rest has no room, on a page at least ${SPLIT_FILL * 100} % full)`);
}
