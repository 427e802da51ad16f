import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const TOOLS_DIR = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const REPO_DIR = path.resolve(TOOLS_DIR, '..', '..');

// The pack folder can be moved for tests and for building into a scratch copy.
export function contentDir() {
  return process.env.TARVELO_CONTENT_DIR ? path.resolve(process.env.TARVELO_CONTENT_DIR) : path.join(REPO_DIR, 'content');
}
