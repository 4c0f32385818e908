#!/usr/bin/env bash
# Runs the unit tests as Windows programs under Wine, then the window tests: k805.exe under Wine,
# in a Wine virtual desktop on a private Xvfb display, worked by the test driver of tests/gui one
# test at a time. The Windows side runs in code page 932 (LANG=ja_JP.UTF-8), in a fresh Wine prefix
# that is thrown away afterwards. Every test leaves
# pictures of the window in build/artifacts/gui/ and its output in build/artifacts/gui/logs/.
#
# Usage: scripts/gui-tests.sh [WINDOWS_BUILD_FOLDER]   (default: build/windows)
#        K805_GUI_FILTER=pattern scripts/gui-tests.sh   runs only the matching tests (GoogleTest filter)
#        K805_GUI_SKIP_UNIT=1 scripts/gui-tests.sh      skips the unit test programs (while working on
#                                                       the window tests)
#        K805_GUI_DPIS="144" scripts/gui-tests.sh       the display scalings of the DPI runs (default
#                                                       "144 192"; empty: none)
#
# After the tests at 96 DPI, the DPI runs: the DPI suite, the typical run, Cancel, the preview (its
# lines, widths and texts) and the maximised window again at each of K805_GUI_DPIS, each in Wine
# restarted with that LogPixels; their pictures and logs go to build/artifacts/gui/dpi-<DPI>/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
exe=$build/app/k805.exe
driver=$build/tests/gui/k805-gui-driver.exe
for file in "$exe" "$driver"; do
  [ -f "$file" ] || { echo "gui-tests: $file is missing; run the Windows cross-build first" >&2; exit 2; }
done

source "$root/scripts/wine-env.sh"
wine_env_tools

artifacts=$root/build/artifacts/gui
rm -rf "$artifacts"
mkdir -p "$artifacts/logs"
work=$(mktemp -d "${TMPDIR:-/tmp}/k805-gui.XXXXXX")
mkdir -p "$work/shots"

cleanup() {
  wine_env_stop
  rm -rf "$work"
}
trap cleanup EXIT

# The driver asks for a picture by writing NAME.request (left top width height of the window);
# the request is removed once the picture is taken. A window wholly off the screen gets the screen.
serve_screenshots() {
  local request name left top width height geometry
  for request in "$work/shots"/*.request; do
    [ -e "$request" ] || continue
    name=$(basename "$request" .request)
    read -r left top width height <"$request" || true
    geometry=$(printf '%dx%d%+d%+d' "$width" "$height" "$left" "$top")
    if [ "$left" -ge "${wine_env_screen%x*}" ] || [ "$top" -ge "${wine_env_screen#*x}" ] || [ $((left + width)) -le 0 ] || [ $((top + height)) -le 0 ] ||
      ! import -window root -crop "$geometry" +repage "$out/$name.png" 2>/dev/null; then
      import -window root "$out/$name.png" 2>/dev/null || echo "gui-tests: no screenshot for $name" >&2
    fi
    rm -f "$request"
  done
}

# Runs one test; its picture and log go to $out.
run_test() {
  local name=$1 log="$out/logs/$1.log" pid status=0
  timeout -k 10 150 wine "$driver" --exe="$(windows_path "$exe")" --screenshots="$(windows_path "$work/shots")" \
    --timeout=120 --gtest_filter="$name" --gtest_color=no >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    serve_screenshots
    sleep 0.1
  done
  wait "$pid" || status=$?
  serve_screenshots
  return "$status"
}

wine_env_start "$work"

# First the unit tests once more, as Windows programs: the Windows side of the run-time layer
# (code page 932 through the system's conversion, files, case mapping) runs only here.
unit_failed=()
unit_programs=("$build"/tests/test_*.exe)
[ "${K805_GUI_SKIP_UNIT:-0}" = 1 ] && unit_programs=()
for program in "${unit_programs[@]}"; do
  if timeout -k 10 300 wine "$program" --gtest_brief=1 --gtest_color=no >"$artifacts/logs/$(basename "$program").log" 2>&1; then
    echo "ok     $(basename "$program") under Wine"
  else
    unit_failed+=("$(basename "$program")")
    echo "FAILED $(basename "$program") under Wine"
    tr -d '\r' <"$artifacts/logs/$(basename "$program").log" | tail -n 40 | sed 's/^/    /'
  fi
done

list_tests() {
  wine "$driver" --gtest_list_tests --gtest_filter="$1" | tr -d '\r' |
    awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }'
}

passed=0
failed=()
second_try=()
run_tests() {
  local label=$1 name started
  shift
  for name in "$@"; do
    started=$SECONDS
    if run_test "$name"; then
      passed=$((passed + 1))
      echo "ok     $name$label ($((SECONDS - started)) s)"
    elif cp "$out/logs/$name.log" "$out/logs/$name.first-try.log" && run_test "$name"; then
      # The clicks of a test go through the desktop's real input queue; on a busy machine Wine
      # now and then loses one. A test that passes on its second try is counted, and named below
      # with the log of its first try kept.
      passed=$((passed + 1))
      second_try+=("$name$label")
      echo "ok     $name$label, on the second try ($((SECONDS - started)) s)"
    else
      failed+=("$name$label")
      echo "FAILED $name$label ($((SECONDS - started)) s)"
      tr -d '\r' <"$out/logs/$name.log" | sed 's/^/    /'
    fi
  done
}

out=$artifacts
mapfile -t tests < <(list_tests "${K805_GUI_FILTER:-*}")
[ ${#tests[@]} -gt 0 ] || { echo "gui-tests: the driver lists no test" >&2; exit 1; }
run_tests "" "${tests[@]}"

# The first window once more on a larger desktop at 96 DPI (K805_GUI_DESKTOPS, default
# 1600x1000), where the whole table has room to spare.
for size in ${K805_GUI_DESKTOPS-1600x1000}; do
  wine_env_set_dpi 96 "$size"
  out=$artifacts/desktop-$size
  mkdir -p "$out/logs"
  mapfile -t tests < <(list_tests 'first_window_test.*')
  run_tests " on $size" "${tests[@]}"
done

# The DPI runs. Above 96 DPI the window and its preview do not fit side by side on 1024 pixels:
# a larger desktop then.
dpi_filter='dpi_test.*:first_window_test.*:run_sequence_test.typical_run_*:run_sequence_test.cancel_leaves_*:preview_test.*:preview_widths_test.*:preview_texts_test.*:resize_test.maximising_*'
for dpi in ${K805_GUI_DPIS-144 192}; do
  size=1024x768
  [ "$dpi" -gt 96 ] && size=2048x1536
  wine_env_set_dpi "$dpi" "$size"
  out=$artifacts/dpi-$dpi
  mkdir -p "$out/logs"
  mapfile -t tests < <(list_tests "$dpi_filter")
  run_tests " at $dpi DPI" "${tests[@]}"
done
if [ ${#second_try[@]} -gt 0 ]; then
  echo "passed on the second try (first tries' logs: *.first-try.log): ${second_try[*]}"
fi
echo "Screenshots: $artifacts"
echo "gui: ${passed} passed, ${#failed[@]} failed; unit test programs failed under Wine: ${#unit_failed[@]}"
[ ${#failed[@]} -eq 0 ] && [ ${#unit_failed[@]} -eq 0 ]
