#!/usr/bin/env bash
# The demo: what k805-batch would do to the demo drawing (its dry run, which says that the drawing's
# block insertion would be deleted), the conversion, allowed to delete it, layer by layer, and then
# the window program k805.exe on the same drawing under Wine: on your display when there is one
# (press OK to convert with the shown table, or Cancel), otherwise on a virtual display, with a
# screenshot saved in build/artifacts/demo/.
#
# The first run installs the packages it needs with apt-get (as root, or through sudo), builds both
# programs and prepares Wine: a few minutes. Later runs take seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
echo "== checking the packages the demo needs (installs the missing ones: compilers, CMake, Wine)"
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin g++-mingw-w64-x86-64-posix xdotool
jobs=$(nproc)

# The demo's builds take the test builds' settings, without the tests and without failing on a
# warning that another compiler's version might give.
configure() {
  cmake -S "$root" --preset "$1" -B "$2" -DK805_TESTS=OFF -DK805_WERROR=OFF >/dev/null
}

echo "== building k805-batch for Linux (the first time takes a minute or two)"
native="$root/build/demo"
configure native "$native"
cmake --build "$native" --target k805-batch -j"$jobs" >/dev/null

work=$(mktemp -d)
source "$root/scripts/wine-env.sh"
trap 'wine_env_stop; rm -rf "$work"' EXIT

# One row per layer group, layer and kind of element: the width before and after.
rows() { iconv -f CP932 -t UTF-8 "$1" | awk -f "$root/scripts/width-summary.awk"; }
show_changes() {
  echo "group layer  element            width before -> after   elements"
  paste -d' ' <(rows "$1") <(rows "$2") |
    awk '{ printf "  %s     %s    %-18s %6s -> %-6s\n", $1, $2, $4, $3, $7 }' | sort | uniq -c |
    awk '{ count = $1; sub(/^ *[0-9]+ /, ""); printf "%s   %d\n", $0, count }'
}

echo "== k805-batch --dry-run on the demo drawing (demo/JWC_TEMP.TXT, code page 932) with table 1 of demo/k805.dat"
cp "$root/demo/JWC_TEMP.TXT" "$work/batch.txt"
(cd "$work" && "$native/app/k805-batch" --settings "$root/demo/k805.dat" --dry-run batch.txt)
echo
echo "== k805-batch converts it with --allow-block-loss"
echo "The drawing holds a block insertion. Jw_cad deletes every selected element when it reads the"
echo "converted file back, and blocks are never written back, so the block would vanish (Jw_cad's"
echo "[戻る] brings it back). k805-batch converts such a file only when told; the demo tells it:"
(cd "$work" && "$native/app/k805-batch" --settings "$root/demo/k805.dat" --allow-block-loss batch.txt)
show_changes "$root/demo/JWC_TEMP.TXT" "$work/batch.txt"
echo "The first lines of the rewritten file:"
iconv -f CP932 -t UTF-8 "$work/batch.txt" | head -n 8 | sed 's/\r$//; s/^/    /'
echo

echo "== building k805.exe for Windows (the first time takes a few minutes)"
windows="$root/build/windows-demo"
configure windows "$windows"
cmake --build "$windows" --target k805 -j"$jobs" >/dev/null
echo "== preparing Wine in code page 932 (installs Wine, its fonts and the Japanese locale the first time)"
wine_env_tools
program="$work/k805"
mkdir -p "$program"
cp "$windows/app/k805.exe" "$root/demo/JWC_TEMP.TXT" "$root/demo/k805.dat" "$program/"

echo "== k805.exe on the demo drawing under Wine (starting Wine takes up to a minute)"
if [ -n "${DISPLAY:-}" ]; then
  wine_env_start "$work" user
  echo "The window is open on your display: pick a table and press OK, or Cancel."
  wine "$program/k805.exe" || true
else
  wine_env_start "$work"
  # The picture is of a desktop of 1024 x 768 at 96 DPI; K805_DEMO_DPI and K805_DEMO_SCREEN give
  # another (the README's picture: K805_DEMO_DPI=144 K805_DEMO_SCREEN=1600x1000).
  if [ -n "${K805_DEMO_DPI:-}" ] || [ -n "${K805_DEMO_SCREEN:-}" ]; then
    wine_env_set_dpi "${K805_DEMO_DPI:-96}" "${K805_DEMO_SCREEN:-1024x768}"
  fi
  artifacts="$root/build/artifacts/demo"
  mkdir -p "$artifacts"
  wine "$program/k805.exe" &
  program_pid=$!
  for _ in $(seq 100); do
    xdotool search --name 'k805' >/dev/null 2>&1 && break
    sleep 0.2
  done
  sleep 2
  # The whole window as it first opens: the desktop's picture cut to the window, the part that
  # is not the desktop's colour.
  import -window root "$work/desktop.png"
  convert "$work/desktop.png" -trim +repage "$artifacts/k805-window.png"
  echo "No display: the window was shown on a virtual one; its picture is $artifacts/k805-window.png"
  # Escape presses Cancel: the window closes as a user closes it, and the drawing stays.
  xdotool key Escape || true
  timeout 20 tail --pid="$program_pid" -f /dev/null || kill "$program_pid" 2>/dev/null || true
fi

if cmp -s "$root/demo/JWC_TEMP.TXT" "$program/JWC_TEMP.TXT"; then
  echo "JWC_TEMP.TXT is as the host wrote it (the window was closed without OK)."
else
  echo "The window rewrote JWC_TEMP.TXT:"
  show_changes "$root/demo/JWC_TEMP.TXT" "$program/JWC_TEMP.TXT"
fi
