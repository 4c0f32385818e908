#!/usr/bin/env bash
# Runs k805-batch on the demo drawing and shows, layer by layer, the widths before and after.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin
build="$root/build/demo"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DK805_TESTS=OFF >/dev/null
cmake --build "$build" --target k805-batch -j"$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/demo/JWC_TEMP.TXT" "$work/JWC_TEMP.TXT"
echo "Demo drawing: $root/demo/JWC_TEMP.TXT (code page 932); tables: $root/demo/k805.dat"
"$build/app/k805-batch" --settings "$root/demo/k805.dat" "$work/JWC_TEMP.TXT"
echo

rows() { iconv -f CP932 -t UTF-8 "$1" | awk -f "$root/scripts/width-summary.awk"; }
echo "group layer  element            width before -> after   elements"
paste -d' ' <(rows "$root/demo/JWC_TEMP.TXT") <(rows "$work/JWC_TEMP.TXT") |
  awk '{ printf "  %s     %s    %-18s %6s -> %-6s\n", $1, $2, $4, $3, $7 }' | sort | uniq -c |
  awk '{ count = $1; sub(/^ *[0-9]+ /, ""); printf "%s   %d\n", $0, count }'
echo
echo "The first lines of the rewritten file:"
iconv -f CP932 -t UTF-8 "$work/JWC_TEMP.TXT" | head -n 12 | sed 's/\r$//; s/^/    /'
