#!/usr/bin/env bash
# Installs what is missing, builds the three targets (host, win64, win32) and the fuzz targets,
# and runs every test (the fuzz targets replay their seeds; scripts/fuzz.sh fuzzes).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=$(nproc)
presets=(host win64 win32 fuzz)

for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

passed=0 failed=0 status=0
for preset in "${presets[@]}"; do
  echo "== ctest: $preset"
  log=$(mktemp)
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log" || status=1
  # "100% tests passed, 0 tests failed out of 45"
  if line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log"); then
    read -r fail total < <(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/' <<<"$line")
    passed=$((passed + total - fail)); failed=$((failed + fail))
  else
    status=1
  fi
  rm -f "$log"
done

echo
echo "total: $passed passed, $failed failed"
exit $status
