// The page book in the binary form the app reads at start (pack/book.bin):
// what the app takes from book.json, as packed tables (packed-tables.mjs) that
// the app reads where they lie in its resources, with no parse and no copy of
// the text. Magic "TVBK", version 1; the tables, in order:
//   pages (14 words): kind, label (strings), surah, flags (1 heading,
//     2 bismillah, 4 has a track), track group (string), track number,
//     variant, first element and count, first segment and count
//   elements (2 words): a string
//   segments (7 words): k, text (string), first ref and count, first span and count
//   refs (3 words): surah, ayah, part (0 whole, 1 start, 2 middle, 3 end)
//   spans (3 words): rule, first, last (code points of the segment's text)
//   the text pool
// Absent fields (null in the JSON) are empty strings and zeros.
import { TableReader, TableWriter } from './packed-tables.mjs';

const MAGIC = 'TVBK';
const VERSION = 1;
const [PAGES, ELEMENTS, SEGMENTS, REFS, SPANS] = [0, 1, 2, 3, 4];
const WORDS = [14, 2, 7, 3, 3];
const NAMES = ['pages', 'elements', 'segments', 'refs', 'spans', 'text'];
export const PARTS = ['whole', 'start', 'middle', 'end'];
const FLAG_HEADING = 1;
const FLAG_BISMILLAH = 2;
const FLAG_TRACK = 4;

// The binary book (a Buffer) of a book as plan-book.mjs writes it.
export function encodeBook(book) {
  const out = new TableWriter(WORDS);
  for (const page of book.pages) {
    const where = `page ${page.page}`;
    const track = page.track ?? null;
    const flags = (page.heading ? FLAG_HEADING : 0) | (page.bismillah ? FLAG_BISMILLAH : 0) | (track ? FLAG_TRACK : 0);
    const firstElement = out.count(ELEMENTS);
    for (const element of page.elements ?? []) out.add(ELEMENTS, out.string(element, `${where} element`), where);
    const firstSegment = out.count(SEGMENTS);
    for (const segment of page.segments ?? []) {
      const at = `${where} segment ${segment.k}`;
      const firstRef = out.count(REFS);
      for (const ref of segment.refs ?? []) {
        const part = PARTS.indexOf(ref.part ?? 'whole');
        if (part < 0) throw new Error(`${at}: part ${JSON.stringify(ref.part)}`);
        out.add(REFS, [ref.surah, ref.ayah, part], `${at} reference`);
      }
      const firstSpan = out.count(SPANS);
      for (const span of segment.tajweed ?? []) {
        if (!Array.isArray(span)) throw new Error(`${at}: tajweed span ${JSON.stringify(span)}`);
        out.add(SPANS, span, `${at} tajweed span`);
      }
      out.add(SEGMENTS, [segment.k, ...out.string(segment.text, `${at} text`), firstRef, out.count(REFS) - firstRef,
        firstSpan, out.count(SPANS) - firstSpan], at);
    }
    out.add(PAGES, [...out.string(page.kind, `${where} kind`), ...out.string(page.label, `${where} label`), page.surah, flags,
      ...out.string(track?.group, `${where} track group`), track?.number, page.variant,
      firstElement, out.count(ELEMENTS) - firstElement, firstSegment, out.count(SEGMENTS) - firstSegment], where);
  }
  return out.bytes(MAGIC, VERSION);
}

// The book a binary book holds, with the fields of book.json the app reads;
// throws on a file that breaks the layout.
export function decodeBook(bytes) {
  const t = new TableReader(bytes, MAGIC, VERSION, WORDS, NAMES);
  const str = (start, length) => t.string(start, length);
  return {
    pages: t.range(PAGES, 0, t.count(PAGES), ([ks, kn, ls, ln, surah, flags, gs, gn, number, variant, e0, en, s0, sn], i) => ({
      page: i + 1,
      kind: str(ks, kn),
      label: str(ls, ln),
      surah,
      heading: Boolean(flags & FLAG_HEADING),
      bismillah: Boolean(flags & FLAG_BISMILLAH),
      track: flags & FLAG_TRACK ? { group: str(gs, gn), number } : null,
      variant,
      elements: t.range(ELEMENTS, e0, en, ([s, n]) => str(s, n)),
      segments: t.range(SEGMENTS, s0, sn, ([k, ts, tn, r0, rn, p0, pn]) => ({
        k,
        text: str(ts, tn),
        refs: t.range(REFS, r0, rn, ([s, ayah, part]) => ({ surah: s, ayah, part: PARTS[part] })),
        tajweed: t.range(SPANS, p0, pn, (span) => span),
      })),
    })),
  };
}

// book.json with what the binary book leaves out or writes as empty: for
// comparing the two.
export function asCarried(book) {
  return {
    pages: book.pages.map((page, i) => ({
      page: i + 1,
      kind: page.kind ?? '',
      label: page.label ?? '',
      surah: page.surah ?? 0,
      heading: Boolean(page.heading),
      bismillah: Boolean(page.bismillah),
      track: page.track ? { group: page.track.group ?? '', number: page.track.number ?? 0 } : null,
      variant: page.variant ?? 0,
      elements: page.elements ?? [],
      segments: (page.segments ?? []).map((segment) => ({
        k: segment.k ?? 0,
        text: segment.text ?? '',
        refs: (segment.refs ?? []).map((ref) => ({ surah: ref.surah ?? 0, ayah: ref.ayah ?? 0, part: ref.part ?? 'whole' })),
        tajweed: segment.tajweed ?? [],
      })),
    })),
  };
}
