import { isDeepStrictEqual } from 'node:util';
import { asCarried, decodeBook } from '../book-binary.mjs';
import { decodeCaptions } from '../captions-binary.mjs';

const REBUILD = 'rebuild it with node tools/content/write-binary-pack.mjs';

// The value a binary file holds, or null with a violation.
function decoded(report, area, file, decode, bytes) {
  try {
    return decode(bytes);
  } catch (e) {
    report.fail(area, `${file}: ${e.message}; ${REBUILD}`);
    return null;
  }
}

// The binary book the app reads holds what book.json holds, page for page.
export function checkBookBinary(report, bytes, book) {
  const carried = decoded(report, 'binary book', 'pack/book.bin', decodeBook, bytes)?.pages;
  if (!carried) return;
  const expected = asCarried(book).pages;
  report.expect(carried.length === expected.length, 'binary book', `pack/book.bin has ${carried.length} pages, book.json ${expected.length}`);
  const differing = expected.findIndex((page, i) => !isDeepStrictEqual(page, carried[i]));
  report.expect(differing < 0, 'binary book', `pack/book.bin differs from book.json from page ${differing + 1} on: ${REBUILD}`);
}

// The binary captions the app reads hold what captions.json holds.
export function checkCaptionsBinary(report, bytes, captions) {
  const carried = decoded(report, 'binary captions', 'captions/captions.bin', decodeCaptions, bytes);
  if (!carried) return;
  const differing = [...new Set([...Object.keys(captions), ...Object.keys(carried)])].filter(
    (key) => !isDeepStrictEqual(captions[key], carried[key]));
  report.expect(differing.length === 0, 'binary captions',
    `captions/captions.bin differs from captions.json in ${differing.slice(0, 5).join(', ')}: ${REBUILD}`);
}
