#!/usr/bin/env bash
# Whole-command timing of `varda paginate` to PDF: the card example with
# 1,000 and 10,000 records (the example's members repeated), records per
# second, peak memory, and the ratio of the two times (close to 10 when the
# cost grows linearly). Usage: bench-paginate.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
varda="$build/bin/varda"
cards="$root/examples/cards"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The data file: the example's title row, then its records over and over
# (Shift-JIS bytes kept as they are), the photos beside it.
make_data() {
  local n=$1 out=$2
  head -n 1 "$cards/members.csv" >"$out"
  tail -n +2 "$cards/members.csv" >"$work/rows"
  local rows
  rows=$(wc -l <"$work/rows")
  local full=$((n / rows)) rest=$((n % rows))
  for ((i = 0; i < full; i++)); do cat "$work/rows"; done >>"$out"
  head -n "$rest" "$work/rows" >>"$out"
}
cp -r "$cards/photos" "$work/photos"

declare -A seconds
for n in 1000 10000; do
  make_data "$n" "$work/members-$n.csv"
  start=$(date +%s.%N)
  status=0
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -v -o "$work/time-$n" "$varda" --quiet paginate "$cards/cards.svg" \
      --data "$work/members-$n.csv" -o "$work/cards-$n.pdf" 2>"$work/err-$n" || status=$?
  else
    "$varda" --quiet paginate "$cards/cards.svg" --data "$work/members-$n.csv" \
      -o "$work/cards-$n.pdf" 2>"$work/err-$n" || status=$?
  fi
  end=$(date +%s.%N)
  if [ "$status" -ne 0 ]; then
    echo "varda paginate, $n cards: not measured (status $status): $(tail -n 1 "$work/err-$n")"
    exit 0
  fi
  s=$(echo "$end - $start" | bc -l)
  seconds[$n]=$s
  peak="n/a"
  [ -f "$work/time-$n" ] &&
    peak="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time-$n") KB"
  pages=$(grep -a -c -E '/Type ?/Page[^s]' "$work/cards-$n.pdf" || true)
  printf 'varda paginate, %5d cards: %7.2f s  %8.0f records/s  peak %s  %d pages  %s bytes\n' \
    "$n" "$s" "$(echo "$n / $s" | bc -l)" "$peak" "$pages" "$(stat -c %s "$work/cards-$n.pdf")"
done
printf 'ratio 10,000 / 1,000 cards: %.2f\n' "$(echo "${seconds[10000]} / ${seconds[1000]}" | bc -l)"
