import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { contentDir } from '../lib/paths.mjs';
import { loadChapter } from '../lib/pack-text.mjs';
import { Report } from '../lib/check/report.mjs';
import { checkBook } from '../lib/check/book.mjs';
import { checkBookBinary, checkCaptionsBinary } from '../lib/check/binary-pack.mjs';
import { checkCues, parseCueTable } from '../lib/check/cues.mjs';
import { checkRules, parseAppList } from '../lib/check/assets.mjs';
import { readOggOpus } from '../lib/ogg.mjs';
import { RULES } from '../lib/tajweed-rules.mjs';

const dir = contentDir();
const bookText = readFileSync(path.join(dir, 'pack', 'book.json'), 'utf8');
const bookBinary = readFileSync(path.join(dir, 'pack', 'book.bin'));
const captionsText = readFileSync(path.join(dir, 'captions', 'captions.json'), 'utf8');
const captionsBinary = readFileSync(path.join(dir, 'captions', 'captions.bin'));
const cueText = readFileSync(path.join(dir, 'recitation', 'cues.tsv'), 'utf8');
const chapter = (s) => loadChapter(s, dir);

function run(mutateBook = () => {}, mutateRows = () => {}) {
  const report = new Report();
  const book = JSON.parse(bookText);
  mutateBook(book);
  const info = checkBook(report, book, chapter);
  const rows = parseCueTable(cueText);
  mutateRows(rows);
  checkCues(report, rows, info);
  return report.violations;
}

test('the shipped book and cue table break no rule', () => {
  assert.deepEqual(run(), []);
});

test('faults in the book or the cue table are caught', async (t) => {
  const cases = [
    ['a word of a verse changed', (b) => { const s = b.pages[4].segments[1]; s.text = s.text.replace(' ', ' و'); }, null, /differs from the source|not drawn/],
    ['a verse left out', (b) => { b.pages[10].segments.splice(2, 1); }, null, /out of order|stops at|segments/],
    ['verse-end mark missing', (b) => { const s = b.pages[3].segments[0]; s.text = s.text.replace(/ \u06DD[٠-٩]+$/, ''); }, null, /verse-end mark/],
    ['label on the wrong page', (b) => { b.pages[5].label = b.pages[2].label; b.pages[2].label = null; }, null, /label/],
    ['donation button missing', (b) => { b.pages[125].elements = b.pages[125].elements.filter((e) => e !== 'btnPaypal'); }, null, /btnPaypal/],
    ['play-whole off its variant', (b) => { b.pages[3].elements.push('mcPlayWhole'); }, null, /mcPlayWhole/],
    ['overlapping tajweed spans', (b) => { const s = b.pages[2].segments[0]; s.tajweed.push([1, 0, 1], [2, 1, 2]); }, null, /tajweed/],
    ['a verse cut while its page has room', (b) => {
      // An-Naba 20's close moved over to the next page, which then opens with it.
      const [from, to] = [b.pages[121], b.pages[122]];
      to.segments.unshift(from.segments.pop());
      to.segments.forEach((s, i) => { s.k = i + 1; });
    }, null, /ends inside 78:20 though the rest of the verse has room on it/],
    ['frames out of order', null, (rows) => { rows[3].starts[1] = rows[3].cues[0] - 1; }, /out of order/],
    ['a telling row moved', null, (rows) => { rows.find((r) => r.group === 'absa' && r.number === 5).cues[0] += 1; }, /fixed row/],
    ['an end kind changed', null, (rows) => { rows[0].end = 'Halt'; }, /end kind|stops inside/],
    ['a cue step too long', null, (rows) => { const r = rows[5]; r.cues[r.K - 1] += 800; }, /frames after the previous|last cue|pace/],
  ];
  for (const [name, book, rows, pattern] of cases) {
    await t.test(name, () => {
      const v = run(book ?? undefined, rows ?? undefined);
      assert.ok(v.some((x) => pattern.test(x)), v.join('\n') || 'no violation');
    });
  }
});

