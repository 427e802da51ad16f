import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { parseHex } from '../colour.mjs';
import { measureLegendColours, MIN_CONTRAST, MIN_DELTA_E, MIN_DELTA_E_DEFICIENT } from '../legend-colours.mjs';
import { PAGE_BACKGROUND, PAGE_TEXT } from '../tajweed-rules.mjs';
import { pngHeader } from '../png.mjs';
import { readOggOpus } from '../ogg.mjs';
import { FRAME_RATE } from '../chapters.mjs';

const LANGS = ['en', 'hi', 'ur'];
const DEVANAGARI = /[\u0900-\u097F]/;
const ARABIC_SCRIPT = /[\u0600-\u06FF]/;
const SAMPLE_RATE = 48000;
const MAX_KBPS = 32;

export const CAPTION_KEYS = ['mcTitleLabel', 'langLabel', 'btnPlay', 'btnNext', 'btnPrev', 'btnBack', 'btnPage', 'btnPause', 'btnHelp',
  'btnExit', 'mcEnter', 'btnGo', 'm1', 'm2', 'mcPlayWhole', 'mcColors', 'mc', 'legendClose', 'legendBack', 'lblBookmarkThisPage',
  'btnBookmarks', 'btnAddBookMark', 'btnRemoveBookmark', 'btnCloseBookMarkWin', 'bookListTitle', 'bookListEmpty', 'btnOpen',
  'btnDeleteBook', 'pageWord', 'contentsTitle', 'surah55', 'surah73', 'surah67', 'surah36', 'surah56', 'surah44', 'surah32',
  'surah18', 'surah72', 'surah78', 'mcHead', 'pic1', 'pic2', 'txt', 'btnShareToFriends', 'btnRateUs', 'btnSendFeedback',
  'btnOurWork', 'btnPrivacy', 'btnTerms', 'shareNotice', 'shareNotKept', 'rateTitle', 'rateText', 'rateYes', 'rateLater', 'mcDonate', 'submit',
  'popupClose', 'bankDetails', 'otherApps', 'btnYoutube', 'endTitle', 'endText', 'guideTitle', 'guideText',
  'saveFailedDiskFull', 'saveFailed', 'soundMissing', 'soundBack'];
// Captions that read the same in every language: each language's own name.
const SAME_IN_ALL = new Set(['langEn', 'langHi', 'langUr']);

// Hindi must be in Devanagari and Urdu in the Arabic script; either may quote
// Arabic letters or a Latin name (quran-json, IBAN).
function scriptProblem(lang, s) {
  if (lang === 'hi' && !DEVANAGARI.test(s)) return 'is not Devanagari';
  if (lang === 'ur' && (!ARABIC_SCRIPT.test(s) || DEVANAGARI.test(s))) return 'is not in the Urdu script';
  if (lang === 'en' && (!/[A-Za-z]/.test(s) || DEVANAGARI.test(s))) return 'is not English';
  return null;
}

function checkLocalised(report, where, value) {
  if (!report.expect(value && typeof value === 'object', where, 'is missing')) return;
  for (const lang of LANGS) {
    const s = value[lang];
    if (!report.expect(typeof s === 'string' && s.trim().length > 0, where, `has no "${lang}" text`)) continue;
  }
}

export function checkRules(report, rules) {
  if (!report.expect(Array.isArray(rules) && rules.length === 7, 'rules', 'rules.json must hold seven rules')) return;
  const colours = [];
  rules.forEach((r, i) => {
    const where = `rule ${i + 1}`;
    report.expect(r.rule === i + 1, where, `numbered ${r.rule}`);
    report.expect(typeof r.id === 'string' && /^[a-z-]+$/.test(r.id), where, 'needs an id');
    if (report.expect(parseHex(r.colour), where, `colour ${r.colour} is not #RRGGBB`)) colours.push([r.id, r.colour]);
    checkLocalised(report, `${where} name`, r.name);
    checkLocalised(report, `${where} description`, r.description);
    for (const lang of ['hi', 'ur']) {
      const p = scriptProblem(lang, r.description?.[lang] ?? '');
      report.expect(!p, `${where} description ${lang}`, p);
    }
  });
  report.expect(new Set(rules.map((r) => r.id)).size === rules.length, 'rules', 'ids repeat');
  const { problems, smallest } = measureLegendColours(colours, PAGE_BACKGROUND, PAGE_TEXT);
  for (const p of problems) report.expect(false, 'rules', p);
  report.line(`tajweed colours: contrast on ${PAGE_BACKGROUND} at least ${smallest.contrast.toFixed(2)} (${MIN_CONTRAST}), `
    + `CIEDE2000 ΔE from the text and each other at least ${smallest.deltaE.toFixed(1)} (${MIN_DELTA_E}), `
    + `with protanopia or deuteranopia at least ${smallest.deltaEDeficient.toFixed(1)} (${MIN_DELTA_E_DEFICIENT})`);
}

