#!/usr/bin/env bash
# Writes JPL's places of the four Galilean satellites (Swiss Ephemeris' planetary-moon files, read through
# libswe by tools/satellites/sample_jpl_satellites; see tools/satellites/README.md) every 36.52371 days over
# 1900-2100, for the test of the fitted satellites:
#   JPL_SAMPLER=/scratch/sample_jpl_satellites tests/reference/make_jpl_satellites_reference.sh \
#     > tests/reference/jpl_satellites.csv
# Lines: tt (Julian Day, Terrestrial Time),satellite (1..4),x,y,z (km from Jupiter's centre, J2000 equator).
set -euo pipefail
echo "tt,satellite,x,y,z"
for k in 1 2 3 4; do
  "${JPL_SAMPLER:?name the sampler}" 2415020.5 2488069.5 36.52371 "$k" text |
    awk -v k="$k" '{ printf "%s,%d,%.3f,%.3f,%.3f\n", $1, k, $2, $3, $4 }'
done
