#!/usr/bin/env bash
# System time of writing 1 GiB into the page cache in write calls of each size, as the
# engines' kWriteCallLimit (engine/common/FileIo.h) was chosen by. Each size runs after the
# previous file was deleted, synced and left for a few seconds, as a second extraction would.
# usage: bench/extract/write_calls.sh [DIR] [RUNS]    (DIR on the file system to measure)
set -euo pipefail
dir="${1:-/tmp/tarvil-write-calls}"
runs="${2:-3}"
mkdir -p "$dir"
src="$dir/source"
[ -f "$src" ] || head -c 1G /dev/urandom >"$src"
cat "$src" >/dev/null  # in the page cache, so that only the writes are timed
printf '%-8s %s\n' "call" "system seconds per GiB (each run)"
for bs in 4M 2M 1M 512k 256k 64k; do
  line=""
  for _ in $(seq "$runs"); do
    rm -f "$dir/out"
    sync
    sleep 3
    s=$( { /usr/bin/time -f '%S' dd if="$src" of="$dir/out" bs="$bs" status=none; } 2>&1 )
    line="$line $s"
  done
  printf '%-8s%s\n' "$bs" "$line"
done
rm -f "$dir/out"
