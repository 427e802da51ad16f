// Writes the binary book the app reads at start (content/pack/book.bin) from
// the book (content/pack/book.json).
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { readJson } from './lib/json-file.mjs';
import { contentDir } from './lib/paths.mjs';
import { encodeBook } from './lib/book-binary.mjs';

const dir = contentDir();
const bytes = encodeBook(readJson(path.join(dir, 'pack', 'book.json')));
writeFileSync(path.join(dir, 'pack', 'book.bin'), bytes);
console.log(`binary book: ${bytes.length} bytes`);
