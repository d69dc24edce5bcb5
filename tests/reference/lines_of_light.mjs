// The contacts of Jupiter's Galilean satellites decided as straight lines of light meeting the planet,
// written without the program's method: no signed distances, no sphered frame. The places: the Earth and
// Jupiter from the full VSOP87B as the npm package astronomia evaluates it (Astronomy Engine's own planets
// are 3-10" off Jupiter's place, which would tilt the projection of Callisto's orbit by a thousandth of a
// radius), the satellites from JPL's ephemeris (jpl_satellites.mjs, read through libswe) and Jupiter's pole
// from Astronomy Engine (the npm package astronomy-engine: the IAU rotation model). Every body is where the light that matters left it, each light time solved on
// its own; the planet is the ellipsoid of radii 71,492 and 66,854 km about its pole, and a line meets it
// where a quadratic has real roots.
//
// The scripts that use it need the npm packages astronomy-engine (2.1.19) and astronomia (4.3.0) and JPL's
// satellites through tools/satellites/sample_jpl_satellites, never a dependency of the program: install the
// packages in a scratch folder and link its node_modules beside the scripts, and name the sampler
//   (cd /scratch && npm install astronomy-engine@2.1.19 astronomia@4.3.0)
//   ln -s /scratch/node_modules tests/reference/node_modules
//   export JPL_SAMPLER=/scratch/sample_jpl_satellites   (tools/satellites/README.md builds it)
//   transit / occultation  the line from the Earth to the satellite meets the planet beyond / before it;
//   eclipse                the segment from the Sun's centre to the satellite meets the planet (as it was
//                          when that sunlight passed it);
//   shadow                 the line from the Sun's centre through the satellite (as it was when the light
//                          passed it) strikes the planet at a point whose light reaches the Earth now, on the
//                          side that faces the Earth.

import {planetposition} from "astronomia";
import vsop87Bearth from "astronomia/data/vsop87Bearth";
import vsop87Bjupiter from "astronomia/data/vsop87Bjupiter";
import * as Astronomy from "astronomy-engine";

import {jplSatellite} from "./jpl_satellites.mjs";
import "./program_delta_t.mjs";
import {add, cross, dot, norm, scale, sub, unit} from "./vectors.mjs";

export const a = 71492 / 149597870.7;  // equatorial radius, AU
export const b = 66854 / 149597870.7;  // polar radius, AU
const c = Astronomy.C_AUDAY;

export const vec = {dot, add, sub, scale, norm, cross, unit};


export const timeOf = (julianDayUt) => Astronomy.MakeTime(julianDayUt - 2451545.0);

// VSOP87B's heliocentric ecliptic place at a time, turned to the J2000 equator (FK5) by the rotation its
// authors give.
const earthSeries = new planetposition.Planet(vsop87Bearth), jupiterSeries = new planetposition.Planet(vsop87Bjupiter);
function equatorial(series, t) {
  const p = series.position2000(t.tt + 2451545.0);
  const x = p.range * Math.cos(p.lat) * Math.cos(p.lon), y = p.range * Math.cos(p.lat) * Math.sin(p.lon);
  const z = p.range * Math.sin(p.lat);
  return {x: x + 0.000000440360 * y - 0.000000190919 * z, y: -0.000000479966 * x + 0.917482137087 * y - 0.397776982902 * z,
          z: 0.397776982902 * y + 0.917482137087 * z};
}
export const earthAt = (t) => equatorial(earthSeries, t);
// Jupiter at the times near `near` that one instant's light paths need (seconds apart): its place there and
// its velocity from places a minute either side, carried along it. Over a minute the planet's curving
// (2.2e-7 km/s^2) moves it by 0.4 metres.
function jupiterNear(near) {
  const at = equatorial(jupiterSeries, near);
  const before = equatorial(jupiterSeries, near.AddDays(-1 / 1440)), after = equatorial(jupiterSeries, near.AddDays(1 / 1440));
  const velocity = scale(sub(after, before), 720);  // AU a day
  return (t) => add(at, scale(velocity, t.tt - near.tt));
}
// Satellite k's heliocentric place at t, Jupiter's from `jupiterAt`.
export function satelliteAt(jupiterAt, k, t) {
  return add(jupiterAt(t), jplSatellite(k, t.tt + 2451545.0));
}

// The instant light left `placeAt` to reach `observer` at t: the light-time equation solved by iteration.
export function emitted(placeAt, observer, t) {
  let when = t, place = placeAt(t);
  for (let i = 0; i < 4; ++i) {
    when = t.AddDays(-norm(sub(place, observer)) / c);
    place = placeAt(when);
  }
  return {when, place};
}

// The planet at t: its centre and the axes of its figure.
export function planetAt(jupiterAt, t) {
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, t).north;
  const pole = unit({x: axis.x, y: axis.y, z: axis.z});
  const e1 = unit(cross({x: 0, y: 0, z: 1}, pole));
  return {centre: jupiterAt(t), pole, e1, e2: cross(pole, e1)};
}

