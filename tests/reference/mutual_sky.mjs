// The sky of the Galilean satellites' mutual events, worked without the program's method from the places
// of lines_of_light.mjs (each satellite at its own light time): for an occultation the directions from
// the Earth, for an eclipse the caster as it was when the sunlight that reaches the eclipsed satellite
// passed it. Shared by make_mutual_reference.mjs (the contacts) and make_light_reference.mjs (the light).
// IAU mean radii; the Sun's nominal 695,700 km.
import * as Astronomy from "astronomy-engine";

import {context, emitted, satelliteAt, vec} from "./lines_of_light.mjs";

export {vec};

const {dot, sub, norm, cross, unit, scale, add} = vec;
export const kmPerAu = 149597870.7;
export const radii = [1821.6, 1560.8, 2631.2, 2410.3].map((r) => r / kmPerAu);
export const sunRadius = 695700 / kmPerAu;
export const c = Astronomy.C_AUDAY;
export const angle = (p, q) => Math.atan2(norm(cross(p, q)), dot(p, q));

export function skyAt(jd) {
  const ctx = context(jd);
  const seen = [0, 1, 2, 3].map((k) => emitted((when) => satelliteAt(ctx.jupiterAt, k, when), ctx.earth, ctx.t));
  return {ctx, seen};
}

// Occultation of k by b: the angle less the angular radii (negative in contact), or null.
export function occultation(sky, k, b) {
  const sk = sub(sky.seen[k].place, sky.ctx.earth), sb = sub(sky.seen[b].place, sky.ctx.earth);
  if (norm(sb) >= norm(sk)) return null;
  return angle(sk, sb) - Math.asin(radii[k] / norm(sk)) - Math.asin(radii[b] / norm(sb));
}

// Where the caster b was when the sunlight that reaches k's centre (as k is seen) passed it.
export function casterFor(sky, k, b) {
  const x = sky.seen[k];
  let when = x.when, place = satelliteAt(sky.ctx.jupiterAt, b, when);
  for (let i = 0; i < 3; ++i) {
    when = x.when.AddDays(-norm(sub(x.place, place)) / c);
    place = satelliteAt(sky.ctx.jupiterAt, b, when);
  }
  return place;
}

// Seen from a point y: how far the caster's disc is from overlapping the Sun's (radians; negative: it does).
export const overlap = (y, caster) =>
  angle(scale(y, -1), sub(caster, y)) - Math.asin(sunRadius / norm(y)) - Math.asin(radii[caster.b] / norm(sub(caster, y)));

// Eclipse of k by b: the least of `overlap` over k's surface (negative in contact), or null far from one.
export function eclipse(sky, k, b) {
  const x = sky.seen[k].place;
  const caster = {...casterFor(sky, k, b), b};
  if (dot(sub(caster, x), scale(x, -1)) <= 0) return null;  // the caster is not sunward of k
  const centre = overlap(x, caster);
  // Moving over the surface turns the two directions by at most the radius over their distances.
  const reach = radii[k] * (1 / norm(sub(caster, x)) + 1 / norm(x));
  if (centre > 2 * reach) return null;
  // The nearest point lies in the plane of the Sun, the caster and k's centre: search its great circle.
  const e1 = unit(sub(caster, x));
  const e2 = unit(sub(scale(x, -1), scale(e1, dot(scale(x, -1), e1))));
  const at = (phi) => overlap(add(x, add(scale(e1, radii[k] * Math.cos(phi)), scale(e2, radii[k] * Math.sin(phi)))), caster);
  let best = 0, bestValue = Infinity;
  for (let i = 0; i < 72; ++i) {
    const v = at((i * 2 * Math.PI) / 72);
    if (v < bestValue) [best, bestValue] = [(i * 2 * Math.PI) / 72, v];
  }
  let lo = best - Math.PI / 36, hi = best + Math.PI / 36;
  while (hi - lo > 1e-9) {
    const m1 = hi - 0.618034 * (hi - lo), m2 = lo + 0.618034 * (hi - lo);
    if (at(m1) < at(m2)) hi = m2; else lo = m1;
  }
  return Math.min(bestValue, at(0.5 * (lo + hi)));
}

// The quantity whose least value is the maximum: the angle between the centres, from the Earth or the Sun.
export function separation(kind, jd, k, b) {
  const sky = skyAt(jd);
  if (kind === "occultation") return angle(sub(sky.seen[k].place, sky.ctx.earth), sub(sky.seen[b].place, sky.ctx.earth));
  return angle(sky.seen[k].place, casterFor(sky, k, b));
}

export const inContact = (kind, sky, k, b) => {
  const v = kind === "occultation" ? occultation(sky, k, b) : eclipse(sky, k, b);
  return v !== null && v < 0;
};

// Every mutual event from fromJd to toJd: each pair's contact state looked at every stepDays, each
// change bisected to toleranceDays; onEvent(k, b, kind, start, end) hears each (k the hidden or darkened
// one, b the other, numbered from 0) at its end. One under way at fromJd or not over by toJd is left out.
export function eachEvent(fromJd, toJd, stepDays, toleranceDays, onEvent) {
  const pairs = [];
  for (let k = 0; k < 4; ++k) for (let b = 0; b < 4; ++b) if (b !== k) for (const kind of ["occultation", "eclipse"]) pairs.push([k, b, kind]);
  const states = (sky) => pairs.map(([k, b, kind]) => inContact(kind, sky, k, b));
  const open = new Map();
  let before = states(skyAt(fromJd));
  for (let n = 1; fromJd + n * stepDays <= toJd; ++n) {
    const jd = fromJd + n * stepDays;
    const after = states(skyAt(jd));
    pairs.forEach(([k, b, kind], i) => {
      if (before[i] === after[i]) return;
      let lo = jd - stepDays, hi = jd;
      while (hi - lo > toleranceDays) {
        const mid = 0.5 * (lo + hi);
        if (inContact(kind, skyAt(mid), k, b) === before[i]) lo = mid; else hi = mid;
      }
      const at = 0.5 * (lo + hi), key = `${k},${b},${kind}`;
      if (after[i]) { open.set(key, at); return; }
      if (!open.has(key)) return;
      const start = open.get(key);
      open.delete(key);
      onEvent(k, b, kind, start, at);
    });
    before = after;
  }
}
