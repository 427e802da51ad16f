import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { contentDir } from '../lib/paths.mjs';
import { Report } from '../lib/check/report.mjs';
import { checkTextSizes } from '../lib/check/text-sizes.mjs';
import { textSizesOf, textSizesFile } from '../lib/text-sizes.mjs';

const dir = contentDir();
const book = JSON.parse(readFileSync(path.join(dir, 'pack', 'book.json'), 'utf8'));
const sizesText = readFileSync(path.join(dir, 'pack', 'textsizes.json'), 'utf8');

const model = textSizesOf(book);

function run(mutate = () => {}, mutateModel = (m) => m) {
  const report = new Report();
  const sizes = JSON.parse(sizesText);
  mutate(sizes);
  checkTextSizes(report, sizes, book, mutateModel(structuredClone(model)));
  return report.violations;
}

const chapter = (sizes, surah) => sizes.chapters.find((c) => c.surah === surah);

test('the shipped text sizes break no rule and are the ones the tools write', () => {
  assert.deepEqual(run(), []);
  assert.equal(textSizesFile(model), sizesText);
});

test('faults in the carried text sizes are caught', async (t) => {
  const cases = [
    ['found for another text area', (s) => { s.area.height = 800; }, /not the app's/],
    ['found for another range of sizes', (s) => { s.range.step = 1; }, /not the app's/],
    ['a chapter left out', (s) => { s.chapters = s.chapters.filter((c) => c.surah !== 36); }, /chapter 36: 0 entries/],
    ['a chapter given twice', (s) => { s.chapters.push({ ...chapter(s, 67) }); }, /chapter 67: 2 entries/],
    ['an entry for a chapter the book has not', (s) => { s.chapters.push({ surah: 1, firstPage: 2, sizes: [50] }); }, /chapter 1, which/],
    ['an entry off the chapter\'s first page', (s) => { chapter(s, 18).firstPage += 1; }, /chapter 18: cover pages/],
    ['a page of the chapter without a size', (s) => { chapter(s, 73).sizes.pop(); }, /chapter 73: cover pages/],
    ['a size between the steps', (s) => { chapter(s, 55).sizes[3] += 1; }, /not a size from 40 to 64 in steps of 2/],
    ['a size below the readable minimum', (s) => { chapter(s, 78).sizes[4] = 38; }, /page 125 at 38/],
    ['a size above the maximum', (s) => { chapter(s, 72).sizes.fill(66); }, /page 114 at 66/],
    ['an inner page in a size of its own', (s) => { chapter(s, 44).sizes[2] -= 2; }, /all pages but the last in one size/],
    ['a last page larger than the chapter', (s) => { const c = chapter(s, 32); c.sizes[c.sizes.length - 1] += 2; }, /all pages but the last in one size/],
    ['sizes that fit but are not the largest', (s) => { chapter(s, 67).sizes.fill(52); }, /chapter 67: sizes 52 .*, the page layout gives 54/],
    ['sizes the model cannot tell apart', null, /page 117 at 54 px ends 0\.109 px from the foot/, (m) => ({ ...m, certain: false })],
  ];
  for (const [name, mutate, pattern, mutateModel] of cases) {
    await t.test(name, () => {
      const v = run(mutate ?? undefined, mutateModel);
      assert.ok(v.some((x) => pattern.test(x)), v.join('\n') || 'no violation');
    });
  }
});
