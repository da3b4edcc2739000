#!/usr/bin/env bash
# CSVReader against `wc -l` on the same generated 50 MB CSV file (already in
# the page cache for both): MB/s of each and the reader's time as a multiple
# of wc's.
set -euo pipefail
build=${1:-build}
bench="$build/bench/bench_csv_reader"
[ -x "$bench" ] || { echo "bench-csv: $bench not built" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
file="$tmp/data.csv"
"$bench" --write-csv="$file"
bytes=$(stat -c %s "$file")

# Best of seven runs of wc -l, in seconds.
best=""
for _ in 1 2 3 4 5 6 7; do
  start=$(date +%s%N)
  wc -l "$file" >/dev/null
  end=$(date +%s%N)
  t=$(( end - start ))
  if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
done
wc_s=$(awk -v ns="$best" 'BEGIN { printf "%.6f", ns / 1e9 }')

# The reader's bytes per second from the benchmark's CSV report.
bps=$(VARDA_CSV_BENCH_FILE="$file" "$bench" --benchmark_filter='BM_CSVReaderRead' \
        --benchmark_format=csv 2>/dev/null |
      awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "bytes_per_second") c = i; next }
               c && /BM_CSVReaderRead/ { print $c; exit }')
awk -v bytes="$bytes" -v wc="$wc_s" -v bps="$bps" 'BEGIN {
  reader_s = bytes / bps
  printf "file: %.1f MB\n", bytes / 1e6
  printf "wc -l: %.1f ms, %.0f MB/s\n", wc * 1000, bytes / wc / 1e6
  printf "CSVReader::Read: %.1f ms, %.0f MB/s\n", reader_s * 1000, bps / 1e6
  printf "ratio (CSVReader time / wc -l time): %.1f\n", reader_s / wc
}'
