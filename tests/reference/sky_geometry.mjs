// The geometry of Jupiter and its Galilean satellites as the sky shows it, from Astronomy Engine (the npm
// package astronomy-engine: VSOP87 planets, the L1.2 satellite theory, the IAU rotation model), written
// independently of the program's own astronomy. Used by the scripts that make the reference tables.
//
// Frames: J2000 mean equator (EQJ) vectors in AU, as Astronomy Engine gives them.
import * as Astronomy from "astronomy-engine";

export const equatorialRadiusKm = 71492;
export const polarRadiusKm = 66854;
export const kmPerAu = 149597870.7;
const equatorialRadiusAu = equatorialRadiusKm / kmPerAu;

// Delta T as observed (USNO and IERS yearly values, held at 69.18 s after 2023), the same data the program
// takes, so that the comparison is of the theories and the geometry, not of two guesses of Delta T.
const observedDeltaT = {1990: 56.86, 1995: 60.78, 2000: 63.83, 2005: 64.69, 2010: 66.07, 2015: 67.64,
                        2020: 69.36, 2023: 69.18};
Astronomy.SetDeltaTFunction((ut) => {
  const year = 2000 + ut / 365.25;
  if (year < 1990 || year > 2070) return Astronomy.DeltaT_EspenakMeeus(ut);
  if (year >= 2023) return 69.18;
  const years = Object.keys(observedDeltaT).map(Number);
  let i = 0;
  while (years[i + 1] <= year) ++i;
  const [y0, y1] = [years[i], years[i + 1]];
  return observedDeltaT[y0] + (observedDeltaT[y1] - observedDeltaT[y0]) * (year - y0) / (y1 - y0);
});


const dot = (a, b) => a.x * b.x + a.y * b.y + a.z * b.z;
const cross = (a, b) => ({x: a.y * b.z - a.z * b.y, y: a.z * b.x - a.x * b.z, z: a.x * b.y - a.y * b.x});
const scale = (a, s) => ({x: a.x * s, y: a.y * s, z: a.z * s});
const add = (a, b) => ({x: a.x + b.x, y: a.y + b.y, z: a.z + b.z});
const sub = (a, b) => ({x: a.x - b.x, y: a.y - b.y, z: a.z - b.z});
const norm = (a) => Math.sqrt(dot(a, a));
const unit = (a) => scale(a, 1 / norm(a));
const degrees = (r) => (r * 180) / Math.PI;
export const vec = {dot, cross, scale, add, sub, norm, unit};

// A Julian Day of UT as Astronomy Engine's time.
export function timeOf(julianDayUt) {
  return Astronomy.MakeTime(julianDayUt - 2451545.0);
}

// Everything at one instant of UT: Jupiter seen from the Earth at the light's emission time, its pole,
// the Sun's direction from it, and each satellite's place (jovicentric, at its own emission time).
export function skyAt(julianDayUt) {
  const t = timeOf(julianDayUt);
  // Jupiter's geometric place at the time its light left it.
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, t);
  let emitted = t;
  let jupiterHelio = Astronomy.HelioVector(Astronomy.Body.Jupiter, emitted);
  for (let i = 0; i < 4; ++i) {
    const lightDays = norm(sub(jupiterHelio, earth)) / Astronomy.C_AUDAY;
    emitted = t.AddDays(-lightDays);
    jupiterHelio = Astronomy.HelioVector(Astronomy.Body.Jupiter, emitted);
  }
  const toJupiter = sub(jupiterHelio, earth);  // from the Earth, light time included
  const d = unit(toJupiter);
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, emitted);
  const pole = unit({x: axis.north.x, y: axis.north.y, z: axis.north.z});
  // The sky's frame at Jupiter: north is the pole projected on the sky; west = d x north (east = north x d).
  const north = unit(sub(pole, scale(d, dot(pole, d))));
  const west = cross(d, north);
  const toEarth = scale(d, -1);
  const toSun = unit(scale(jupiterHelio, -1));
  const phase = degrees(Math.acos(Math.max(-1, Math.min(1, dot(toSun, toEarth)))));
  // Negative before opposition, positive after: the Earth's heliocentric longitude minus Jupiter's.
  const ecliptic = {x: 0, y: -0.397776982902, z: 0.917482137087};  // J2000 ecliptic pole in EQJ
  const sense = dot(cross(jupiterHelio, earth), ecliptic);
  const jupiterState = Astronomy.HelioState(Astronomy.Body.Jupiter, emitted);
  const jupiterVelocity = {x: jupiterState.vx, y: jupiterState.vy, z: jupiterState.vz};
  const all = Astronomy.JupiterMoons(emitted);
  const moons = [all.io, all.europa, all.ganymede, all.callisto].map((s) => {
    // Each satellite at its own light time: nearer the Earth by z, its light left z / c later.
    const p0 = {x: s.x, y: s.y, z: s.z};
    const later = dot(p0, toEarth) / Astronomy.C_AUDAY;
    const p = add(p0, scale({x: s.vx, y: s.vy, z: s.vz}, later));
    const offset = add(p, scale(jupiterVelocity, later));
    return {
      x: dot(offset, west) / equatorialRadiusAu,
      y: dot(offset, north) / equatorialRadiusAu,
      z: dot(p, toEarth) / equatorialRadiusAu,  // toward the Earth
      vector: p,
    };
  });
  // Central meridians: sub-Earth west longitudes, W of each system at the emission time (TDB taken as TT).
  const days = emitted.tt;
  const node = unit(cross({x: 0, y: 0, z: 1}, pole));
  const ninety = cross(pole, node);
  const east = degrees(Math.atan2(dot(toEarth, ninety), dot(toEarth, node)));
  const westLongitude = (w) => ((w - east) % 360 + 360) % 360;
  return {
    meridianSystemI: westLongitude(67.1 + 877.9 * days),
    meridianSystemII: westLongitude(43.3 + 870.27 * days),
    meridianSystemIII: westLongitude(284.95 + 870.536 * days),
    time: t, emitted, jupiterHelio, toJupiter, pole, north, west, toEarth, toSun, moons,
    phaseAngle: sense >= 0 ? phase : -phase,
    sunDeclination: degrees(Math.asin(dot(pole, toSun))),
    earthDeclination: degrees(Math.asin(dot(pole, toEarth))),
  };
}
