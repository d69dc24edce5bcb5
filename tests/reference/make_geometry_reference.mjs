// Writes geometry_reference.csv: Jupiter's phase angle, the planetocentric declinations of the Sun and
// the Earth, each satellite's x and y (equatorial radii; x toward the sky's west along Jupiter's
// equator, y toward Jupiter's north) and the central meridians of Systems I, II and III at a few instants,
// from Astronomy Engine (see sky_geometry.mjs).
//
// Run from a folder where `npm install astronomy-engine` was done (never a dependency of the program):
//   NODE_PATH=/path/to/node_modules node tests/reference/make_geometry_reference.mjs \
//     > tests/reference/geometry_reference.csv
import {skyAt} from "./sky_geometry.mjs";

const instants = [2447965.6875, 2451544.5, 2455461.0, 2459044.833333, 2461193.0, 2461420.75, 2461496.5,
                  2464662.34375, 2449725.5, 2473824.5];
console.log("julianDay,phaseAngle,sunDeclination,earthDeclination," +
            "xIo,yIo,xEuropa,yEuropa,xGanymede,yGanymede,xCallisto,yCallisto," +
            "meridianSystemI,meridianSystemII,meridianSystemIII");
for (const jd of instants) {
  const sky = skyAt(jd);
  const fields = [jd.toFixed(6), sky.phaseAngle.toFixed(4), sky.sunDeclination.toFixed(4),
                  sky.earthDeclination.toFixed(4)];
  for (const m of sky.moons) fields.push(m.x.toFixed(5), m.y.toFixed(5));
  fields.push(sky.meridianSystemI.toFixed(4), sky.meridianSystemII.toFixed(4), sky.meridianSystemIII.toFixed(4));
  console.log(fields.join(","));
}
