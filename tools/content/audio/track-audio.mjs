// Lays clips of 48 kHz mono sound at exact sample positions of a track and
// encodes the track as Ogg Opus. opusenc records a pre-skip and the exact
// length, so a decoder that honours them (libopusfile, opusdec) gives back
// sample n of the laid-out track as sample n of its output.
import { renameSync } from 'node:fs';
import { join } from 'node:path';
import { run } from './processes.mjs';
import { SAMPLE_RATE } from './pack-files.mjs';
import { readWav } from './wav.mjs';

export const MAX_BITRATE_KBPS = 32;
export const DEFAULT_BITRATE_KBPS = 16;

export const PCM_OUT = ['-r', String(SAMPLE_RATE), '-c', '1', '-b', '16', '-e', 'signed-integer'];

export async function sampleCount(wavPath) {
  return Number((await run('soxi', ['-s', wavPath])).trim());
}

// clips: [{ path, at }] in track order, each at its first sample, none
// overlapping the next; the track is `total` samples long.
export async function layTrack(clips, total, dir) {
  const pieces = [join(dir, 'lead.wav')];
  await run('sox', ['-R', '-n', ...PCM_OUT, pieces[0], 'trim', '0', `${clips[0].at}s`]);
  for (let i = 0; i < clips.length; i++) {
    const end = i + 1 < clips.length ? clips[i + 1].at : total;
    const room = end - clips[i].at;
    const length = await sampleCount(clips[i].path);
    if (length > room) throw new Error(`${clips[i].path}: ${length} samples do not fit in ${room}`);
    const piece = join(dir, `piece-${i + 1}.wav`);
    await run('sox', ['-R', clips[i].path, ...PCM_OUT, piece, 'pad', '0', `${room - length}s`]);
    pieces.push(piece);
  }
  const track = join(dir, 'track.wav');
  await run('sox', ['-R', ...pieces, ...PCM_OUT, track]);
  const laid = await sampleCount(track);
  if (laid !== total) throw new Error(`${track}: laid out ${laid} samples instead of ${total}`);
  return track;
}

function serialOf(name) {
  let hash = 0x811c9dc5;
  for (const c of Buffer.from(name)) hash = Math.imul(hash ^ c, 0x01000193) >>> 0;
  return hash;
}

// The stream serial number is derived from the track name so that a rebuild
// writes the same bytes.
export async function encodeOpus(wav, opusPath, { name, bitrate = DEFAULT_BITRATE_KBPS, speech = false }) {
  if (!(bitrate > 0 && bitrate <= MAX_BITRATE_KBPS)) {
    throw new Error(`bitrate ${bitrate} kb/s is outside 1..${MAX_BITRATE_KBPS}`);
  }
  const temporary = `${opusPath}.tmp-${process.pid}`;
  await run('opusenc', ['--quiet', '--bitrate', String(bitrate), '--comp', '10',
    ...(speech ? ['--speech', '--set-ctl-int', '4016=1'] : []), '--serial', String(serialOf(name)), '--title', name, wav, temporary]);
  renameSync(temporary, opusPath);
}

// Decodes as the app does: at 48 kHz from the first sample after the pre-skip.
export async function decodeOpus(opusPath, wavPath) {
  await run('opusdec', ['--quiet', '--rate', String(SAMPLE_RATE), '--no-dither', opusPath, wavPath]);
  const wav = readWav(wavPath);
  if (wav.channels !== 1 || wav.sampleRate !== SAMPLE_RATE) {
    throw new Error(`${opusPath}: decoded ${wav.channels} channels at ${wav.sampleRate} Hz`);
  }
  return wav.samples;
}
