// The text size the pack carries for each text page (pack/textsizes.json),
// which the reader sets a page in instead of trying sizes: found for the app's
// text area and range of sizes, one entry for each chapter covering its pages
// from its first, every size readable and on the range's steps, and the pages
// of a chapter in one size but for its last, which may take a smaller one.
// That they are the sizes the app's own layout gives is proved by the CTest
// test content.textsizes; here they are held to the layout model's
// (textSizesOf), which must tell every answer of the search apart.
import { CHAPTERS } from '../chapters.mjs';
import { AREA, TEXT_SIZES } from '../page-fill.mjs';

const same = (a, b) => Object.keys(b).every((k) => a?.[k] === b[k]);

export function checkTextSizes(report, sizes, book, model) {
  const area = 'text sizes';
  const { page, px, margin } = model.tightest;
  report.expect(model.certain, area, `page ${page} at ${px} px ends ${Math.abs(margin).toFixed(3)} px from the foot of its area, nearer than the layout model can tell`);
  if (!report.expect(same(sizes.area, AREA) && same(sizes.range, TEXT_SIZES), area,
    `found for ${JSON.stringify(sizes.area)} and ${JSON.stringify(sizes.range)}, not the app's ${JSON.stringify(AREA)} and ${JSON.stringify(TEXT_SIZES)}`)) return;
  const entries = Array.isArray(sizes.chapters) ? sizes.chapters : [];
  for (const chapter of CHAPTERS) {
    const pages = book.pages.filter((p) => p.surah === chapter.surah).map((p) => p.page);
    const own = entries.filter((e) => e.surah === chapter.surah);
    const where = `${area} of chapter ${chapter.surah}`;
    if (!report.expect(own.length === 1, where, `${own.length} entries, not one`)) continue;
    const [{ firstPage, sizes: given }] = own;
    if (!report.expect(firstPage === pages[0] && Array.isArray(given) && given.length === pages.length, where,
      `cover pages ${firstPage} on (${given?.length} sizes), the chapter has pages ${pages[0]} to ${pages.at(-1)}`)) continue;
    given.forEach((px, i) => {
      report.expect(Number.isInteger(px) && px >= TEXT_SIZES.min && px <= TEXT_SIZES.max
        && (px - TEXT_SIZES.min) % TEXT_SIZES.step === 0, where,
      `page ${firstPage + i} at ${px}, not a size from ${TEXT_SIZES.min} to ${TEXT_SIZES.max} in steps of ${TEXT_SIZES.step}`);
    });
    const size = given[0];
    report.expect(given.slice(0, -1).every((px) => px === size) && given.at(-1) <= size, where,
      `sizes ${given.join(' ')}: all pages but the last in one size, the last in it or smaller`);
    const laidOut = model.chapters.find((c) => c.surah === chapter.surah).sizes;
    report.expect(given.join(' ') === laidOut.join(' '), where,
      `sizes ${given.join(' ')}, the page layout gives ${laidOut.join(' ')}: rebuild them (tools/content/build.sh)`);
  }
  const known = new Set(CHAPTERS.map((c) => c.surah));
  for (const e of entries) report.expect(known.has(e.surah), area, `an entry for chapter ${e.surah}, which the book has not`);
  return { chapters: entries.map((e) => `${e.surah} ${e.sizes?.[0]}`), tightest: model.tightest };
}
