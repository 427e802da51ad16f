// Writes the text size of each text page (content/pack/textsizes.json) from
// the book (content/pack/book.json), as the app's page layout sets them.
import path from 'node:path';
import { readJson, writeText } from './lib/json-file.mjs';
import { contentDir } from './lib/paths.mjs';
import { textSizesOf, textSizesFile } from './lib/text-sizes.mjs';

const dir = contentDir();
const sizes = textSizesOf(readJson(path.join(dir, 'pack', 'book.json')));
const { page, px, margin } = sizes.tightest;
if (!sizes.certain) {
  console.error(`text sizes: page ${page} at ${px} px ends ${Math.abs(margin).toFixed(3)} px from the foot of its area, nearer than the layout model can tell`);
  process.exit(1);
}
writeText(path.join(dir, 'pack', 'textsizes.json'), textSizesFile(sizes));
console.log(`text sizes: ${sizes.chapters.map((c) => `${c.surah} ${c.sizes[0]}`).join(', ')} (closest to the foot: page ${page} at ${px} px, ${margin.toFixed(3)} px)`);
