#!/usr/bin/env bash
# Times our entry-list reader beside `bsdtar -tf` on one archive of 100,000 entries.
# Builds nothing: pass the build folder that holds bin/tarvil-cli (and bin/bench_reader).
#   bench/reader/compare.sh build [runs]
set -euo pipefail
build=${1:?usage: compare.sh BUILD_DIR [RUNS]}
runs=${2:-9}
cli="$build/bin/tarvil-cli"
bench="$build/bin/bench_reader"
[ -x "$cli" ] || { echo "no $cli: build tarvil-cli first" >&2; exit 2; }
command -v bsdtar >/dev/null || { echo "bsdtar is not installed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
archive="$work/entries.zip"

python3 - "$archive" "$cli" "$runs" "$bench" <<'PY'
import os, statistics, subprocess, sys, time, zipfile

archive, cli, runs, bench = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
with zipfile.ZipFile(archive, "w", zipfile.ZIP_STORED) as z:
    for i in range(100_000):
        z.writestr(zipfile.ZipInfo(f"dir{i % 1000:03d}/file{i:06d}.txt", (2020, 5, 17, 12, 0, 0)), b"")
print(f"archive: 100,000 stored empty entries, {os.path.getsize(archive):,} bytes")

def median_seconds(cmd):
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)  # warm the cache
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
        times.append(time.perf_counter() - t)
    return statistics.median(times)

ours = median_seconds([cli, "list", archive])
peer = median_seconds(["bsdtar", "-tf", archive])
print(f"{'tarvil-cli list':<22}{ours * 1000:10.1f} ms  (median of {runs}, whole process)")
print(f"{'bsdtar -tf':<22}{peer * 1000:10.1f} ms  (median of {runs}, whole process)")
print(f"{'ratio bsdtar/ours':<22}{peer / ours:10.1f} x")

if os.access(bench, os.X_OK):
    out = subprocess.run([bench, "--benchmark_repetitions=" + str(runs),
                          "--benchmark_report_aggregates_only=true",
                          "--benchmark_filter=BM_ReadDirectory"],
                         env=dict(os.environ, TARVIL_BENCH_ARCHIVE=archive),
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if "_median" in line:
            ms = float(line.split()[1])
            print(f"{'ReadDirectory alone':<22}{ms:10.1f} ms  (bench_reader median)")
            print(f"{'ratio bsdtar/reader':<22}{peer * 1000 / ms:10.1f} x")
PY
