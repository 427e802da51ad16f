import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ciede2000, simulate, DEFICIENCIES } from '../lib/colour.mjs';
import { measureLegendColours } from '../lib/legend-colours.mjs';
import { RULES, PAGE_BACKGROUND, PAGE_TEXT } from '../lib/tajweed-rules.mjs';
import { themesForPack } from '../lib/paper-themes.mjs';
import { checkThemes } from '../lib/check/themes.mjs';
import { Report } from '../lib/check/report.mjs';

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, chosen for the parts
// of the formula that are easy to get wrong: the a' correction near grey, the
// mean hue across 0°, the blue rotation term and very dark colours.
const CIEDE2000_PAIRS = [
  [[50, 2.6772, -79.7751], [50, 0, -82.7485], 2.0425],
  [[50, 0, 0], [50, -1, 2], 2.3669],
  [[50, 2.49, -0.001], [50, -2.49, 0.0009], 7.1792],
  [[50, 2.5, 0], [73, 25, -18], 27.1492],
  [[50, 2.5, 0], [61, -5, 29], 22.8977],
  [[50, 2.5, 0], [56, -27, -3], 31.903],
  [[50, 2.5, 0], [58, 24, 15], 19.4535],
  [[60.2574, -34.0099, 36.2677], [60.4626, -34.1751, 39.4387], 1.2644],
  [[63.0109, -31.0961, -5.8663], [62.8187, -29.7946, -4.0864], 1.263],
  [[2.0776, 0.0795, -1.135], [0.9033, -0.0636, -0.5514], 0.9082],
];

test('CIEDE2000 gives the published differences, either way round', () => {
  for (const [a, b, expected] of CIEDE2000_PAIRS) {
    assert.ok(Math.abs(ciede2000(a, b) - expected) < 5e-5, `${a} / ${b}: ${ciede2000(a, b)}`);
    assert.ok(Math.abs(ciede2000(b, a) - expected) < 5e-5, `${b} / ${a}`);
  }
});

test('the simulated deficiencies keep greys grey', () => {
  for (const v of DEFICIENCIES) {
    for (const grey of [[255, 255, 255], [128, 128, 128]]) {
      simulate(grey, v).forEach((c) => assert.ok(Math.abs(c - grey[0]) < 0.5, `${v}: ${simulate(grey, v)}`));
    }
  }
});

const COLOUR_CASES = [
  { what: 'a colour too faint on the paper', colours: [['a', '#F0A0A0'], ['b', '#1A9667']], problem: /a has a contrast of .* on the paper/ },
  { what: 'a colour close to the text', colours: [['a', '#30403A'], ['b', '#E45D00']], problem: /a looks like the text/ },
  { what: 'two colours alike to everyone', colours: [['a', '#1A9667'], ['b', '#1E9A6B']], problem: /a and b look alike \(/ },
  { what: 'red and green alike only with deuteranopia', colours: [['a', '#AB0F0F'], ['b', '#2E7D32']], problem: /^a and b look alike with deuteranopia/, only: true },
  { what: 'orange and green alike only with protanopia', colours: [['a', '#E45D00'], ['b', '#2E7D32']], problem: /^a and b look alike with protanopia/, only: true },
];

test('the legend colour rules catch each kind of look-alike', async (t) => {
  for (const c of COLOUR_CASES) {
    await t.test(c.what, () => {
      const { problems } = measureLegendColours(c.colours, PAGE_BACKGROUND, PAGE_TEXT);
      assert.ok(problems.some((p) => c.problem.test(p)), problems.join('; '));
      if (c.only) assert.ok(problems.every((p) => / with /.test(p)), problems.join('; '));
    });
  }
});

test('the shipped legend colours keep every rule on the page paper and next to its text', () => {
  assert.deepEqual(measureLegendColours(RULES.map((r) => [r.id, r.colour]), PAGE_BACKGROUND, PAGE_TEXT).problems, []);
});

// The papers as the app reads them, with one fault put in each case.
const themeFault = (edit) => {
  const themes = structuredClone(themesForPack());
  edit(Object.fromEntries(themes.map((t) => [t.id, t])));
  const report = new Report();
  checkThemes(report, themes, RULES);
  return report.violations;
};

test('each paper keeps its tajweed colours and its texts readable', async (t) => {
  assert.deepEqual(themeFault(() => {}), []);
  const cases = [
    ['a night colour too dark for the paper', (t) => { t.night.rules['3'] = '#1A2A60'; }, /theme night.*idgham-ghunnah has a contrast/],
    ['two sepia colours alike only with protanopia', (t) => { t.sepia.rules['2'] = '#A07000'; t.sepia.rules['1'] = '#5C8A00'; }, /theme sepia.*look alike with protanopia/],
    ['a night colour like its text', (t) => { t.night.rules['5'] = '#E0D8D0'; }, /theme night.*iqlab looks like the text/],
    ['the highlight lost on sepia paper', (t) => { t.sepia.screen.highlight = '#F0E4CA'; }, /theme sepia.*highlight is too close/],
    ['night text unreadable on a list row', (t) => { t.night.screen.card = '#B0A890'; }, /theme night.*text on card/],
    ['button captions faint on the night bar', (t) => { t.night.screen.bar = '#C0C8C4'; }, /buttonInk on bar/],
    ['the start screen\'s captions faint on sepia', (t) => { t.sepia.screen.startBottom = '#C8B898'; }, /theme sepia.*startInk on startBottom/],
    ['the night start screen\'s gold too dark for its caption', (t) => { t.night.screen.chosen = '#8F7434'; }, /theme night.*chosenInk on chosen/],
    ['white captions back on the day\'s gold', (t) => { t.day.screen.chosenInk = '#FFFFFF'; }, /theme day.*chosenInk on chosen/],
    ['the chosen language lost among the others', (t) => { t.sepia.screen.chosen = '#8C6438'; }, /theme sepia.*chosen language looks like/],
    ['typed text lost in a night field', (t) => { t.night.screen.field = '#C8C0B0'; }, /theme night.*fieldInk on field/],
    ['the credits captions faint on their sepia field', (t) => { t.sepia.screen.creditsBottom = '#D8C8A8'; }, /theme sepia.*creditsInk on creditsBottom/],
    ['the day paper drifting from the legend', (t) => { t.day.rules['7'] = '#AA1010'; }, /theme day.*madd/],
    ['a paper left out', (t) => { delete t.sepia.id; }, /must be day, sepia, night/],
  ];
  for (const [what, edit, problem] of cases) {
    await t.test(what, () => {
      const violations = themeFault(edit);
      assert.ok(violations.some((v) => problem.test(v)), violations.join('; '));
    });
  }
});
