// Character classes of the Uthmani script as encoded in the source text.

export const VERSE_END = '\u06DD';
export const ARABIC_DIGITS = '٠١٢٣٤٥٦٧٨٩';

export function arabicNumber(n) {
  return String(n).split('').map((d) => ARABIC_DIGITS[Number(d)]).join('');
}

// Pause marks at which a reciter may stop, best first. The "la" sign (do not
// stop), the paired dots (stop at one of two places) and the sakta (a breath-less
// halt) are not places to end a verse segment.
export const PAUSE_MARKS = {
  '\u06D8': { name: 'lazim', weight: 1.3 },
  '\u06D7': { name: 'qili', weight: 1.1 },
  '\u06DA': { name: 'jaiz', weight: 1.0 },
  '\u06D6': { name: 'sili', weight: 0.9 },
};

export function isBaseLetter(ch) {
  const cp = ch.codePointAt(0);
  return (cp >= 0x0621 && cp <= 0x063A) || (cp >= 0x0641 && cp <= 0x064A) || cp === 0x0671 || cp === 0x0640;
}

// A rough measure of how long a text takes to recite: one unit per letter,
// one more for a dagger alif, two more for every maddah (a lengthened vowel).
export function recitationWeight(text) {
  let w = 0;
  for (const ch of text) {
    if (isBaseLetter(ch) && ch !== '\u0640') w += 1;
    else if (ch === '\u0670') w += 1;
    else if (ch === '\u0653') w += 2;
  }
  return w;
}

// Words of a verse with their code-point offsets, split on the plain spaces of
// the source text.
export function wordsOf(text) {
  const cps = Array.from(text);
  const words = [];
  let start = 0;
  for (let i = 0; i <= cps.length; i++) {
    if (i === cps.length || cps[i] === ' ') {
      if (i > start) words.push({ text: cps.slice(start, i).join(''), start, end: i });
      start = i + 1;
    }
  }
  return words;
}

// The pause mark that a word carries, if any.
export function pauseMarkOf(word) {
  for (const ch of word) if (PAUSE_MARKS[ch]) return ch;
  return null;
}
