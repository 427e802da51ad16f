// Checks the whole content pack against the rules of the book and prints its
// figures. Exits non-zero on any violation.
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { CHAPTERS } from './lib/chapters.mjs';
import { contentDir, REPO_DIR } from './lib/paths.mjs';
import { readJson } from './lib/json-file.mjs';
import { loadChapter } from './lib/pack-text.mjs';
import { Report } from './lib/check/report.mjs';
import { checkText } from './lib/check/text.mjs';
import { checkBook } from './lib/check/book.mjs';
import { checkBookBinary, checkCaptionsBinary } from './lib/check/binary-pack.mjs';
import { checkCues, parseCueTable } from './lib/check/cues.mjs';
import { checkMeanings } from './lib/check/meanings.mjs';
import { checkThemes } from './lib/check/themes.mjs';
import { checkTextSizes } from './lib/check/text-sizes.mjs';
import { textSizesOf } from './lib/text-sizes.mjs';
import { checkRules, checkCaptions, checkAppList, checkManifest, checkRecordings, packSize } from './lib/check/assets.mjs';

const PACK_GOAL = 25 * 1000 * 1000;
const dir = contentDir();
const report = new Report();
const chapters = new Map();
const chapterJson = (surah) => {
  if (!chapters.has(surah)) chapters.set(surah, loadChapter(surah, dir));
  return chapters.get(surah);
};
const readOr = (file, area, parse, encoding = 'utf8') => {
  try { return parse(readFileSync(path.join(dir, file), encoding)); } catch (e) { report.fail(area, `${file}: ${e.message}`); return null; }
};

checkText(report, dir, chapterJson);
checkMeanings(report, dir);
const book = readOr('pack/book.json', 'book', JSON.parse);
const bookInfo = book ? checkBook(report, book, chapterJson) : null;
const bookBinary = readOr('pack/book.bin', 'binary book', (bytes) => bytes, null);
if (book && bookBinary) checkBookBinary(report, bookBinary, book);
const textSizes = readOr('pack/textsizes.json', 'text sizes', JSON.parse);
const sizeInfo = textSizes && book ? checkTextSizes(report, textSizes, book, textSizesOf(book)) : null;
const rows = readOr('recitation/cues.tsv', 'cues', parseCueTable);
const cueInfo = rows && bookInfo ? checkCues(report, rows, bookInfo) : null;
const rules = readOr('tajweed/rules.json', 'rules', JSON.parse);
if (rules) checkRules(report, rules);
const themes = readOr('tajweed/themes.json', 'themes', JSON.parse);
if (themes && rules) checkThemes(report, themes, rules);
const captions = readOr('captions/captions.json', 'captions', JSON.parse);
if (captions) checkCaptions(report, captions);
const captionsBinary = readOr('captions/captions.bin', 'binary captions', (bytes) => bytes, null);
if (captions && captionsBinary) checkCaptionsBinary(report, captionsBinary, captions);
const android = checkAppList(report, dir, path.join(dir, 'self_advert', 'app_list.xml'), true);
const ios = checkAppList(report, dir, path.join(dir, 'self_advert_ios', 'app_list.xml'), false);
const manifestFile = path.join(dir, 'recitation', 'manifest.json');
checkManifest(report, existsSync(manifestFile) ? readJson(manifestFile) : null);
const audio = rows ? checkRecordings(report, path.join(dir, 'recitation'), rows) : null;
const size = packSize(dir, REPO_DIR);
report.expect(size.total <= PACK_GOAL, 'size', `the pack takes ${(size.total / 1e6).toFixed(2)} MB, above the goal of ${PACK_GOAL / 1e6} MB`);

const out = [];
if (book) out.push(`pages: ${book.pages?.length}, pages without track: ${bookInfo?.pagesWithoutTrack.join(', ')}`);
if (cueInfo) {
  out.push(`tracks: ${rows.length}, verses: ${rows.reduce((s, r) => s + r.K, 0)}`);
  out.push(`verses per group: ${CHAPTERS.map((c) => `${c.group} ${cueInfo.byGroup.get(c.group)?.tracks ?? 0}/${cueInfo.byGroup.get(c.group)?.verses ?? 0}`).join(', ')} (tracks/verses)`);
  out.push(`K distribution: ${Object.keys(cueInfo.kCounts).sort((a, b) => a - b).map((k) => `${k}: ${cueInfo.kCounts[k]}`).join(', ')}`);
  out.push(`end kinds: ${Object.entries(cueInfo.endCounts).map(([k, n]) => `${k} ${n}`).join(', ')}`);
}
if (bookInfo) {
  out.push(`variants per page: ${book.pages.map((p) => `${p.page}:${p.variant ?? '-'}`).join(' ')}`);
  const counts = {};
  for (const p of book.pages) if (p.variant) counts[p.variant] = (counts[p.variant] ?? 0) + 1;
  out.push(`pages per variant: ${Object.entries(counts).map(([v, n]) => `${v}: ${n}`).join(', ')}`);
  out.push(`text coverage: ${bookInfo.coverage.map((c) => `${c.surah} ${c.complete ? 'complete' : 'INCOMPLETE'} (${c.verses} verses, pages ${c.pages})`).join('; ')}`);
  out.push(`tajweed spans per rule: ${bookInfo.ruleCounts.slice(1).map((n, i) => `${i + 1}: ${n}`).join(', ')}`);
}
if (sizeInfo) {
  const { page, px, margin } = sizeInfo.tightest;
  out.push(`text sizes (chapter, size): ${sizeInfo.chapters.join(', ')}; the answer nearest the foot of the area: page ${page} at ${px} px, ${margin.toFixed(3)} px`);
}
if (audio) out.push(`recordings: ${audio.found}/${rows.length}, ${(audio.seconds / 60).toFixed(1)} min, every one at least (F - 1)/24 s long${audio.found ? ` (tightest margin ${audio.tightest.toFixed(3)} s)` : ''}`);
if (android) out.push(`more-apps list: ${android.rows} rows on ${android.host}; iOS list: ${ios?.rows} rows on ${ios?.host}`);
out.push(`pack size: ${(size.total / 1e6).toFixed(2)} MB of ${PACK_GOAL / 1e6} MB (${Object.entries(size.parts).map(([k, v]) => `${k} ${(v / 1e6).toFixed(2)}`).join(', ')}; ${size.fonts.length} fonts)`);
for (const l of [...out, ...report.summary]) console.log(l);

if (report.violations.length) {
  console.error(`\n${report.violations.length} violations:`);
  for (const v of report.violations) console.error(`  ${v}`);
  process.exit(1);
}
console.log('content pack: no violations');
