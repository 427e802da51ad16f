// Reads, checks and writes content/recitation/cues.tsv, one row per recitation
// track: group, number, page, K, F, end kind, start frames and cue frames.
import { readFileSync } from 'node:fs';

export const COLUMNS = ['group', 'number', 'page', 'K', 'F', 'end_kind', 'starts', 'cues'];
export const END_KINDS = ['RunOn', 'HaltAndRunOn', 'Halt', 'LoopOnly'];

function frames(text, where) {
  const parts = text.trim() === '' ? [] : text.trim().split(' ');
  return parts.map((p) => {
    if (!/^\d+$/.test(p)) throw new Error(`${where}: "${p}" is not a frame number`);
    return Number(p);
  });
}

// Throws unless frame 1 is the rest position, every verse k runs from s_k to a
// later c_k, the verses follow each other without overlap and F covers c_K.
export function checkFrameOrder(row, where = `${row.group} ${row.number}`) {
  const { K, F, starts, cues } = row;
  if (starts.length !== K || cues.length !== K) {
    throw new Error(`${where}: K is ${K} but there are ${starts.length} starts and ${cues.length} cues`);
  }
  let previous = 1;
  for (let k = 0; k < K; k++) {
    if (!(previous < starts[k] && starts[k] < cues[k])) {
      throw new Error(`${where}: verse ${k + 1} (start ${starts[k]}, cue ${cues[k]}) does not follow frame ${previous}`);
    }
    previous = cues[k];
  }
  if (F < previous) throw new Error(`${where}: F ${F} is before the last cue ${previous}`);
}

export function parseCueTable(text, where = 'cues.tsv') {
  const lines = text.replace(/^\uFEFF/, '').split('\n').filter((l) => l.trim() !== '');
  const header = (lines.shift() ?? '').trim().split('\t');
  if (header.join('\t') !== COLUMNS.join('\t')) {
    throw new Error(`${where}: header must be "${COLUMNS.join(' ')}", found "${header.join(' ')}"`);
  }
  return lines.map((line, i) => {
    const at = `${where}:${i + 2}`;
    const cells = line.replace(/\r$/, '').split('\t');
    if (cells.length !== COLUMNS.length) throw new Error(`${at}: expected ${COLUMNS.length} columns, found ${cells.length}`);
    const [group, number, page, K, F, endKind, starts, cues] = cells;
    for (const [name, value] of [['number', number], ['page', page], ['K', K], ['F', F]]) {
      if (!/^\d+$/.test(value)) throw new Error(`${at}: ${name} "${value}" is not a whole number`);
    }
    if (!END_KINDS.includes(endKind)) throw new Error(`${at}: unknown end kind "${endKind}"`);
    const row = {
      group, number: Number(number), page: Number(page), K: Number(K), F: Number(F),
      endKind, starts: frames(starts, at), cues: frames(cues, at),
    };
    checkFrameOrder(row, at);
    return row;
  });
}

export function readCueTable(path) {
  return parseCueTable(readFileSync(path, 'utf8'), path);
}

export function formatCueTable(rows) {
  const lines = rows.map((r) => [r.group, r.number, r.page, r.K, r.F, r.endKind,
    r.starts.join(' '), r.cues.join(' ')].join('\t'));
  return [COLUMNS.join('\t'), ...lines].join('\n') + '\n';
}

export function trackName(row) {
  return `${row.group}-${row.number}`;
}
