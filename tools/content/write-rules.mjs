// Writes the legend's seven rules (content/tajweed/rules.json) and the papers
// with their colours (content/tajweed/themes.json).
import path from 'node:path';
import { RULES } from './lib/tajweed-rules.mjs';
import { themesForPack } from './lib/paper-themes.mjs';
import { writeJson } from './lib/json-file.mjs';
import { contentDir } from './lib/paths.mjs';

writeJson(path.join(contentDir(), 'tajweed', 'rules.json'), RULES);
const themes = themesForPack();
writeJson(path.join(contentDir(), 'tajweed', 'themes.json'), themes);
console.log(`tajweed: ${RULES.length} rules, ${themes.length} papers`);
