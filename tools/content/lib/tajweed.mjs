// Marks the seven colour-coded tajweed rules in a verse of Uthmani text.
// The script already spells out most of them: a noon or tanween that is hidden
// or merged is written without a sukun (and tanween in its "open" form), iqlab
// carries a small meem, madd carries the maddah; a shaddah on the next letter
// shows a merge.

export const GHUNNAH = 1;
export const IKHFA = 2;
export const IDGHAM_GHUNNAH = 3;
export const IDGHAM_NO_GHUNNAH = 4;
export const IQLAB = 5;
export const QALQALAH = 6;
export const MADD = 7;

const FATHA = '\u064E';
const DAMMA = '\u064F';
const KASRA = '\u0650';
const SHADDA = '\u0651';
const SUKUN = new Set(['\u0652', '\u06E1']);
const MADDAH = '\u0653';
const TANWEEN_CLEAR = new Set(['\u064B', '\u064C', '\u064D']);
// The open (staggered) tanween forms of this text: fathatan, dammatan, kasratan.
const TANWEEN_OPEN = new Set(['\u0657', '\u065E', '\u0656']);
const FATHATAN = new Set(['\u064B', '\u0657']);
const IQLAB_MEEM = new Set(['\u06E2', '\u06ED']);
const VOWELS = new Set([FATHA, DAMMA, KASRA]);

const IKHFA_LETTERS = new Set('تثجدذزسشصضطظفقك');
const IDGHAM_GHUNNAH_LETTERS = new Set('ينمو');
const IDGHAM_PLAIN_LETTERS = new Set('لر');
const QALQALAH_LETTERS = new Set('قطبجد');
const LONG_LETTERS = new Set('اويىٱ');

function isLetter(cp) {
  return (cp >= 0x0621 && cp <= 0x063A) || (cp >= 0x0641 && cp <= 0x064A) || cp === 0x0671 || cp === 0x0640;
}

function isDiacritic(cp) {
  return (cp >= 0x064B && cp <= 0x065F) || cp === 0x0670 || (cp >= 0x06DF && cp <= 0x06ED && cp !== 0x06E9);
}

// Letters with their diacritics, each with its code-point range [start, end)
// and the index of the word it belongs to.
export function clustersOf(text) {
  const cps = Array.from(text);
  const clusters = [];
  let word = 0;
  for (let i = 0; i < cps.length; i++) {
    const cp = cps[i].codePointAt(0);
    if (cps[i] === ' ') { word++; continue; }
    if (isLetter(cp)) {
      clusters.push({ letter: cps[i], start: i, end: i + 1, marks: new Set(), word });
    } else if (isDiacritic(cp) && clusters.length && clusters[clusters.length - 1].end === i) {
      const c = clusters[clusters.length - 1];
      c.marks.add(cps[i]);
      c.end = i + 1;
    }
  }
  return clusters;
}

const has = (c, set) => [...c.marks].some((m) => set.has(m));
const hasVowel = (c) => has(c, VOWELS);
const hasSukun = (c) => has(c, SUKUN);
const hasShadda = (c) => c.marks.has(SHADDA);
const hasTanween = (c) => has(c, TANWEEN_CLEAR) || has(c, TANWEEN_OPEN);
const isBare = (c) => !hasVowel(c) && !hasSukun(c) && !hasShadda(c) && !hasTanween(c) && !c.marks.has(MADDAH);

// A letter that is written but not pronounced (the alif after fathatan, an
// alif maqsura seat, the silent alif of "waw al-jama'a").
function isSilent(c) {
  return (c.letter === 'ا' || c.letter === 'ى') && (c.marks.size === 0 || [...c.marks].every((m) => SUKUN.has(m)));
}

function nextSounded(clusters, i) {
  for (let j = i + 1; j < clusters.length; j++) if (!isSilent(clusters[j])) return j;
  return -1;
}

