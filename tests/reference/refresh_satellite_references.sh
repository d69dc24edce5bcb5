#!/usr/bin/env bash
# Writes again every reference that rests on the satellites' places, from JPL's satellites
# (jpl_satellites.mjs): the contacts of 1995, 2027 and 2060, the table's geometry, the mutual events of
# 2026-11 to 2027-01, their light (March 2027, July 2021, the night of 2026-12-02/03), the observers' curves
# the fit is checked on, the radio angles, the highlights' separations and JPL's own places. Each runs in the background; all
# take some hours on one processor each. Needs the npm packages and the sampler (see lines_of_light.mjs):
#   JPL_SAMPLER=/scratch/sample_jpl_satellites tests/reference/refresh_satellite_references.sh
set -euo pipefail
cd "$(dirname "$0")"
: "${JPL_SAMPLER:?name the sampler (tools/satellites/README.md)}"
node make_contacts_reference.mjs 2449718.5 2450083.5 > sky_events_1995.csv &
node make_contacts_reference.mjs 2461406.5 2461771.5 > sky_events_2027.csv &
node make_contacts_reference.mjs 2473459.5 2473825.5 > sky_events_2060.csv &
node make_geometry_reference.mjs > geometry_reference.csv &
node make_mutual_reference.mjs 2461345.5 2461437.5 > mutual_reference.csv &
node make_light_reference.mjs 2461465.5 2461496.5 > light_reference_2027_03.csv &
node make_light_reference.mjs 2459396.5 2459427.5 > light_reference_2021_07.csv &
node make_light_reference.mjs 2461377.25 2461377.75 > light_reference_2026_12.csv &
node make_fit_curves.mjs &
node make_radio_reference.mjs --jpl > radio_jpl_reference.csv &
{
  echo "jd,io_europa,io_ganymede,io_callisto,europa_ganymede,europa_callisto,ganymede_callisto,io_shadow,europa_shadow,ganymede_shadow,callisto_shadow"
  node make_highlight_reference.mjs 2457046.5 2457046.99 0.013888888888888888
  node make_highlight_reference.mjs 2461501.25 2461501.74 0.013888888888888888
  node make_highlight_reference.mjs 2453240.5 2453243.42 0.08333333333333333
} > highlight_reference.csv &
./make_jpl_satellites_reference.sh > jpl_satellites.csv &
wait
