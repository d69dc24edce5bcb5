// Writes mutual_reference.csv: the Galilean satellites' mutual occultations (seen from the Earth: the
// apparent discs overlap) and mutual eclipses (seen from the Sun: the penumbra of one, from the Sun's finite
// disc, falls on the other), first contact, least separation and last contact, from Astronomy Engine's L1.2
// places with the contact geometry written here, independently of the program. IAU mean radii; the Sun's
// 695,700 km.
//   NODE_PATH=... node tests/reference/make_mutual_reference.mjs FROM_JD TO_JD > mutual_reference.csv
// Lines: jd (UT),satellite (the hidden or darkened one),by,kind (occultation|eclipse),edge (start|max|end)
import * as Astronomy from "astronomy-engine";

import {kmPerAu, timeOf, vec} from "./sky_geometry.mjs";

const {dot, scale, add, sub, norm, unit} = vec;
const radii = [1821.6, 1560.8, 2631.2, 2410.3];
const sunRadius = 695700;
const c = Astronomy.C_AUDAY;

function placesAt(jd) {
  const t = timeOf(jd);
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, t);
  let emitted = t, jupiter = Astronomy.HelioState(Astronomy.Body.Jupiter, emitted);
  for (let i = 0; i < 3; ++i) {
    emitted = t.AddDays(-norm(sub({x: jupiter.x, y: jupiter.y, z: jupiter.z}, earth)) / c);
    jupiter = Astronomy.HelioState(Astronomy.Body.Jupiter, emitted);
  }
  const J = {x: jupiter.x, y: jupiter.y, z: jupiter.z};
  const d = unit(sub(J, earth));
  const sunward = unit(scale(J, -1));
  const m = Astronomy.JupiterMoons(emitted);
  const moons = [m.io, m.europa, m.ganymede, m.callisto].map((s) => {
    const p0 = {x: s.x, y: s.y, z: s.z}, v = {x: s.vx, y: s.vy, z: s.vz};
    const later = -dot(p0, d) / c;  // nearer the Earth by z: its light left later
    const p = add(p0, scale(v, later));
    const offset = add(p, scale({x: jupiter.vx, y: jupiter.vy, z: jupiter.vz}, later));
    return {p: scale(p, kmPerAu), v: scale(v, kmPerAu), sky: scale(sub(offset, scale(d, dot(offset, d))), kmPerAu)};
  });
  return {moons, d, sunward, sunDistance: norm(J) * kmPerAu};
}

// Signed gaps (km, negative in contact) and the separations, for satellite k hidden by satellite b.
function gaps(places, k, b) {
  const {moons, d, sunward, sunDistance} = places;
  const front = dot(moons[b].p, d) < dot(moons[k].p, d);  // b nearer the Earth
  const occultationSeparation = norm(sub(moons[k].sky, moons[b].sky));
  const away = scale(sunward, -1);
  const behind = dot(sub(moons[k].p, moons[b].p), away);
  const caster = sub(moons[b].p, scale(moons[b].v, behind / (c * kmPerAu)));
  const along = dot(sub(moons[k].p, caster), away);
  const across = sub(sub(moons[k].p, caster), scale(away, along));
  const eclipseSeparation = norm(across);
  const penumbra = radii[b] + along * (sunRadius + radii[b]) / sunDistance;
  return {
    occultation: front ? occultationSeparation - radii[k] - radii[b] : 1e9, occultationSeparation,
    eclipse: along > 0 ? eclipseSeparation - penumbra - radii[k] : 1e9, eclipseSeparation,
  };
}

const [fromJd, toJd] = process.argv.slice(2).map(Number);
const step = 30 / 86400;
console.log("jd,satellite,by,kind,edge");
const open = new Map();
let before = placesAt(fromJd);
const rows = [];
for (let jd = fromJd + step; jd <= toJd; jd += step) {
  const now = placesAt(jd);
  for (let k = 0; k < 4; ++k) {
    for (let b = 0; b < 4; ++b) {
      if (b === k) continue;
      for (const kind of ["occultation", "eclipse"]) {
        const was = gaps(before, k, b)[kind] < 0, is = gaps(now, k, b)[kind] < 0;
        if (was === is) continue;
        let lo = jd - step, hi = jd;
        while (hi - lo > 1e-7) {
          const mid = (lo + hi) / 2;
          if ((gaps(placesAt(mid), k, b)[kind] < 0) === was) lo = mid; else hi = mid;
        }
        const at = (lo + hi) / 2, key = `${k},${b},${kind}`;
        if (is) { open.set(key, at); continue; }
        if (!open.has(key)) continue;
        const start = open.get(key);
        open.delete(key);
        // The least separation, by golden section.
        const sep = (t) => gaps(placesAt(t), k, b)[kind + "Separation"];
        let a = start, z = at;
        while (z - a > 1e-7) {
          const x1 = z - 0.618034 * (z - a), x2 = a + 0.618034 * (z - a);
          if (sep(x1) < sep(x2)) z = x2; else a = x1;
        }
        for (const [t, edge] of [[start, "start"], [(a + z) / 2, "max"], [at, "end"]])
          rows.push([t, k + 1, b + 1, kind, edge]);
      }
    }
  }
  before = now;
}
rows.sort((p, q) => p[0] - q[0]);
for (const r of rows) console.log(`${r[0].toFixed(7)},${r[1]},${r[2]},${r[3]},${r[4]}`);
