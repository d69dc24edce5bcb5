// Delta T as the program takes it, set as Astronomy Engine's on import: the observed yearly values it
// carries, read from its data file, so that a comparison is of the geometry and the theories, not of two
// guesses of the Earth's rotation (System III turns 0.6 degrees a minute).
import fs from "node:fs";
import path from "node:path";
import url from "node:url";

import * as Astronomy from "astronomy-engine";

const here = path.dirname(url.fileURLToPath(import.meta.url));
const deltaTData = fs.readFileSync(path.join(here, "../../src/ephemeris/data/delta_t.inc"), "utf8");
const firstYear = Number(/deltaTFirstYear = (\d+)/.exec(deltaTData)[1]);
const values = /deltaTSeconds\[\] = \{([^}]*)\}/.exec(deltaTData)[1].split(",").map(Number);
const lastYear = Number(/deltaTLastYear = ([\d.]+)/.exec(deltaTData)[1]);
Astronomy.SetDeltaTFunction((ut) => {
  const year = 1900 + (ut + 2451545.0 - 2415020.0) / 365.25;
  const i = Math.min(Math.max(Math.floor(year - firstYear), 0), values.length - 2);
  const span = i + 2 === values.length ? lastYear - (firstYear + values.length - 2) : 1;
  const f = Math.min(Math.max((year - firstYear - i) / span, 0), 1);
  return values[i] + (values[i + 1] - values[i]) * f;
});
