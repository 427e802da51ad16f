// The packed tables the app reads in place (platform/packedtables.h): the
// binary forms of the book and the captions.
//
// Little-endian throughout. A 64-byte header: a four-letter magic, the
// version, the file's length in bytes, then for each table its count and its
// offset in bytes. Each table but the last is a run of fixed records of 32-bit
// words, so every one is 4-byte aligned; the last is the text pool of UTF-16
// units, where a string is two words of a record: its first unit and its
// length. The pool holds each distinct string once.

export const HEADER_BYTES = 64;

function int32(value, what) {
  const n = value ?? 0;
  if (!Number.isInteger(n) || n < -0x80000000 || n > 0x7fffffff) throw new Error(`${what} is ${JSON.stringify(value)}, not a 32-bit whole number`);
  return n;
}

// Collects the records of the tables and the strings of the pool.
export class TableWriter {
  constructor(words) {
    this.words = words; // the words of a record of each table but the pool
    this.rows = words.map(() => []);
    this.pool = [];
    this.placed = new Map();
    this.units = 0;
  }

  // The two words of a string (null and undefined are the empty one).
  string(value, what) {
    if (value === null || value === undefined || value === '') return [0, 0];
    if (typeof value !== 'string') throw new Error(`${what} is ${JSON.stringify(value)}, not a text`);
    if (!this.placed.has(value)) {
      this.placed.set(value, this.units);
      this.pool.push(value);
      this.units += value.length;
    }
    return [this.placed.get(value), value.length];
  }

  count(table) { return this.rows[table].length; }

  // Adds a record to a table and returns its index.
  add(table, words, what) {
    if (words.length !== this.words[table]) throw new Error(`${what}: ${words.length} words, not ${this.words[table]}`);
    this.rows[table].push(words.map((w) => int32(w, what)));
    return this.rows[table].length - 1;
  }

  bytes(magic, version) {
    const tables = this.words.length + 1;
    const layout = [];
    let offset = HEADER_BYTES;
    for (let t = 0; t < tables; ++t) {
      const count = t < this.words.length ? this.rows[t].length : this.units;
      layout.push({ count, offset });
      offset += t < this.words.length ? count * this.words[t] * 4 : count * 2;
    }
    const out = Buffer.alloc(offset);
    out.write(magic, 0, 'latin1');
    out.writeUInt32LE(version, 4);
    out.writeUInt32LE(offset, 8);
    layout.forEach(({ count, offset: at }, t) => {
      out.writeUInt32LE(count, 12 + 8 * t);
      out.writeUInt32LE(at, 16 + 8 * t);
    });
    this.rows.forEach((rows, t) => {
      let at = layout[t].offset;
      for (const row of rows)
        for (const word of row) {
          out.writeInt32LE(word, at);
          at += 4;
        }
    });
    out.write(this.pool.join(''), layout[tables - 1].offset, 'utf16le');
    return out;
  }
}

// The reading side, for the checks: throws on a file that breaks the layout.
export class TableReader {
  constructor(bytes, magic, version, words, names) {
    if (bytes.length < HEADER_BYTES || bytes.toString('latin1', 0, 4) !== magic) throw new Error(`not a ${magic} file`);
    if (bytes.readUInt32LE(4) !== version) throw new Error(`version ${bytes.readUInt32LE(4)}`);
    if (bytes.readUInt32LE(8) !== bytes.length) throw new Error(`says ${bytes.readUInt32LE(8)} bytes, has ${bytes.length}`);
    this.bytes = bytes;
    this.words = words;
    this.layout = [...words, 0].map((w, t) => {
      const count = bytes.readUInt32LE(12 + 8 * t);
      const offset = bytes.readUInt32LE(16 + 8 * t);
      if (offset + count * (w ? w * 4 : 2) > bytes.length) throw new Error(`${names[t]} lie past the end`);
      return { count, offset };
    });
  }

  count(table) { return this.layout[table].count; }

  row(table, i) {
    if (i >= this.count(table)) throw new Error(`record ${i} of ${this.count(table)}`);
    const at = this.layout[table].offset + i * this.words[table] * 4;
    return Array.from({ length: this.words[table] }, (_, w) => this.bytes.readInt32LE(at + 4 * w));
  }

  // Records first…first+count-1 of a table, each made into a value.
  range(table, first, count, make) {
    return Array.from({ length: count }, (_, i) => make(this.row(table, first + i), i));
  }

  string(start, length) {
    const pool = this.layout[this.layout.length - 1];
    if (start + length > pool.count) throw new Error('a text past the pool');
    return this.bytes.toString('utf16le', pool.offset + 2 * start, pool.offset + 2 * (start + length));
  }
}
