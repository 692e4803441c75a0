#!/usr/bin/env bash
# Peak memory (maximum resident set size) of transport-solve --json on random
# problems, measured by GNU time (Debian package "time"):
#
#   bash bench/measure_memory.sh [BUILD_DIR [SIZE]]
#
# BUILD_DIR defaults to build-bench, SIZE to 1000 (a SIZE x SIZE problem). The
# problems are those of the benchmark (same seed): costs 1..100 and 1..10000,
# balanced and open both ways.
set -euo pipefail

build=${1:-build-bench}
size=${2:-1000}
seed=20240601
if [ ! -x /usr/bin/time ]; then
  echo "GNU time is missing: apt-get install time" >&2
  exit 2
fi
for tool in "$build/bench/make-problem" "$build/cli/transport-solve"; do
  [ -x "$tool" ] || { echo "$tool is not built" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%-34s %10s %9s %10s %8s\n' problem peak_kB peak_MiB seconds pivots
for costs in 100 10000; do
  for balance in balanced supply demand; do
    "$build/bench/make-problem" "$size" "$size" "$seed" "$costs" "$balance" > "$work/problem"
    /usr/bin/time -v "$build/cli/transport-solve" --json "$work/problem" > "$work/result" 2> "$work/time"
    kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    pivots=$(grep -o '"pivots":[0-9]*' "$work/result" | cut -d: -f2)
    printf '%-34s %10s %9s %10s %8s\n' "${size}x${size}/costs:1..$costs/$balance" "$kb" \
      "$(awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }')" "$elapsed" "$pivots"
  done
done
