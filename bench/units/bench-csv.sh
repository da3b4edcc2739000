#!/usr/bin/env bash
# CSVReader against `wc -l` on the same generated 50 MB CSV file, already in
# the page cache for both, as whole processes: a run of the reader
# (bench_csv_reader --read, which maps the file and reads its records once)
# and a run of wc -l, one right after the other, ROUNDS times (default 15).
# Each pair gives one ratio, reader time / wc time, so that a machine whose
# speed drifts still compares like with like; the figures are the minimum,
# median and maximum of the ratios, and each side's MB/s at its median time.
# Usage: bench-csv.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
rounds=${ROUNDS:-15}
bench="$build/bench/bench_csv_reader"
[ -x "$bench" ] || { echo "bench-csv: $bench not built" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
file="$tmp/data.csv"
"$bench" --write-csv="$file"
bytes=$(stat -c %s "$file")

# Wall nanoseconds of one run of the command, its output thrown away.
run() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null || { echo "bench-csv: failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $((end - start))
}

# Once each unrecorded, so that both find the file in the page cache.
run "$bench" --read="$file" >/dev/null
run wc -l "$file" >/dev/null
for ((i = 0; i < rounds; i++)); do
  reader=$(run "$bench" --read="$file")
  wc=$(run wc -l "$file")
  echo "$reader $wc" >>"$tmp/pairs"
done

# min median max of the numbers on standard input.
stats() { sort -g | awk '{ v[NR] = $1 } END { print v[1], v[int((NR + 1) / 2)], v[NR] }'; }
read -r _ reader_ns _ < <(cut -d' ' -f1 "$tmp/pairs" | stats)
read -r _ wc_ns _ < <(cut -d' ' -f2 "$tmp/pairs" | stats)
read -r rmin rmed rmax < <(awk '{ printf "%.4f\n", $1 / $2 }' "$tmp/pairs" | stats)
awk -v bytes="$bytes" -v r="$reader_ns" -v w="$wc_ns" -v n="$rounds" \
    -v rmin="$rmin" -v rmed="$rmed" -v rmax="$rmax" 'BEGIN {
  printf "file: %.1f MB; %d pairs of whole-process runs, reader then wc -l\n", bytes / 1e6, n
  printf "wc -l: median %.1f ms, %.0f MB/s\n", w / 1e6, bytes / (w / 1e9) / 1e6
  printf "CSVReader::Read: median %.1f ms, %.0f MB/s\n", r / 1e6, bytes / (r / 1e9) / 1e6
  printf "ratio (CSVReader time / wc -l time): min %.2f, median %.2f, max %.2f\n", rmin, rmed, rmax
}'
