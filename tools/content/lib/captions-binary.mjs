// The captions in the binary form the app reads at start
// (captions/captions.bin): every caption of captions.json as packed tables
// (packed-tables.mjs) that the app reads where they lie in its resources.
// Magic "TVCP", version 1; the tables, in order:
//   keys (4 words): the key (string), first variant and count
//   variants (4 words): the language code, the caption (strings)
//   the text pool
import { TableReader, TableWriter } from './packed-tables.mjs';

const MAGIC = 'TVCP';
const VERSION = 1;
const [KEYS, VARIANTS] = [0, 1];
const WORDS = [4, 4];
const NAMES = ['keys', 'variants', 'text'];

export function encodeCaptions(captions) {
  const out = new TableWriter(WORDS);
  for (const [key, variants] of Object.entries(captions)) {
    if (typeof variants !== 'object' || variants === null || Array.isArray(variants)) throw new Error(`caption ${key} is not an object of languages`);
    const first = out.count(VARIANTS);
    for (const [lang, text] of Object.entries(variants))
      out.add(VARIANTS, [...out.string(lang, `caption ${key} language`), ...out.string(text, `caption ${key} in ${lang}`)], `caption ${key}`);
    out.add(KEYS, [...out.string(key, 'a caption key'), first, out.count(VARIANTS) - first], `caption ${key}`);
  }
  return out.bytes(MAGIC, VERSION);
}

// The captions a binary file holds, as captions.json holds them; throws on a
// file that breaks the layout.
export function decodeCaptions(bytes) {
  const t = new TableReader(bytes, MAGIC, VERSION, WORDS, NAMES);
  return Object.fromEntries(t.range(KEYS, 0, t.count(KEYS), ([ks, kn, first, count]) => [
    t.string(ks, kn),
    Object.fromEntries(t.range(VARIANTS, first, count, ([ls, ln, ts, tn]) => [t.string(ls, ln), t.string(ts, tn)])),
  ]));
}
