"""Writes refraction_reference.csv: the refraction (arcminutes) that PyEphem (Debian's python3-ephem, whose
libastro refracts by Bennett's formula scaled to the pressure and the temperature) adds to a body at a
geometric altitude, for sites at sea level, 2,635 m and 4,205 m with the pressure of the ICAO standard
atmosphere there and 10 C: a star's altitude with and without the atmosphere, as the Earth turns it up
from the horizon.
    /usr/bin/python3 tests/reference/make_refraction_reference.py > tests/reference/refraction_reference.csv
"""
import math

import ephem


def standard_pressure(height):
    return 1013.25 * (1.0 - 2.25577e-5 * height) ** 5.25588


print("height,geometricAltitude,refractionArcmin")
for height in (0.0, 2635.0, 4205.0):
    star = ephem.FixedBody()
    star._ra, star._dec = "6:00:00", "10:00:00"
    site = ephem.Observer()
    site.lat, site.lon, site.elevation, site.temp = "-24.6", "-70.4", height, 10.0
    start = ephem.Date("2027/03/01 00:00")
    rows = 0
    for minute in range(0, 1440, 2):
        site.date = ephem.Date(start + minute * ephem.minute)
        site.pressure = 0.0
        star.compute(site)
        geometric = math.degrees(star.alt)
        if not -0.5 <= geometric <= 30.0:
            continue
        site.pressure = standard_pressure(height)
        star.compute(site)
        apparent = math.degrees(star.alt)
        if rows % 3 == 0:
            print(f"{height:.0f},{geometric:.4f},{(apparent - geometric) * 60:.3f}")
        rows += 1
