// The Galilean satellites' jovicentric places from JPL's ephemeris, as Swiss Ephemeris' planetary-moon files
// carry it (Debian's swe-sat-data), read by tools/satellites/sample_jpl_satellites.c (which links libswe; it is
// built by hand, never part of the programs: see tools/satellites/README.md) and handed to the reference
// scripts instead of a theory of their own. The tool's samples, an eightieth of a day apart and fetched 16
// days at a time, are interpolated by Lagrange's polynomial through the eight nearest: within 0.3 m of the
// files' own values (samples twice as far apart miss them by 10 m: the files are not that smooth).
//   JPL_SAMPLER=/scratch/sample_jpl_satellites node tests/reference/...
import {execFileSync} from "node:child_process";

const sampler = process.env.JPL_SAMPLER || "sample_jpl_satellites";
const step = 1 / 80, chunkDays = 16, points = 8;
const chunks = [new Map(), new Map(), new Map(), new Map()];

function chunkOf(k, index) {
  const kept = chunks[k];
  if (kept.has(index)) return kept.get(index);
  const from = index * chunkDays - points * step, to = (index + 1) * chunkDays + (points + 1) * step;
  const out = execFileSync(sampler, [String(from), String(to), String(step), String(k + 1)], {maxBuffer: 1 << 28});
  const records = new Float64Array(out.buffer, out.byteOffset, out.byteLength / 8);
  const chunk = {from, x: [], y: [], z: []};
  for (let i = 0; i < records.length; i += 7) {
    chunk.x.push(records[i + 1]);
    chunk.y.push(records[i + 2]);
    chunk.z.push(records[i + 3]);
  }
  if (kept.size > 8) kept.delete(kept.keys().next().value);
  kept.set(index, chunk);
  return chunk;
}

// Satellite k's (0 Io .. 3 Callisto) place from Jupiter's centre at a Terrestrial Time (Julian Day), AU on
// the J2000 equator.
export function jplSatellite(k, tt) {
  const chunk = chunkOf(k, Math.floor(tt / chunkDays));
  const at = (tt - chunk.from) / step;
  const first = Math.floor(at) - points / 2 + 1;
  const weights = [];
  for (let i = 0; i < points; ++i) {
    let w = 1;
    for (let j = 0; j < points; ++j) if (j !== i) w *= (at - (first + j)) / (i - j);
    weights.push(w);
  }
  const sum = (axis) => weights.reduce((total, w, i) => total + w * axis[first + i], 0);
  const au = 149597870.7;
  return {x: sum(chunk.x) / au, y: sum(chunk.y) / au, z: sum(chunk.z) / au};
}
