// The page book in the binary form the app reads at start (pack/book.bin):
// what the app takes from book.json, laid out so that it is read where it lies
// in the app's resources, with no parse and no copy of the text.
//
// Little-endian throughout; every field is a 32-bit word, so every table is
// 4-byte aligned. A string is two words: its first UTF-16 unit in the text
// pool and its length in units; the pool holds each distinct string once.
//
//   header (64 bytes): magic "TVBK", version, the file's length in bytes,
//     then for each table its count and its offset in bytes: pages, elements,
//     segments, refs, spans, and the text pool (count in UTF-16 units)
//   page (14 words): kind, label (strings), surah, flags (1 heading,
//     2 bismillah, 4 has a track), track group (string), track number,
//     variant, first element and count, first segment and count
//   element (2 words): a string
//   segment (7 words): k, text (string), first ref and count, first span and count
//   ref (3 words): surah, ayah, part (0 whole, 1 start, 2 middle, 3 end)
//   span (3 words): rule, first, last (code points of the segment's text)
//
// Absent fields (null in the JSON) are empty strings and zeros.

export const MAGIC = 'TVBK';
export const VERSION = 1;
export const HEADER_BYTES = 64;
const TABLES = ['pages', 'elements', 'segments', 'refs', 'spans', 'text'];
const WORDS = { pages: 14, elements: 2, segments: 7, refs: 3, spans: 3 };
export const PARTS = ['whole', 'start', 'middle', 'end'];
const FLAG_HEADING = 1;
const FLAG_BISMILLAH = 2;
const FLAG_TRACK = 4;

function int32(value, what) {
  const n = value ?? 0;
  if (!Number.isInteger(n) || n < -0x80000000 || n > 0x7fffffff) throw new Error(`${what} is ${JSON.stringify(value)}, not a 32-bit whole number`);
  return n;
}

function text(value, what) {
  if (value === null || value === undefined) return '';
  if (typeof value !== 'string') throw new Error(`${what} is ${JSON.stringify(value)}, not a text`);
  return value;
}

// The binary book (a Buffer) of a book as plan-book.mjs writes it.
export function encodeBook(book) {
  const rows = { pages: [], elements: [], segments: [], refs: [], spans: [] };
  const pool = [];
  const placed = new Map();
  let units = 0;
  const str = (value, what) => {
    const s = text(value, what);
    if (!s) return [0, 0];
    if (!placed.has(s)) {
      placed.set(s, units);
      pool.push(s);
      units += s.length;
    }
    return [placed.get(s), s.length];
  };
  for (const page of book.pages) {
    const where = `page ${page.page}`;
    const track = page.track ?? null;
    const flags = (page.heading ? FLAG_HEADING : 0) | (page.bismillah ? FLAG_BISMILLAH : 0) | (track ? FLAG_TRACK : 0);
    const firstElement = rows.elements.length;
    for (const element of page.elements ?? []) rows.elements.push(str(element, `${where} element`));
    const firstSegment = rows.segments.length;
    for (const segment of page.segments ?? []) {
      const at = `${where} segment ${segment.k}`;
      const firstRef = rows.refs.length;
      for (const ref of segment.refs ?? []) {
        const part = PARTS.indexOf(ref.part ?? 'whole');
        if (part < 0) throw new Error(`${at}: part ${JSON.stringify(ref.part)}`);
        rows.refs.push([int32(ref.surah, `${at} surah`), int32(ref.ayah, `${at} ayah`), part]);
      }
      const firstSpan = rows.spans.length;
      for (const span of segment.tajweed ?? []) {
        if (!Array.isArray(span) || span.length !== 3) throw new Error(`${at}: tajweed span ${JSON.stringify(span)}`);
        rows.spans.push(span.map((n) => int32(n, `${at} tajweed span`)));
      }
      rows.segments.push([int32(segment.k, `${at} k`), ...str(segment.text, `${at} text`), firstRef, rows.refs.length - firstRef,
        firstSpan, rows.spans.length - firstSpan]);
    }
    rows.pages.push([...str(page.kind, `${where} kind`), ...str(page.label, `${where} label`), int32(page.surah, `${where} surah`), flags,
      ...str(track?.group, `${where} track group`), int32(track?.number, `${where} track number`), int32(page.variant, `${where} variant`),
      firstElement, rows.elements.length - firstElement, firstSegment, rows.segments.length - firstSegment]);
  }

  const layout = {};
  let offset = HEADER_BYTES;
  for (const table of TABLES) {
    const count = table === 'text' ? units : rows[table].length;
    layout[table] = { count, offset };
    offset += table === 'text' ? count * 2 : count * WORDS[table] * 4;
  }
  const bytes = Buffer.alloc(offset);
  bytes.write(MAGIC, 0, 'latin1');
  bytes.writeUInt32LE(VERSION, 4);
  bytes.writeUInt32LE(offset, 8);
  TABLES.forEach((table, i) => {
    bytes.writeUInt32LE(layout[table].count, 12 + 8 * i);
    bytes.writeUInt32LE(layout[table].offset, 16 + 8 * i);
  });
  for (const table of TABLES.slice(0, -1)) {
    let at = layout[table].offset;
    for (const row of rows[table])
      for (const word of row) {
        bytes.writeInt32LE(word, at);
        at += 4;
      }
  }
  bytes.write(pool.join(''), layout.text.offset, 'utf16le');
  return bytes;
}