export function checkCaptions(report, captions) {
  for (const key of CAPTION_KEYS) checkLocalised(report, `caption ${key}`, captions[key]);
  for (const [key, value] of Object.entries(captions)) {
    if (SAME_IN_ALL.has(key)) {
      report.expect(value.en === value.hi && value.en === value.ur, `caption ${key}`, 'must read the same in every language');
      continue;
    }
    for (const lang of LANGS) {
      const p = scriptProblem(lang, value[lang] ?? '');
      report.expect(!p, `caption ${key} ${lang}`, p);
    }
  }
  for (const key of ['shareNotice', 'shareNotKept'])
    for (const lang of LANGS) report.expect((captions[key]?.[lang] ?? '').includes('%1'), `caption ${key} ${lang}`, 'needs %1 for the folder');
}

// The list file's exact shape: byte-order mark, no declaration, <root> with
// <app> rows, each with title, type and logo and its address in CDATA.
// An app row: its title, type and logo, its names in other languages, its address.
const ROW = /<app title="([^"]*)" type="([^"]*)" logo="([^"]*)">\s*((?:<name lang="[a-z]+">[^<]*<\/name>\s*)*)<app_url><!\[CDATA\[(.*?)\]\]><\/app_url>\s*<\/app>/gs;
const NAME = /<name lang="([a-z]+)">([^<]*)<\/name>/g;

export function parseAppList(text) {
  if (!text.startsWith('\uFEFF')) throw new Error('does not begin with a byte-order mark');
  const body = text.slice(1);
  if (/^\s*<\?xml/.test(body)) throw new Error('has an XML declaration');
  const m = /^\s*<root>([\s\S]*)<\/root>\s*$/.exec(body);
  if (!m) throw new Error('is not one <root> element');
  const rows = [...m[1].matchAll(ROW)].map((r) => ({
    title: r[1], type: r[2], logo: r[3], url: r[5], raw: r[0],
    names: Object.fromEntries([...r[4].matchAll(NAME)].map((n) => [n[1], n[2]])),
  }));
  const rest = m[1].replace(ROW, '').trim();
  if (rest) throw new Error(`holds something other than app rows: ${rest.slice(0, 40)}`);
  const gaps = m[1].split(ROW).filter((_, i) => i % 6 === 0).slice(1, -1);
  return { rows, gaps };
}

function scriptsOf(titles) {
  const s = new Set();
  for (const t of titles) {
    if (/[A-Za-z]/.test(t)) s.add('Latin');
    if (DEVANAGARI.test(t)) s.add('Devanagari');
    if (ARABIC_SCRIPT.test(t)) s.add('Arabic');
  }
  return s;
}

export function checkAppList(report, dir, file, android) {
  const where = path.relative(dir, file);
  let list;
  try { list = parseAppList(readFileSync(file, 'utf8')); } catch (e) { report.fail(where, e.message); return; }
  const { rows, gaps } = list;
  if (android) report.expect(rows.length === 15, where, `${rows.length} rows, expected 15`);
  else report.expect(rows.length > 0, where, 'has no rows');
  report.expect(gaps.every((g) => (g.match(/\n/g) ?? []).length >= 2), where, 'rows must be parted by a blank line');
  const hosts = new Set();
  rows.forEach((r, i) => {
    const w = `${where} row ${i + 1}`;
    report.expect(r.title.trim().length > 0, w, 'has no title');
    for (const [lang, name] of Object.entries(r.names)) {
      report.expect(['en', 'hi', 'ur'].includes(lang), w, `a name in ${lang}, which the app does not speak`);
      report.expect(!scriptProblem(lang, name), w, `the ${lang} name "${name}" is not in its script`);
    }
    report.expect(r.type === 'free', w, `type "${r.type}"`);
    report.expect(r.logo.startsWith('self_advert/logo/') && r.logo.endsWith('.png'), w, `logo ${r.logo} is not a PNG under self_advert/logo/`);
    const png = path.join(dir, r.logo);
    if (report.expect(existsSync(png), w, `logo ${r.logo} is missing`)) {
      const h = pngHeader(readFileSync(png));
      report.expect(h && h.width >= 60 && h.width === h.height, w, `logo ${r.logo} is not a square PNG`);
    }
    let url;
    try { url = new URL(r.url); } catch { report.fail(w, `address ${r.url} is not an address`); return; }
    hosts.add(url.host);
    if (android) {
      const wanted = i === 0 ? '/store/apps/developer' : '/store/apps/details';
      report.expect(url.protocol === 'https:' && url.pathname === wanted && [...url.searchParams.keys()].join() === 'id' && url.searchParams.get('id'), w, `address must be ${wanted}?id=…`);
    }
  });
  report.expect(hosts.size === 1, where, `rows use ${hosts.size} hosts, expected one store`);
  report.expect(scriptsOf(rows.map((r) => r.title)).size >= 3, where, 'titles should be in several scripts');
  if (android) report.expect(new Set(rows.map((r) => r.url)).size === rows.length, where, 'two rows open the same page');
  return { rows: rows.length, host: [...hosts][0] };
}

