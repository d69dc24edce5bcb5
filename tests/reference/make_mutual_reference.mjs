// Writes the Galilean satellites' mutual occultations and eclipses over a range, worked without the
// program's method, from the places of lines_of_light.mjs (each satellite at its own light time):
//   occultation  seen from the Earth, the angle between the two centres is less than the sum of their
//                angular radii, the occulting one nearer; the maximum is the least angle;
//   eclipse      some point of the eclipsed satellite's surface sees the caster's disc overlap the Sun's
//                (the caster as it was when the sunlight that reaches that satellite passed it): the
//                whole penumbra of the Sun's disc, found by searching the surface, not by cones; the
//                maximum is the least angle between the two, seen from the Sun's centre.
// IAU mean radii; the Sun's nominal 695,700 km. Looked at every 30 s, each change bisected to 1e-7 day.
//   node tests/reference/make_mutual_reference.mjs FROM_JD TO_JD > mutual_reference.csv
// Lines: jd (UT),satellite (the hidden or darkened one),by,kind (occultation|eclipse),edge (start|max|end)
import {eachEvent, separation} from "./mutual_sky.mjs";

const [fromJd, toJd] = process.argv.slice(2).map(Number);
const rows = [];
eachEvent(fromJd, toJd, 30 / 86400, 1e-7, (k, b, kind, start, end) => {
  let x = start, z = end;
  while (z - x > 1e-7) {
    const m1 = z - 0.618034 * (z - x), m2 = x + 0.618034 * (z - x);
    if (separation(kind, m1, k, b) < separation(kind, m2, k, b)) z = m2; else x = m1;
  }
  for (const [t, edge] of [[start, "start"], [(x + z) / 2, "max"], [end, "end"]]) rows.push([t, k + 1, b + 1, kind, edge]);
});
rows.sort((p, q) => p[0] - q[0]);
console.log("jd,satellite,by,kind,edge");
for (const r of rows) console.log(`${r[0].toFixed(7)},${r[1]},${r[2]},${r[3]},${r[4]}`);