// The book a binary book holds, with the fields of book.json the app reads;
// throws on a file that breaks the layout.
export function decodeBook(bytes) {
  if (bytes.length < HEADER_BYTES || bytes.toString('latin1', 0, 4) !== MAGIC) throw new Error('not a binary book');
  if (bytes.readUInt32LE(4) !== VERSION) throw new Error(`version ${bytes.readUInt32LE(4)}`);
  if (bytes.readUInt32LE(8) !== bytes.length) throw new Error(`says ${bytes.readUInt32LE(8)} bytes, has ${bytes.length}`);
  const layout = {};
  TABLES.forEach((table, i) => {
    const count = bytes.readUInt32LE(12 + 8 * i);
    const offset = bytes.readUInt32LE(16 + 8 * i);
    if (offset + count * (table === 'text' ? 2 : WORDS[table] * 4) > bytes.length) throw new Error(`${table} lie past the end`);
    layout[table] = { count, offset };
  });
  const row = (table, i) => {
    if (i >= layout[table].count) throw new Error(`${table} ${i} of ${layout[table].count}`);
    const at = layout[table].offset + i * WORDS[table] * 4;
    return Array.from({ length: WORDS[table] }, (_, w) => bytes.readInt32LE(at + 4 * w));
  };
  const str = (start, length) => {
    if (start + length > layout.text.count) throw new Error(`a text past the pool`);
    return bytes.toString('utf16le', layout.text.offset + 2 * start, layout.text.offset + 2 * (start + length));
  };
  const range = (table, first, count, make) => Array.from({ length: count }, (_, i) => make(row(table, first + i), i));
  return {
    pages: range('pages', 0, layout.pages.count, ([ks, kn, ls, ln, surah, flags, gs, gn, number, variant, e0, en, s0, sn], i) => ({
      page: i + 1,
      kind: str(ks, kn),
      label: str(ls, ln),
      surah,
      heading: Boolean(flags & FLAG_HEADING),
      bismillah: Boolean(flags & FLAG_BISMILLAH),
      track: flags & FLAG_TRACK ? { group: str(gs, gn), number } : null,
      variant,
      elements: range('elements', e0, en, ([s, n]) => str(s, n)),
      segments: range('segments', s0, sn, ([k, ts, tn, r0, rn, p0, pn]) => ({
        k,
        text: str(ts, tn),
        refs: range('refs', r0, rn, ([surah, ayah, part]) => ({ surah, ayah, part: PARTS[part] })),
        tajweed: range('spans', p0, pn, (span) => span),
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
