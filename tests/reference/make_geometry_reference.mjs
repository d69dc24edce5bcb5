// Writes geometry_reference.csv: Jupiter's phase angle, the planetocentric declinations of the Sun and
// the Earth, the central meridians of Systems I, II and III, and each satellite's apparent x and y at
// instants from 1990 to 2060, from the places of lines_of_light.mjs (astronomia's VSOP87B, JPL's satellites through
// jpl_satellites.mjs, Astronomy Engine's pole), worked the astronomers' way rather than the program's: each body's right ascension and declination from the Earth (its own light time solved on
// its own), the satellite's standard coordinates about Jupiter's centre (the gnomonic projection of the
// sky), turned by the position angle of Jupiter's north pole, in units of the equatorial radius at
// Jupiter's distance (x toward the sky's west along the projected equator, y toward the projected north).
//   node tests/reference/make_geometry_reference.mjs > tests/reference/geometry_reference.csv
// (the npm packages in a node_modules folder beside the scripts: see lines_of_light.mjs)
import * as Astronomy from "astronomy-engine";

import {a, context, emitted, satelliteAt, vec} from "./lines_of_light.mjs";

const {dot, sub, norm, cross, unit} = vec;
const degrees = (r) => (r * 180) / Math.PI;
const spherical = (v) => ({ra: Math.atan2(v.y, v.x), dec: Math.atan2(v.z, Math.hypot(v.x, v.y))});

// The standard coordinates (east, north) of a direction about a centre of the sky, radians.
function standard(direction, centre) {
  const p = spherical(direction), o = spherical(centre);
  const cosC = Math.sin(o.dec) * Math.sin(p.dec) + Math.cos(o.dec) * Math.cos(p.dec) * Math.cos(p.ra - o.ra);
  return {
    east: (Math.cos(p.dec) * Math.sin(p.ra - o.ra)) / cosC,
    north: (Math.cos(o.dec) * Math.sin(p.dec) - Math.sin(o.dec) * Math.cos(p.dec) * Math.cos(p.ra - o.ra)) / cosC,
  };
}

// The position angle of a direction on the sky at a centre, from north through east, radians.
function positionAngle(pole, centre) {
  const p = spherical(pole), o = spherical(centre);
  return Math.atan2(Math.cos(p.dec) * Math.sin(p.ra - o.ra),
                    Math.sin(p.dec) * Math.cos(o.dec) - Math.cos(p.dec) * Math.sin(o.dec) * Math.cos(p.ra - o.ra));
}

const instants = [2447965.6875, 2451544.5, 2455461.0, 2459044.833333, 2461193.0, 2461420.75, 2461496.5,
                  2464662.34375, 2449725.5, 2473824.5, 2461376.95, 2461467.31, 2461612.55, 2462101.4];
console.log("julianDay,phaseAngle,sunDeclination,earthDeclination," +
            "xIo,yIo,xEuropa,yEuropa,xGanymede,yGanymede,xCallisto,yCallisto," +
            "meridianSystemI,meridianSystemII,meridianSystemIII");
for (const jd of instants) {
  const ctx = context(jd);
  const toJupiter = sub(ctx.jupiter.place, ctx.earth);
  const distance = norm(toJupiter);
  const pole = ctx.planet.pole;
  const P = positionAngle(pole, toJupiter);
  const toSun = unit(vec.scale(ctx.jupiter.place, -1)), toEarth = unit(vec.scale(toJupiter, -1));
  const phase = degrees(Math.acos(dot(toSun, toEarth)));
  const eclipticPole = {x: 0, y: -0.397776982902, z: 0.917482137087};
  const sense = dot(cross(ctx.jupiter.place, ctx.earth), eclipticPole) >= 0 ? 1 : -1;
  const fields = [jd.toFixed(6), (sense * phase).toFixed(4), degrees(Math.asin(dot(pole, toSun))).toFixed(4),
                  degrees(Math.asin(dot(pole, toEarth))).toFixed(4)];
  for (let k = 0; k < 4; ++k) {
    const seen = emitted((when) => satelliteAt(ctx.jupiterAt, k, when), ctx.earth, ctx.t);
    const s = standard(sub(seen.place, ctx.earth), toJupiter);
    const scale = distance / a;
    const north = (s.east * Math.sin(P) + s.north * Math.cos(P)) * scale;
    const west = -(s.east * Math.cos(P) - s.north * Math.sin(P)) * scale;
    fields.push(west.toFixed(5), north.toFixed(5));
  }
  // Central meridians: the sub-Earth point's west longitude, from Astronomy Engine's prime meridian
  // (System III) and the systems' rates.
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, ctx.jupiter.when);
  const node = unit(cross({x: 0, y: 0, z: 1}, pole));
  const east = degrees(Math.atan2(dot(toEarth, cross(pole, node)), dot(toEarth, node)));
  const days = ctx.jupiter.when.tt;
  const longitude = (w) => (((w - east) % 360) + 360) % 360;
  fields.push(longitude(67.1 + 877.9 * days).toFixed(4), longitude(43.3 + 870.27 * days).toFixed(4),
              longitude(axis.spin).toFixed(4));
  console.log(fields.join(","));
}