test('a binary book that does not hold what book.json holds is caught', async (t) => {
  const cases = [
    ['the shipped pair', (b) => b, null],
    ['a verse text changed after it was written', (b) => b, (book) => { book.pages[40].segments[2].text += ' '; }, /from page 41 on/],
    ['a tajweed span moved', (b) => b, (book) => { book.pages[6].segments[0].tajweed[0][1] += 1; }, /from page 7 on/],
    ['a page left out', (b) => b, (book) => { book.pages.pop(); }, /has 126 pages, book.json 125/],
    ['cut short', (b) => b.subarray(0, b.length - 2), null, /says \d+ bytes/],
    ['a table past the end', (b) => { const c = Buffer.from(b); c.writeUInt32LE(0xfffffff, 12); return c; }, null, /lie past the end/],
    ['another version', (b) => { const c = Buffer.from(b); c.writeUInt32LE(2, 4); return c; }, null, /version 2/],
  ];
  for (const [name, bytes, book, pattern] of cases) {
    await t.test(name, () => {
      const report = new Report();
      const json = JSON.parse(bookText);
      book?.(json);
      checkBookBinary(report, bytes(bookBinary), json);
      if (pattern) assert.ok(report.violations.some((x) => pattern.test(x)), report.violations.join('\n') || 'no violation');
      else assert.deepEqual(report.violations, []);
    });
  }
});

test('binary captions that do not hold what captions.json holds are caught', async (t) => {
  const cases = [
    ['the shipped pair', null],
    ['a caption changed after they were written', (c) => { c.langLabel.ur += '!'; }, /differs from captions.json in langLabel/],
    ['a caption added', (c) => { c.newKey = { en: 'New' }; }, /differs from captions.json in newKey/],
    ['a language taken away', (c) => { delete c.langLabel.hi; }, /in langLabel/],
  ];
  for (const [name, change, pattern] of cases) {
    await t.test(name, () => {
      const report = new Report();
      const captions = JSON.parse(captionsText);
      change?.(captions);
      checkCaptionsBinary(report, captionsBinary, captions);
      if (pattern) assert.ok(report.violations.some((x) => pattern.test(x)), report.violations.join('\n') || 'no violation');
      else assert.deepEqual(report.violations, []);
    });
  }
});

test('the list file must keep its exact form', () => {
  const row = '<app title="A" type="free" logo="self_advert/logo/a.png">\n<app_url><![CDATA[https://h.test/store/apps/details?id=a]]></app_url>\n</app>';
  assert.equal(parseAppList(`\uFEFF<root>\n${row}\n\n${row}\n</root>\n`).rows.length, 2);
  assert.throws(() => parseAppList(`<root>\n${row}\n</root>`), /byte-order mark/);
  assert.throws(() => parseAppList(`\uFEFF<?xml version="1.0"?><root>${row}</root>`), /declaration/);
  assert.throws(() => parseAppList(`\uFEFF<root>${row}<junk/></root>`), /other than app rows/);
  const named = row.replace('<app_url>', '<name lang="hi">क़िबला नुमा</name>\n<name lang="ur">قبلہ نما</name>\n<app_url>');
  assert.deepEqual(parseAppList(`\uFEFF<root>\n${named}\n</root>\n`).rows[0].names, { hi: 'क़िबला नुमा', ur: 'قبلہ نما' });
});

test('look-alike legend colours are caught', () => {
  const report = new Report();
  const rules = structuredClone(RULES);
  rules[5].colour = rules[0].colour;
  checkRules(report, rules);
  assert.ok(report.violations.some((v) => /look alike/.test(v)));
});

// Two Ogg pages by hand: the OpusHead packet, then a page whose granule
// position ends the stream.
function oggPage(granule, packet, flags) {
  const header = Buffer.alloc(27);
  header.write('OggS', 0, 'latin1');
  header[5] = flags;
  header.writeBigInt64LE(BigInt(granule), 6);
  header[26] = 1;
  return Buffer.concat([header, Buffer.from([packet.length]), packet]);
}

test('recording length is read from the last granule less the pre-skip', () => {
  const head = Buffer.alloc(19);
  head.write('OpusHead', 0, 'latin1');
  head[8] = 1; head[9] = 1; head.writeUInt16LE(312, 10); head.writeUInt32LE(48000, 12);
  const bytes = Buffer.concat([oggPage(0, head, 2), oggPage(96312, Buffer.from([1, 2, 3]), 4)]);
  assert.deepEqual(readOggOpus(bytes), { channels: 1, preSkip: 312, inputRate: 48000, pages: 2, samples: 96000 });
  assert.throws(() => readOggOpus(bytes.subarray(0, bytes.length - 2)), /truncated/);
});
