#!/usr/bin/env bash
# Checks that the native build converts code page 932 exactly as the Windows build does under Wine
# (that is, as Windows does):
#   1. k805-cp932-dump of both builds writes every UTF-16 unit encoded, every byte and every pair of
#      bytes decoded and a few thousand mixed texts; the Windows one runs once under Wine, in code
#      page 932, and the two files must be equal;
#   2. k805-batch and k805-batch.exe convert the same random drawings, whose texts hold every kind
#      of byte (kanji, half-width kana, bytes of no character, lead bytes before a line break or at
#      the end); both must succeed and write the same bytes.
#
# Usage: scripts/cp932-check.sh [WINDOWS_BUILD_FOLDER [NATIVE_BUILD_FOLDER]]
#        (default: build/windows and build/native, both built)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=$(cd "${1:-$root/build/windows}" && pwd)
native=$(cd "${2:-$root/build/native}" && pwd)
for file in "$windows/tools/cp932/k805-cp932-dump.exe" "$windows/app/k805-batch.exe" \
  "$native/tools/cp932/k805-cp932-dump" "$native/app/k805-batch"; do
  [ -f "$file" ] || { echo "cp932-check: $file is missing; build both first" >&2; exit 2; }
done

source "$root/scripts/wine-env.sh"
wine_env_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/k805-cp932.XXXXXX")
cleanup() {
  wine_env_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_env_start "$work" plain

failed=0

# Shows the first lines in which two dumps differ, with what each build gives.
show_difference() {
  diff "$1" "$2" | grep '^[<>]' | head -n 20 | sed 's/^</    windows:/; s/^>/    native: /' || true
}

wine "$windows/tools/cp932/k805-cp932-dump.exe" "$(windows_path "$work/windows.dump")"
"$native/tools/cp932/k805-cp932-dump" "$work/native.dump"
if cmp -s "$work/windows.dump" "$work/native.dump"; then
  echo "ok     code page 932: every unit, byte and byte pair converts as on Windows ($(wc -l <"$work/native.dump") conversions)"
else
  failed=1
  echo "FAILED code page 932: the native conversion differs from Windows'"
  show_difference "$work/windows.dump" "$work/native.dump"
fi

# A drawing of n elements whose texts are random bytes; some lines end in LF alone, so that a lead
# byte before it takes the line break with it and joins the next line to the text.
make_drawing() {
  # Numbers in decimal: mawk reads no hexadecimal.
  LC_ALL=C awk -v n="$1" -v seed="$2" '
    function pick(list,   k) { k = split(list, parts, " "); return parts[1 + int(rand() * k)] }
    function byte(v) { printf "%c", v }
    function random_text(   k, r) {
      for (k = int(rand() * 12); k > 0; k--) {
        r = rand()
        if (r < 0.3) byte(32 + int(rand() * 95))                              # ASCII
        else if (r < 0.5) { byte(136 + int(rand() * 24)); byte(64 + int(rand() * 189)) }  # kanji
        else if (r < 0.6) byte(161 + int(rand() * 63))                        # half-width kana
        else if (r < 0.7) byte(pick("128 160 253 254 255"))                   # bytes of their own
        else if (r < 0.8) { byte(pick("129 131 133 135 237 250 240 252")); byte(pick("32 63 127 253 255 0")) }
        else if (r < 0.9) { byte(pick("129 130 131 132 135 237 238 250 251 252")); byte(64 + int(rand() * 192)) }
        else byte(int(rand() * 256))                                          # anything
      }
      if (rand() < 0.15) byte(pick("129 131 224 252"))                        # a lead byte last
    }
    function line_end() { printf (rand() < 0.1 ? "\n" : "\r\n") }
    BEGIN {
      srand(seed)
      printf "hq\r\nlg0\r\nly0\r\nlc1\r\nlt1\r\nlw10\r\n"
      for (e = 0; e < n; e++) {
        r = rand()
        if (r < 0.05) printf "ly%X\r\n", int(rand() * 16)
        else if (r < 0.08) printf "lg%X\r\n", int(rand() * 16)
        else if (r < 0.55) { printf "ch %d %d 1 0 \"", rand() * 1000, rand() * 1000; random_text(); line_end() }
        else if (r < 0.7) printf "ci %d %d %d\r\n", rand() * 1000, rand() * 1000, 1 + rand() * 100
        else printf "%d %d %d %d\r\n", rand() * 1000, rand() * 1000, rand() * 1000, rand() * 1000
      }
    }'
}

drawings=0
differing=0
for seed in 1 2 3 4 5; do
  make_drawing 3000 "$seed" >"$work/drawing-$seed.txt"
  native_status=0
  windows_status=0
  "$native/app/k805-batch" --settings "$root/demo/k805.dat" --table "$seed" \
    --output "$work/native-$seed.txt" "$work/drawing-$seed.txt" >/dev/null 2>&1 || native_status=$?
  wine "$windows/app/k805-batch.exe" --settings "$(windows_path "$root/demo/k805.dat")" --table "$seed" \
    --output "$(windows_path "$work/windows-$seed.txt")" "$(windows_path "$work/drawing-$seed.txt")" \
    >/dev/null 2>&1 || windows_status=$?
  drawings=$((drawings + 1))
  if [ "$native_status" != 0 ] || [ "$windows_status" != 0 ] ||
    ! cmp -s "$work/native-$seed.txt" "$work/windows-$seed.txt"; then
    differing=$((differing + 1))
    echo "FAILED random drawing $seed: k805-batch (status $native_status) and k805-batch.exe (status $windows_status) write different files"
    LC_ALL=C cmp "$work/windows-$seed.txt" "$work/native-$seed.txt" 2>&1 | sed 's/^/    /' || true
  fi
done
if [ "$differing" -eq 0 ]; then
  echo "ok     $drawings random drawings: k805-batch and k805-batch.exe write the same bytes"
else
  failed=1
fi
exit "$failed"