export function checkManifest(report, manifest) {
  if (!report.expect(manifest, 'manifest', 'content/recitation/manifest.json is missing')) return;
  report.expect(manifest.frameRate === FRAME_RATE, 'manifest', `frameRate ${manifest.frameRate}, the book has ${FRAME_RATE}`);
  report.expect(manifest.sampleRate === SAMPLE_RATE && manifest.channels === 1, 'manifest', 'recordings must be 48 kHz mono');
  report.expect(typeof manifest.voice === 'string' && /placeholder|synthetic|text-to-speech/i.test(manifest.voice), 'manifest', 'voice must say plainly what the recordings are');
  report.expect(manifest.files === 'audio/{group}-{number}.opus', 'manifest', `files "${manifest.files}"`);
}

// Lengths of the recordings against each track's F, from the last Ogg granule.
export function checkRecordings(report, recitationDir, rows) {
  const dir = path.join(recitationDir, 'audio');
  let found = 0;
  let seconds = 0;
  let tightest = Infinity;
  for (const r of rows) {
    const file = path.join(dir, `${r.group}-${r.number}.opus`);
    const where = `recording ${r.group}-${r.number}`;
    if (!report.expect(existsSync(file), where, 'is missing')) continue;
    found++;
    let info;
    try { info = readOggOpus(readFileSync(file)); } catch (e) { report.fail(where, e.message); continue; }
    const needed = (r.F - 1) * (SAMPLE_RATE / FRAME_RATE);
    report.expect(info.channels === 1, where, `${info.channels} channels, expected mono`);
    report.expect(info.samples >= needed, where, `lasts ${(info.samples / SAMPLE_RATE).toFixed(3)} s, shorter than (F - 1) / ${FRAME_RATE} = ${(needed / SAMPLE_RATE).toFixed(3)} s`);
    const kbps = (statSync(file).size * 8) / (info.samples / SAMPLE_RATE) / 1000;
    report.expect(kbps <= MAX_KBPS * 1.1, where, `${kbps.toFixed(1)} kb/s, above ${MAX_KBPS}`);
    seconds += info.samples / SAMPLE_RATE;
    tightest = Math.min(tightest, (info.samples - needed) / SAMPLE_RATE);
  }
  const extra = existsSync(dir) ? readdirSync(dir).filter((f) => f.endsWith('.opus') && !rows.some((r) => `${r.group}-${r.number}.opus` === f)) : [];
  report.expect(extra.length === 0, 'recordings', `recordings of no track: ${extra.join(', ')}`);
  return { found, seconds, tightest };
}

function sizeOf(p) {
  if (!existsSync(p)) return 0;
  const st = statSync(p);
  if (!st.isDirectory()) return st.size;
  return readdirSync(p).reduce((s, f) => s + sizeOf(path.join(p, f)), 0);
}

// What the app ships: the content folders it reads, and the fonts the app build
// copies from the system (named in app/CMakeLists.txt).
export function packSize(contentDir, repoDir) {
  const parts = {};
  for (const sub of ['pack', 'recitation', 'text', 'tajweed', 'captions', 'self_advert', 'self_advert_ios']) parts[sub] = sizeOf(path.join(contentDir, sub));
  const appCmake = path.join(repoDir, 'app', 'CMakeLists.txt');
  const fonts = existsSync(appCmake) ? [...new Set(readFileSync(appCmake, 'utf8').match(/\/usr\/share\/fonts\/\S+?\.(?:ttf|otf)/g) ?? [])] : [];
  parts.fonts = fonts.reduce((s, f) => s + sizeOf(f), 0);
  return { parts, fonts, total: Object.values(parts).reduce((a, b) => a + b, 0) };
}
