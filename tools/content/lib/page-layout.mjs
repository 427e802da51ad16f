// The height a page's text takes as the app's PageLayout sets it, worked out
// the way Qt does it: the same font file read by FreeType's arithmetic, shaped
// by HarfBuzz with Qt's advances, broken into lines by Qt's rules, its ink
// measured in FreeType's whole-pixel boxes. The content tools size each
// chapter with it (text-sizes.mjs); the CTest test content.textsizes proves
// the sizes against the app's own layout.
//
// What it follows, and why each step matters to where a line breaks or how
// far the ink reaches:
// - Qt asks FreeType for the design advance of each glyph, its 16.16 linear
//   advance cut to 26.6; HarfBuzz adds the font's positioning to that, on a
//   scale of 64 units a pixel with y pointing down.
// - The verse-end mark and its digits are Arabic numbers: in a right-to-left
//   paragraph they take an embedding level of their own, so Qt shapes each
//   run of them apart, left to right.
// - Qt breaks at spaces (a no-break space keeps a verse-end mark with its
//   word). A word joins the line when the line's width with it and the spaces
//   before it stays within the line; near the end of the line the ink of the
//   word's last glyph that reaches past its advance counts too.
// - A glyph's box is FreeType's control box of the scaled outline, rounded
//   out to whole pixels; the line's reach is taken over every glyph with its
//   vertical offset.
// HarfBuzz 15 (harfbuzzjs) and the HarfBuzz Qt is built with here (Debian's
// 6.0) place the same glyphs at the same advances, but round a mark's or a
// joined letter's vertical offset differently now and then, by one 64th of a
// pixel (60 of the book's 90 000 glyphs at 40 and 54 px): a page's height
// here may be off by up to MEASURE_SLACK, and no page may be sized on a
// height nearer than that to its area.
import { readFileSync } from 'node:fs';
import * as hb from 'harfbuzzjs';
import { AREA, QURAN_FONT } from './page-fill.mjs';

export const MEASURE_SLACK = 2 / 64;

// The page's proportions, in ems of the text size, as PageLayout has them.
const LINE_PITCH_EM = 1.8;
const BASELINE_IN_ROW_EM = 1.18;
const HEADING_FRAME_EM = 1.9;
const HEADING_GAP_EM = 0.3;
const BISMILLAH_ROW_EM = 1.8;
const LINE_INSET_EM = 0.2;

const ems = (em, px) => Math.round(em * px * 64) / 64;

// FreeType's fixed-point arithmetic: magnitudes rounded half away from zero.
const sign = (...xs) => xs.reduce((s, x) => (x < 0 ? -s : s), 1);
const big = (x) => BigInt(Math.abs(x));
const mulFix = (a, b) => sign(a, b) * Number((big(a) * big(b) + 0x8000n) >> 16n);
const divFix = (a, b) => sign(a, b) * Number(((big(a) << 16n) + (big(b) >> 1n)) / big(b));
const mulDiv = (a, b, c) => sign(a, b, c) * Number((big(a) * big(b) + (big(c) >> 1n)) / big(c));
const floor64 = (x) => Math.floor(x / 64);
const ceil64 = (x) => Math.ceil(x / 64);
const round64 = (x) => Math.floor((x + 32) / 64);

class FontFile {
  constructor(path) {
    this.bytes = readFileSync(path);
    const v = new DataView(this.bytes.buffer, this.bytes.byteOffset, this.bytes.byteLength);
    this.v = v;
    this.tables = {};
    for (let i = 0; i < v.getUint16(4); i++) this.tables[this.bytes.toString('latin1', 12 + 16 * i, 16 + 16 * i)] = v.getUint32(20 + 16 * i);
    const { head, hhea } = this.tables;
    this.upem = v.getUint16(head + 18);
    this.longLoca = v.getInt16(head + 50) === 1;
    this.minRightSideBearing = v.getInt16(hhea + 14);
    this.hMetrics = v.getUint16(hhea + 34);
    this.boxes = new Map();
  }

  advance(g) { return this.v.getUint16(this.tables.hmtx + 4 * Math.min(g, this.hMetrics - 1)); }

  leftSideBearing(g) {
    const { hmtx } = this.tables;
    return g < this.hMetrics ? this.v.getInt16(hmtx + 4 * g + 2) : this.v.getInt16(hmtx + 4 * this.hMetrics + 2 * (g - this.hMetrics));
  }

