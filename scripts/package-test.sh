#!/usr/bin/env bash
# Tests the release package as a drafter gets it: builds k805-<version>.zip in the Windows build,
# unpacks it into a folder whose path holds a blank and Japanese characters, and runs its batch
# files under Wine's cmd as the host runs them (in the batch file's folder, which holds the host's
# JWC_TEMP.TXT), with the k805 window answered by a driver that clicks like a user.
#
#   scripts/package-test.sh [WINDOWS_BUILD_FOLDER]      (default: build/windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/windows}
data=$root/tests/package/data

"$root/scripts/ensure-tools.sh" cmake make g++-mingw-w64-x86-64-posix cmark-gfm unzip
source "$root/scripts/wine-env.sh"
wine_env_tools

echo "== release package"
cmake -S "$root" --preset windows -B "$build" >/dev/null
cmake --build "$build" --target package k805-answer-window -j"$(nproc)" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip=$build/k805-$version.zip
driver=$build/tests/package/k805-answer-window.exe
ls -l "$zip"

work=$(mktemp -d)
cleanup() {
  wine_env_stop
  rm -rf "$work"
}
trap cleanup EXIT

# A fresh prefix, so that nothing of an earlier run (a DLL, a setting) can make the package look
# complete. The answering driver clicks on the bare display, as the host's desktop would show it.
wine_env_start "$work" plain

folder="$WINEPREFIX/drive_c/users/Public/テスト フォルダ"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
k805=$folder/k805

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# The settings file as the window keeps it (UTF-8 with a byte-order mark, CR LF, 5148 lines):
# table 1 gives layer group 0, layer 1 the width 50 and layer group 1, layer 2 the width 30;
# table 3 gives them 70 and 25; every other cell is -1; table 1 is selected, no check box ticked.
write_settings() {
  awk 'BEGIN {
    width[1, 1] = 50; width[1, 18] = 30; width[3, 1] = 70; width[3, 18] = 25
    printf "\357\273\277"
    printf "50\r\n50\r\n\r\n0\r\n0\r\n0\r\n0\r\n1\r\n"
    for (t = 1; t <= 20; t++) {
      printf "試験用の表 %d\r\n", t
      for (i = 0; i < 256; i++) printf "%d\r\n", ((t, i) in width) ? width[t, i] : -1
    }
  }' >"$k805/k805.dat"
}

# The host's part: the selected elements in JWC_TEMP.TXT beside the batch file, headed by "hq".
hand_over_drawing() {
  cp "$data/JWC_TEMP.TXT" "$k805/JWC_TEMP.TXT"
  write_settings
}

# Runs a batch file as the host does: in its own folder, under cmd, and waits for it to end.
# Its console output is kept in $work/console.txt, in UTF-8.
run_batch() {
  local status=0
  (cd "$k805" && timeout 120 wine cmd /c "$1" </dev/null >"$work/console.cp932" 2>&1) || status=$?
  iconv -f CP932 -t UTF-8 "$work/console.cp932" >"$work/console.txt" 2>/dev/null || true
  return "$status"
}

show_difference() {
  diff <(iconv -f CP932 -t UTF-8 "$1" | tr -d '\r') <(iconv -f CP932 -t UTF-8 "$2" | tr -d '\r') |
    head -n 20 >&2 || true
}

expect_exchange_file() {
  local expected=$1 what=$2
  if cmp -s "$expected" "$k805/JWC_TEMP.TXT"; then
    pass "$what"
  else
    fail "$what: JWC_TEMP.TXT differs from $(basename "$expected")"
    show_difference "$expected" "$k805/JWC_TEMP.TXT"
  fi
}

