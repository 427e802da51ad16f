import { existsSync } from 'node:fs';
import path from 'node:path';
import { CHAPTERS } from '../chapters.mjs';
import { loadSourceQuran } from '../source-text.mjs';

// The shipped text against the pinned package, verse by verse.
export function checkText(report, contentDir, chapterJson) {
  let source = null;
  try { source = loadSourceQuran(); } catch (e) { report.fail('text', `cannot read the source package (${e.message}); run npm ci in tools/content`); }
  for (const f of ['LICENSE-quran-json.txt', 'ATTRIBUTION.md']) report.expect(existsSync(path.join(contentDir, 'text', f)), 'text', `${f} is missing`);
  for (const { surah } of CHAPTERS) {
    let ch;
    try { ch = chapterJson(surah); } catch { report.fail('text', `chapter ${surah} is missing`); continue; }
    if (!source) continue;
    const src = source[surah - 1];
    const same = ch.verses.length === src.verses.length && ch.verses.every((v, i) => v.ayah === src.verses[i].id && v.text === src.verses[i].text);
    report.expect(same, 'text', `chapter ${surah} differs from the source package`);
  }
}
