#!/usr/bin/env bash
# Peak memory and time of `varda paginate` when one data value is very long
# (1 MB, 10 MB, 100 MB of words): values are cut to 65,536 bytes when read,
# so memory stays bounded by the reading, not the layout.
# Usage: bench-long-value.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
varda="$build/bin/varda"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/t.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">
  <text id="n1" x="10" y="20" font-size="10">&lt;!--Name--&gt;</text>
  <text id="n2" x="10" y="120" font-size="10">&lt;!--Name--&gt;</text>
</svg>
SVG
printf '%-10s %12s %10s %s\n' value peak_rss_MB seconds status
for mb in 1 10 100; do
  python3 -c "import sys; sys.stdout.write('Name\r\nAl\r\n' + 'word ' * ($mb * 209715) + '\r\nBo\r\n')" \
    >"$work/d.csv"
  status=0
  /usr/bin/time -f '%M %e' -o "$work/time" "$varda" --quiet paginate "$work/t.svg" \
    --data "$work/d.csv" -o "$work/o.pdf" 2>"$work/err" || status=$?
  read -r kb secs <"$work/time"
  printf '%-10s %12s %10s %s\n' "${mb} MB" "$((kb / 1024))" "$secs" "$status"
done
