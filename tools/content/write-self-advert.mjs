// Writes the more-apps list files (Android and iOS) and draws the apps' logos.
import path from 'node:path';
import { writeFileSync, mkdirSync } from 'node:fs';
import { encodePng } from './lib/png.mjs';
import { ANDROID_STORE, IOS_STORE, DEVELOPER_ID, IOS_DEVELOPER, DEVELOPER_ROW, APPS } from './lib/self-advert-data.mjs';
import { contentDir } from './lib/paths.mjs';

const SIZE = 120;
const SUPER = 3;

function hsl(h, s, l) {
  const a = s * Math.min(l, 1 - l);
  const f = (n) => {
    const k = (n + h / 30) % 12;
    return Math.round(255 * (l - a * Math.max(-1, Math.min(k - 3, 9 - k, 1))));
  };
  return [f(0), f(8), f(4)];
}

// A rounded tile in the app's colour with an eight-pointed star (two squares
// turned by 45 degrees) and a ring of `dots` small circles: simple artwork that
// tells the logos apart at a glance.
function drawLogo(hue, dots) {
  const rgba = Buffer.alloc(SIZE * SIZE * 4);
  const bg = hsl(hue, 0.55, 0.38);
  const star = hsl((hue + 40) % 360, 0.75, 0.82);
  const dot = [255, 250, 235];
  const c = SIZE / 2;
  const inTile = (x, y) => {
    const r = 22;
    const dx = Math.max(r - x, 0, x - (SIZE - r));
    const dy = Math.max(r - y, 0, y - (SIZE - r));
    return dx * dx + dy * dy <= r * r;
  };
  const inStar = (x, y) => {
    const u = Math.abs(x - c);
    const v = Math.abs(y - c);
    return Math.max(u, v) <= 28 || (u + v) <= 28 * Math.SQRT2;
  };
  const inDot = (x, y) => {
    for (let i = 0; i < dots; i++) {
      const t = (2 * Math.PI * i) / dots - Math.PI / 2;
      const px = c + 46 * Math.cos(t);
      const py = c + 46 * Math.sin(t);
      if ((x - px) ** 2 + (y - py) ** 2 <= 16) return true;
    }
    return false;
  };
  for (let y = 0; y < SIZE; y++) {
    for (let x = 0; x < SIZE; x++) {
      const acc = [0, 0, 0, 0];
      for (let sy = 0; sy < SUPER; sy++) {
        for (let sx = 0; sx < SUPER; sx++) {
          const px = x + (sx + 0.5) / SUPER;
          const py = y + (sy + 0.5) / SUPER;
          if (!inTile(px, py)) continue;
          const col = inDot(px, py) ? dot : inStar(px, py) ? star : bg;
          acc[0] += col[0]; acc[1] += col[1]; acc[2] += col[2]; acc[3] += 255;
        }
      }
      const n = SUPER * SUPER;
      const covered = acc[3] / 255;
      const o = (y * SIZE + x) * 4;
      if (covered) {
        rgba[o] = Math.round(acc[0] / covered);
        rgba[o + 1] = Math.round(acc[1] / covered);
        rgba[o + 2] = Math.round(acc[2] / covered);
      }
      rgba[o + 3] = Math.round(acc[3] / n);
    }
  }
  return encodePng(SIZE, SIZE, rgba);
}

const escapeAttr = (s) => s.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

function listFile(rows) {
  const names = (r) => Object.entries(r.names ?? {}).map(([lang, name]) => `\t\t<name lang="${lang}">${escapeAttr(name)}</name>\n`).join('');
  const body = rows.map((r) => `\t<app title="${escapeAttr(r.title)}" type="free" logo="self_advert/logo/${r.logo}">\n${names(r)}\t\t<app_url><![CDATA[${r.url}]]></app_url>\n\t</app>`).join('\n\n\n');
  return `\uFEFF<root>\n${body}\n</root>\n`;
}

const dir = contentDir();
const logoDir = path.join(dir, 'self_advert', 'logo');
mkdirSync(logoDir, { recursive: true });
mkdirSync(path.join(dir, 'self_advert_ios'), { recursive: true });
[DEVELOPER_ROW, ...APPS].forEach((app, i) => writeFileSync(path.join(logoDir, app.logo), drawLogo(app.hue, 3 + (i % 6))));

const android = [
  { ...DEVELOPER_ROW, url: `${ANDROID_STORE}/store/apps/developer?id=${DEVELOPER_ID}` },
  ...APPS.map((a) => ({ ...a, url: `${ANDROID_STORE}/store/apps/details?id=${a.pkg}` })),
];
const ios = [
  { ...DEVELOPER_ROW, url: `${IOS_STORE}/${IOS_DEVELOPER}` },
  ...APPS.map((a) => ({ ...a, url: `${IOS_STORE}/app/id${a.ios}` })),
];
writeFileSync(path.join(dir, 'self_advert', 'app_list.xml'), listFile(android), 'utf8');
writeFileSync(path.join(dir, 'self_advert_ios', 'app_list.xml'), listFile(ios), 'utf8');
console.log(`self advert: ${android.length} rows, ${APPS.length + 1} logos`);