# What the host needs of a batch file: code page 932 with CR LF, the title on the first line,
# then "@echo off", then the directives in this order (k805.bat with "REM #gn" as well), and no
# "#" in a REM line after "REM #e". "REM #g1" directly after "REM #h1" lets the selection span every
# layer group, and has the host write the names of all sixteen.
check_batch_file() {
  local file=$1 name
  name=$(basename "$file")
  local lines crlf
  lines=$(wc -l <"$file")
  crlf=$(grep -c $'\r$' "$file" || true)
  [ "$lines" -gt 0 ] && [ "$lines" = "$crlf" ] && [ -z "$(tail -c 1 "$file" | tr -d '\n')" ] ||
    { fail "$name: not every line ends with CR LF"; return; }
  iconv -f CP932 -t UTF-8 "$file" >"$work/batch.txt" 2>/dev/null ||
    { fail "$name: not in code page 932"; return; }
  ! iconv -f UTF-8 -t UTF-8 "$file" >/dev/null 2>&1 ||
    { fail "$name: saved as UTF-8, the host and cmd read it as code page 932"; return; }
  local layout
  layout=$(tr -d '\r' <"$work/batch.txt" | awk '
    NR == 1 { print ($0 ~ /^REM k805－./ ? "title" : "no title: " $0); next }
    NR == 2 { print ($0 == "@echo off" ? "echo off" : "line 2: " $0); next }
    ended && toupper($0) ~ /^ *REM/ && /#/ { print "# after REM #e: " $0; next }
    /^REM #/ { sub(/^REM #hc .+$/, "REM #hc prompt"); print; if ($0 == "REM #e") ended = 1 }')
  local wanted=$'title\necho off\nREM #jww\nREM #cd\nREM #zw\nREM #h1\nREM #g1\nREM #hc prompt\nREM #e'
  # The window shows the layers' names: its batch file asks for them (and for the layer states).
  [ "$name" != k805.bat ] ||
    wanted=$'title\necho off\nREM #jww\nREM #cd\nREM #zw\nREM #gn\nREM #h1\nREM #g1\nREM #hc prompt\nREM #e'
  [ "$layout" = "$wanted" ] || { fail "$name: directive lines are not as the host needs them:"; echo "$layout" >&2; return; }
  pass "$name: code page 932, CR LF, title and directives"
}

echo "== the package's files"
expected_files=$'k805.exe\nk805-batch.exe\nk805.bat\nk805-table1.bat\nk805-batch-custom.bat\nguide-ja.html\nguide-ja.md\nreadme-ja.txt'
for name in $expected_files; do
  [ -f "$k805/$name" ] || fail "the package lacks $name"
done
for image in $(sed -n 's/.*](\(images\/[^)]*\)).*/\1/p' "$k805/guide-ja.md"); do
  [ -f "$k805/$image" ] || fail "the guide shows $image, which the package lacks"
done
for file in "$k805"/*.bat; do check_batch_file "$file"; done
titles=$(for file in "$k805"/*.bat; do head -n 1 "$file"; done | sort | uniq -d)
[ -z "$titles" ] || fail "two batch files share the title the host lists them by"

echo "== one-click batch files with k805-batch.exe"
hand_over_drawing
status=0; run_batch k805-table1.bat || status=$?
[ "$status" = 0 ] || fail "k805-table1.bat ended with status $status: $(cat "$work/console.txt")"
expect_exchange_file "$data/expected-table1.txt" "k805-table1.bat converts with table 1"

# A user's copy of the template, named in Japanese and edited as its comments say.
hand_over_drawing
sed -e 's/^set "TABLE=2"/set "TABLE=3"/' -e 's/^set "KINDS="/set "KINDS=points"/' \
  "$k805/k805-batch-custom.bat" >"$k805/k805-表3.bat"
status=0; run_batch "k805-表3.bat" || status=$?
[ "$status" = 0 ] || fail "the edited copy of k805-batch-custom.bat ended with status $status"
expect_exchange_file "$data/expected-table3-points.txt" "an edited copy of k805-batch-custom.bat converts with table 3 and points"
rm -f "$k805/k805-表3.bat"

# A selection with a block insertion, which a conversion deletes from the drawing: the one-click
# batch file stops and says why; a copy of the template with --allow-block-loss converts.
hand_over_drawing
printf 'BL 0 0 door\r\n' >>"$k805/JWC_TEMP.TXT"
cp "$k805/JWC_TEMP.TXT" "$work/with-block.txt"
status=0; run_batch k805-table1.bat || status=$?
if [ "$status" != 0 ] && grep -q '線幅を変換できませんでした' "$work/console.txt" &&
  grep -q 'ブロック図形 1 個があり' "$work/console.txt"; then
  pass "k805-table1.bat on a selection with a block insertion says why and stops"
else
  fail "k805-table1.bat on a selection with a block insertion: status $status, output: $(cat "$work/console.txt")"
fi
expect_exchange_file "$work/with-block.txt" "k805-table1.bat leaves a selection with a block insertion as it was"
sed -e 's/^set "TABLE=2"/set "TABLE=1"/' -e 's/^set "OPTIONS="/set "OPTIONS=--allow-block-loss"/' \
  "$k805/k805-batch-custom.bat" >"$k805/k805-ブロックも.bat"
status=0; run_batch "k805-ブロックも.bat" || status=$?
[ "$status" = 0 ] || fail "the copy of k805-batch-custom.bat with --allow-block-loss ended with status $status"
expect_exchange_file "$data/expected-table1.txt" "a copy of k805-batch-custom.bat with --allow-block-loss converts a selection with a block insertion"
rm -f "$k805/k805-ブロックも.bat"

# Without the host's file the conversion fails: the message stays readable (pause), nothing is
# written. Wine runs in Japanese (LANG=ja_JP.UTF-8), so k805-batch says why in Japanese too.
rm -f "$k805/JWC_TEMP.TXT"
status=0; run_batch k805-table1.bat || status=$?
if [ "$status" != 0 ] && grep -q '線幅を変換できませんでした' "$work/console.txt" &&
  grep -q '交換ファイル .*JWC_TEMP.TXT を読み込めません' "$work/console.txt" && [ ! -e "$k805/JWC_TEMP.TXT" ]; then
  pass "k805-table1.bat without JWC_TEMP.TXT says why and writes nothing"
else
  fail "k805-table1.bat without JWC_TEMP.TXT: status $status, output: $(cat "$work/console.txt")"
fi

echo "== k805.bat with the window"
hand_over_drawing
(cd "$k805" && exec timeout 180 wine cmd /c k805.bat </dev/null >/dev/null 2>&1) &
cmd_pid=$!
if timeout 120 wine "$driver" --wait; then
  # The host reads the file back as soon as the batch file ends: cmd must wait for the window.
  kill -0 "$cmd_pid" 2>/dev/null || fail "cmd ended k805.bat while the window was still open"
  timeout 120 wine "$driver" --tab 3 --ok || fail "the driver could not answer the window with tab 3 and OK"
else
  fail "the k805 window did not appear from k805.bat"
fi
status=0; wait "$cmd_pid" || status=$?
[ "$status" = 0 ] || fail "cmd ran k805.bat with status $status"
expect_exchange_file "$data/expected-table3.txt" "k805.bat, tab 3 and OK convert with table 3"

hand_over_drawing
touch -d '2001-01-01' "$k805/k805.dat"
(cd "$k805" && exec timeout 180 wine cmd /c k805.bat </dev/null >/dev/null 2>&1) &
cmd_pid=$!
timeout 120 wine "$driver" --cancel || fail "the driver could not press Cancel"
wait "$cmd_pid" || true
expect_exchange_file "$data/JWC_TEMP.TXT" "k805.bat and Cancel leave the host's file as it was"
if [ -n "$(find "$k805/k805.dat" -newermt '2001-01-02')" ]; then
  pass "the window wrote its settings beside k805.exe on Cancel"
else
  fail "the settings file beside k805.exe was not written on Cancel"
fi

if [ "$failures" -ne 0 ]; then
  echo "Package test: $failures failure(s)." >&2
  exit 1
fi
echo "Package test passed."