// Where the line start + s * along meets the planet: the two roots s of the ellipsoid's quadratic, or
// none.
export function meets(planet, start, along) {
  const p = sub(start, planet.centre);
  const P = [dot(p, planet.e1), dot(p, planet.e2), dot(p, planet.pole)];
  const D = [dot(along, planet.e1), dot(along, planet.e2), dot(along, planet.pole)];
  const w = [1 / (a * a), 1 / (a * a), 1 / (b * b)];
  let A = 0, B = 0, C = -1;
  for (let i = 0; i < 3; ++i) {
    A += D[i] * D[i] * w[i];
    B += 2 * P[i] * D[i] * w[i];
    C += P[i] * P[i] * w[i];
  }
  const disc = B * B - 4 * A * C;
  if (disc < 0) return null;
  const r = Math.sqrt(disc);
  return [(-B - r) / (2 * A), (-B + r) / (2 * A)];
}

// The outward normal of the planet's surface at a point.
function normalAt(planet, point) {
  const p = sub(point, planet.centre);
  const w = [1 / (a * a), 1 / (a * a), 1 / (b * b)];
  return unit(add(add(scale(planet.e1, dot(p, planet.e1) * w[0]), scale(planet.e2, dot(p, planet.e2) * w[1])),
                  scale(planet.pole, dot(p, planet.pole) * w[2])));
}

// The state of the sky at t (a Julian Day of UT) that every contact of satellite k needs.
export function context(julianDayUt) {
  const t = timeOf(julianDayUt);
  const earth = earthAt(t);
  const jupiter = emitted((when) => equatorial(jupiterSeries, when), earth, t);
  const jupiterAt = jupiterNear(jupiter.when);
  return {t, earth, jupiter, jupiterAt, planet: planetAt(jupiterAt, jupiter.when)};
}

// The four phenomena of satellite k at the context's instant, each true while it lasts.
export function phenomena(ctx, k) {
  const seen = emitted((when) => satelliteAt(ctx.jupiterAt, k, when), ctx.earth, ctx.t);
  const sight = sub(seen.place, ctx.earth);
  const roots = meets(ctx.planet, ctx.earth, sight);
  const transit = roots !== null && roots[0] > 1;
  const occultation = roots !== null && roots[1] < 1 && roots[0] > 0;
  // The sunlight that would reach the satellite passed the planet a little earlier.
  let passed = seen.when, planet = ctx.planet;
  for (let i = 0; i < 2; ++i) {
    planet = planetAt(ctx.jupiterAt, passed);
    const nearest = scale(seen.place, dot(planet.centre, seen.place) / dot(seen.place, seen.place));
    passed = seen.when.AddDays(-norm(sub(seen.place, nearest)) / c);
  }
  const sunward = meets(planet, {x: 0, y: 0, z: 0}, seen.place);
  const eclipse = sunward !== null && sunward[0] > 0 && sunward[0] < 1;
  return {transit, occultation, eclipse, shadow: shadowFalls(ctx, k)};
}

function shadowFalls(ctx, k) {
  // The struck point's light reaches the Earth now; the sunlight that struck it passed the satellite
  // earlier by their distance.
  const placeAt = (when) => satelliteAt(ctx.jupiterAt, k, when);
  let strikeTime = ctx.jupiter.when;
  let casterTime = strikeTime.AddDays(-norm(sub(placeAt(strikeTime), ctx.jupiterAt(strikeTime))) / c);
  for (let i = 0; i < 3; ++i) {
    const caster = placeAt(casterTime);
    const planet = planetAt(ctx.jupiterAt, strikeTime);
    const roots = meets(planet, {x: 0, y: 0, z: 0}, caster);
    if (roots === null || roots[0] <= 1) return false;
    const struck = scale(caster, roots[0]);
    if (i === 2) return dot(normalAt(planet, struck), sub(ctx.earth, struck)) > 0;
    strikeTime = ctx.t.AddDays(-norm(sub(struck, ctx.earth)) / c);
    casterTime = strikeTime.AddDays(-norm(sub(struck, caster)) / c);
  }
  return false;
}

export const kinds = ["transit", "shadow", "occultation", "eclipse"];

// Every start and end of the four phenomena of the four satellites from fromJd to toJd: looked at every
// `stepDays`, each change bisected to 1e-7 day (0.01 s).
export function findEvents(fromJd, toJd, stepDays = 1 / 1440) {
  const events = [];
  const all = (jd) => {
    const ctx = context(jd);
    return [0, 1, 2, 3].map((k) => phenomena(ctx, k));
  };
  let before = all(fromJd);
  for (let n = 1; fromJd + n * stepDays <= toJd + 1e-9; ++n) {
    const jd = fromJd + n * stepDays;
    const after = all(jd);
    for (let k = 0; k < 4; ++k) {
      for (const kind of kinds) {
        if (before[k][kind] === after[k][kind]) continue;
        let low = jd - stepDays, high = jd;
        while (high - low > 1e-7) {
          const middle = 0.5 * (low + high);
          if (phenomena(context(middle), k)[kind] === before[k][kind]) low = middle; else high = middle;
        }
        events.push({jd: 0.5 * (low + high), satellite: k + 1, kind, edge: after[k][kind] ? "start" : "end"});
      }
    }
    before = after;
  }
  events.sort((p, q) => p.jd - q.jd);
  return events;
}
