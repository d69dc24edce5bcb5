// A year of the satellites' contacts found with Astronomy Engine and a smart search, the peer that the
// almanac's precise event search is measured against. Not part of the programs.
//
// The same events as the almanac's: each satellite's transit, shadow transit, occultation and eclipse,
// from Astronomy Engine's Jupiter, Earth, L1.2 satellites and the IAU pole, each body where the light
// seen left it, the planet the oblate ellipsoid. The search is as smart as the almanac's: a signed
// distance for each phenomenon (how far in Jupiter radii the line of light passes outside the planet,
// sphered along its pole), looked at every five minutes, skipping ahead as far as no distance can reach
// zero at 1.2 times the satellite's mean speed, each sign change closed in by the Illinois method to a
// millisecond.
//
//   node events_peer.mjs bench [YEAR]   seconds for the year (2027 unless given) and the events found
//   node events_peer.mjs list [YEAR]    the events, as csv: jd,satellite,kind,edge
//
// Needs the npm package astronomy-engine (2.1.19), never a dependency of the programs: install it in a
// scratch folder and link its node_modules beside this script (or beside tests/reference, as the
// reference scripts use it):
//   (cd /scratch && npm install astronomy-engine@2.1.19) && ln -s /scratch/node_modules bench/peer/node_modules
import * as Astronomy from "astronomy-engine";

const auPerKm = 1 / 149597870.7;
const a = 71492 * auPerKm, b = 66854 * auPerKm;  // Jupiter's equatorial and polar radii, AU
const c = Astronomy.C_AUDAY;
const meanSpeedKmPerS = [17.334, 13.740, 10.880, 8.204];
const maxRateRadiiPerDay = meanSpeedKmPerS.map((v) => (1.2 * v * 86400) / 71492);
const stepDays = 5 / 1440;
const millisecond = 1 / 86400000;

const dot = (p, q) => p.x * q.x + p.y * q.y + p.z * q.z;
const add = (p, q) => ({x: p.x + q.x, y: p.y + q.y, z: p.z + q.z});
const sub = (p, q) => ({x: p.x - q.x, y: p.y - q.y, z: p.z - q.z});
const scale = (p, s) => ({x: p.x * s, y: p.y * s, z: p.z * s});
const norm = (p) => Math.sqrt(dot(p, p));
const cross = (p, q) => ({x: p.y * q.z - p.z * q.y, y: p.z * q.x - p.x * q.z, z: p.x * q.y - p.y * q.x});
const unit = (p) => scale(p, 1 / norm(p));

const helio = (body, t) => Astronomy.HelioVector(body, t);
const moonNames = ["io", "europa", "ganymede", "callisto"];

// A vector turned into the planet's frame and stretched along the pole, so that the ellipsoid becomes
// the sphere of radius a.
function sphered(v, pole, e1, e2) {
  return {x: dot(v, e1), y: dot(v, e2), z: (dot(v, pole) * a) / b};
}

// How far outside the planet (in radii, negative inside) the line from `start` along `along` passes,
// where it first meets the planet (when it does), and the surface's outward normal there; positions
// jovicentric.
function passage(start, along, frame) {
  const p = sphered(start, ...frame), d = unit(sphered(along, ...frame));
  const s = -dot(p, d);
  const closest = add(p, scale(d, s));
  const miss = norm(closest) / a - 1;
  if (miss >= 0) return {miss};
  const entry = add(p, scale(d, s - Math.sqrt(a * a - dot(closest, closest))));  // sphered, on the sphere
  const [pole, e1, e2] = frame;
  const point = add(add(scale(e1, entry.x), scale(e2, entry.y)), scale(pole, (entry.z * b) / a));
  const normal = unit(add(add(scale(e1, entry.x), scale(e2, entry.y)), scale(pole, (entry.z * a) / b)));
  return {miss, point, normal};
}

