#!/usr/bin/env bash
# The table engine's benchmark: find by key on tables of 1,000, 10,000 and 100,000 rows against
# a full scan of each, and the time to open each with its index; the same through an index whose
# every block number is stale (open and first find, and a find); natively (an optimised build
# without the sanitizers, in build/bench) and under Wine (the win64 build).
#   scripts/paradox-bench.sh [--native-only]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/bench --target paradox_bench paradox_host_tools
tables=build/bench/bench-tables
mkdir -p "$tables"
for rows in 1000 10000 100000; do
  [ -f "$tables/BENCH$rows.XG1" ] || build/bench/tests/paradox/host/pxgen --bench "$tables" "$rows"
done

echo "== native"
build/bench/tests/paradox/paradox_bench "$tables"

[ "${1:-}" = "--native-only" ] && exit 0
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target paradox_bench
echo "== win64 under Wine"
folder="Z:$(cd "$tables" && pwd)"
scripts/wine-run.sh build/win64/wine build/win64/tests/paradox/paradox_bench.exe "${folder//\//\\}"
scripts/wine-session.sh stop build/win64/wine
