#!/usr/bin/python3
"""Writes sky_reference.csv: Jupiter's central meridians and the Galilean satellites' places at a few
instants, from PyEphem (Debian's python3-ephem), an ephemeris independent of the one the program uses.

PyEphem gives each satellite's offset from Jupiter in the sky's right ascension and declination. The
program measures x along Jupiter's equator, positive toward the west; here the offsets are projected on
the line of Jupiter's equator, found as the principal axis of the four satellites (they all lie close to
it), and the sign turned so that west is positive.

Run: python3 tests/reference/make_sky_reference.py > tests/reference/sky_reference.csv
"""
import math

import ephem

INSTANTS = ["1990/03/15 04:30", "2000/01/01 00:00", "2010/09/21 12:00", "2020/07/14 08:00",
            "2026/06/01 12:00", "2027/01/15 06:00", "2027/04/01 00:00", "2035/11/30 20:15"]

print("julianDay,meridianSystemI,meridianSystemII,xIo,xEuropa,xGanymede,xCallisto")
for instant in INSTANTS:
    jupiter = ephem.Jupiter(instant)
    moons = [ephem.Io(instant), ephem.Europa(instant), ephem.Ganymede(instant), ephem.Callisto(instant)]
    sxx = sum(m.x * m.x for m in moons)
    syy = sum(m.y * m.y for m in moons)
    sxy = sum(m.x * m.y for m in moons)
    axis = 0.5 * math.atan2(2 * sxy, sxx - syy)  # within (-90, 90] degrees: cos > 0 keeps east positive
    west = [-(m.x * math.cos(axis) + m.y * math.sin(axis)) for m in moons]
    print(",".join(["%.6f" % ephem.julian_date(instant),
                    "%.4f" % math.degrees(float(jupiter.cmlI)),
                    "%.4f" % math.degrees(float(jupiter.cmlII))] + ["%.4f" % x for x in west]))