// The four signed distances of every satellite at an instant (a Julian Day of UT).
function distances(jd) {
  const t = Astronomy.MakeTime(jd - 2451545.0);
  const earth = helio(Astronomy.Body.Earth, t);
  let jupiterTime = t, jupiter = helio(Astronomy.Body.Jupiter, t);
  for (let i = 0; i < 2; ++i) {
    jupiterTime = t.AddDays(-norm(sub(jupiter, earth)) / c);
    jupiter = helio(Astronomy.Body.Jupiter, jupiterTime);
  }
  const jupiterState = Astronomy.HelioState(Astronomy.Body.Jupiter, jupiterTime);
  const jupiterVelocity = {x: jupiterState.vx, y: jupiterState.vy, z: jupiterState.vz};
  const axis = Astronomy.RotationAxis(Astronomy.Body.Jupiter, jupiterTime).north;
  const pole = unit(axis), e1 = unit(cross({x: 0, y: 0, z: 1}, pole));
  const frame = [pole, e1, cross(pole, e1)];
  const moons = Astronomy.JupiterMoons(jupiterTime);
  const toEarth = sub(earth, jupiter);
  const values = [];
  for (let k = 0; k < 4; ++k) {
    const m = moons[moonNames[k]];
    // Where the satellite was when its own light seen now left it.
    const own = {x: m.x, y: m.y, z: m.z}, velocity = {x: m.vx, y: m.vy, z: m.vz};
    const later = (norm(toEarth) - norm(sub(own, toEarth))) / c;
    const seen = add(own, scale(velocity, later));
    const sight = passage(toEarth, sub(seen, toEarth), frame);
    const inFront = dot(seen, toEarth) > 0;
    const transit = inFront ? sight.miss : Math.max(1, sight.miss);
    const occultation = inFront ? Math.max(1, sight.miss) : sight.miss;
    // Sunlight along the line from the Sun's centre through the satellite; behind the planet, the light
    // that would reach the satellite passed the planet earlier, when the planet was back along its path.
    const sunward = add(jupiter, seen);
    const behind = dot(seen, sunward) > 0;
    const passed = behind ? add(seen, scale(jupiterVelocity, dot(seen, unit(sunward)) / c)) : seen;
    const light = passage(passed, sunward, frame);
    const eclipse = behind ? light.miss : Math.max(1, light.miss);
    // The shadow where that line strikes the planet, seen only where the struck point faces the Earth.
    let shadow = behind ? Math.max(1, light.miss) : light.miss;
    if (!behind && light.miss < 0) shadow = Math.max(light.miss, -dot(light.normal, unit(sub(toEarth, light.point))));
    values.push(transit, shadow, occultation, eclipse);
  }
  return values;
}

const kinds = ["transit", "shadow", "occultation", "eclipse"];

// The instant a signal changes sign in [low, high], to the millisecond, by the Illinois method.
function root(signal, low, fLow, high, fHigh) {
  let side = 0;
  while (high - low > millisecond) {
    let middle = high - (fHigh * (high - low)) / (fHigh - fLow);
    if (Number.isNaN(middle)) middle = 0.5 * (low + high);
    // A guess within half a millisecond of an end (or on it) is moved that far in, as the almanac does:
    // false position creeps up on the root from one side, the step over it closes the bracket.
    middle = Math.min(Math.max(middle, low + millisecond / 2), high - millisecond / 2);
    const f = signal(middle);
    if (f < 0 === fHigh < 0) {
      high = middle, fHigh = f;
      if (side === -1) fLow *= 0.5;
      side = -1;
    } else {
      low = middle, fLow = f;
      if (side === 1) fHigh *= 0.5;
      side = 1;
    }
  }
  return 0.5 * (low + high);
}

function findEvents(fromJd, toJd) {
  const events = [];
  let before = distances(fromJd), jd = fromJd;
  while (jd < toJd) {
    let least = Infinity;
    for (let i = 0; i < 16; ++i) least = Math.min(least, Math.abs(before[i]) / maxRateRadiiPerDay[i >> 2]);
    const next = Math.min(toJd, jd + Math.max(stepDays, Math.floor(least / stepDays) * stepDays));
    const after = distances(next);
    for (let i = 0; i < 16; ++i) {
      if (before[i] < 0 === after[i] < 0) continue;
      const at = root((t) => distances(t)[i], jd, before[i], next, after[i]);
      events.push({jd: at, satellite: (i >> 2) + 1, kind: kinds[i & 3], edge: after[i] < 0 ? "start" : "end"});
    }
    before = after;
    jd = next;
  }
  events.sort((p, q) => p.jd - q.jd);
  return events;
}

const [mode = "bench", yearText = "2027"] = process.argv.slice(2);
const year = Number(yearText);
const from = Astronomy.MakeTime(new Date(Date.UTC(year, 0, 1))).ut + 2451545.0;
const to = Astronomy.MakeTime(new Date(Date.UTC(year + 1, 0, 1))).ut + 2451545.0;
const started = process.hrtime.bigint();
const events = findEvents(from, to);
const seconds = Number(process.hrtime.bigint() - started) / 1e9;
if (mode === "list") {
  for (const e of events) console.log(`${e.jd.toFixed(8)},${e.satellite},${e.kind},${e.edge}`);
} else {
  console.log(`${seconds.toFixed(3)} s ${events.length} events`);
}