  #loca(g) {
    const { loca } = this.tables;
    return this.longLoca ? this.v.getUint32(loca + 4 * g) : 2 * this.v.getUint16(loca + 2 * g);
  }

  // A glyph's outline box in font units, and for a composite its components
  // with their offsets and transforms (16.16, as FreeType reads them); null
  // for a glyph without an outline.
  outline(g) {
    if (this.boxes.has(g)) return this.boxes.get(g);
    const v = this.v;
    const at = this.tables.glyf + this.#loca(g);
    let out = null;
    if (this.#loca(g + 1) > this.#loca(g)) {
      out = { xMin: v.getInt16(at + 2), yMin: v.getInt16(at + 4), xMax: v.getInt16(at + 6), yMax: v.getInt16(at + 8), parts: null };
      if (v.getInt16(at) < 0) {
        out.parts = [];
        const f2dot14 = (o) => v.getInt16(o) * 4;
        for (let p = at + 10, more = true; more;) {
          const flags = v.getUint16(p);
          const glyph = v.getUint16(p + 2);
          p += 4;
          if (!(flags & 0x2) || flags & 0x800) throw new Error(`glyph ${g}: a component placed in a way the layout model does not follow`);
          const words = flags & 0x1;
          const dx = words ? v.getInt16(p) : v.getInt8(p);
          const dy = words ? v.getInt16(p + 2) : v.getInt8(p + 1);
          p += words ? 4 : 2;
          let t = null;
          if (flags & 0x8) { t = { xx: f2dot14(p), xy: 0, yx: 0, yy: f2dot14(p) }; p += 2; }
          else if (flags & 0x40) { t = { xx: f2dot14(p), xy: 0, yx: 0, yy: f2dot14(p + 2) }; p += 4; }
          else if (flags & 0x80) { t = { xx: f2dot14(p), yx: f2dot14(p + 2), xy: f2dot14(p + 4), yy: f2dot14(p + 6) }; p += 8; }
          out.parts.push({ glyph, dx, dy, t });
          more = Boolean(flags & 0x20);
        }
      }
    }
    this.boxes.set(g, out);
    return out;
  }

  // The control box of the glyph's outline scaled to 26.6 pixels, its
  // components scaled, transformed and then placed, as FreeType loads it
  // without hinting.
  scaledBox(g, scale) {
    const o = this.outline(g);
    if (!o) return null;
    if (!o.parts) return { xMin: mulFix(o.xMin, scale), xMax: mulFix(o.xMax, scale), yMin: mulFix(o.yMin, scale), yMax: mulFix(o.yMax, scale) };
    let box = null;
    for (const { glyph, dx, dy, t } of o.parts) {
      let c = this.scaledBox(glyph, scale);
      if (!c) continue;
      if (t) {
        const xs = []; const ys = [];
        for (const x of [c.xMin, c.xMax]) for (const y of [c.yMin, c.yMax]) {
          xs.push(mulFix(x, t.xx) + mulFix(y, t.xy));
          ys.push(mulFix(x, t.yx) + mulFix(y, t.yy));
        }
        c = { xMin: Math.min(...xs), xMax: Math.max(...xs), yMin: Math.min(...ys), yMax: Math.max(...ys) };
      }
      const ox = mulFix(dx, scale); const oy = mulFix(dy, scale);
      const placed = { xMin: c.xMin + ox, xMax: c.xMax + ox, yMin: c.yMin + oy, yMax: c.yMax + oy };
      box = !box ? placed : {
        xMin: Math.min(box.xMin, placed.xMin), xMax: Math.max(box.xMax, placed.xMax),
        yMin: Math.min(box.yMin, placed.yMin), yMax: Math.max(box.yMax, placed.yMax),
      };
    }
    return box;
  }
}

// The font at one pixel size as Qt's FreeType engine gives it, and a
// HarfBuzz font that takes its advances from it.
class SizedFont {
  constructor(file, px) {
    this.file = file;
    this.scale = divFix(px * 64, file.upem);
    this.metrics = new Map();
    this.font = new hb.Font(new hb.Face(new hb.Blob(file.bytes))).subFont();
    const funcs = new hb.FontFuncs();
    funcs.setGlyphHAdvanceFunc((font, g) => this.glyph(g).advance);
    this.font.setFuncs(funcs);
    this.font.setScale(px * 64, -px * 64);
    const least = (file.minRightSideBearing * px) / file.upem;
    this.leastRightBearing = Math.min(0, Math.sign(least) * Math.round(Math.abs(least) * 64));
  }

  // advance: the design advance (26.6); top, bottom: the ink's whole-pixel
  // extent above the baseline; rightBearing: the whole pixels between the
  // ink's right edge and the rounded advance (negative where ink reaches past).
  glyph(g) {
    let m = this.metrics.get(g);
    if (m) return m;
    const { file, scale } = this;
    const units = file.advance(g);
    const o = file.outline(g);
    // FreeType moves the outline so that the first phantom point is the origin.
    const origin = o ? o.xMin - file.leftSideBearing(g) : 0;
    const pp1 = mulFix(origin, scale);
    const rounded = round64(mulFix(origin + units, scale) - pp1);
    const box = file.scaledBox(g, scale);
    m = {
      advance: Math.floor(mulDiv(units, scale, 64) / 1024),
      top: box ? ceil64(box.yMax) : 0,
      bottom: box ? floor64(box.yMin) : 0,
      rightBearing: box ? rounded - ceil64(box.xMax - pp1) : rounded,
    };
    this.metrics.set(g, m);
    return m;
  }
}

