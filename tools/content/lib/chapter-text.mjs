import { wordsOf, pauseMarkOf, recitationWeight } from './arabic.mjs';

// One chapter's verses, split into words, with the parts of verses that
// segments are made of. A piece is { ayah, from, to }: words from..to (1-based,
// inclusive) of one verse.
export class ChapterText {
  constructor(chapter) {
    this.surah = chapter.surah;
    this.verses = chapter.verses.map((v) => ({ ayah: v.ayah, text: v.text, words: wordsOf(v.text) }));
  }

  get verseCount() { return this.verses.length; }

  verse(ayah) {
    const v = this.verses[ayah - 1];
    if (!v || v.ayah !== ayah) throw new Error(`${this.surah}:${ayah} does not exist`);
    return v;
  }

  wordCount(ayah) { return this.verse(ayah).words.length; }

  whole(ayah) { return { ayah, from: 1, to: this.wordCount(ayah) }; }

  isWhole(piece) { return piece.from === 1 && piece.to === this.wordCount(piece.ayah); }

  // The piece's text exactly as it stands in the verse.
  pieceText(piece) {
    const { words, text } = this.verse(piece.ayah);
    if (piece.from < 1 || piece.to > words.length || piece.from > piece.to) {
      throw new Error(`${this.surah}:${piece.ayah} has no words ${piece.from}-${piece.to}`);
    }
    return Array.from(text).slice(words[piece.from - 1].start, words[piece.to - 1].end).join('');
  }

  weight(piece) { return recitationWeight(this.pieceText(piece)); }

  // The pause mark carried by word n of a verse (so a part may end after it).
  markAfterWord(ayah, n) { return pauseMarkOf(this.verse(ayah).words[n - 1].text); }

  hasPauseMark(ayah) {
    const { words } = this.verse(ayah);
    return words.some((w, i) => i < words.length - 1 && pauseMarkOf(w.text));
  }

  // Parses "a", "a-b" or "a@from-to" (verse numbers of this chapter).
  parseSegment(written) {
    const m = /^(\d+):(\d+)(?:-(\d+))?(?:@(\d+)-(\d+))?$/.exec(written);
    if (!m || Number(m[1]) !== this.surah) throw new Error(`bad segment "${written}" for chapter ${this.surah}`);
    const a = Number(m[2]);
    if (m[4]) {
      if (m[3]) throw new Error(`bad segment "${written}"`);
      const piece = { ayah: a, from: Number(m[4]), to: Number(m[5]) };
      this.pieceText(piece);
      return [piece];
    }
    const b = m[3] ? Number(m[3]) : a;
    const pieces = [];
    for (let x = a; x <= b; x++) pieces.push(this.whole(x));
    return pieces;
  }
}

