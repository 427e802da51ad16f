// 16-bit PCM WAV files, the form in which sox, espeak-ng and opusdec hand
// audio to the tools.
import { readFileSync } from 'node:fs';

export function readWav(path) {
  const bytes = readFileSync(path);
  if (bytes.toString('ascii', 0, 4) !== 'RIFF' || bytes.toString('ascii', 8, 12) !== 'WAVE') {
    throw new Error(`${path}: not a WAV file`);
  }
  let format = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('ascii', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    const body = at + 8;
    if (id === 'fmt ') {
      format = {
        code: bytes.readUInt16LE(body), channels: bytes.readUInt16LE(body + 2),
        sampleRate: bytes.readUInt32LE(body + 4), bits: bytes.readUInt16LE(body + 14),
      };
    } else if (id === 'data') {
      if (!format) throw new Error(`${path}: data before format`);
      if (format.bits !== 16 || (format.code !== 1 && format.code !== 0xfffe)) {
        throw new Error(`${path}: expected 16-bit PCM, found format ${format.code} with ${format.bits} bits`);
      }
      // A streamed file may carry a placeholder size; the data then runs to the end.
      const end = Math.min(bytes.length, body + size);
      const frames = Math.floor((end - body) / (2 * format.channels));
      const samples = new Int16Array(frames * format.channels);
      for (let i = 0; i < samples.length; i++) samples[i] = bytes.readInt16LE(body + 2 * i);
      return { sampleRate: format.sampleRate, channels: format.channels, samples };
    }
    at = body + size + (size % 2);
  }
  throw new Error(`${path}: no data chunk`);
}
