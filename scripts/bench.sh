#!/usr/bin/env bash
# Measures k805-batch on generated drawings of 100,000 and 1,000,000 elements (two mixes) and on
# 5,000,000 lines of "0 0 1 0", side by side with
# iconv converting the same file from code page 932 to UTF-16 (a baseline of reading the file once),
# and its peak memory; k805-batch --dry-run, which reads the drawing and counts its elements per
# layer and width but converts and writes nothing; and k805-batch --dry-run --svg, which also draws
# the picture of the result and writes it as SVG: the picture's cost is the difference of the two,
# set beside the conversion's own (k805-batch less its dry run). Figures are medians of several runs made in turn.
# When the Windows build is there, scripts/bench-window.sh then measures the window under Wine
# (K805_BENCH_WINDOW=0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin time bc
runs=${RUNS:-5}
# K805_BATCH names another k805-batch to measure (an older build, to compare); by default this
# tree's is built.
batch=${K805_BATCH:-}
if [ -z "$batch" ]; then
  build="$root/build/bench"
  cmake -S "$root" --preset native -B "$build" -DK805_TESTS=OFF -DK805_WERROR=OFF >/dev/null
  cmake --build "$build" --target k805-batch -j"$(nproc)" >/dev/null
  batch="$build/app/k805-batch"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The mixed drawings hold block insertions, which k805-batch deletes only when allowed (an older
# build converts them without the option).
allow_blocks=()
"$batch" --help 2>/dev/null | grep -q -- --allow-block-loss && allow_blocks=(--allow-block-loss)

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s.%N; }

# seconds of one run of "${@:2}", its peak memory (kB) appended to the file $1
timed() {
  local peak=$1 start end
  shift
  start=$(now)
  /usr/bin/time -f '%M' -a -o "$peak" "$@" >/dev/null 2>>"$work/errors"
  end=$(now)
  echo "$end - $start" | bc -l
}

# One drawing measured: k805-batch, iconv and the dry run in turn, runs times; prints the figures
# side by side and leaves the median time of k805-batch in $last_time.
measure() {
  local label=$1 drawing=$2 size k805_peak k805 iconv dry svg svg_peak picture conversion
  size=$(stat -c %s "$drawing")
  : > "$work/peak-k805"; : > "$work/peak-iconv"; : > "$work/peak-dry"; : > "$work/peak-svg"
  : > "$work/k805"; : > "$work/iconv"; : > "$work/dry"; : > "$work/svg"
  for ((run = 0; run < runs; run++)); do
    cp "$drawing" "$work/JWC_TEMP.TXT"
    timed "$work/peak-k805" "$batch" --settings "$root/demo/k805.dat" --table 1 \
      "${allow_blocks[@]}" "$work/JWC_TEMP.TXT" >> "$work/k805" || true
    timed "$work/peak-iconv" iconv -f CP932 -t UTF-16LE -o "$work/utf16" "$drawing" >> "$work/iconv"
    timed "$work/peak-dry" "$batch" --settings "$root/demo/k805.dat" --table 1 --dry-run \
      --kinds points,dimensions,solids,any-colour "$drawing" >> "$work/dry" || true
    timed "$work/peak-svg" "$batch" --settings "$root/demo/k805.dat" --table 1 --dry-run \
      --kinds points,dimensions,solids,any-colour --svg "$work/picture.svg" "$drawing" \
      >> "$work/svg" || true
    rm -f "$work/picture.svg"
  done
  k805=$(median < "$work/k805")
  iconv=$(median < "$work/iconv")
  dry=$(median < "$work/dry")
  k805_peak=$(sort -n "$work/peak-k805" | tail -1)
  printf '%-30s %6.1f MB: k805-batch %6.3f s, iconv %6.3f s, ratio %5.2f; peak memory %6.1f MB (%4.1f x the file)\n' \
    "$label" "$(echo "$size / 1000000" | bc -l)" "$k805" "$iconv" "$(echo "$k805 / $iconv" | bc -l)" \
    "$(echo "$k805_peak / 1024" | bc -l)" "$(echo "$k805_peak * 1024 / $size" | bc -l)"
  printf '%-30s  k805-batch --dry-run (read and count, no conversion, no writing) %6.3f s, %5.2f x the run\n' \
    "" "$dry" "$(echo "$dry / $k805" | bc -l)"
  svg=$(median < "$work/svg")
  svg_peak=$(sort -n "$work/peak-svg" | tail -1)
  picture=$(echo "$svg - $dry" | bc -l)
  conversion=$(echo "$k805 - $dry" | bc -l)
  printf '%-30s  picture (--dry-run --svg %6.3f s less --dry-run) %6.3f s, %5.2f x the conversion (run less dry run, %6.3f s); peak memory %6.1f MB\n' \
    "" "$svg" "$picture" "$(echo "$picture / $conversion" | bc -l)" "$conversion" \
    "$(echo "$svg_peak / 1024" | bc -l)"
  last_time=$k805
}

# The project's generated drawing and a second mix with every element kind (Japanese texts, curve
# groups, dimensions, solids, blocks), each at 100,000 and 1,000,000 elements.
for generator in make-drawing make-mixed-drawing; do
  declare -A k805_time=()
  for n in 100000 1000000; do
    drawing="$work/$generator-$n.txt"
    "$root/scripts/make-drawing.sh" "$n" "$drawing" 1 "$root/scripts/$generator.awk"
    measure "$generator, $n elements" "$drawing"
    k805_time[$n]=$last_time
  done
  printf '%-30s time of 1,000,000 / time of 100,000 elements: %.2f\n' "$generator" \
    "$(echo "${k805_time[1000000]} / ${k805_time[100000]}" | bc -l)"
  rm -f "$work/$generator-"*.txt
done

# The densest drawing: 5,000,000 lines "0 0 1 0", where the element records alone are 8 times the
# file.
awk 'BEGIN { print "hq"; for (k = 0; k < 5000000; ++k) print "0 0 1 0" }' | sed 's/$/\r/' \
  > "$work/dense.txt"
measure 'dense, 5,000,000 x "0 0 1 0"' "$work/dense.txt"
rm -f "$work/dense.txt"
if [ -s "$work/errors" ]; then echo "messages:"; sort -u "$work/errors"; fi

windows=$root/build/windows
if [ "${K805_BENCH_WINDOW:-1}" != 0 ] && [ -f "$windows/tests/gui/k805-window-bench.exe" ]; then
  echo "== the window under Wine"
  "$root/scripts/bench-window.sh" "$windows"
fi
