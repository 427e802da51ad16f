import { CHAPTERS, PAGE_COUNT, FRAME_RATE, TOTAL_SEGMENTS } from '../chapters.mjs';
import { ChapterText } from '../chapter-text.mjs';
import { VERSE_END, arabicNumber, PAUSE_MARKS } from '../arabic.mjs';
import { PHRASE_CUTS } from '../plan-config.mjs';
import { buildSegment } from '../segment-text.mjs';
import { EVERY_PAGE } from '../page-plan.mjs';
import { checkVerseBreaks } from './breaks.mjs';

const ELEMENTS = new Set(['mcLoop', 'mcColors', 'mcIdgaamWale', 'mcBookMe', 'mcPlayWhole', 'btnPaypal', 'bankMc', 'mcPopup',
  'moreApps', 'otherApps', 'promo1', 'promo2', 'promo3', 'btnYoutube']);
const LAST_PAGE_ONLY = ['btnPaypal', 'bankMc', 'mcPopup'];
const AUTO_CONTINUE = new Set([2, 3, 4, 5, 6, 8]);
const PARTS = new Set(['whole', 'start', 'middle', 'end']);

const declaredCuts = new Set([...PHRASE_CUTS.forced, ...PHRASE_CUTS.candidates]);

// Reads one segment against its chapter's text from the cursor on: proves the
// text is the source's words in order, cut only between words, with the
// verse-end mark where a verse ends. Returns the pieces it covered, or null.
function walkSegment(report, where, text, cursor, segment) {
  const tokens = segment.text.split(' ');
  const pieces = [];
  let t = 0;
  const partial = segment.refs.some((r) => r.part !== 'whole');
  if (partial && segment.refs.length !== 1) {
    report.fail(where, 'a part of a verse shares its segment with other verses');
    return null;
  }
  for (const ref of segment.refs) {
    if (ref.surah !== text.surah || !PARTS.has(ref.part)) { report.fail(where, `bad reference ${JSON.stringify(ref)}`); return null; }
    if (ref.ayah !== cursor.ayah) { report.fail(where, `${text.surah}:${ref.ayah} out of order, expected ${text.surah}:${cursor.ayah}`); return null; }
    const words = text.verse(ref.ayah).words.map((w) => w.text);
    const from = cursor.word;
    const starts = from === 1;
    const endsVerse = ref.part === 'whole' || ref.part === 'end';
    if (starts !== (ref.part === 'whole' || ref.part === 'start')) { report.fail(where, `${text.surah}:${ref.ayah} part "${ref.part}" does not begin where the verse stands`); return null; }
    const count = endsVerse ? words.length - from + 1 : tokens.length - t;
    const got = tokens.slice(t, t + count);
    if (count <= 0 || got.join(' ') !== words.slice(from - 1, from - 1 + count).join(' ')) {
      report.fail(where, `text of ${text.surah}:${ref.ayah} differs from the source`);
      return null;
    }
    if (!endsVerse && from - 1 + count >= words.length) { report.fail(where, `${text.surah}:${ref.ayah} part "${ref.part}" reaches the verse end`); return null; }
    t += count;
    pieces.push({ ayah: ref.ayah, from, to: from - 1 + count });
    if (endsVerse) {
      if (tokens[t] !== `${VERSE_END}${arabicNumber(ref.ayah)}`) { report.fail(where, `missing verse-end mark of ${text.surah}:${ref.ayah}`); return null; }
      t++;
      cursor.ayah++;
      cursor.word = 1;
    } else {
      const lastWord = words[from - 2 + count];
      const cut = `${text.surah}:${ref.ayah}@${from + count}`;
      if (![...lastWord].some((ch) => PAUSE_MARKS[ch]) && !declaredCuts.has(cut)) report.fail(where, `cut ${cut} is neither at a pause mark nor at a declared phrase boundary`);
      cursor.word = from + count;
    }
  }
  if (t !== tokens.length) { report.fail(where, 'text goes on past its references'); return null; }
  return pieces;
}

function checkTajweed(report, where, segment, expected) {
  const len = Array.from(segment.text).length;
  let last = -1;
  for (const span of segment.tajweed) {
    const [rule, a, b] = span;
    if (![rule, a, b].every(Number.isInteger) || rule < 1 || rule > 7 || a < 0 || b < a || b >= len) {
      report.fail(where, `bad tajweed span ${JSON.stringify(span)}`);
      return;
    }
    if (a <= last) report.fail(where, `tajweed spans overlap or are out of order at ${a}`);
    last = b;
  }
  if (JSON.stringify(segment.tajweed) !== JSON.stringify(expected)) report.fail(where, 'tajweed spans differ from what the annotator marks: rebuild the pack');
}

