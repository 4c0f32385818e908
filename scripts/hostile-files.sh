#!/usr/bin/env bash
# Runs k805-batch on files that no host would write: random bytes, every byte-order mark followed by
# garbage, a single line of 200 MB, 20 million empty lines, and a settings file of random bytes.
# Each run must end with a status the batch command defines (0, 1 or 2), never by a signal, with a
# peak memory of at most 12 times the size of the file it was given (above what the program takes
# for an empty file, with 1 MB to spare for the allocator's own rounding), and leave no temporary
# file. None of these files is the host's or a settings file: each is refused with status 2 and
# stays byte for byte as it was.
# The random bytes come from fixed seeds (AES in counter mode over zeros), so a failure repeats.
#
# Usage: scripts/hostile-files.sh [NATIVE_BUILD_FOLDER]   (default: build/native)
# No pipefail: the generators (yes, openssl) end by SIGPIPE when head has what it needs.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/native}" && pwd)
batch=$build/app/k805-batch
[ -x "$batch" ] || { echo "hostile-files: $batch is missing; build the native programs first" >&2; exit 2; }
# The batch command speaks English here, whatever the caller's language, so its lines read the same.
export LC_ALL=C
"$root/scripts/ensure-tools.sh" time openssl

work=$(mktemp -d "${TMPDIR:-/tmp}/k805-hostile.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
base=0  # kB that the program takes for an empty exchange file

# random_bytes SEED COUNT: COUNT bytes that depend only on SEED.
random_bytes() {
  local key
  key=$(printf '%032x' "$1")
  openssl enc -aes-128-ctr -nosalt -K "$key" -iv 00000000000000000000000000000000 </dev/zero 2>/dev/null |
    head -c "$2"
}

fail() {
  echo "hostile-files: FAILED $1" >&2
  failures=$((failures + 1))
}

# check NAME INPUT_SIZE ARGS...: runs the batch command in a fresh folder $work/run with ARGS and
# checks how it ended. The files to work on are already in that folder.
last_status=0
check() {
  local name=$1 size=$2 status=0 peak signal
  shift 2
  (cd "$work/run" && /usr/bin/time -v -o "$work/time.txt" "$batch" "$@" >"$work/out.txt" 2>&1) || status=$?
  last_status=$status
  if signal=$(grep -o 'terminated by signal [0-9]*' "$work/time.txt"); then
    fail "$name: $signal"
    return
  fi
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
  case $status in
    0 | 1 | 2) ;;
    *) fail "$name: exit status $status ($(head -c 300 "$work/out.txt"))" ;;
  esac
  if [ $(((peak - base - 1024) * 1024)) -gt $((12 * size)) ]; then
    fail "$name: peak memory $((peak / 1024)) MB for an input of $((size / 1048576)) MB"
  fi
  if ls "$work/run" | grep -q '\.tmp$'; then
    fail "$name: a temporary file was left: $(ls "$work/run")"
  fi
  printf 'hostile-files: %-34s exit %d, peak %6d kB, input %10d bytes\n' "$name" "$status" "$peak" "$size"
}

# refused NAME FILE: the last run ended with status 2 and left FILE as $work/before holds it.
refused() {
  [ "$last_status" = 2 ] || fail "$1: exit status $last_status, not 2 ($(head -c 300 "$work/out.txt"))"
  cmp -s "$2" "$work/before" || fail "$1: the file changed"
}

# exchange NAME: runs the batch command on $work/run/JWC_TEMP.TXT, as it is, with no settings file,
# in place: the file is not the host's, so it must be refused and stay as it was.
exchange() {
  local size
  size=$(stat -c %s "$work/run/JWC_TEMP.TXT")
  cp "$work/run/JWC_TEMP.TXT" "$work/before"
  check "$1" "$size" JWC_TEMP.TXT
  refused "$1" "$work/run/JWC_TEMP.TXT"
}

fresh() {
  rm -rf "$work/run"
  mkdir -p "$work/run"
}

fresh
: >"$work/run/JWC_TEMP.TXT"
/usr/bin/time -f '%M' -o "$work/time.txt" "$batch" --output "$work/run/out.txt" "$work/run/JWC_TEMP.TXT" >/dev/null 2>&1 || true
base=$(tail -n 1 "$work/time.txt")  # after "Command exited with non-zero status 2"

fresh
random_bytes 1 1000000 >"$work/run/JWC_TEMP.TXT"
exchange "random bytes"

# The marks the reader knows, each followed by garbage; a mark cut short is garbage too.
seed=10
for mark in '\xEF\xBB\xBF' '\xFF\xFE' '\xFE\xFF' '\xFF\xFE\x00\x00' '\x00\x00\xFE\xFF' '\xEF\xBB' '\xFF'; do
  fresh
  { printf "$mark"; random_bytes "$seed" 1000000; } >"$work/run/JWC_TEMP.TXT"
  exchange "mark $mark and garbage"
  seed=$((seed + 1))
done

# Odd lengths after a UTF-16 mark leave half a unit at the end.
fresh
{ printf '\xFF\xFE'; random_bytes 20 999999; } >"$work/run/JWC_TEMP.TXT"
exchange "utf-16 mark and an odd length"

fresh
head -c 200000000 /dev/zero | tr '\0' 'a' >"$work/run/JWC_TEMP.TXT"
exchange "one line of 200 MB"

# The same length, but a line of fifty million numbers for the field splitter.
fresh
yes '0 0 1 ' | tr -d '\n' | head -c 200000000 >"$work/run/JWC_TEMP.TXT"
exchange "one line of 200 MB of fields"

fresh
yes $'\r' | head -n 20000000 >"$work/run/JWC_TEMP.TXT"
exchange "20 million empty lines"

fresh
head -c 20000000 /dev/zero | tr '\0' '\n' >"$work/run/JWC_TEMP.TXT"
exchange "20 million bare line feeds"

# The settings file is read, never written: random content must neither crash the run nor change.
for seed in 30 31 32; do
  fresh
  printf 'lg1\r\nly2\r\nlw5\r\n0 0 100 0\r\n' >"$work/run/JWC_TEMP.TXT"
  random_bytes "$seed" 1000000 >"$work/run/k805.dat"
  cp "$work/run/k805.dat" "$work/before"
  check "settings of random bytes ($seed)" 1000000 --settings k805.dat --output out.txt JWC_TEMP.TXT
  refused "settings of random bytes ($seed)" "$work/run/k805.dat"
  [ ! -e "$work/run/out.txt" ] || fail "settings of random bytes ($seed): out.txt was written"
done

if [ "$failures" -gt 0 ]; then
  echo "hostile-files: $failures failures" >&2
  exit 1
fi
echo "hostile-files: all runs ended well"