// The lam of the definite article before a sun letter is silent, not a rule of
// the legend.
function isArticleLam(clusters, i) {
  const c = clusters[i];
  if (c.letter !== 'ل') return false;
  const prev = clusters[i - 1];
  if (prev && prev.word === c.word && (prev.letter === 'ٱ' || prev.letter === 'ا')) return true;
  const first = clusters.findIndex((x) => x.word === c.word);
  return i === first + 1 && clusters[first].letter === 'ل';
}

function noonRule(source, next) {
  if (has(source, IQLAB_MEEM)) return IQLAB;
  if (IDGHAM_GHUNNAH_LETTERS.has(next.letter)) return IDGHAM_GHUNNAH;
  if (IDGHAM_PLAIN_LETTERS.has(next.letter)) return IDGHAM_NO_GHUNNAH;
  if (IKHFA_LETTERS.has(next.letter)) return IKHFA;
  return 0;
}

function ruleAt(clusters, i) {
  const c = clusters[i];
  const j = nextSounded(clusters, i);
  if (j < 0) return null;
  const next = clusters[j];
  const hiddenNoon = (c.letter === 'ن' && (isBare(c) || (has(c, IQLAB_MEEM) && !hasShadda(c)))) || has(c, TANWEEN_OPEN)
    || (has(c, IQLAB_MEEM) && hasVowel(c));
  if (hiddenNoon) {
    const rule = noonRule(c, next);
    return rule ? { rule, to: j } : null;
  }
  if (c.letter === 'م' && isBare(c)) {
    if (next.letter === 'ب') return { rule: IKHFA, to: j };
    if (next.letter === 'م') return { rule: IDGHAM_GHUNNAH, to: j };
    return null;
  }
  if (isBare(c) && !LONG_LETTERS.has(c.letter) && c.letter !== 'ء' && hasShadda(next) && !isArticleLam(clusters, i)) {
    return { rule: IDGHAM_NO_GHUNNAH, to: j };
  }
  return null;
}

// The last sounded letter of the verse is stopped on: a qalqalah letter there
// bounces, unless the verse ends on the long alif of fathatan.
function stopQalqalah(clusters) {
  let i = clusters.length - 1;
  if (i < 0) return null;
  if (isSilent(clusters[i])) {
    return null;
  }
  const c = clusters[i];
  if (QALQALAH_LETTERS.has(c.letter) && !has(c, FATHATAN)) return i;
  return null;
}

// Spans [rule, first code point, last code point] of one verse (or any run of
// text recited without a stop inside it but at its end), in text order. Spans
// never overlap: a merge that lands on a doubled noon or meem is shown as the
// merge, not also as ghunnah.
export function annotate(text) {
  const clusters = clustersOf(text);
  const found = [];
  clusters.forEach((c, i) => {
    const r = ruleAt(clusters, i);
    if (r) found.push({ priority: r.rule === IQLAB ? 0 : r.rule === IKHFA ? 2 : 1, rule: r.rule, first: c.start, last: clusters[r.to].end - 1 });
    if (QALQALAH_LETTERS.has(c.letter) && hasSukun(c)) found.push({ priority: 3, rule: QALQALAH, first: c.start, last: c.end - 1 });
    if (c.marks.has(MADDAH)) found.push({ priority: 4, rule: MADD, first: c.start, last: c.end - 1 });
    if ((c.letter === 'ن' || c.letter === 'م') && hasShadda(c)) found.push({ priority: 5, rule: GHUNNAH, first: c.start, last: c.end - 1 });
  });
  const q = stopQalqalah(clusters);
  if (q !== null) found.push({ priority: 3, rule: QALQALAH, first: clusters[q].start, last: clusters[q].end - 1 });
  found.sort((a, b) => a.priority - b.priority || a.first - b.first);
  const taken = [];
  for (const s of found) {
    if (taken.some((t) => s.first <= t.last && t.first <= s.last)) continue;
    taken.push(s);
  }
  return taken.sort((a, b) => a.first - b.first).map((s) => [s.rule, s.first, s.last]);
}
