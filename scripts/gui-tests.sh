#!/usr/bin/env bash
# Runs the window tests: k805.exe under Wine, in a Wine virtual desktop on a private Xvfb display,
# worked by the test driver of tests/gui one test at a time. The Windows side runs in code page
# 932 (LANG=ja_JP.UTF-8), in a fresh Wine prefix that is thrown away afterwards. Every test leaves
# pictures of the window in build/artifacts/gui/ and its output in build/artifacts/gui/logs/.
#
# Usage: scripts/gui-tests.sh [WINDOWS_BUILD_FOLDER]   (default: build/windows)
#        K805_GUI_FILTER=pattern scripts/gui-tests.sh   runs only the matching tests (GoogleTest filter)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
exe=$build/app/k805.exe
driver=$build/tests/gui/k805-gui-driver.exe
for file in "$exe" "$driver"; do
  [ -f "$file" ] || { echo "gui-tests: $file is missing; run the Windows cross-build first" >&2; exit 2; }
done

"$root/scripts/ensure-tools.sh" wine wine64 xvfb xdotool fonts-ipafont fonts-wine locales imagemagick
if ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
  localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi

artifacts=$root/build/artifacts/gui
rm -rf "$artifacts"
mkdir -p "$artifacts/logs"
work=$(mktemp -d "${TMPDIR:-/tmp}/k805-gui.XXXXXX")
mkdir -p "$work/shots"

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# No Mono or Gecko: without them wineboot would ask, in a window nobody sees, to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
xvfb_pid=""

cleanup() {
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb on the first free display from :93 on; the socket shows that it is ready.
start_xvfb() {
  local n
  for n in $(seq 93 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  echo "gui-tests: cannot start Xvfb" >&2
  return 1
}

# A fresh prefix whose programs run in one virtual desktop of 1024 x 768: Wine then draws the
# title bars itself (there is no window manager), and screen coordinates are the picture's.
make_prefix() {
  timeout 300 wineboot -i >"$work/wineboot.log" 2>&1
  timeout 120 wineserver -w
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  # Debian's Wine does not find the fonts of fonts-wine (Tahoma, and Marlett for the title bar's
  # buttons) in its data folder; in the prefix's Fonts folder it does.
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # Tahoma has no Japanese letters; a Japanese Windows links it to MS UI Gothic for them, which is
  # not here: IPA Gothic stands in.
  wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1
  timeout 120 wineserver -w
  # One server for all the tests: starting it once saves a second per test.
  wineserver -p
}

windows_path() { local path=$1; echo "Z:${path//\//\\}"; }

# The driver asks for a picture by writing NAME.request (left top width height of the window);
# the request is removed once the picture is taken. A window wholly off the screen gets the screen.
serve_screenshots() {
  local request name left top width height geometry
  for request in "$work/shots"/*.request; do
    [ -e "$request" ] || continue
    name=$(basename "$request" .request)
    read -r left top width height <"$request" || true
    geometry=$(printf '%dx%d%+d%+d' "$width" "$height" "$left" "$top")
    if [ "$left" -ge 1024 ] || [ "$top" -ge 768 ] || [ $((left + width)) -le 0 ] || [ $((top + height)) -le 0 ] ||
      ! import -window root -crop "$geometry" +repage "$artifacts/$name.png" 2>/dev/null; then
      import -window root "$artifacts/$name.png" 2>/dev/null || echo "gui-tests: no screenshot for $name" >&2
    fi
    rm -f "$request"
  done
}

run_test() {
  local name=$1 log="$artifacts/logs/$1.log" pid status=0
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

start_xvfb
make_prefix
mapfile -t tests < <(wine "$driver" --gtest_list_tests --gtest_filter="${K805_GUI_FILTER:-*}" | tr -d '\r' |
  awk '/^[^ ]/ { suite = $1 } /^  [^ ]/ { print suite $1 }')
[ ${#tests[@]} -gt 0 ] || { echo "gui-tests: the driver lists no test" >&2; exit 1; }

passed=0
failed=()
for name in "${tests[@]}"; do
  started=$SECONDS
  if run_test "$name"; then
    passed=$((passed + 1))
    echo "ok     $name ($((SECONDS - started)) s)"
  else
    failed+=("$name")
    echo "FAILED $name ($((SECONDS - started)) s)"
    tr -d '\r' <"$artifacts/logs/$name.log" | sed 's/^/    /'
  fi
done
echo "Screenshots: $artifacts"
echo "gui: ${passed} passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
