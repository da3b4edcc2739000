#!/usr/bin/env bash
# Paired whole-command timings on the card sheet of bench/cards (ten cards a
# sheet, each with two texts, an EAN-13 and a QR code), to PDF:
#   VARDA against glabels-3-batch (Debian's gLabels, installed here when it
#   is missing) at 1,000 and 10,000 cards, with --jobs 1 and all processors;
#   VARDA against the floor program (data, zint and cairo only) on one core;
#   time(10,000) / time(1,000); peak memory at 1,000, 10,000 and 100,000;
#   the speed-up of --jobs N over --jobs 1.
# Runs alternate (A B A B ...) and each pair gives one ratio; the figures are
# the minimum, median and maximum of the pairs, so that a machine whose speed
# drifts still compares fairly. ROUNDS pairs each (default 3); against
# glabels at 10,000 cards ROUNDS_10K (default 1: one glabels run of 10,000
# cards takes many minutes, it grows faster than the number of cards).
# Usage: bench-cards.sh [BUILD_DIR]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
rounds=${ROUNDS:-3}
rounds_10k=${ROUNDS_10K:-1}
varda="$build/bin/varda"
floor="$build/bench/tools/floor_cards"
cores=$(nproc)
for f in "$varda" "$floor"; do
  [ -x "$f" ] || { echo "bench-cards: $f not built" >&2; exit 1; }
done
if ! command -v glabels-3-batch >/dev/null; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get install -y -qq --no-install-recommends glabels >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/cards.svg" "$work/cards.svg"
for n in 1000 10000 100000; do
  python3 "$here/generate.py" --records "$n" --out "$work/cards-$n.csv"
  python3 "$here/generate.py" --glabels "$work/cards-$n.csv" --out "$work/cards-$n.glabels"
done

# One run: "seconds peak-KB" of the command (output thrown away).
run() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
    { echo "bench-cards: failed: $* ($(tail -n 1 "$work/err"))" >&2; exit 1; }
  cat "$work/time"
}
# min median max of the numbers on standard input.
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f %.3f %.3f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# pair NAME -- A... -- B...: the ratio A/B over $rounds pairs.
pair() {
  local name=$1; shift; shift
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done; shift
  b=("$@")
  : >"$work/ratios"
  for ((i = 0; i < rounds; i++)); do
    read -r ta _ < <(run "${a[@]}")
    read -r tb _ < <(run "${b[@]}")
    awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/ratios"
  done
  printf '%-44s %s  (min median max of %d pairs)\n' "$name" "$(stats <"$work/ratios")" "$rounds"
}

v() { echo "$varda" --quiet paginate "$work/cards.svg" --data "$work/cards-$1.csv" --jobs "$2" -o "$work/v.pdf"; }
g() { echo glabels-3-batch -o "$work/g.pdf" "$work/cards-$1.glabels"; }

echo "machine: $cores processors; paired ratios A/B"
# shellcheck disable=SC2046
pair "VARDA --jobs 1 / glabels, 1,000 cards" -- $(v 1000 1) -- $(g 1000)
# shellcheck disable=SC2046
pair "VARDA --jobs $cores / glabels, 1,000 cards" -- $(v 1000 "$cores") -- $(g 1000)
saved=$rounds
rounds=$rounds_10k
# shellcheck disable=SC2046
pair "VARDA --jobs 1 / glabels, 10,000 cards" -- $(v 10000 1) -- $(g 10000)
# shellcheck disable=SC2046
pair "VARDA --jobs $cores / glabels, 10,000 cards" -- $(v 10000 "$cores") -- $(g 10000)
rounds=$saved
# shellcheck disable=SC2046
pair "VARDA --jobs 1 / floor, 1,000 cards" -- $(v 1000 1) -- "$floor" "$work/cards-1000.csv" "$work/f.pdf"
# shellcheck disable=SC2046
pair "VARDA time(10,000) / time(1,000), --jobs 1" -- $(v 10000 1) -- $(v 1000 1)
for j in 2 4 "$cores"; do
  # shellcheck disable=SC2046
  pair "VARDA 10,000 cards, --jobs 1 / --jobs $j" -- $(v 10000 1) -- $(v 10000 "$j")
done
for n in 1000 10000 100000; do
  # shellcheck disable=SC2046
  read -r t kb < <(run $(v "$n" 1))
  printf 'VARDA --jobs 1, %6d cards: %8.2f s, peak %d KB\n' "$n" "$t" "$kb"
done
