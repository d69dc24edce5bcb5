// Writes altitude_reference.csv: the apparent altitudes (topocentric, with Astronomy Engine's "normal"
// refraction) of the centres of Jupiter and the Sun at sites in both hemispheres and on high mountains,
// at instants through 2027, and their altitudes without refraction (below the horizon the two programs
// treat refraction differently: it bends no light that reaches an observer there), from Astronomy Engine
// (lines_of_light.mjs gives it the observed Delta T).
//   node tests/reference/make_altitude_reference.mjs > tests/reference/altitude_reference.csv
// (the npm packages in a node_modules folder beside the scripts: see lines_of_light.mjs)
import * as Astronomy from "astronomy-engine";

import {timeOf} from "./lines_of_light.mjs";

const sites = [[48.8566, 2.3522, 35], [-33.8688, 151.2093, 50], [19.8207, -155.4681, 4205],
               [-24.6272, -70.4042, 2635], [64.1466, -21.9426, 20]];
console.log("julianDay,latitude,longitude,height,jupiterAltitude,sunAltitude,jupiterGeometric,sunGeometric");
for (let i = 0; i < 40; ++i) {
  const jd = 2461406.5 + i * 9.137 + (i % 7) * 0.131;
  const [lat, lon, h] = sites[i % sites.length];
  const observer = new Astronomy.Observer(lat, lon, h);
  const t = timeOf(jd);
  const altitude = (body, refraction) => {
    const eq = Astronomy.Equator(body, t, observer, true, true);
    return Astronomy.Horizon(t, observer, eq.ra, eq.dec, refraction).altitude;
  };
  const J = Astronomy.Body.Jupiter, S = Astronomy.Body.Sun;
  console.log([jd.toFixed(6), lat, lon, h, altitude(J, "normal").toFixed(4), altitude(S, "normal").toFixed(4),
               altitude(J, "").toFixed(4), altitude(S, "").toFixed(4)].join(","));
}
