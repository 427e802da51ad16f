// The text handed to espeak-ng: words only, nothing that the voice would
// spell out code point by code point.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { speechText } from '../speech-text.mjs';
import { packPaths } from '../pack-files.mjs';

const CASES = [
  ['a pause sign and a verse end give one full stop', 'عِوَجَاۜ ۝١', 'عِوَجَا.'],
  ['verse ends and pause signs pause, the sign that forbids a stop does not',
    'لَآ إِلَٰهَ ۙ غَيۡرُهُ ۖ ثُمَّ ۝٣ خَلَقَ', 'لَآ إِلَٰهَ غَيْرُهُ، ثُمَّ. خَلَقَ'],
  ['open tanween', 'قَيِّمٗا بِحُسۡبَانٖ فَٰكِهَةٞ', 'قَيِّمًا بِحُسْبَانٍ فَٰكِهَةٌ'],
  ['seatless hamza on a tatweel, small waw', 'يَسۡـَٔلُهُۥ', 'يَسْءَلُهُ'],
  ['maddah away from an alef, small yeh', 'بِهِۦٓ', 'بِهِ'],
  ['rub el hizb between words', 'قَالَ ۞ إِنَّ', 'قَالَ إِنَّ'],
  ['small high meem of iqlab', 'مِنۢ بَعۡدِ', 'مِن بَعْدِ'],
  ['disconnected letters are read by their names', 'يسٓ ۝١ وَٱلۡقُرۡءَانِ', 'يَا سِينْ. وَٱلْقُرْءَانِ'],
  ['three disconnected letters', 'الٓمٓ ۝١', 'أَلِفْ لَامْ مِيمْ.'],
];

test('marks that the voice cannot read are mapped or dropped', () => {
  for (const [what, drawn, spoken] of CASES) assert.equal(speechText(drawn), spoken, what);
});

// espeak-ng names a code point that it has no rule for ("letter 06E5"),
// which its Arabic voice renders with the phonemes l'et@.
test('espeak-ng reads every segment of the book as words', () => {
  const { book } = packPaths();
  assert.ok(existsSync(book), `${book} is missing`);
  const pages = JSON.parse(readFileSync(book, 'utf8')).pages;
  const lines = pages.flatMap((p) => (p.segments ?? []).map((s) => speechText(s.text)));
  assert.ok(lines.length > 0);
  const phonemes = execFileSync('espeak-ng', ['-v', 'ar', '-q', '-x', '--stdin'],
    { input: lines.join('\n') + '\n', encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 }).split('\n');
  const spelled = phonemes.filter((l) => l.includes("l'et@"));
  assert.deepEqual(spelled, []);
});
