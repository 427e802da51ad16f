// Each paper must keep its tajweed colours apart as the day's are kept, and
// every text of the screens readable on what it stands on.
import { parseHex, contrastRatio, deltaE } from '../colour.mjs';
import { measureLegendColours } from '../legend-colours.mjs';

export const THEME_IDS = ['day', 'sepia', 'night'];
// Body text (WCAG AA) and the large captions of buttons and titles.
const BODY = 4.5;
const LARGE = 3;
// The highlight behind the verse heard must stand out from the paper.
export const MIN_HIGHLIGHT_DELTA_E = 10;

// [text, ground, least contrast]: `text` and `ground` name a theme colour or
// one of its screen colours.
export const READABLE_PAIRS = [
  ['text', 'paper', BODY], ['text', 'highlight', BODY], ['text', 'sheet', BODY], ['text', 'card', BODY],
  ['text', 'surface', BODY], ['text', 'tint', BODY], ['inkSoft', 'sheet', BODY], ['inkMuted', 'surface', BODY],
  ['heading', 'paper', LARGE], ['heading', 'surface', LARGE], ['buttonInk', 'button', LARGE],
  ['buttonInk', 'buttonPressed', LARGE], ['buttonInk', 'bar', LARGE],
  ['startInk', 'startTop', BODY], ['startInk', 'startBottom', BODY], ['startTitle', 'startTop', LARGE],
  ['startTitle', 'startBottom', LARGE], ['chosenInk', 'chosen', BODY], ['fieldInk', 'field', BODY],
  ['creditsInk', 'creditsTop', BODY], ['creditsInk', 'startTop', BODY], ['creditsInk', 'creditsBottom', BODY],
  ['startTitle', 'creditsTop', LARGE], ['text', 'stripStart', BODY], ['text', 'stripEnd', BODY], ['badgeInk', 'card', BODY],
  ['card', 'heading', BODY], ['chosenSoft', 'heading', BODY], ['alert', 'card', BODY],
];
// The language chosen on the start screen must stand out from the others.
export const MIN_CHOSEN_DELTA_E = 10;

export function checkThemes(report, themes, rules) {
  if (!report.expect(Array.isArray(themes), 'themes', 'themes.json must hold a list')) return;
  report.expect(themes.map((t) => t?.id).join() === THEME_IDS.join(), 'themes', `must be ${THEME_IDS.join(', ')} in this order`);
  for (const theme of themes) {
    const where = `theme ${theme?.id}`;
    const colour = (name) => theme[name] ?? theme.screen?.[name];
    const bad = [...new Set(READABLE_PAIRS.flatMap(([a, b]) => [a, b]))].filter((n) => !parseHex(colour(n) ?? ''));
    if (!report.expect(bad.length === 0, where, `lacks #RRGGBB colours for ${bad.join(', ')}`)) continue;
    const ruleColours = rules.map((r) => [r.id, theme.rules?.[String(r.rule)]]);
    const missing = ruleColours.filter(([, c]) => !parseHex(c ?? ''));
    if (!report.expect(missing.length === 0, where, `lacks colours for ${missing.map(([id]) => id).join(', ')}`)) continue;
    const { problems, smallest } = measureLegendColours(ruleColours, theme.paper, theme.text);
    for (const p of problems) report.expect(false, where, p);
    for (const [text, ground, least] of READABLE_PAIRS) {
      const ratio = contrastRatio(parseHex(colour(text)), parseHex(colour(ground)));
      report.expect(ratio >= least, where, `${text} on ${ground} has a contrast of ${ratio.toFixed(2)}, below ${least}`);
    }
    const lift = deltaE(parseHex(colour('highlight')), parseHex(theme.paper));
    report.expect(lift >= MIN_HIGHLIGHT_DELTA_E, where, `the highlight is too close to the paper (ΔE ${lift.toFixed(1)})`);
    const chosen = deltaE(parseHex(colour('chosen')), parseHex(colour('button')));
    report.expect(chosen >= MIN_CHOSEN_DELTA_E, where, `the chosen language looks like the others (ΔE ${chosen.toFixed(1)})`);
    report.line(`${theme.id} paper ${theme.paper}: tajweed contrast at least ${smallest.contrast.toFixed(2)}, `
      + `ΔE at least ${smallest.deltaE.toFixed(1)}, with a deficiency at least ${smallest.deltaEDeficient.toFixed(1)}; highlight ΔE ${lift.toFixed(1)}`);
  }
  const day = themes.find((t) => t?.id === 'day');
  if (day) for (const r of rules)
    report.expect(day.rules?.[String(r.rule)] === r.colour, 'theme day', `rule ${r.id} is coloured unlike the legend's ${r.colour}`);
}
