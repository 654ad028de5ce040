#!/usr/bin/env python3
"""Decoder speed: testing one large entry of each method and encryption with tarvil-cli test
against 7zz t on the same archive (both read and check everything and write nothing).

usage: bench/codecs/run.py [--build DIR] [--corpus DIR] [--runs N] [--mib N]

The archives are made once under DIR (default /tmp/tarvil-codec-bench) from N MiB (default
48) of mixed data (text, structured records, some noise): by 7-Zip for Deflate, Deflate64,
BZip2, LZMA, ZipCrypto and AES-256, and here from Python's lzma and the zstd tool for xz and
Zstandard (which 7-Zip does not write into ZIP archives). Prints the median wall time of
each and the speed in MiB/s of uncompressed data.
"""
import argparse
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import time
import zlib
import lzma

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PASSWORD = "bench-pass"


def corpus(path, mib):
    if os.path.exists(path) and os.path.getsize(path) == mib << 20:
        return
    rng = random.Random(14)
    words = (b"archive entry header deflate window folder file stream buffer index table record "
             b"value option level method central directory local offset size name time").split()
    out = bytearray()
    while len(out) < mib << 20:
        kind = rng.random()
        if kind < 0.6:
            out += b" ".join(rng.choice(words) for _ in range(4000)) + b"\n"
        elif kind < 0.9:
            out += b"".join(struct.pack("<IHHd", i, rng.randrange(64), i % 7, i * 0.5) for i in range(2000))
        else:
            out += rng.randbytes(16384)
    with open(path, "wb") as f:
        f.write(bytes(out[:mib << 20]))


def one_entry_zip(path, name, data, packed, method):
    """A ZIP archive of one entry whose stored bytes are `packed` under `method`."""
    crc = zlib.crc32(data)
    n = name.encode()
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 63, 0, method, 0, 0x5A21, crc, len(packed),
                        len(data), len(n), 0) + n
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 63, 63, 0, method, 0, 0x5A21, crc,
                          len(packed), len(data), len(n), 0, 0, 0, 0, 0, 0) + n
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local) + len(packed), 0)
    with open(path, "wb") as f:
        f.write(local + packed + central + end)


def archives(folder, data_path):
    made = {}
    for label, switches in (("Deflate", ["-mm=Deflate"]), ("Deflate64", ["-mm=Deflate64"]),
                            ("BZip2", ["-mm=BZip2"]), ("LZMA", ["-mm=LZMA"]),
                            ("ZipCrypto+Deflate", ["-mm=Deflate", "-mem=ZipCrypto", "-p" + PASSWORD]),
                            ("AES-256+Deflate", ["-mm=Deflate", "-mem=AES256", "-p" + PASSWORD])):
        path = os.path.join(folder, label + ".zip")
        if not os.path.exists(path):
            subprocess.run(["7zz", "a", "-tzip", "-bso0", "-bsp0", *switches, path, data_path], check=True)
        made[label] = (path, "-p" in " ".join(switches))
    with open(data_path, "rb") as f:
        data = f.read()
    xz = os.path.join(folder, "xz.zip")
    if not os.path.exists(xz):
        one_entry_zip(xz, "data.bin", data, lzma.compress(data, preset=6), 95)
    made["xz"] = (xz, False)
    if shutil.which("zstd"):
        zst = os.path.join(folder, "Zstandard.zip")
        if not os.path.exists(zst):
            packed = subprocess.run(["zstd", "-19", "-c", "-q", data_path], capture_output=True,
                                    check=True).stdout
            one_entry_zip(zst, "data.bin", data, packed, 93)
        made["Zstandard"] = (zst, False)
    return made


def timed(cmd, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        times.append(time.perf_counter() - start)
        if r.returncode != 0:
            sys.exit(f"{' '.join(cmd)} failed: {r.stderr.decode()[:300]}")
    return statistics.median(times)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--corpus", default="/tmp/tarvil-codec-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--mib", type=int, default=48)
    args = ap.parse_args()
    os.makedirs(args.corpus, exist_ok=True)
    data_path = os.path.join(args.corpus, "data.bin")
    corpus(data_path, args.mib)
    cli = os.path.join(args.build, "bin", "tarvil-cli")
    mib = args.mib
    print(f"testing one {mib} MiB entry, median of {args.runs} runs")
    print(f"{'method':<20}{'tarvil-cli test':>18}{'7zz t':>14}{'ratio':>8}")
    for label, (path, encrypted) in archives(args.corpus, data_path).items():
        ours = timed([cli, "test", "--quiet"] + (["--password", PASSWORD] if encrypted else []) + [path],
                     args.runs)
        try:
            theirs = timed(["7zz", "t", "-bso0", "-bsp0"] + (["-p" + PASSWORD] if encrypted else []) + [path],
                           args.runs)
            theirs_text = f"{theirs:6.2f}s {mib / theirs:5.0f}"
            ratio = f"{ours / theirs:7.2f}"
        except SystemExit:
            theirs_text, ratio = "n/a", "-"
        print(f"{label:<20}{ours:8.2f}s {mib / ours:5.0f} MiB/s  {theirs_text:>14}{ratio:>8}")


if __name__ == "__main__":
    main()
