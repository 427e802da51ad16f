// Which pages carry what: kinds, verse-layer variants and the shared elements.

export const EVERY_PAGE = ['mcLoop', 'mcColors', 'mcIdgaamWale', 'mcBookMe'];
export const OUTREACH = ['moreApps', 'otherApps'];
export const LAST_PAGE = ['btnPaypal', 'bankMc', 'mcPopup', 'moreApps', 'otherApps', 'promo1', 'promo2', 'promo3', 'btnYoutube'];

// The page after the contents explains how to use the book and carries no
// track; so does the last page, which closes the book.
export const GUIDE_PAGE = 2;
export const FIRST_TEXT_PAGE = 3;

// Inner pages of a chapter continue a recitation handed over by the page
// before (variants 4, 5 and 6 behave the same on pages with a track: the loop
// target stays as the hand-over left it).
const INNER_VARIANT = { rahman: 5, alham: 5, mulk: 4, yaseen: 6, waqia: 5, dukhan: 4, sazdah: 6, kahf: 5, juz29: 4 };

// Variant of a text page, from its place in the book and the end kind of the
// track on the page before.
export function variantOf({ page, group, isChapterStart, previousEnd }) {
  // After a halting hand-over the loop target must be reset: variants 2 and 3
  // reset it and carry on reciting (they alternate so that both occur).
  if (previousEnd === 'HaltAndRunOn') return page % 2 === 0 ? 2 : 3;
  // The first text page follows the guide page and opens the book: the
  // play-whole control recites the first chapter from its start.
  if (page === FIRST_TEXT_PAGE) return 8;
  // Nothing is ever handed into a page after a halting or looping track, so
  // its layer never continues a recitation: after a halt it resets the loop
  // target to its first verse, after a loop it keeps it.
  if (previousEnd === 'Halt') return 1;
  if (previousEnd === 'LoopOnly') return 7;
  if (isChapterStart) return 8;
  return INNER_VARIANT[group];
}
