#!/usr/bin/env bash
# Makes the guide's pictures of the grown window and of the preview: k805.exe on the demo drawing
# under Wine (96 DPI, a 1600 x 900 virtual desktop), the window at 1000 x 760 with the drawing's
# layer names, the preview open beside it on the cell of group 0, layer 1 (the walls); and the
# README's picture of the demo drawing, k805-batch's SVG of it with table 1 at 6 pixels a mm.
#
#   scripts/doc-pictures.sh    writes docs/images/k805-names.png, docs/images/k805-preview.png,
#                              docs/images/k805-preview-before.png (the same with 「変換前」) and
#                              docs/images/k805-picture.png
#
# The Windows build and the native one must be there (scripts/test.sh windows, native).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=$root/build/windows/app/k805.exe
batch=$root/build/native/app/k805-batch
[ -f "$exe" ] || { echo "doc-pictures: $exe is missing; run scripts/test.sh windows first" >&2; exit 2; }
[ -x "$batch" ] || { echo "doc-pictures: $batch is missing; run scripts/test.sh native first" >&2; exit 2; }
source "$root/scripts/wine-env.sh"
wine_env_tools
work=$(mktemp -d)
trap 'wine_env_stop; rm -rf "$work"' EXIT
"$batch" --settings "$root/demo/k805.dat" --dry-run --svg "$work/demo.svg" "$root/demo/JWC_TEMP.TXT" >/dev/null
rsvg-convert -w 1950 -o "$root/docs/images/k805-picture.png" "$work/demo.svg"
wine_env_screen=1600x900
wine_env_start "$work"

program=$work/k805
mkdir -p "$program"
cp "$exe" "$root/demo/JWC_TEMP.TXT" "$program/"
# The demo's tables, the window at 0, 0 and 1000 x 760, the preview right of it.
{
  sed -n '1p;2p' "$root/demo/k805.dat" | sed 's/^\xEF\xBB\xBF//; s/.*/0\r/'
  sed -n '3,5148p' "$root/demo/k805.dat"
  printf '1000\r\n760\r\n0\r\n1\r\n1012\r\n0\r\n560\r\n420\r\n'
} >"$program/k805.dat"
printf '\xEF\xBB\xBF' | cat - "$program/k805.dat" >"$work/dat" && mv "$work/dat" "$program/k805.dat"

wine "$program/k805.exe" &
pid=$!
for _ in $(seq 150); do
  xdotool search --name 'k805 プレビュー' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
# Group 0, layer 1: one step right of the first cell.
xdotool key Right
sleep 1.5
import -window root -crop 1000x800+0+0 +repage "$root/docs/images/k805-names.png"
import -window root -crop 1600x800+0+0 +repage "$root/docs/images/k805-preview.png"
# A click on the picture activates the preview; Space there shows the widths the file has.
xdotool mousemove 1300 300 click 1
sleep 0.5
xdotool key space
sleep 1.5
import -window root -crop 600x470+1000+0 +repage "$root/docs/images/k805-preview-before.png"
xdotool key Escape
sleep 0.5
xdotool key Escape || true
timeout 20 tail --pid="$pid" -f /dev/null || kill "$pid" 2>/dev/null || true
echo "doc-pictures: docs/images/k805-names.png, k805-preview.png, k805-preview-before.png, k805-picture.png"
