#!/usr/bin/env bash
# Whole-command figures of placed images in `varda paginate` to PDF, on the
# badge fixture: a PNG bomb (20,000 x 20,000 pixels in 48 KB, refused by its
# header), and 400 badges each with a file of its own (CMYK JPEG, CMYK TIFF,
# PDF in turn, so that each file is checked and decoded once). Time and peak
# memory. Usage: bench-images.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
varda="$build/bin/varda"
fixtures="$root/tests/cli/fixtures"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixtures/badges.svg" "$fixtures/bomb.png" "$work/"

run() {
  local name=$1 data=$2
  local start end status=0
  start=$(date +%s.%N)
  /usr/bin/time -v -o "$work/time" "$varda" --quiet paginate "$work/badges.svg" --data "$data" \
    -o "$work/out.pdf" 2>"$work/err" || status=$?
  end=$(date +%s.%N)
  printf '%-40s %6.2f s  peak %s KB  status %d  %d warning(s)\n' "$name" \
    "$(echo "$end - $start" | bc -l)" \
    "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")" "$status" \
    "$(grep -c 'warning:' "$work/err" || true)"
}

printf 'Name,Company,varda:image\r\nAnn,A,bomb.png\r\n' >"$work/bomb.csv"
run "PNG bomb (refused)" "$work/bomb.csv"

printf 'Name,Company,varda:image\r\n' >"$work/many.csv"
exts=(jpg tif pdf)
srcs=(cmyk.jpg cmyk.tif flyer.pdf)
for ((i = 0; i < 400; i++)); do
  k=$((i % 3))
  cp "$fixtures/${srcs[$k]}" "$work/img$i.${exts[$k]}"
  printf 'N%d,C,img%d.%s\r\n' "$i" "$i" "${exts[$k]}" >>"$work/many.csv"
done
run "400 badges, 400 image files" "$work/many.csv"
