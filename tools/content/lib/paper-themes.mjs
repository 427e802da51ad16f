// The papers the reader can choose: day (the app's own), sepia and night.
// Each has its page paper and text colour and its own seven tajweed colours,
// which must pass on that paper what legend-colours.mjs asks of the day's; the
// sepia and night colours keep the day's hues (green ghunnah, orange ikhfa,
// blue idgham, grey for the letter merged away, violet iqlab, teal qalqalah,
// red madd) and were moved within them for the largest margin on their paper.
// `screen` holds the colours every screen is drawn in: the bars, buttons,
// dialogs and lists, the recitation highlight behind the verse heard, and the
// start screen's field (from its top to its foot), its title, its captions
// and the gold of its chief button and of the language chosen, with the ink
// of every caption on that gold (dark: white on gold is too faint); the fields
// text is typed in; the credits screen's field, its stars and the captions
// on it; the more-apps strip behind its tiles; a chapter's badge on the
// contents; and the second line of a chosen row, which stands on `heading`
// with its first line in `card`; and the red of what is overdue.
import { RULES, PAGE_BACKGROUND, PAGE_TEXT } from './tajweed-rules.mjs';

export const THEMES = [
  {
    id: 'day',
    paper: PAGE_BACKGROUND,
    text: PAGE_TEXT,
    rules: RULES.map((r) => r.colour),
    screen: {
      window: '#1D2A24', surface: '#F7F1E3', sheet: '#FFFDF6', card: '#FFFFFF', cardPressed: '#EFE6CF',
      tint: '#F3ECDA', edge: '#D8CCB0', inkSoft: '#5B4A1F', inkMuted: '#5D6B64', heading: '#1F5C45',
      bar: '#1F5C45', button: '#3D8A66', buttonPressed: '#2F6B4F', buttonEdge: '#24533D', buttonInk: '#FFFFFF',
      gold: '#C9A94F', frameGold: '#B8933A', frameFill: '#E8F1E9', highlight: '#F3E2A4',
      startTop: '#1F5C45', startBottom: '#0F3326', startTitle: '#F3D98B', startInk: '#FDF6E3', chosen: '#C9A227', chosenInk: '#0B2A1F',
      field: '#FFFFFF', fieldInk: '#000000', creditsTop: '#173F31', creditsBottom: '#12302A', creditsStar: '#2F7A5C',
      creditsInk: '#F7F1E3', stripStart: '#E9DFC4', stripEnd: '#DFE9DC', badgeInk: '#2F7D55', chosenSoft: '#E8F2EC', alert: '#B3432F',
    },
  },
  {
    id: 'sepia',
    paper: '#F2E6CC',
    text: '#3A2B1B',
    rules: ['#148E62', '#D1550A', '#094C9B', '#6F5A66', '#CD07FF', '#43869D', '#A10028'],
    screen: {
      window: '#2A2016', surface: '#EADCBE', sheet: '#F5EBD5', card: '#F8F0DE', cardPressed: '#E3D3B2',
      tint: '#EDE0C3', edge: '#CDB98F', inkSoft: '#5E4522', inkMuted: '#6B5A45', heading: '#6B4423',
      bar: '#5A3E22', button: '#8A6236', buttonPressed: '#734F2A', buttonEdge: '#4E361C', buttonInk: '#FFFFFF',
      gold: '#B08A3E', frameGold: '#A2803A', frameFill: '#E9DCC0', highlight: '#E8CF8A',
      startTop: '#5A3E22', startBottom: '#33220F', startTitle: '#F0D9A0', startInk: '#FBF3E2', chosen: '#A8861A', chosenInk: '#1E1407',
      field: '#FBF6EA', fieldInk: '#3A2B1B', creditsTop: '#4A321B', creditsBottom: '#2E1F10', creditsStar: '#6E5030',
      creditsInk: '#F5EBD5', stripStart: '#E6D6B4', stripEnd: '#DDD3B9', badgeInk: '#2F6B48', chosenSoft: '#EADFCB', alert: '#A3321F',
    },
  },
  {
    id: 'night',
    paper: '#141D19',
    text: '#E6DFCB',
    rules: ['#00DEA8', '#FF9F0C', '#096BFD', '#7E7368', '#C3C5FF', '#4599A3', '#DC3100'],
    screen: {
      window: '#0A0F0D', surface: '#101815', sheet: '#18221E', card: '#1E2A25', cardPressed: '#2A3832',
      tint: '#1C2823', edge: '#34453D', inkSoft: '#CDBB8E', inkMuted: '#A3ADA6', heading: '#8FD1B0',
      bar: '#0F2A20', button: '#2F6E52', buttonPressed: '#245842', buttonEdge: '#4F9A78', buttonInk: '#FFFFFF',
      gold: '#B8964A', frameGold: '#8F7434', frameFill: '#1C2B24', highlight: '#4A3F1E',
      startTop: '#0F2A20', startBottom: '#07140F', startTitle: '#D9C48A', startInk: '#E6DFCB', chosen: '#9A7D3A', chosenInk: '#07140F',
      field: '#0F1613', fieldInk: '#E6DFCB', creditsTop: '#0B1F18', creditsBottom: '#06110D', creditsStar: '#1E3A2E',
      creditsInk: '#E6DFCB', stripStart: '#1A2420', stripEnd: '#16201C', badgeInk: '#7CC79E', chosenSoft: '#2A3832', alert: '#F08A78',
    },
  },
];

// As the app reads them (content/tajweed/themes.json): the rule colours by
// rule number.
export function themesForPack() {
  return THEMES.map((t) => ({
    id: t.id,
    paper: t.paper,
    text: t.text,
    rules: Object.fromEntries(t.rules.map((c, i) => [String(RULES[i].rule), c])),
    screen: t.screen,
  }));
}
