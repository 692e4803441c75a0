#!/usr/bin/env bash
# Runs two builds of transport-solve over a matrix of generated problems and
# compares what they print byte for byte: for a change that must not change
# any result (a refactoring, a faster pivot), against the binary built before
# it.
#
#   bash bench/compare_outputs.sh BEFORE AFTER [MAKE_PROBLEM]
#
# BEFORE and AFTER are transport-solve binaries; MAKE_PROBLEM defaults to
# build/bench/make-problem. The matrix: sizes from 1 x 1 to 400 x 300,
# balanced and open both ways, costs up to 10 (many ties and degenerate
# pivots) and up to 10000, every first plan and entering rule, and the
# outputs --json, --csv - and --steps; then tables with conditions up to
# 40 x 35, their plans and accounts by every first plan. Prints one line per difference and a
# count at the end; exits 1 when anything differs.
set -uo pipefail

if [ $# -lt 2 ]; then
  echo "usage: compare_outputs.sh BEFORE AFTER [MAKE_PROBLEM]" >&2
  exit 2
fi
before=$1
after=$2
make_problem=${3:-build/bench/make-problem}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ROWS COLS SEED COST_MAX
problems=(
  "1 1 1 10" "1 1 2 10000" "1 6 3 10" "2 1 4 10000" "2 3 5 10" "3 2 6 10000"
  "5 5 7 3" "8 8 8 10" "12 9 9 10000" "30 30 10 10" "31 29 11 10000"
  "51 51 12 10000" "52 50 13 10" "60 60 14 10000" "120 80 15 10" "200 150 16 10000"
  "400 300 17 10000" "300 400 18 10"
)
# Text order and the largest estimate rank every free cell on every pass:
# they are run up to this many cells, block search and auto at every size.
ranked_cells_limit=20000

runs=0
skipped=
differences=0
compare() {  # name, then the arguments of both runs
  local name=$1
  shift
  "$before" "$@" >"$work/before.out" 2>"$work/before.err"
  local before_code=$?
  "$after" "$@" >"$work/after.out" 2>"$work/after.err"
  local after_code=$?
  runs=$((runs + 1))
  if [ "$before_code" != "$after_code" ] || ! cmp -s "$work/before.out" "$work/after.out" ||
     ! cmp -s "$work/before.err" "$work/after.err"; then
    differences=$((differences + 1))
    echo "DIFFERS: $name (exit $before_code vs $after_code)"
  fi
}

for problem in "${problems[@]}"; do
  read -r rows cols seed cost_max <<<"$problem"
  for balance in balanced supply demand; do
    file="$work/p-$rows-$cols-$seed-$balance.txt"
    # Some shapes cannot be open one way (one row, one column): the
    # generator says so, and that case is left out.
    if ! "$make_problem" "$rows" "$cols" "$seed" "$cost_max" "$balance" >"$file" 2>/dev/null; then
      skipped="$skipped $rows x $cols $balance;"
      continue
    fi
    for first in nw min vogel; do
      for entering in auto text fast largest; do
        if [ $((rows * cols)) -gt $ranked_cells_limit ] && { [ "$entering" = text ] || [ "$entering" = largest ]; }; then
          continue
        fi
        for output in --json "--csv -" --steps; do
          # shellcheck disable=SC2086
          compare "$rows x $cols $balance costs<=$cost_max --first-plan $first --entering $entering $output" \
            --first-plan "$first" --entering "$entering" $output "$file"
        done
      done
    done
  done
done
# Problems with conditions: the account (--steps) and the plan (--json) of
# small and middling tables, every balance, mixes of capacities, minimums,
# forbidden routes, maximums, decimals and penalties, costs with many ties
# and few, every first plan and entering rule.
# ROWS COLS SEED COST_MAX
conditioned=("3 4 21 10" "6 6 22 10" "10 8 23 10000" "12 12 24 10" "20 15 25 10000" "30 30 26 10" "40 35 27 10000")
mixes=("capacity=30" "capacity=60,minimum=10" "forbidden=5,capacity=40,max" "max,decimals=2,storage,shortage,capacity=50")
for problem in "${conditioned[@]}"; do
  read -r rows cols seed cost_max <<<"$problem"
  for balance in balanced supply demand; do
    for mix in "${mixes[@]}"; do
      file="$work/c-$rows-$cols-$seed-$balance-$mix.txt"
      if ! "$make_problem" "$rows" "$cols" "$seed" "$cost_max" "$balance" "$mix" >"$file" 2>/dev/null; then
        skipped="$skipped $rows x $cols $balance $mix;"
        continue
      fi
      for first in min nw vogel double; do
        for entering in auto text fast largest; do
          for output in --json --steps; do
            compare "$rows x $cols $balance $mix costs<=$cost_max --first-plan $first --entering $entering $output" \
              --first-plan "$first" --entering "$entering" "$output" "$file"
          done
        done
      done
    done
  done
done
# The plain table, and problems refused. Every run names its entering rule:
# the default is the command line's to change (it became auto-largest when
# the result line became «… ден. ед.», so a build before that differs from
# one after it in this one run's last line, and nowhere else).
compare "example, plain table" --entering auto-largest examples/example.txt
printf '2 2\n1 2\n3 4a\n5 5\n5 5\n' >"$work/bad.txt"
compare "a cost that is not a number" "$work/bad.txt"
printf '2 2\n1 2\n3 4\n-5 5\n0 0\n' >"$work/negative.txt"
compare "a negative supply" --json "$work/negative.txt"

[ -n "$skipped" ] && echo "not generated:$skipped"
echo "$runs runs, $differences differ"
[ "$differences" -eq 0 ]
