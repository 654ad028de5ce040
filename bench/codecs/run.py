#!/usr/bin/env python3
"""Decoder speed: testing one large entry of each method and encryption with tarvil-cli test
against 7zz t on the same archive (both read and check everything and write nothing), and
extracting the bzip2 and Deflate64 entries with tarvil-cli extract against 7zz x; and, for
reference, testing 7-Zip-made archives of the benchmark tree (about 10,000 files) in Deflate,
BZip2 and LZMA.

usage: bench/codecs/run.py [--build DIR] [--corpus DIR] [--runs N] [--mib N]

The archives are made once under DIR (default /tmp/tarvil-codec-bench) from N MiB (default
60) of mixed data (text, structured records, some noise): by 7-Zip for Deflate, Deflate64,
BZip2, LZMA, ZipCrypto and AES-256, and here from Python's lzma and the zstd tool for xz and
Zstandard (which 7-Zip does not write into ZIP archives). Each row runs ours and 7-Zip in
turn, N times (default 5; at least 15 when a run takes under 0.1 s); prints the medians, the
speed in MiB/s of uncompressed data, the ratio and its target (0.8).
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
    xz_blocks = os.path.join(folder, "xz-blocks.zip")  # what xz's threads write: several blocks
    if not os.path.exists(xz_blocks):
        packed = subprocess.run(["xz", "-6", "-T4", "--block-size=8MiB", "-c", data_path],
                                capture_output=True, check=True).stdout
        one_entry_zip(xz_blocks, "data.bin", data, packed, 95)
    made["xz, 8 MiB blocks"] = (xz_blocks, False)
    if shutil.which("zstd"):
        zst = os.path.join(folder, "Zstandard.zip")
        if not os.path.exists(zst):
            packed = subprocess.run(["zstd", "-19", "-c", "-q", data_path], capture_output=True,
                                    check=True).stdout
            one_entry_zip(zst, "data.bin", data, packed, 93)
        made["Zstandard"] = (zst, False)
    return made


TARGET = 0.8


def run_once(cmd, cwd=None, prepare=None):
    if prepare:
        prepare()
    start = time.perf_counter()
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.perf_counter() - start
    if r.returncode != 0:
        raise SystemExit(f"{' '.join(cmd)} failed: {r.stderr.decode()[:300]}")
    return seconds


# A row whose runs take under a tenth of a second is run at least this often: three samples of
# 30 ms differ by more than the margins the targets leave (a page fault storm, a timer tick).
SHORT_RUN = 0.1
SHORT_RUNS = 15


def interleaved(ours, theirs, runs, cwd=None, prepare=None):
    """Medians of ours and theirs, run in turn so that both see the machine alike."""
    a, b = [], []
    while len(a) < runs or (len(a) < SHORT_RUNS and max(a[0], b[0]) < SHORT_RUN):
        a.append(run_once(ours, cwd, prepare))
        b.append(run_once(theirs, cwd, prepare))
    return statistics.median(a), statistics.median(b)


def print_row(title, mib, ours, theirs):
    ratio = ours / theirs
    verdict = "ok" if ratio <= TARGET else "MISSED"
    print(f"{title:<28}{ours:7.3f}s {mib / ours:5.0f} MiB/s {theirs:7.3f}s {mib / theirs:5.0f} MiB/s"
          f"{ratio:7.2f}{TARGET:7.2f}  {verdict}", flush=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--corpus", default="/tmp/tarvil-codec-bench")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--mib", type=int, default=60)
    ap.add_argument("--skip-4g", action="store_true", help="(bench/run's option; nothing here is 4 GiB)")
    ap.add_argument("--only", default="", help="run only rows whose title holds this text")
    ap.add_argument("--tree-corpus", default="/tmp/tarvil-bench",
                    help="where bench/engines/run.py's tree is (made there when missing)")
    args = ap.parse_args()
    args.corpus = os.path.join(args.corpus, "%dMiB" % args.mib)  # the archives go with the data
    os.makedirs(args.corpus, exist_ok=True)
    data_path = os.path.join(args.corpus, "data.bin")
    corpus(data_path, args.mib)
    cli = os.path.join(os.path.abspath(args.build), "bin", "tarvil-cli")
    mib = args.mib
    made = archives(args.corpus, data_path)
    print(f"one {mib} MiB entry of each method, medians of {args.runs} runs ({SHORT_RUNS} for rows under "
          f"{SHORT_RUN} s), ours and 7zz in turn")
    print(f"{'row':<28}{'ours':>21}{'7zz':>21}{'ratio':>7}{'target':>7}")
    for label, (path, encrypted) in made.items():
        if args.only not in "test " + label:
            continue
        password = ["--password", PASSWORD] if encrypted else []
        theirs = ["7zz", "t", "-bso0", "-bsp0"] + (["-p" + PASSWORD] if encrypted else []) + [path]
        ours = [cli, "test", "--quiet"] + password + [path]
        try:
            o, t = interleaved(ours, theirs, args.runs)
        except SystemExit as e:  # 7-Zip does not read every method
            if theirs[0] in str(e):
                print(f"{'test ' + label:<28}{run_once(ours):7.3f}s   (7zz t cannot read it)")
                continue
            raise
        print_row("test " + label, mib, o, t)
    # The same methods over an archive of many files, as 7-Zip makes them of the benchmark
    # tree: what a user's test of a whole archive costs (ours tests entries on all CPUs, 7-Zip
    # one after another). Reference rows beside the single-stream ones above.
    sys.path.insert(0, os.path.join(ROOT, "bench", "engines"))
    import run as engines  # noqa: E402  (the tree's generator)
    engines.generate(args.tree_corpus)
    tree_data = os.path.join(args.tree_corpus, "data")
    tree_mib = sum(os.path.getsize(os.path.join(top, f))
                   for top, _, files in os.walk(os.path.join(tree_data, "tree")) for f in files) / 2**20
    for label in ("Deflate", "BZip2", "LZMA"):
        if args.only not in "test tree " + label:
            continue
        path = os.path.join(args.corpus, "tree-%s.zip" % label)
        if not os.path.exists(path):
            subprocess.run(["7zz", "a", "-tzip", "-bso0", "-bsp0", "-mm=" + label, path, "tree"],
                           cwd=tree_data, check=True)
        o, t = interleaved([cli, "test", "--quiet", path], ["7zz", "t", "-bso0", "-bsp0", path],
                           args.runs)
        print(f"{'test tree ' + label:<28}{o:7.3f}s {tree_mib / o:5.0f} MiB/s {t:7.3f}s "
              f"{tree_mib / t:5.0f} MiB/s{o / t:7.2f}      -  (reference)", flush=True)
    scratch = os.path.join(args.corpus, "out")

    def fresh():
        shutil.rmtree(scratch, ignore_errors=True)
        os.makedirs(scratch)
        subprocess.run(["sync"])

    for label in ("BZip2", "Deflate64"):
        if args.only not in "extract " + label:
            continue
        path = made[label][0]
        o, t = interleaved([cli, "extract", "--quiet", "--overwrite", path, scratch],
                           ["7zz", "x", "-y", "-bso0", "-bsp0", "-o" + scratch, path], args.runs,
                           prepare=fresh)
        print_row("extract " + label, mib, o, t)
    shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
