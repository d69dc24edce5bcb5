#!/usr/bin/env bash
# The events of 2027 (the satellites' phenomena, the Red Spot's passages, the mutual events) as the almanac
# found them on the fills of its ephemerides before the sight of each instant became one fit (the commit
# given: the same theory, the planets kept at their nodes a quarter of a day apart and the light time found
# by rounds), for the test that the instants stay within a millisecond of them (mutual_test). Builds that
# commit in a scratch folder; writes tests/reference/fills_reference_2027.csv.
#   tests/reference/make_fills_reference.sh COMMIT
set -euo pipefail
commit=${1:?the commit whose fills are the reference}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/tree"
git -C "$(git -C "$here" rev-parse --show-toplevel)" archive "$commit" | tar -x -C "$scratch/tree"
cmake -S "$scratch/tree" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DJOVIAN_BUILD_TESTS=OFF \
  -DJOVIAN_BUILD_BENCH=OFF >/dev/null
cmake --build "$scratch/build" --target jovian-almanac -j6 >/dev/null
# Red Spot passages at the System II longitude 0 (the measured spot moves with the almanac's own file).
"$scratch/build/src/jovian-almanac" events --mutual --red-spot 0 --from 2027-01-01 --to 2028-01-01 --format csv |
  awk -F, 'NR == 1 { print "jd,satellite,kind,edge,by"; next } { print $1 "," $4 "," $5 "," $6 "," $11 }' \
    >"$here/fills_reference_2027.csv"
