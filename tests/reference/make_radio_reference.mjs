// Writes radio_reference.csv: the central meridian of System III and the phases of Io and Ganymede as a
// radio observer defines them, at 200 instants from 1950 to 2100, from Astronomy Engine alone (the npm
// package astronomy-engine: its VSOP87 Earth and Jupiter, its L1.2 satellites and its IAU rotation model),
// worked another way than the program's:
//   CML III    the sub-Earth point's west longitude in the body-fixed frame that Astronomy Engine's pole
//              and spin angle build, Jupiter where the light (the radio waves) seen now left it;
//   phase      the satellite's angle in its own orbital plane (the plane of its position and velocity,
//              not Jupiter's equator) from the direction away from the Earth (superior geocentric
//              conjunction), counted in the direction of its motion, the satellite where its own light
//              seen now left it.
// Delta T is the program's (its observed yearly values, read from its data file), so that the comparison
// is of the geometry, not of two guesses of the Earth's rotation: System III turns 0.6 degrees a minute.
//   node tests/reference/make_radio_reference.mjs > tests/reference/radio_reference.csv
// With --jpl it writes radio_jpl_reference.csv instead: the two phases alone, at the same instants, the
// satellites from JPL's ephemeris (jpl_satellites.mjs, read through libswe; the velocity from places a
// minute either side) in place of L1.2, the rest the same. Where radio_reference.csv checks the geometry
// on L1.2's satellites, that checks the satellites' places themselves against JPL's.
//   JPL_SAMPLER=/scratch/sample_jpl_satellites node tests/reference/make_radio_reference.mjs --jpl \
//     > tests/reference/radio_jpl_reference.csv
// (astronomy-engine 2.1.19 in a node_modules folder beside the scripts: see lines_of_light.mjs; JPL's
// satellites through the sampler of tools/satellites: see jpl_satellites.mjs)
import * as Astronomy from "astronomy-engine";

import {jplSatellite} from "./jpl_satellites.mjs";
import "./program_delta_t.mjs";
import {add, cross, dot, scale, sub, unit, norm} from "./vectors.mjs";

const jpl = process.argv.includes("--jpl");

const degrees = (r) => (r * 180) / Math.PI;
const reduced = (d) => ((d % 360) + 360) % 360;

const jupiterAt = (t) => Astronomy.HelioVector(Astronomy.Body.Jupiter, t);

// The instant the light seen at t from `observer` left `placeAt`: the light-time equation by iteration.
function emitted(placeAt, observer, t) {
  let when = t;
  for (let i = 0; i < 5; ++i) when = t.AddDays(-norm(sub(placeAt(when), observer)) / Astronomy.C_AUDAY);
  return when;
}

// System III's central meridian: the Earth's direction from Jupiter in the frame of Jupiter's figure
// (x toward the prime meridian, z the pole), as a west longitude.
function centralMeridian(earth, t) {
  const when = emitted(jupiterAt, earth, t);
  const toEarth = unit(sub(earth, jupiterAt(when)));
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, when);
  const pole = unit(axis.north);
  const node = unit(cross({x: 0, y: 0, z: 1}, pole));
  const w = (axis.spin * Math.PI) / 180;
  const meridian = add(scale(node, Math.cos(w)), scale(cross(pole, node), Math.sin(w)));
  const east = Math.atan2(dot(toEarth, cross(pole, meridian)), dot(toEarth, meridian));
  return reduced(-degrees(east));
}

// Satellite k's (0 Io .. 3 Callisto) jovicentric place and velocity: L1.2's, or JPL's.
const moonNames = ["io", "europa", "ganymede", "callisto"];
function moonAt(k, when) {
  if (jpl) {
    const at = (w) => jplSatellite(k, w.tt + 2451545.0);
    return {r: at(when), v: sub(at(when.AddDays(1 / 1440)), at(when.AddDays(-1 / 1440)))};
  }
  const moon = Astronomy.JupiterMoons(when)[moonNames[k]];
  return {r: {x: moon.x, y: moon.y, z: moon.z}, v: {x: moon.vx, y: moon.vy, z: moon.vz}};
}

// A satellite's phase: its angle from superior geocentric conjunction in its orbital plane (the plane of
// its place and its velocity), in the direction of its motion.
function phase(earth, t, k) {
  const when = emitted((w) => add(jupiterAt(w), moonAt(k, w).r), earth, t);
  const {r, v} = moonAt(k, when);
  const normal = unit(cross(r, v));
  const away = unit(sub(jupiterAt(when), earth));  // from the Earth through Jupiter
  const inPlane = unit(sub(away, scale(normal, dot(away, normal))));
  return reduced(degrees(Math.atan2(dot(normal, cross(inPlane, r)), dot(inPlane, r))));
}

// 200 instants spread over 1950-2100 at uneven hours (a golden-ratio step through the day), each on a
// whole minute of UT.
const first = 2433282.5, last = 2488069.5, count = 200;
console.log(jpl ? "julianDay,ioPhase,ganymedePhase" : "julianDay,cmlIII,ioPhase,ganymedePhase");
for (let i = 0; i < count; ++i) {
  const uneven = first + ((last - first) * (i + 0.5)) / count + (((i * 0.6180339887) % 1) - 0.5);
  const jd = Math.round(uneven * 1440) / 1440;  // on a whole minute, as a command line writes it
  const t = Astronomy.MakeTime(jd - 2451545.0);
  const earth = Astronomy.HelioVector(Astronomy.Body.Earth, t);
  const phases = [phase(earth, t, 0).toFixed(4), phase(earth, t, 2).toFixed(4)];
  console.log((jpl ? [jd.toFixed(8), ...phases] : [jd.toFixed(8), centralMeridian(earth, t).toFixed(4), ...phases]).join(","));
}
