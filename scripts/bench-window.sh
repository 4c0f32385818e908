#!/usr/bin/env bash
# Measures k805.exe in its real window under Wine, with k805-window-bench of a Windows build:
# - the CPU time of a tab switch, of "ALL 0" / "ALL -1" (the fill and its repaint, without the
#   confirmation box) and of the JWF import (without the file dialog), on the typical drawing;
# - on generated drawings (an empty file, 100,000 and 1,000,000 elements; a plan of 20,000 texts
#   drawn as glyphs, alone and among 100,000 other elements): the time from the start until the
#   window is shown, the CPU time of a change of cell, tab and check box, each of which updates
#   the status line's counts of what the table changes, and that of the preview's first opening
#   and its opening again, of an edit and of a move with it open.
# Figures are medians of several runs; with a second k805.exe (an older build, say) the two are
# measured in turn and shown side by side.
#
# Usage: scripts/bench-window.sh [WINDOWS_BUILD_FOLDER [OTHER_K805_EXE]]   (default: build/windows)
#        RUNS=N (default 5); SWITCHES, FILLS, IMPORTS: actions per run (default 20, 6, 4)
#        DRAWINGS="0 100000 1000000" (element counts; "" skips them); OPENS=N starts per run (3);
#        TEXT_DRAWINGS="20000 20000+100000" (plans of T texts, scripts/make-text-drawing.awk, with
#        +M other elements among them; "" skips them); TYPICAL=0 skips the actions on the typical
#        drawing
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/windows}" && pwd)
bench=$build/tests/gui/k805-window-bench.exe
exes=("$build/app/k805.exe")
[ $# -ge 2 ] && exes+=("$(cd "$(dirname "$2")" && pwd)/$(basename "$2")")
for file in "$bench" "${exes[@]}"; do
  [ -f "$file" ] || { echo "bench-window: $file is missing; run the Windows cross-build first" >&2; exit 2; }
done
runs=${RUNS:-5}

source "$root/scripts/wine-env.sh"
wine_env_tools
work=$(mktemp -d "${TMPDIR:-/tmp}/k805-bench-window.XXXXXX")
cleanup() {
  wine_env_stop
  rm -rf "$work"
}
trap cleanup EXIT
wine_env_start "$work"

# One run of the bench against program number $1; its figures are appended to $work/figures-$1.
# The output goes to a file, not a pipe: the Wine services that the run starts keep a pipe open.
measure() {
  local index=$1
  if ! timeout -k 10 900 wine "$bench" --exe="$(windows_path "${exes[$index]}")" --switches="${SWITCHES:-20}" \
    --fills="${FILLS:-6}" --imports="${IMPORTS:-4}" >"$work/run" 2>>"$work/errors"; then
    echo "bench-window: a run against ${exes[$index]} failed" >&2
    tr -d '\r' <"$work/errors" | tail -n 5 >&2
    return 1
  fi
  tr -d '\r' <"$work/run" >>"$work/figures-$index"
}

median() {  # median of the values named $1 in the file $2
  awk -v name="$1" '$1 == name { print $2 }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

if [ "${TYPICAL:-1}" != 0 ]; then
  for ((run = 0; run < runs; run++)); do
    for index in "${!exes[@]}"; do measure "$index"; done
  done

  echo "CPU time of k805.exe per action, median of $runs runs (ms): a tab switch; a click on the tab"
  echo "already shown; ALL 0 or ALL -1 without and with its confirmation box; the JWF import without"
  echo "and with its file dialog; one step of a resize of the window (as a drag of its corner), until"
  echo "the grid has painted it"
  format='%-11s %-11s %-9s %-9s %-9s %-9s %-9s %s\n'
  printf "$format" "switch" "shown tab" "fill" "+box" "import" "+dialog" "resize" "program"
  for index in "${!exes[@]}"; do
    figures=$work/figures-$index
    printf "$format" "$(median tab_switch_ms "$figures")" "$(median tab_click_ms "$figures")" \
      "$(median fill_ms "$figures")" "$(median fill_with_box_ms "$figures")" "$(median import_ms "$figures")" \
      "$(median import_with_dialog_ms "$figures")" "$(median resize_ms "$figures")" "${exes[$index]}"
  done
fi

# The drawings, each made once and named by its label: "N" (elements), "T texts" or "T texts+M".
labels=()
for n in ${DRAWINGS-0 100000 1000000}; do
  "$root/scripts/make-drawing.sh" "$n" "$work/drawing-${#labels[@]}.txt"
  labels+=("$n")
done
for plan in ${TEXT_DRAWINGS-20000 20000+100000}; do
  [[ $plan =~ ^([0-9]+)(\+([0-9]+))?$ ]] ||
    { echo "bench-window: \"$plan\" in TEXT_DRAWINGS is no count of texts (T or T+M)" >&2; exit 2; }
  "$root/scripts/make-drawing.sh" "${BASH_REMATCH[1]}" "$work/drawing-${#labels[@]}.txt" 3 \
    "$root/scripts/make-text-drawing.awk" others="${BASH_REMATCH[3]:-0}"
  labels+=("${BASH_REMATCH[1]} texts${BASH_REMATCH[2]}")
done

# Every start of every program in turn, so that a busy moment hits them alike.
for drawing in "${!labels[@]}"; do
  for ((run = 0; run < runs; run++)); do
    for index in "${!exes[@]}"; do
      if ! timeout -k 10 900 wine "$bench" --exe="$(windows_path "${exes[$index]}")" \
        --drawing="$(windows_path "$work/drawing-$drawing.txt")" --opens="${OPENS:-3}" \
        --switches="${SWITCHES:-20}" >"$work/run" 2>>"$work/errors"; then
        echo "bench-window: a run on the drawing \"${labels[$drawing]}\" against ${exes[$index]} failed" >&2
        tr -d '\r' <"$work/errors" | tail -n 5 >&2
        exit 1
      fi
      tr -d '\r' <"$work/run" >>"$work/drawing-$drawing-figures-$index"
    done
  done
done
if [ ${#labels[@]} -gt 0 ]; then
  echo
  echo "On generated drawings, medians of $runs runs: the time from the start of k805.exe until its"
  echo "window is shown (wall time, ms, ${OPENS:-3} starts a run), and the CPU time (ms) of an arrow key in the"
  echo "grid, a tab switch and a check box click, each with the status line's new counts; then of"
  echo "the preview (F5): its first opening (its window made, the picture built and drawn, each glyph"
  echo "asked of the system's fonts), its opening again, and with it open a width typed and Enter and"
  echo "the arrow key back (the picture built once, drawn twice) and an arrow key (drawn once), each"
  echo "until it has painted"
  format='%-19s %-9s %-11s %-10s %-9s %-9s %-9s %-9s %-9s %s\n'
  printf "$format" "elements" "open" "cell move" "tab" "check box" "1st F5" "preview" "+edit" "+move" "program"
  for drawing in "${!labels[@]}"; do
    for index in "${!exes[@]}"; do
      figures=$work/drawing-$drawing-figures-$index
      printf "$format" "${labels[$drawing]}" "$(median open_ms "$figures")" "$(median cell_move_ms "$figures")" \
        "$(median drawing_tab_switch_ms "$figures")" "$(median check_box_ms "$figures")" \
        "$(median preview_first_open_ms "$figures")" "$(median preview_open_ms "$figures")" "$(median preview_edit_ms "$figures")" \
        "$(median preview_move_ms "$figures")" "${exes[$index]}"
    done
  done
fi
if [ -s "$work/errors" ]; then echo "messages:"; sort -u "$work/errors"; fi
