// Writes the binary forms the app reads in place at start: the book
// (content/pack/book.bin, from pack/book.json) and the captions
// (content/captions/captions.bin, from captions/captions.json).
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { readJson } from './lib/json-file.mjs';
import { contentDir } from './lib/paths.mjs';
import { encodeBook } from './lib/book-binary.mjs';
import { encodeCaptions } from './lib/captions-binary.mjs';

const dir = contentDir();
for (const [json, encode] of [['pack/book', encodeBook], ['captions/captions', encodeCaptions]]) {
  const bytes = encode(readJson(path.join(dir, `${json}.json`)));
  writeFileSync(path.join(dir, `${json}.bin`), bytes);
  console.log(`${json}.bin: ${bytes.length} bytes`);
}
