// Deals the segments of a chapter's free stretches out to pages, choosing the
// order of the pages' verse counts so that pages last about equally long.

function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6D2B79F5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const TRIALS = 4000;
const LONGEST = 1690;
const SHORTEST = 300;

function sumRange(prefix, a, b) { return prefix[b] - prefix[a]; }

// regions: [{ durations: [frames per segment], tracks: n }]; pool: the verse
// counts to use, as a list. Returns { plan: one list of counts per region,
// score }, or null when the counts cannot be dealt out.
export function partitionRegions(regions, pool, seed = 1) {
  const random = mulberry32(seed);
  const prefixes = regions.map((r) => r.durations.reduce((acc, d) => (acc.push(acc[acc.length - 1] + d), acc), [0]));
  const totalFrames = prefixes.reduce((s, p) => s + p[p.length - 1], 0);
  const totalTracks = regions.reduce((s, r) => s + r.tracks, 0);
  const mean = totalFrames / totalTracks;
  let best = null;
  for (let trial = 0; trial < TRIALS; trial++) {
    const left = new Map();
    for (const k of pool) left.set(k, (left.get(k) ?? 0) + 1);
    const plan = [];
    let score = 0;
    let ok = true;
    for (let r = 0; r < regions.length && ok; r++) {
      const counts = [];
      let at = 0;
      const n = regions[r].durations.length;
      for (let t = 0; t < regions[r].tracks; t++) {
        const tracksLeft = regions[r].tracks - t;
        const segsLeft = n - at;
        const available = [...left.entries()].filter(([, c]) => c > 0).map(([k]) => k);
        let choices;
        if (tracksLeft === 1) choices = available.filter((k) => k === segsLeft);
        else choices = available.filter((k) => k < segsLeft);
        if (!choices.length) { ok = false; break; }
        const target = sumRange(prefixes[r], at, n) / tracksLeft;
        const scored = choices.map((k) => ({ k, miss: Math.abs(sumRange(prefixes[r], at, at + k) - target) + random() * mean * 0.35 }));
        scored.sort((x, y) => x.miss - y.miss);
        const k = scored[0].k;
        const frames = sumRange(prefixes[r], at, at + k);
        score += ((frames - mean) / mean) ** 2;
        if (frames > LONGEST) score += 50 * ((frames - LONGEST) / LONGEST + 0.1);
        if (frames < SHORTEST) score += 50;
        left.set(k, left.get(k) - 1);
        counts.push(k);
        at += k;
      }
      if (ok && at !== n) ok = false;
      plan.push(counts);
    }
    if (!ok) continue;
    if (!best || score < best.score) best = { score, plan };
  }
  return best;
}
