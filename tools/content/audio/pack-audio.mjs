// The recordings folder of the pack: one file per cue-table row, nothing else.
import { readdirSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { trackName } from './cue-table.mjs';

export function removeStaleRecordings(audioDir, rows) {
  const wanted = new Set(rows.map((r) => `${trackName(r)}.opus`));
  const stale = readdirSync(audioDir).filter((f) => f.endsWith('.opus') && !wanted.has(f));
  for (const f of stale) rmSync(join(audioDir, f));
  return stale;
}

export function packAudioBytes(audioDir) {
  return readdirSync(audioDir).filter((f) => f.endsWith('.opus'))
    .reduce((sum, f) => sum + statSync(join(audioDir, f)).size, 0);
}
