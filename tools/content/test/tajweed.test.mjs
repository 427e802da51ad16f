import { test } from 'node:test';
import assert from 'node:assert/strict';
import { annotate, GHUNNAH, IKHFA, IDGHAM_GHUNNAH, IDGHAM_NO_GHUNNAH, IQLAB, QALQALAH, MADD } from '../lib/tajweed.mjs';
import { loadSourceQuran } from '../lib/source-text.mjs';
import { wordsOf } from '../lib/arabic.mjs';
import { CHAPTERS } from '../lib/chapters.mjs';

const quran = loadSourceQuran();

// Words taken from the source text itself, so that the fixture has exactly
// the encoding of the pages: "surah:ayah" or "surah:ayah@from-to".
function words(ref) {
  const m = /^(\d+):(\d+)(?:@(\d+)-(\d+))?$/.exec(ref);
  const text = quran[Number(m[1]) - 1].verses[Number(m[2]) - 1].text;
  if (!m[3]) return text;
  return text.split(' ').slice(Number(m[3]) - 1, Number(m[4])).join(' ');
}

// Each span as [rule, word (1-based) of its first letter, that letter].
function described(text) {
  const cps = Array.from(text);
  const wordAt = (i) => wordsOf(text).findIndex((w) => i >= w.start && i < w.end) + 1;
  return annotate(text).map(([rule, first]) => [rule, wordAt(first), cps[first]]);
}

// The end of the given text counts as a stop, as at the end of a verse.
const CASES = [
  { ref: '73:20@1-1', what: 'noon with shaddah', spans: [[GHUNNAH, 1, 'ن']] },
  { ref: '73:20@7-8', what: 'noon sakin before thaa', spans: [[IKHFA, 1, 'ن']] },
  { ref: '78:40@6-6', what: 'noon sakin before zaa inside a word', spans: [[IKHFA, 1, 'ن']] },
  { ref: '73:20@65-66', what: 'open kasratan before taa', spans: [[IKHFA, 1, 'ر']] },
  { ref: '67:12@4-5', what: 'meem sakin before baa (ikhfa shafawi), baa stopped on', spans: [[IKHFA, 1, 'م'], [QALQALAH, 2, 'ب']] },
  { ref: '32:3@13-14', what: 'noon into a doubled noon', spans: [[GHUNNAH, 1, 'م'], [IDGHAM_GHUNNAH, 1, 'ن']] },
  { ref: '73:20@60-61', what: 'fathatan into waw across a pause sign', spans: [[IDGHAM_GHUNNAH, 1, 'ن']] },
  { ref: '73:20@34-35', what: 'noon before kaf, meem into meem', spans: [[IKHFA, 1, 'ن'], [IDGHAM_GHUNNAH, 1, 'م']] },
  { ref: '56:29', what: 'tanween into meem, noon before dad, stop on dal', spans: [[IDGHAM_GHUNNAH, 1, 'ح'], [IKHFA, 2, 'ن'], [QALQALAH, 2, 'د']] },
  { ref: '73:20@21-22', what: 'noon into lam', spans: [[IDGHAM_NO_GHUNNAH, 1, 'ن']] },
  { ref: '73:20@77-78', what: 'dammatan into raa; iqlab sign with nothing after it', spans: [[IDGHAM_NO_GHUNNAH, 1, 'ر']] },
  { ref: '18:78@10-11', what: 'ayn without sukun into a doubled ayn', spans: [[IDGHAM_NO_GHUNNAH, 1, 'ع']] },
  { ref: '72:27@8-9', what: 'noon with small meem before baa', spans: [[IQLAB, 1, 'ن']] },
  { ref: '18:76@5-6', what: 'kasratan with small low meem before baa', spans: [[IQLAB, 1, 'ء']] },
  { ref: '73:20@6-6', what: 'dal with sukun', spans: [[QALQALAH, 1, 'د']] },
  { ref: '56:28', what: 'dal with sukun, tanween into meem, stop on dal', spans: [[QALQALAH, 2, 'د'], [IDGHAM_GHUNNAH, 2, 'ر'], [QALQALAH, 3, 'د']] },
  { ref: '73:20@12-12', what: 'alif with maddah', spans: [[MADD, 1, 'ا']] },
  { ref: '32:1', what: 'the opening letters alif-lam-mim', spans: [[MADD, 1, 'ل'], [MADD, 1, 'م']] },
  { ref: '73:20@64-65', what: 'noon with sukun is said clearly (no rule on it)', spans: [[GHUNNAH, 1, 'م']] },
  { ref: '73:20@25-25', what: 'meem with sukun is said clearly', spans: [] },
  { ref: '55:5@1-1', what: 'the silent lam of the article is not a rule of the legend', spans: [] },
  { ref: '18:85', what: 'a verse ending on the long alif of fathatan has no stop bounce', spans: [] },
];

test('each word of the table gets exactly its known rules', async (t) => {
  for (const c of CASES) {
    await t.test(`${c.ref}: ${c.what}`, () => {
      const text = words(c.ref);
      const key = (s) => s.join('/');
      assert.deepEqual(described(text).map(key).sort(), c.spans.map(key).sort(), text);
    });
  }
});

test('spans of every verse of the book are in order, inside the verse and apart', () => {
  for (const { surah } of CHAPTERS) {
    for (const v of quran[surah - 1].verses) {
      const len = Array.from(v.text).length;
      let last = -1;
      for (const [rule, a, b] of annotate(v.text)) {
        assert.ok(rule >= 1 && rule <= 7 && a > last && b >= a && b < len, `${surah}:${v.id}`);
        last = b;
      }
    }
  }
});