export function checkBook(report, book, chapterJson) {
  const out = { tracks: [], pagesWithoutTrack: [], coverage: [], ruleCounts: new Array(8).fill(0) };
  report.expect(book.pageCount === PAGE_COUNT, 'book', `pageCount is ${book.pageCount}, expected ${PAGE_COUNT}`);
  report.expect(book.frameRate === FRAME_RATE, 'book', `frameRate is ${book.frameRate}, expected ${FRAME_RATE}`);
  const pages = Array.isArray(book.pages) ? book.pages : [];
  if (!report.expect(pages.length === PAGE_COUNT, 'book', `${pages.length} pages, expected ${PAGE_COUNT}`)) return out;
  pages.forEach((p, i) => report.expect(p.page === i + 1, 'book', `page ${i + 1} is numbered ${p.page}`));
  report.expect(pages[0].kind === 'contents', 'page 1', 'is not the contents page');
  report.expect(pages[PAGE_COUNT - 1].kind === 'end', `page ${PAGE_COUNT}`, 'is not the last page');

  for (const p of pages) {
    const where = `page ${p.page}`;
    const els = Array.isArray(p.elements) ? p.elements : [];
    for (const e of els) report.expect(ELEMENTS.has(e), where, `unknown element ${e}`);
    report.expect(new Set(els).size === els.length, where, 'an element is listed twice');
    for (const e of EVERY_PAGE) report.expect(els.includes(e), where, `lacks ${e}`);
    report.expect(els.includes('mcPlayWhole') === (p.variant === 8), where, 'mcPlayWhole must be on exactly the variant-8 pages');
    for (const e of LAST_PAGE_ONLY) report.expect(els.includes(e) === (p.page === PAGE_COUNT), where, `${e} belongs on the last page only`);
    if (p.kind !== 'text') {
      report.expect(p.track === null && p.variant === null && (p.segments ?? []).length === 0 && p.label === null, where, 'a page without text carries a track, layer, segments or label');
    } else {
      report.expect(p.track !== null && Number.isInteger(p.variant) && p.variant >= 1 && p.variant <= 8, where, 'a text page needs a track and a layer variant 1..8');
      report.expect(Array.isArray(p.segments) && p.segments.length > 0, where, 'a text page has no segments');
    }
    if (!p.track) out.pagesWithoutTrack.push(p.page);
  }
  report.expect(out.pagesWithoutTrack.length === 3 && out.pagesWithoutTrack[0] === 1, 'book', `pages without track: ${out.pagesWithoutTrack.join(', ')}; expected page 1 and two more`);
  const variants = new Set(pages.map((p) => p.variant).filter((v) => v !== null));
  for (let v = 1; v <= 8; v++) report.expect(variants.has(v), 'book', `no page has layer variant ${v}`);

  // Chapters: label on the first page, in contents order, text complete and in order.
  let lastFirstPage = 0;
  let segmentsTotal = 0;
  for (const chapter of CHAPTERS) {
    const text = new ChapterText(chapterJson(chapter.surah));
    const own = pages.filter((p) => p.surah === chapter.surah);
    const labelled = pages.filter((p) => p.label === chapter.label);
    const where = `chapter ${chapter.surah}`;
    if (!report.expect(own.length > 0, where, 'has no pages')) continue;
    report.expect(own.every((p, i) => i === 0 || p.page === own[i - 1].page + 1), where, 'its pages are not consecutive');
    report.expect(labelled.length === 1 && labelled[0].page === own[0].page, where, `label "${chapter.label}" must sit on its first page only`);
    report.expect(own[0].page > lastFirstPage, where, 'is out of the contents order');
    lastFirstPage = own[0].page;
    own.forEach((p, i) => {
      report.expect(p.heading === (i === 0) && p.bismillah === (i === 0), `page ${p.page}`, 'heading and bismillah belong on the first page of a chapter only');
      if (i > 0) report.expect(p.label === null, `page ${p.page}`, 'carries a label but does not begin its chapter');
    });
    const cursor = { ayah: 1, word: 1 };
    let ok = true;
    for (const p of own) {
      p.segments.forEach((s, i) => {
        const where2 = `page ${p.page} segment ${i + 1}`;
        report.expect(s.k === i + 1, where2, `numbered ${s.k}`);
        if (!ok) return;
        const pieces = walkSegment(report, where2, text, cursor, s);
        if (!pieces) { ok = false; return; }
        const expected = buildSegment(text, pieces, s.k);
        report.expect(expected.text === s.text, where2, 'text is not drawn as the source reads');
        checkTajweed(report, where2, s, expected.tajweed);
        for (const [rule] of s.tajweed) out.ruleCounts[rule]++;
      });
      segmentsTotal += p.segments.length;
    }
    const complete = ok && cursor.ayah === text.verseCount + 1;
    report.expect(complete, where, `text stops at ${chapter.surah}:${cursor.ayah} of ${text.verseCount}`);
    out.coverage.push({ surah: chapter.surah, verses: text.verseCount, complete, pages: `${own[0].page}-${own.at(-1).page}` });
  }
  report.expect(segmentsTotal === TOTAL_SEGMENTS, 'book', `${segmentsTotal} verse segments, expected ${TOTAL_SEGMENTS}`);
  for (let r = 1; r <= 7; r++) report.expect(out.ruleCounts[r] > 0, 'tajweed', `rule ${r} is never marked`);
  checkVerseBreaks(report, pages);

  for (const p of pages) if (p.track) out.tracks.push({ page: p.page, group: p.track.group, number: p.track.number, K: p.segments.length, variant: p.variant, surah: p.surah, segments: p.segments });
  out.autoContinue = (page) => AUTO_CONTINUE.has(pages[page - 1]?.variant);
  out.pages = pages;
  return out;
}
