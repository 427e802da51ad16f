import { isDeepStrictEqual } from 'node:util';
import { asCarried, decodeBook } from '../book-binary.mjs';

// The binary book the app reads holds what book.json holds, page for page.
export function checkBookBinary(report, bytes, book) {
  let carried;
  try {
    carried = decodeBook(bytes).pages;
  } catch (e) {
    report.fail('binary book', `pack/book.bin: ${e.message}; rebuild it with write-book-binary.mjs`);
    return;
  }
  const expected = asCarried(book).pages;
  report.expect(carried.length === expected.length, 'binary book', `pack/book.bin has ${carried.length} pages, book.json ${expected.length}`);
  const differing = expected.findIndex((page, i) => !isDeepStrictEqual(page, carried[i]));
  report.expect(differing < 0, 'binary book', `pack/book.bin differs from book.json from page ${differing + 1} on: rebuild it with write-book-binary.mjs`);
}
