// Writes the legend's seven rules (content/tajweed/rules.json).
import path from 'node:path';
import { RULES } from './lib/tajweed-rules.mjs';
import { writeJson } from './lib/json-file.mjs';
import { contentDir } from './lib/paths.mjs';

writeJson(path.join(contentDir(), 'tajweed', 'rules.json'), RULES);
console.log(`tajweed: ${RULES.length} rules`);
