#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer: builds the fuzz preset, then runs the
# named targets (or all of them) for a given time each, a given number side by side.
#
#   scripts/fuzz.sh [-t SECONDS] [-j PARALLEL] [all | TARGET...]
#
# Defaults: 600 seconds, one at a time, all targets. A target's corpus grows in
# build/fuzz/corpus/<target>, starting from its seeds (which it reads, never writes); an
# input that breaks it is kept in build/fuzz/findings/<target>/ and its log in
# build/fuzz/logs/<target>.log. To keep a finding fixed, fix the reader and put the input in
# tests/fuzz/seeds/<target>/ (or a unit test), so the test command replays it.
# Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600 parallel=1
usage() { sed -n '4p' "$0" | sed 's/^# *//' >&2; exit 2; }
while getopts t:j:h opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $seconds =~ ^[1-9][0-9]*$ && $parallel =~ ^[1-9][0-9]*$ ]] || usage
[ $# -gt 0 ] || set -- all

scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build/fuzz
declare -A program dict seeds
names=()
while IFS='|' read -r name binary dictionary seed_dirs; do
  [ -n "$name" ] || continue
  names+=("$name")
  program[$name]=$binary dict[$name]=$dictionary seeds[$name]=$seed_dirs
done <"$out/fuzz-targets.txt"

if [ "$*" = all ]; then
  targets=("${names[@]}")
else
  targets=()
  for t in "$@"; do
    [ -n "${program[$t]:-}" ] || { echo "no fuzz target $t; there are: ${names[*]}" >&2; exit 2; }
    targets+=("$t")
  done
fi

run() {
  local t=$1
  mkdir -p "$out/corpus/$t" "$out/findings/$t" "$out/logs"
  local options=(-max_total_time="$seconds" -timeout=30 -print_final_stats=1
                 -artifact_prefix="$out/findings/$t/")
  [ -z "${dict[$t]}" ] || options+=(-dict="${dict[$t]}")
  local result=0
  # shellcheck disable=SC2086  # the seed folders are a list
  "${program[$t]}" "${options[@]}" "$out/corpus/$t" ${seeds[$t]} >"$out/logs/$t.log" 2>&1 ||
    result=$?
  echo "$result" >"$out/logs/$t.result"
}

# Runs `parallel` targets at a time; each ends on its own after `seconds`.
trap 'kill $(jobs -p) 2>/dev/null || true' INT TERM EXIT
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  echo "fuzzing $t for $seconds s"
  rm -f "$out/logs/$t.result"
  run "$t" &
done
wait

# The last status line: "#1234 DONE cov: 340 ft: 900 corp: 120/9Kb lim: ... exec/s: ...".
found=0
printf '\n%-20s %-7s %12s %8s %6s %s\n' target result executions exec/s cover corpus
for t in "${targets[@]}"; do
  log=$out/logs/$t.log
  result=$(cat "$out/logs/$t.result" 2>/dev/null || echo '?')
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cover=$(grep -Eo 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
  corpus=$(grep -Eo 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
  if [ "$result" = 0 ]; then verdict=clean; else verdict=FOUND found=1; fi
  printf '%-20s %-7s %12s %8s %6s %s\n' "$t" "$verdict" "${executions:-?}" "${speed:-?}" \
    "${cover:-?}" "${corpus:-?}"
done
if [ $found -ne 0 ]; then
  echo "found: see build/fuzz/logs/<target>.log and build/fuzz/findings/<target>/"
fi
exit $found
