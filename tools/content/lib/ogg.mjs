// Reads what the checker needs from an Ogg Opus file without decoding it: the
// channel count and pre-skip from the OpusHead packet, and the granule position
// of the last page, which counts the 48 kHz samples of the stream.
export function readOggOpus(bytes) {
  let at = 0;
  let head = null;
  let lastGranule = null;
  let pages = 0;
  while (at < bytes.length) {
    if (bytes.toString('latin1', at, at + 4) !== 'OggS') throw new Error(`no Ogg page at byte ${at}`);
    if (at + 27 > bytes.length) throw new Error('truncated Ogg page header');
    const granule = bytes.readBigInt64LE(at + 6);
    const segments = bytes[at + 26];
    const table = bytes.subarray(at + 27, at + 27 + segments);
    const bodyLength = table.reduce((s, n) => s + n, 0);
    const body = at + 27 + segments;
    if (body + bodyLength > bytes.length) throw new Error('truncated Ogg page body');
    if (pages === 0) {
      if (bytes.toString('latin1', body, body + 8) !== 'OpusHead') throw new Error('first packet is not OpusHead');
      head = { channels: bytes[body + 9], preSkip: bytes.readUInt16LE(body + 10), inputRate: bytes.readUInt32LE(body + 12) };
    }
    if (granule >= 0n) lastGranule = granule;
    pages++;
    at = body + bodyLength;
  }
  if (!head || lastGranule === null) throw new Error('no Opus stream');
  return { ...head, pages, samples: Number(lastGranule) - head.preSkip };
}
