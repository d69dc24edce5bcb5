// Writes the contacts of the four satellites with the planet over a range, decided as lines of light
// meeting the planet (lines_of_light.mjs), for the tests to compare the program's events with.
//   node tests/reference/make_contacts_reference.mjs FROM_JD TO_JD > tests/reference/sky_events_YEAR.csv
// (a year takes some 15 minutes; the npm packages in a node_modules folder beside the scripts: see
// lines_of_light.mjs)
// Lines: jd (UT),satellite (1..4),kind (transit|shadow|occultation|eclipse),edge (start|end).
import {findEvents} from "./lines_of_light.mjs";

const [fromJd, toJd] = process.argv.slice(2).map(Number);
console.log("jd,satellite,kind,edge");
for (const e of findEvents(fromJd, toJd)) console.log(`${e.jd.toFixed(7)},${e.satellite},${e.kind},${e.edge}`);
