#!/usr/bin/env python3
"""The listing rows: `tarvil-cli list` beside `bsdtar -tf` (and `7zz l` when installed) on
archives of 100,000 and 1,000,000 stored entries, medians of whole-process times (ours and the
peer run in turn) and the peak resident memory of each (GNU time's maximum RSS).

  python3 bench/listing/run.py --build BUILD [--runs N] [--only 100k,1m]
"""
import argparse, os, shutil, statistics, struct, subprocess, tempfile, time, zlib


def write_archive(path, count):
    """Stored entries of a few bytes in 1,000 folders, a central directory, an end record
    (Zip64's when the count needs it)."""
    local, central = bytearray(), bytearray()
    for i in range(count):
        name = b"dir%03d/file%07d.txt" % (i % 1000, i)
        data = b"%d" % i
        crc = zlib.crc32(data)
        off = len(local)
        local += struct.pack("<IHHHIIIIHH", 0x04034B50, 10, 0, 0, 0x50B16000, crc, len(data),
                             len(data), len(name), 0)
        local += name + data
        central += struct.pack("<IHHHHIIIIHHHHHII", 0x02014B50, 0x031E, 10, 0, 0, 0x50B16000,
                               crc, len(data), len(data), len(name), 0, 0, 0, 0,
                               0o100644 << 16, off)
        central += name
    out = bytes(local) + bytes(central)
    cd_at, cd_size = len(local), len(central)
    tail = b""
    if count >= 0xFFFF:
        z64_at = len(out)
        tail += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count,
                            cd_size, cd_at)
        tail += struct.pack("<IIQI", 0x07064B50, 0, z64_at, 1)
        tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, cd_size, cd_at, 0)
    else:
        tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, cd_size, cd_at, 0)
    with open(path, "wb") as f:
        f.write(out + tail)


def peak_rss(cmd):
    """Peak RSS (MiB) of one run under GNU time (kept out of the timed runs: its own start
    would be counted)."""
    gnu_time = shutil.which("time") or "/usr/bin/time"
    r = subprocess.run([gnu_time, "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, check=True)
    return int(r.stderr.strip().splitlines()[-1]) / 1024.0


def measure_pair(ours, peer, runs):
    """Median seconds of the whole process for ours and the peer, run in turn so that both
    see the machine alike, after a run of each that warms the cache."""
    for cmd in (ours, peer):
        subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
    times = ([], [])
    for _ in range(runs):
        for cmd, into in ((ours, times[0]), (peer, times[1])):
            t = time.perf_counter()
            subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
            into.append(time.perf_counter() - t)
    return statistics.median(times[0]), statistics.median(times[1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--only", default="100k,1m")
    args = ap.parse_args()
    cli = os.path.join(args.build, "bin", "tarvil-cli")
    peers = [("bsdtar -tf", ["bsdtar", "-tf"])]
    if shutil.which("7zz"):
        peers.append(("7zz l", ["7zz", "l"]))
    work = tempfile.mkdtemp(prefix="tarvil-bench-listing-")
    try:
        sizes = {"100k": 100_000, "1m": 1_000_000}
        bars = {"100k": 0.06, "1m": 0.08}
        print("%-40s %9s %9s %8s %6s %s" % ("row", "ours", "peer", "ratio", "bar", ""))
        for key in [k for k in args.only.split(",") if k in sizes]:
            n = sizes[key]
            path = os.path.join(work, "list-%s.zip" % key)
            write_archive(path, n)
            ours_m = peak_rss([cli, "list", path])
            for label, peer in peers:
                ours_t, peer_t = measure_pair([cli, "list", path], peer + [path], args.runs)
                peer_m = peak_rss(peer + [path])
                ratio = ours_t / peer_t
                print("%-40s %8.3fs %8.3fs %8.3f %6.2f %s" % (
                    "list %s entries / %s" % (format(n, ","), label), ours_t, peer_t, ratio,
                    bars[key], "ok" if ratio <= bars[key] or label != "bsdtar -tf" else "MISSED"))
                print("%-40s %8.0fM %8.0fM %8.2f %6s %s" % (
                    "  peak RSS / %s" % label, ours_m, peer_m, ours_m / peer_m, "1.00" if key == "1m" else "",
                    ("ok" if ours_m <= peer_m else "MISSED") if key == "1m" and label == "bsdtar -tf" else ""))
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
