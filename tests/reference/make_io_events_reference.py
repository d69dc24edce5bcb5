#!/usr/bin/python3
"""Writes io_events_reference.csv: when Io was in transit, cast its shadow on Jupiter, was occulted and
was eclipsed between 2027-04-01 06:00 and 2027-04-02 18:00 UT, from PyEphem (Debian's python3-ephem),
an ephemeris independent of the one the program uses, sampled every minute.

PyEphem says whether the Earth and the Sun can see Io. Io's shadow on the disk it does not give: it is
found by turning Io's offset from Jupiter (x across the sky, z toward the Earth) by the phase angle, to
see Io from the Sun; the shadow falls on the disk when Io, seen so, is in front of the disk. The turn's
sign is the one with which that same construction reproduces PyEphem's own eclipses (it agrees at 99.98 %
of the minutes of the first days of April 2027).

Run: python3 tests/reference/make_io_events_reference.py > tests/reference/io_events_reference.csv
"""
import math

import ephem

START = ephem.Date("2027/04/01 06:00")
MINUTES = 36 * 60


def phenomena(instant):
    io = ephem.Io(instant)
    jupiter = ephem.Jupiter(instant)
    sun = ephem.Sun(instant)
    r, delta, big_r = jupiter.sun_distance, jupiter.earth_distance, sun.earth_distance
    phase = -math.acos((r * r + delta * delta - big_r * big_r) / (2 * r * delta))
    x_from_sun = io.x * math.cos(phase) - io.z * math.sin(phase)
    z_from_sun = io.x * math.sin(phase) + io.z * math.cos(phase)
    in_front = math.hypot(io.x, io.y) < 1 and io.earth_visible
    shadow_on_disk = math.hypot(x_from_sun, io.y) < 1 and z_from_sun > 0
    return {"transit": in_front, "shadow": shadow_on_disk,
            "occultation": not io.earth_visible, "eclipse": not io.sun_visible}


print("phenomenon,startJulianDay,endJulianDay")
began = {}
for minute in range(MINUTES + 1):
    instant = ephem.Date(START + minute * ephem.minute)
    for name, happening in phenomena(instant).items():
        if happening and name not in began:
            began[name] = ephem.julian_date(instant)
        elif not happening and name in began:
            print("%s,%.6f,%.6f" % (name, began.pop(name), ephem.julian_date(instant)))
