#!/usr/bin/env bash
# transport-solve --json against LEMON's NetworkSimplex as whole processes
# (lemon-solve: read, build, solve, write the same JSON), on the benchmark's
# random problems, timed by GNU time (Debian package "time"):
#
#   bash bench/compare_whole_process.sh [BUILD_DIR [RUNS [SIZE...]]]
#
# BUILD_DIR defaults to build-bench, RUNS to 5, the sizes to 200 1000 2000
# (SIZE x SIZE, costs 1..10000, balanced). The two run in turn; the medians of
# wall-clock seconds and peak memory are printed with their ratio, and the
# optimal totals must agree. CONDITIONS in the environment, make-problem's
# last argument, gives problems with conditions, solved by both with the same
# bounds: CONDITIONS=forbidden=10,capacity=10 bash bench/compare_whole_process.sh
set -euo pipefail

build=${1:-build-bench}
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(200 1000 2000)
seed=20240601
if [ ! -x /usr/bin/time ]; then
  echo "GNU time is missing: apt-get install time" >&2
  exit 2
fi
for tool in "$build/bench/make-problem" "$build/cli/transport-solve" "$build/bench/lemon-solve"; do
  [ -x "$tool" ] || { echo "$tool is not built (lemon-solve needs liblemon-dev)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Runs the command once; appends "seconds kB" to the file, keeps its output.
timed() {
  local record=$1 output=$2
  shift 2
  /usr/bin/time -f '%e %M' -o "$work/one" "$@" > "$output"
  cat "$work/one" >> "$record"
}
total() { grep -o '"total":"[-0-9,]*"' "$1" | cut -d'"' -f4; }

printf '%-12s %10s %10s %8s %10s %10s\n' problem ours_s lemon_s ratio ours_MiB lemon_MiB
for size in "${sizes[@]}"; do
  "$build/bench/make-problem" "$size" "$size" "$seed" 10000 balanced ${CONDITIONS:+"$CONDITIONS"} > "$work/problem"
  : > "$work/ours"
  : > "$work/lemon"
  for _ in $(seq "$runs"); do
    timed "$work/ours" "$work/ours.json" "$build/cli/transport-solve" --json "$work/problem"
    timed "$work/lemon" "$work/lemon.json" "$build/bench/lemon-solve" "$work/problem"
  done
  if [ "$(total "$work/ours.json")" != "$(total "$work/lemon.json")" ]; then
    echo "${size}x${size}: the totals differ: $(total "$work/ours.json") against $(total "$work/lemon.json")" >&2
    exit 1
  fi
  ours_s=$(cut -d' ' -f1 "$work/ours" | median)
  lemon_s=$(cut -d' ' -f1 "$work/lemon" | median)
  ours_kb=$(cut -d' ' -f2 "$work/ours" | median)
  lemon_kb=$(cut -d' ' -f2 "$work/lemon" | median)
  printf '%-12s %10s %10s %8s %10s %10s\n' "${size}x${size}" "$ours_s" "$lemon_s" \
    "$(awk -v a="$ours_s" -v b="$lemon_s" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }')" \
    "$(awk -v kb="$ours_kb" 'BEGIN { printf "%.1f", kb / 1024 }')" \
    "$(awk -v kb="$lemon_kb" 'BEGIN { printf "%.1f", kb / 1024 }')"
done
