#!/usr/bin/env bash
# Measures k805-batch on generated drawings of 100,000 and 1,000,000 elements, side by side with
# iconv converting the same file from code page 932 to UTF-16 (a baseline of reading the file once),
# and its peak memory. Figures are medians of several runs made in turn.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/ensure-tools.sh" cmake g++ make libc-bin time bc
runs=${RUNS:-5}
build="$root/build/bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DK805_TESTS=OFF >/dev/null
cmake --build "$build" --target k805-batch -j"$(nproc)" >/dev/null
batch="$build/app/k805-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now() { date +%s.%N; }

# seconds of one run of "$@", its peak memory (kB) appended to the file $peak
timed() {
  local start end
  start=$(now)
  /usr/bin/time -f '%M' -a -o "$peak" "$@" >/dev/null 2>>"$work/errors"
  end=$(now)
  echo "$end - $start" | bc -l
}

declare -A k805_time iconv_time
for n in 100000 1000000; do
  drawing="$work/drawing-$n.txt"
  awk -v n=$n -v seed=1 -f "$root/scripts/make-drawing.awk" | sed 's/$/\r/' |
    iconv -f UTF-8 -t CP932 > "$drawing"
  size=$(stat -c %s "$drawing")
  peak="$work/peak-$n"; : > "$peak"
  : > "$work/k805-$n"; : > "$work/iconv-$n"
  for ((run = 0; run < runs; run++)); do
    cp "$drawing" "$work/JWC_TEMP.TXT"
    timed "$batch" --settings "$root/demo/k805.dat" --table 1 "$work/JWC_TEMP.TXT" >> "$work/k805-$n" || true
    timed iconv -f CP932 -t UTF-16LE -o "$work/utf16" "$drawing" >> "$work/iconv-$n"
  done
  k805_time[$n]=$(median < "$work/k805-$n")
  iconv_time[$n]=$(median < "$work/iconv-$n")
  # the peak file holds k805 and iconv lines in turn: the odd ones are k805's
  k805_peak=$(awk 'NR % 2 == 1' "$peak" | sort -n | tail -1)
  printf '%8d elements, %5.1f MB: k805-batch %6.3f s, iconv %6.3f s, ratio %5.2f; peak memory %6.1f MB (%4.1f x the file)\n' \
    "$n" "$(echo "$size / 1000000" | bc -l)" "${k805_time[$n]}" "${iconv_time[$n]}" \
    "$(echo "${k805_time[$n]} / ${iconv_time[$n]}" | bc -l)" "$(echo "$k805_peak / 1024" | bc -l)" \
    "$(echo "$k805_peak * 1024 / $size" | bc -l)"
done
printf 'time of 1,000,000 / time of 100,000 elements: %.2f\n' \
  "$(echo "${k805_time[1000000]} / ${k805_time[100000]}" | bc -l)"
if [ -s "$work/errors" ]; then echo "messages:"; sort -u "$work/errors"; fi