const font = new FontFile(QURAN_FONT);
const sized = new Map();
const fontAt = (px) => {
  if (!sized.has(px)) sized.set(px, new SizedFont(font, px));
  return sized.get(px);
};

const VERSE_END = 0x06DD;
const isArabicNumber = (c) => c === VERSE_END || (c >= 0x0660 && c <= 0x0669);

// The page's segments as one paragraph, as PageLayout makes it.
export function bodyOf(page) {
  return page.segments.map((s) => s.text).join(' ')
    .replaceAll('\u065E', '\u08F1')
    .replaceAll(' \u06DD', '\u00A0\u06DD');
}

// For each UTF-16 unit of the text: the glyphs of its cluster, in logical
// order, on the first unit of the cluster only.
function shape(text, sizedFont) {
  const clusters = new Array(text.length).fill(null);
  for (let from = 0; from < text.length;) {
    const numbers = isArabicNumber(text.charCodeAt(from));
    let to = from + 1;
    while (to < text.length && isArabicNumber(text.charCodeAt(to)) === numbers) to++;
    const buffer = new hb.Buffer();
    buffer.addText(text.slice(from, to));
    buffer.setDirection(numbers ? hb.Direction.LTR : hb.Direction.RTL);
    buffer.setScript('Arab');
    hb.shape(sizedFont.font, buffer);
    const glyphs = buffer.getGlyphInfosAndPositions();
    // Qt keeps a right-to-left run's glyphs in logical order.
    if (!numbers) glyphs.reverse();
    for (const g of glyphs) (clusters[from + g.cluster] ??= []).push({ id: g.codepoint, advance: g.xAdvance, dy: g.yOffset });
    from = to;
  }
  return clusters;
}

const widthOf = (clusters, from, to) => {
  let w = 0;
  for (let u = from; u < to; u++) for (const g of clusters[u] ?? []) w += g.advance;
  return w;
};

// The lines Qt breaks the text into at a line width (26.6): where each starts.
function breakLines(text, clusters, sizedFont, lineWidth) {
  const starts = [];
  let used = 0;
  for (let at = 0; at < text.length;) {
    let from = at;
    while (from < text.length && text[from] === ' ') from++;
    if (from === text.length) break;
    let to = from;
    while (to < text.length && text[to] !== ' ') to++;
    const spaces = widthOf(clusters, at, from);
    const width = widthOf(clusters, from, to);
    // The word's last glyph: the first of the cluster its last unit is in.
    let last = to - 1;
    while (last > from && !clusters[last]) last--;
    let wanted = used + spaces + width;
    if (clusters[last] && wanted + Math.abs(sizedFont.leastRightBearing) > lineWidth)
      wanted += Math.abs(Math.min(0, sizedFont.glyph(clusters[last][0].id).rightBearing * 64));
    if (!starts.length || wanted > lineWidth) {
      starts.push(from);
      used = width;
    } else used += spaces + width;
    at = to;
  }
  return starts;
}

// How far the ink of the units [from, to) reaches above and below the baseline.
function inkReach(clusters, sizedFont, from, to) {
  let up = 0;
  let down = 0;
  for (let u = from; u < to; u++) {
    for (const g of clusters[u] ?? []) {
      const { top, bottom } = sizedFont.glyph(g.id);
      up = Math.max(up, top - g.dy / 64);
      down = Math.max(down, g.dy / 64 - bottom);
    }
  }
  return { up, down };
}

// From the top of the text area to where the page's ink ends, at a text size
// (PageLayout::fits compares it with the area's height).
export function pageHeight(page, px) {
  const sizedFont = fontAt(px);
  const text = bodyOf(page);
  let height = 0;
  if (page.heading) height += ems(HEADING_FRAME_EM, px) + ems(HEADING_GAP_EM, px);
  if (page.bismillah) height += ems(BISMILLAH_ROW_EM, px);
  if (!text) return height;
  const clusters = shape(text, sizedFont);
  const starts = breakLines(text, clusters, sizedFont, Math.round((AREA.width - 2 * ems(LINE_INSET_EM, px)) * 64));
  const pitch = ems(LINE_PITCH_EM, px);
  const baseline = ems(BASELINE_IN_ROW_EM, px);
  const underAHeading = page.heading || page.bismillah;
  const above = underAHeading ? 0 : Math.max(0, inkReach(clusters, sizedFont, 0, starts[1] ?? text.length).up - baseline);
  const below = Math.max(0, inkReach(clusters, sizedFont, starts.at(-1), text.length).down - (pitch - baseline));
  return above + height + starts.length * pitch + below;
}
