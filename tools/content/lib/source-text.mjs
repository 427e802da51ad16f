import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);

export const SOURCE_PACKAGE = 'quran-json';
export const SOURCE_VERSION = '3.1.2';

export function sourcePackageDir() {
  return path.dirname(require.resolve(`${SOURCE_PACKAGE}/package.json`));
}

// The whole Uthmani text of the pinned package, checked against the pinned version.
export function loadSourceQuran() {
  const dir = sourcePackageDir();
  const pkg = JSON.parse(readFileSync(path.join(dir, 'package.json'), 'utf8'));
  if (pkg.version !== SOURCE_VERSION) {
    throw new Error(`${SOURCE_PACKAGE} ${pkg.version} is installed, ${SOURCE_VERSION} is pinned: run npm ci`);
  }
  return JSON.parse(readFileSync(path.join(dir, 'dist', 'quran.json'), 'utf8'));
}
