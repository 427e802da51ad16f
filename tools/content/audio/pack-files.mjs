// Paths of the content pack and the parts of book.json and the manifest that
// the recordings depend on.
import { readFileSync, writeFileSync, renameSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const SAMPLE_RATE = 48000;
export const REPO_CONTENT = resolve(dirname(fileURLToPath(import.meta.url)), '../../../content');

export function packPaths(contentDir = REPO_CONTENT, recitationDir = join(contentDir, 'recitation')) {
  return {
    book: join(contentDir, 'pack', 'book.json'),
    cues: join(recitationDir, 'cues.tsv'),
    manifest: join(recitationDir, 'manifest.json'),
    audio: join(recitationDir, 'audio'),
  };
}

export function readBook(path) {
  const book = JSON.parse(readFileSync(path, 'utf8'));
  const samplesPerFrame = SAMPLE_RATE / book.frameRate;
  if (!Number.isInteger(samplesPerFrame)) {
    throw new Error(`${path}: frame rate ${book.frameRate} does not divide ${SAMPLE_RATE} samples per second`);
  }
  return { ...book, samplesPerFrame };
}

// The segments recited by the track of a cue-table row, checked against the row.
export function segmentsOfRow(book, row) {
  const page = book.pages.find((p) => p.page === row.page);
  const name = `${row.group} ${row.number}`;
  if (!page) throw new Error(`${name}: page ${row.page} is not in the book`);
  const track = page.track;
  if (!track || track.group !== row.group || track.number !== row.number) {
    throw new Error(`${name}: page ${row.page} carries track ${track ? `${track.group} ${track.number}` : 'none'}`);
  }
  const segments = [...(page.segments ?? [])].sort((a, b) => a.k - b.k);
  if (segments.length !== row.K) {
    throw new Error(`${name}: K is ${row.K} but page ${row.page} has ${segments.length} segments`);
  }
  return segments;
}

// True where segment k + 1 carries on the verse that segment k leaves
// unfinished; a recording of such a verse may run through the cue.
export function continuesVerse(segment, next) {
  const last = segment.refs[segment.refs.length - 1];
  const first = next.refs[0];
  return (last.part === 'start' || last.part === 'middle')
    && (first.part === 'middle' || first.part === 'end')
    && last.surah === first.surah && last.ayah === first.ayah;
}

// Written through a temporary file so that a failed run never leaves half a file.
export function writeFileAtomic(path, text) {
  const temporary = `${path}.tmp-${process.pid}`;
  writeFileSync(temporary, text);
  renameSync(temporary, path);
}

export function writeManifest(path, frameRate, voice) {
  const manifest = {
    frameRate, sampleRate: SAMPLE_RATE, channels: 1, voice, files: 'audio/{group}-{number}.opus',
  };
  writeFileAtomic(path, JSON.stringify(manifest, null, 2) + '\n');
}
