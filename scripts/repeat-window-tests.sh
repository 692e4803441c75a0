#!/usr/bin/env bash
# Runs each window test binary N times (default 20) and prints how many runs
# of each passed: a rare failure shows as a count below N.
#   bash scripts/repeat-window-tests.sh [N]
set -uo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
dir="${BUILD_DIR:-build}/tests/ui"
log=$(mktemp -d)
status=0
# The tests labelled "window", each a binary of its name.
tests=$(ctest --test-dir "${BUILD_DIR:-build}" -L window -N | sed -n 's/^ *Test *#[0-9]*: //p')
for test in $tests; do
  passed=0
  for ((run = 1; run <= runs; ++run)); do
    if XDG_CONFIG_HOME="$log/settings" timeout 300 "$dir/$test" >"$log/$test.$run.log" 2>&1; then
      passed=$((passed + 1))
      rm "$log/$test.$run.log"
    fi
  done
  echo "$test: $passed of $runs passed"
  [ "$passed" -eq "$runs" ] || status=1
done
[ "$status" -eq 0 ] && rm -rf "$log" || echo "logs of the failed runs: $log"
exit "$status"
