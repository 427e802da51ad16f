import path from 'node:path';
import { readJson } from './json-file.mjs';
import { contentDir } from './paths.mjs';

export function chapterFile(surah, dir = contentDir()) {
  return path.join(dir, 'text', `surah-${String(surah).padStart(3, '0')}.json`);
}

// The extracted text of one chapter as shipped in the pack.
export function loadChapter(surah, dir = contentDir()) {
  return readJson(chapterFile(surah, dir));
}
