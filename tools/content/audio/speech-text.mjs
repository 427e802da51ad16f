// Turns a segment's text as drawn into text that espeak-ng's Arabic voice reads
// as words. espeak-ng spells out any code point it has no rule for ("letter
// 06E5 ..."), so everything outside a small allow-list goes, and the marks of
// the Uthmani source that have a plain-Arabic equivalent are mapped to it.
// Verse ends and the pause signs become punctuation, at which the voice pauses.

// The Uthmani text of the pack writes open tanween with these three code
// points; espeak-ng knows only the ordinary tanween marks.
const TANWEEN = new Map([
  [0x0657, 0x064b], // open fathatan
  [0x065e, 0x064c], // open dammatan
  [0x0656, 0x064d], // open kasratan
]);

// Signs where a reader may or should stop (also the saktah, a pause without
// breath); the sign that forbids a stop is dropped with the other marks.
const PAUSE_SIGNS = new Set([0x06d6, 0x06d7, 0x06d8, 0x06da, 0x06db, 0x06dc]);
const VERSE_END = 0x06dd;
const COMMA = 0x060c;
const FULL_STOP = 0x2e;

const TATWEEL = 0x0640;
const ALEF = 0x0627;
const ALEF_MADDA = 0x0622;
const MADDAH = 0x0653;
const UTHMANI_SUKUN = 0x06e1;
const SUKUN = 0x0652;
const HAMZA_ABOVE = 0x0654;
const HAMZA = 0x0621;

function isHaraka(cp) {
  return (cp >= 0x064b && cp <= 0x0652) || TANWEEN.has(cp);
}

function isSpoken(cp) {
  return (cp >= 0x0621 && cp <= 0x063a) // letters hamza .. ghain
    || (cp >= 0x0641 && cp <= 0x0655) // letters feh .. yeh, harakat, maddah, hamza marks
    || cp === 0x0670 // superscript alef: a long a that the voice reads
    || cp === 0x0671; // alef wasla
}

// The disconnected letters that open some chapters are read by their names.
// The Uthmani text vowels every other word, so a word without a single vowel
// mark is such a run of letters.
const LETTER_NAMES = new Map([
  ['ا', 'أَلِفْ'], ['ل', 'لَامْ'], ['م', 'مِيمْ'], ['ص', 'صَادْ'], ['ر', 'رَا'], ['ك', 'كَافْ'], ['ه', 'هَا'],
  ['ي', 'يَا'], ['ع', 'عَيْنْ'], ['ط', 'طَا'], ['س', 'سِينْ'], ['ح', 'حَا'], ['ق', 'قَافْ'], ['ن', 'نُونْ'],
]);
const VOWEL_MARK = /[\u064B-\u0652\u0656\u0657\u065E\u06E1]/u;
const LETTERS = /[\u0621-\u064A\u0671]/gu;

function spellDisconnectedLetters(word) {
  const letters = word.match(LETTERS);
  if (!letters || VOWEL_MARK.test(word) || !letters.every((l) => LETTER_NAMES.has(l))) return word;
  return letters.map((l) => LETTER_NAMES.get(l)).join(' ') + word.replace(/[^\u06D6-\u06ED.\u060C]/gu, '');
}

export function speechText(drawn) {
  const words = drawn.normalize('NFC').split(' ').map(spellDisconnectedLetters).join(' ');
  const cps = [...words].map((c) => c.codePointAt(0));
  const out = [];
  for (let i = 0; i < cps.length; i++) {
    let cp = cps[i];
    if (cp === TATWEEL) {
      // A tatweel carrying a hamza is a hamza without a seat: read it as one.
      let j = i + 1;
      while (j < cps.length && isHaraka(cps[j])) j++;
      if (cps[j] === HAMZA_ABOVE) {
        out.push(HAMZA, ...cps.slice(i + 1, j).map((m) => TANWEEN.get(m) ?? m));
        i = j;
      }
      continue;
    }
    cp = TANWEEN.get(cp) ?? cp;
    if (cp === UTHMANI_SUKUN) cp = SUKUN;
    if (cp === MADDAH) {
      // The voice reads a maddah only as part of alef madda; elsewhere it
      // marks a long vowel that the letters already carry.
      if (out[out.length - 1] === ALEF) out[out.length - 1] = ALEF_MADDA;
      continue;
    }
    if (PAUSE_SIGNS.has(cp)) out.push(COMMA);
    else if (cp === VERSE_END) out.push(FULL_STOP);
    // Small letters sit inside a word, verse numbers after the verse-end mark:
    // dropping them keeps the words whole.
    else if (isSpoken(cp) || cp === 0x20) out.push(cp);
  }
  return String.fromCodePoint(...out)
    .replace(/\s+/g, ' ')
    .replace(/ ?([.\u060c])/g, '$1') // punctuation follows its word
    .replace(/[.\u060c]{2,}/g, (run) => (run.includes('.') ? '.' : '\u060c')) // the longer pause wins
    .replace(/^[ .\u060c]+/, '')
    .trim();
}
