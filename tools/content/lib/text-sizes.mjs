// The text size of each text page (content/pack/textsizes.json), found as the
// reader's trial search finds it (reader/textsize.cpp) with the app's layout
// as page-layout.mjs works it out: the largest size on the range's steps that
// all of a chapter's pages but its last fit; a page that does not fit it (the
// last, or one that fits not even the readable minimum) takes the largest it
// fits. The reader sets each page in the size carried, without trying sizes.
import { CHAPTERS } from './chapters.mjs';
import { AREA, TEXT_SIZES } from './page-fill.mjs';
import { pageHeight, MEASURE_SLACK } from './page-layout.mjs';

function largestFitting(index, ceiling, range, fits) {
  for (let px = ceiling; px >= range.min; px -= range.step) if (fits(index, px)) return px;
  for (let px = range.min - 1; px > range.lastResort; px--) if (fits(index, px)) return px;
  return range.lastResort;
}

// The sizes of a chapter's `count` pages, in reading order.
export function chapterSizes(count, range, fits) {
  if (count <= 0) return [];
  let size = range.min + Math.floor((Math.max(range.max, range.min) - range.min) / range.step) * range.step;
  for (let i = 0; i + 1 < count; i++) {
    const own = largestFitting(i, size, range, fits);
    if (own >= range.min) size = own;
  }
  return Array.from({ length: count }, (_, i) => largestFitting(i, size, range, fits));
}

// Every chapter's sizes, and the answer the search took nearest to the edge
// of the area: a page whose height at a size it was asked about is nearer to
// the area's than the model's slack cannot be sized by it.
export function textSizesOf(book) {
  let tightest = null;
  const chapters = CHAPTERS.map(({ surah }) => {
    const pages = book.pages.filter((p) => p.surah === surah);
    const sizes = chapterSizes(pages.length, TEXT_SIZES, (i, px) => {
      const margin = AREA.height - pageHeight(pages[i], px);
      if (!tightest || Math.abs(margin) < Math.abs(tightest.margin)) tightest = { page: pages[i].page, px, margin };
      return margin >= 0;
    });
    return { surah, firstPage: pages[0]?.page, sizes };
  });
  chapters.sort((a, b) => a.firstPage - b.firstPage);
  return { area: AREA, range: TEXT_SIZES, chapters, tightest, certain: !tightest || Math.abs(tightest.margin) >= MEASURE_SLACK };
}

// The file as the pack carries it, a chapter to a line.
export function textSizesFile({ area, range, chapters }) {
  const rows = chapters.map((c) => `    {"surah": ${c.surah}, "firstPage": ${c.firstPage}, "sizes": [${c.sizes.join(', ')}]}`);
  return `{\n  "area": {"width": ${area.width}, "height": ${area.height}},\n`
    + `  "range": {"min": ${range.min}, "max": ${range.max}, "step": ${range.step}, "lastResort": ${range.lastResort}},\n`
    + `  "chapters": [\n${rows.join(',\n')}\n  ]\n}\n`;
}
