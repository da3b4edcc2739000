#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build (make fuzz) for SECONDS each,
# starting from its seed corpus in tests/fuzz_corpus/TARGET, and prints the
# runs, the coverage (edges) and the features each reached. New inputs go to
# BUILD/corpus/TARGET, crashes to BUILD/findings/TARGET/.
#
#   bash bench/fuzz.sh BUILD [SECONDS] [PARALLEL] [TARGET...]
set -euo pipefail

build=${1:?usage: fuzz.sh BUILD [SECONDS] [PARALLEL] [TARGET...]}
seconds=${2:-60}
parallel=${3:-1}
shift $(($# < 3 ? $# : 3))
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/*; do [ -x "$t" ] && targets+=("$(basename "$t")"); done
fi
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets in $build/fuzz (build with make fuzz)" >&2
  exit 1
fi

# fontconfig and GLib keep their caches to the end of the process.
export LSAN_OPTIONS="suppressions=$root/tests/document/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1"

run_one() {
  local t=$1 corpus="$build/corpus/$1" findings="$build/findings/$1"
  mkdir -p "$corpus" "$findings"
  local seeds=()
  [ -d "$root/tests/fuzz_corpus/$t" ] && seeds=("$root/tests/fuzz_corpus/$t")
  "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 -timeout=25 \
    -rss_limit_mb=2048 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" \
    >"$build/findings/$t.log" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

printf '%-24s %12s %8s %8s %8s %s\n' target runs edges features corpus findings
for t in "${targets[@]}"; do
  log="$build/findings/$t.log"
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
  edges=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo 0)
  features=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo 0)
  size=$(find "$build/corpus/$t" -type f | wc -l)
  found=$(find "$build/findings/$t" -type f | wc -l)
  printf '%-24s %12s %8s %8s %8s %s\n' "$t" "${runs:-0}" "${edges:-0}" "${features:-0}" "$size" "$found"
done
