#!/usr/bin/env bash
# Measures k805-batch on generated drawings of 100,000 and 1,000,000 elements, side by side with
# iconv converting the same file from code page 932 to UTF-16 (a baseline of reading the file once),
# and its peak memory; and k805-batch --dry-run, which reads the drawing and counts its elements per
# layer and width but converts and writes nothing. Figures are medians of several runs made in turn.
# When the Windows build is there, scripts/bench-window.sh then measures the window under Wine
# (K805_BENCH_WINDOW=0 skips it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin time bc
runs=${RUNS:-5}
build="$root/build/bench"
cmake -S "$root" --preset native -B "$build" -DK805_TESTS=OFF -DK805_WERROR=OFF >/dev/null
cmake --build "$build" --target k805-batch -j"$(nproc)" >/dev/null
batch="$build/app/k805-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

declare -A k805_time iconv_time dry_time
for n in 100000 1000000; do
  drawing="$work/drawing-$n.txt"
  "$root/scripts/make-drawing.sh" "$n" "$drawing"
  size=$(stat -c %s "$drawing")
  : > "$work/peak-k805-$n"; : > "$work/peak-iconv-$n"; : > "$work/peak-dry-$n"
  : > "$work/k805-$n"; : > "$work/iconv-$n"; : > "$work/dry-$n"
  for ((run = 0; run < runs; run++)); do
    cp "$drawing" "$work/JWC_TEMP.TXT"
    timed "$work/peak-k805-$n" "$batch" --settings "$root/demo/k805.dat" --table 1 \
      "$work/JWC_TEMP.TXT" >> "$work/k805-$n" || true
    timed "$work/peak-iconv-$n" iconv -f CP932 -t UTF-16LE -o "$work/utf16" "$drawing" >> "$work/iconv-$n"
    timed "$work/peak-dry-$n" "$batch" --settings "$root/demo/k805.dat" --table 1 --dry-run \
      --kinds points,dimensions,solids,any-colour "$drawing" >> "$work/dry-$n" || true
  done
  k805_time[$n]=$(median < "$work/k805-$n")
  iconv_time[$n]=$(median < "$work/iconv-$n")
  dry_time[$n]=$(median < "$work/dry-$n")
  k805_peak=$(sort -n "$work/peak-k805-$n" | tail -1)
  printf '%8d elements, %5.1f MB: k805-batch %6.3f s, iconv %6.3f s, ratio %5.2f; peak memory %6.1f MB (%4.1f x the file)\n' \
    "$n" "$(echo "$size / 1000000" | bc -l)" "${k805_time[$n]}" "${iconv_time[$n]}" \
    "$(echo "${k805_time[$n]} / ${iconv_time[$n]}" | bc -l)" "$(echo "$k805_peak / 1024" | bc -l)" \
    "$(echo "$k805_peak * 1024 / $size" | bc -l)"
  printf '%8s  k805-batch --dry-run (read and count, no conversion, no writing) %6.3f s, %5.2f x the run\n' \
    "" "${dry_time[$n]}" "$(echo "${dry_time[$n]} / ${k805_time[$n]}" | bc -l)"
done
printf 'time of 1,000,000 / time of 100,000 elements: %.2f\n' \
  "$(echo "${k805_time[1000000]} / ${k805_time[100000]}" | bc -l)"
if [ -s "$work/errors" ]; then echo "messages:"; sort -u "$work/errors"; fi

windows=$root/build/windows
if [ "${K805_BENCH_WINDOW:-1}" != 0 ] && [ -f "$windows/tests/gui/k805-window-bench.exe" ]; then
  echo "== the window under Wine"
  "$root/scripts/bench-window.sh" "$windows"
fi
