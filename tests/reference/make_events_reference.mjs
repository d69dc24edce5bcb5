// Writes a list of the Galilean satellites' phenomena, each start and end to a fraction of a second, from
// Astronomy Engine (VSOP87 for the planets, L1.2 for the satellites, the IAU pole of Jupiter), with the
// contact geometry written here, independently of the program:
//   transit / occultation  the satellite's centre, at its own light time, inside the apparent outline of
//                          the oblate disk (71,492 x 66,854 km), in front / behind;
//   shadow                 the line from the Sun through the satellite's centre (as it was when it cast the
//                          shadow) meets the planet on the hemisphere that faces the Earth;
//   eclipse                the satellite's centre inside the geometric shadow of the oblate planet cast by
//                          the Sun's centre (the middle of the fading).
// Sunlight takes the aberrated direction of the Sun as seen from the moving Jupiter.
//
// Run where `npm install astronomy-engine` was done (never a dependency of the program):
//   NODE_PATH=... node tests/reference/make_events_reference.mjs FROM_JD TO_JD > file.csv
// Lines: jd (UT),satellite (1..4),kind (transit|shadow|occultation|eclipse),edge (start|end).
import * as Astronomy from "astronomy-engine";

import {equatorialRadiusKm, kmPerAu, polarRadiusKm, timeOf, vec} from "./sky_geometry.mjs";

const {dot, cross, scale, add, sub, norm, unit} = vec;

const a = equatorialRadiusKm / kmPerAu;
const flattening = equatorialRadiusKm / polarRadiusKm;  // stretch along the pole that makes a sphere
const cAuPerDay = Astronomy.C_AUDAY;

const helioState = (body, t) => {
  const s = Astronomy.HelioState(body, t);
  return {r: {x: s.x, y: s.y, z: s.z}, v: {x: s.vx, y: s.vy, z: s.vz}};
};

// Stretches a jovicentric vector along the pole so that the planet becomes a sphere of radius a.
const sphered = (v, pole) => add(v, scale(pole, dot(v, pole) * (flattening - 1)));

// Does the ray from p along direction d (both jovicentric) meet the planet ahead of p? Returns the signed
// miss distance (negative: it meets it) and the parameter of the nearest point.
function rayMiss(p, d, pole) {
  const ps = sphered(p, pole);
  const ds = sphered(d, pole);
  const along = -dot(ps, ds) / dot(ds, ds);
  if (along <= 0) return {miss: norm(ps) - a + 1e-9, along};  // the planet lies behind the ray's start
  const nearest = add(ps, scale(ds, along));
  return {miss: norm(nearest) - a, along, ps, ds};
}

// The four satellites' signed distances to each phenomenon's boundary (negative inside) at one UT instant.
function signals(julianDayUt) {
  const t = timeOf(julianDayUt);
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, t);
  let emitted = t;
  let jupiter = helioState(Astronomy.Body.Jupiter, emitted);
  for (let i = 0; i < 3; ++i) {
    emitted = t.AddDays(-norm(sub(jupiter.r, earth)) / cAuPerDay);
    jupiter = helioState(Astronomy.Body.Jupiter, emitted);
  }
  const toJupiter = sub(jupiter.r, earth);
  const d = unit(toJupiter);
  const toEarth = scale(d, -1);
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, emitted);
  const pole = unit({x: axis.north.x, y: axis.north.y, z: axis.north.z});
  const north = unit(sub(pole, scale(d, dot(pole, d))));
  const west = cross(d, north);
  // The apparent outline: an ellipse of semi-axes a and a * sqrt(1 - e^2 cos^2 D_E).
  const sinDe = dot(pole, toEarth);
  const e2 = 1 - 1 / (flattening * flattening);
  const outlineMinor = Math.sqrt(1 - e2 * (1 - sinDe * sinDe));
  // Sunlight as Jupiter sees it: the Sun's direction plus Jupiter's velocity over c.
  const toSun = unit(add(unit(scale(jupiter.r, -1)), scale(jupiter.v, 1 / cAuPerDay)));
  const moons = Astronomy.JupiterMoons(emitted);
  return [moons.io, moons.europa, moons.ganymede, moons.callisto].map((m) => {
    const p0 = {x: m.x, y: m.y, z: m.z};
    const v = {x: m.vx, y: m.vy, z: m.vz};
    // Its own light time: a satellite nearer to the Earth than Jupiter's centre by z sent the light seen
    // now z / c later than the centre did.
    const dt = dot(p0, toEarth) / cAuPerDay;
    const p = add(p0, scale(v, dt));
    // The apparent offset on the sky, as the planet's centre and the satellite both move.
    const apparent = sub(add(p, scale(jupiter.v, dt)), scale(d, dot(add(p, scale(jupiter.v, dt)), d)));
    const x = dot(apparent, west) / a;
    const y = dot(apparent, north) / a / outlineMinor;
    const inside = Math.hypot(x, y) - 1;
    const front = dot(p, toEarth) > 0;
    // Eclipse: from the satellite toward the Sun.
    const eclipse = rayMiss(p, toSun, pole).miss / a;
    // Shadow: from the satellite, as it was when it cast the shadow, away from the Sun.
    const caster = add(p0, scale(v, -norm(p0) / cAuPerDay));
    const cast = rayMiss(caster, scale(toSun, -1), pole);
    let shadow = cast.miss / a;
    if (cast.miss < 0) {
      // The first point where the line meets the sphered planet; its normal there must face the Earth.
      const b = dot(cast.ps, cast.ds) / dot(cast.ds, cast.ds);
      const c = (dot(cast.ps, cast.ps) - a * a) / dot(cast.ds, cast.ds);
      const lambda = -b - Math.sqrt(b * b - c);
      const hit = add(cast.ps, scale(cast.ds, lambda));  // on the sphere
      // The normal of the spheroid is the sphere's normal stretched back along the pole.
      const normal = unit(sphered(hit, pole));
      const facing = dot(normal, toEarth);
      shadow = Math.max(shadow, -facing);
    }
    return {transit: front ? inside : 1, occultation: front ? 1 : inside, shadow, eclipse};
  });
}

const kinds = ["transit", "shadow", "occultation", "eclipse"];

export function findEvents(fromJd, toJd, stepDays = 1 / 1440) {
  const events = [];
  let before = signals(fromJd);
  for (let jd = fromJd + stepDays; jd <= toJd + 1e-12; jd += stepDays) {
    const after = signals(jd);
    for (let k = 0; k < 4; ++k) {
      for (const kind of kinds) {
        const was = before[k][kind] < 0;
        const is = after[k][kind] < 0;
        if (was === is) continue;
        let low = jd - stepDays;
        let high = jd;
        while (high - low > 1e-7) {  // about 0.01 s
          const middle = 0.5 * (low + high);
          if ((signals(middle)[k][kind] < 0) === was) low = middle;
          else high = middle;
        }
        events.push({jd: 0.5 * (low + high), satellite: k + 1, kind, edge: is ? "start" : "end"});
      }
    }
    before = after;
  }
  events.sort((p, q) => p.jd - q.jd);
  return events;
}

if (process.argv[1] && process.argv[1].endsWith("make_events_reference.mjs")) {
  const [fromJd, toJd] = process.argv.slice(2).map(Number);
  console.log("jd,satellite,kind,edge");
  for (const e of findEvents(fromJd, toJd)) console.log(`${e.jd.toFixed(7)},${e.satellite},${e.kind},${e.edge}`);
}
