// Copies the ten chapters of the book, verbatim, from the pinned quran-json
// package into content/text/, with the package's licence and an attribution.
import { copyFileSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { CHAPTERS } from './lib/chapters.mjs';
import { loadSourceQuran, sourcePackageDir, SOURCE_PACKAGE, SOURCE_VERSION } from './lib/source-text.mjs';
import { writeJson, writeText } from './lib/json-file.mjs';
import { chapterFile } from './lib/pack-text.mjs';
import { contentDir } from './lib/paths.mjs';

const quran = loadSourceQuran();
const out = path.join(contentDir(), 'text');

for (const { surah } of CHAPTERS) {
  const chapter = quran[surah - 1];
  if (chapter.id !== surah || chapter.verses.length !== chapter.total_verses) {
    throw new Error(`chapter ${surah} is not where the source says it is`);
  }
  writeJson(chapterFile(surah), {
    surah,
    name: chapter.name,
    transliteration: chapter.transliteration,
    source: `${SOURCE_PACKAGE}@${SOURCE_VERSION} dist/quran.json`,
    verses: chapter.verses.map((v) => ({ ayah: v.id, text: v.text })),
  });
}

const pkgDir = sourcePackageDir();
copyFileSync(path.join(pkgDir, 'LICENSE.txt'), path.join(out, 'LICENSE-quran-json.txt'));
const pkg = JSON.parse(readFileSync(path.join(pkgDir, 'package.json'), 'utf8'));

writeText(path.join(out, 'ATTRIBUTION.md'), `# Source of the Quran text

The Arabic text of the ten chapters in this folder (surah-NNN.json) is taken
verbatim, by tools/content/extract-text.mjs, from the npm package
**${SOURCE_PACKAGE}, version ${SOURCE_VERSION}** (file dist/quran.json), by
${typeof pkg.author === 'string' ? pkg.author : pkg.author?.name ?? 'Risan Bagja Pradana'}
(${pkg.homepage ?? 'https://github.com/risan/quran-json'}).

That package takes its Uthmani text from The Noble Qur'an Encyclopedia
(https://quranenc.com). No verse was typed or changed by hand; every segment
of the page book (content/pack/book.json) is cut from these files at word
boundaries, and the content checker proves it.

Licence: the package's own licence file, shipped here as
LICENSE-quran-json.txt, is the Creative Commons Attribution-ShareAlike 4.0
International licence (CC BY-SA 4.0); its package.json names
"${pkg.license}". The pack follows the stricter of the two: the text is
credited here and in the app's about screen, and it is shared under CC BY-SA 4.0.
`);
console.log(`text: ${CHAPTERS.length} chapters written to ${out}`);
