#!/usr/bin/env python3
"""Extraction rows of the peer comparison: our unzip engine against bsdtar -xf (7zz x for reference).

usage: bench/extract/run.py [--corpus DIR] [--runs N] [--build DIR] [--skip-4g]

Generates (once) under DIR (default /tmp/tarvil-extract-bench):
  tree.zip   about 10,000 files (the system's headers, topped up with copies), deflate level 9
  big1g.zip  one 1 GiB entry of mixed compressible data (text, structured binary, noise), level 6
  big4g.zip  one 4 GiB entry of the same kind, level 1, for the memory row
and checks each with 7zz t. Then, in this one run, extracts each archive into a fresh folder
with our engine (unzeng_driver, which calls UnzEngExec as the archive component does),
bsdtar -xf and 7zz x, on all CPUs and under taskset -c 0,1, each tool once untimed and then
N times, each round starting with the next tool; prints medians of the N timed runs, the
ratios to bsdtar, and peak resident sets (from /usr/bin/time -v). The extracted trees are
compared with bsdtar's, so a fast but wrong extraction fails the benchmark.
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import time
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def sh(cmd, **kw):
    return subprocess.run(cmd, check=True, **kw)


def make_tree(tree):
    files = []
    for base, dirs, names in os.walk("/usr/include"):
        dirs.sort()
        for n in sorted(names):
            p = os.path.join(base, n)
            if os.path.isfile(p) and not os.path.islink(p):
                files.append(p)
    files = files[:10000]
    i = 0
    while len(files) < 10000:  # top up with copies under another folder
        files.append(files[i])
        i += 1
    for k, src in enumerate(files):
        rel = os.path.relpath(src, "/usr/include")
        if k >= 10000 - i:
            rel = os.path.join("copies", rel)
        dst = os.path.join(tree, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if not os.path.exists(dst):
            shutil.copyfile(src, dst)


def mixed_blocks(rng):
    words = (b"archive entry header deflate window folder file stream buffer index table record "
             b"value option level method central directory local offset size name time date "
             b"the of and to in is that for it as with was on be at by this").split()
    blocks = []
    for _ in range(24):
        kind = rng.random()
        if kind < 0.5:
            text = bytearray()
            while len(text) < 1 << 20:
                text += b" ".join(rng.choice(words) for _ in range(rng.randint(4, 14))) + b"\n"
            blocks.append(bytes(text[:1 << 20]))
        elif kind < 0.8:
            chunk = rng.randbytes(512)
            out = bytearray()
            while len(out) < 1 << 20:
                out += chunk[: rng.randint(64, 512)] * rng.randint(1, 6) + rng.randbytes(rng.randint(16, 256))
            blocks.append(bytes(out[:1 << 20]))
        else:
            blocks.append(rng.randbytes(1 << 20))
    return blocks


def make_big(path, gib, level):
    rng = random.Random(77 + gib)
    blocks = mixed_blocks(rng)
    total = gib << 30
    tmp = path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=level, allowZip64=True) as z:
        info = zipfile.ZipInfo("big.bin", date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        info._compresslevel = level  # what ZipFile.open reads for a given ZipInfo
        with z.open(info, "w", force_zip64=True) as f:
            written = 0
            while written < total:
                b = blocks[rng.randrange(len(blocks))]
                f.write(b)
                written += len(b)
    os.rename(tmp, path)


def generate(corpus, want4g, only):
    os.makedirs(corpus, exist_ok=True)
    tree_zip = os.path.join(corpus, "tree.zip")
    if not os.path.exists(tree_zip):
        tree = os.path.join(corpus, "tree")
        shutil.rmtree(tree, ignore_errors=True)
        os.makedirs(tree)
        make_tree(tree)
        tmp = tree_zip + ".tmp"
        with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            for base, dirs, names in os.walk(tree):
                dirs.sort()
                for n in sorted(names):
                    p = os.path.join(base, n)
                    z.write(p, os.path.relpath(p, tree))
        os.rename(tmp, tree_zip)
        shutil.rmtree(tree)
    big = os.path.join(corpus, "big1g.zip")
    if not os.path.exists(big) and only in "extract one 1 GiB entry":
        make_big(big, 1, 6)
    names = [("extract the tree", tree_zip), ("extract one 1 GiB entry", big)]
    if want4g and only in "extract one 4 GiB entry (memory)":
        big4 = os.path.join(corpus, "big4g.zip")
        if not os.path.exists(big4):
            make_big(big4, 4, 1)
        names.append(("extract one 4 GiB entry (memory)", big4))
    names = [(t, a) for t, a in names if only in t]
    for _, a in names:
        stamp = a + ".tested"
        if not os.path.exists(stamp):
            sh(["7zz", "t", a], stdout=subprocess.DEVNULL)
            open(stamp, "w").close()
    return names


def timed(cmd, cwd, cpus):
    """Runs cmd in cwd; returns (seconds, peak RSS in KiB)."""
    full = ["/usr/bin/time", "-f", "%M"]
    if cpus:
        full = ["taskset", "-c", cpus] + full
    full += cmd
    start = time.perf_counter()
    r = subprocess.run(full, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    seconds = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stderr[-2000:]))
    return seconds, int(r.stderr.strip().splitlines()[-1])


def tree_digest(folder):
    out = subprocess.run("cd '%s' && find . -type f -print0 | sort -z | xargs -0 cksum" % folder, shell=True,
                         check=True, stdout=subprocess.PIPE).stdout
    return zlib.crc32(out), out.count(b"\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpus", default="/tmp/tarvil-extract-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--skip-4g", action="store_true")
    ap.add_argument("--only", default="", help="run only rows whose title holds this text")
    args = ap.parse_args()
    driver = os.path.join(os.path.abspath(args.build), "bin", "unzeng_driver")
    if not os.path.exists(driver):
        sys.exit("build the driver first: cmake --build %s --target unzeng_driver" % args.build)
    rows = generate(args.corpus, not args.skip_4g, args.only)
    scratch = os.path.join(args.corpus, "scratch")
    tools = [("ours", lambda a: [driver, a, "."]), ("bsdtar", lambda a: ["bsdtar", "-xf", a]),
             ("7zz", lambda a: ["7zz", "x", "-y", "-bd", a])]
    print("%-34s %-8s %9s %9s %9s %10s  %s" % ("work", "cpus", "ours s", "bsdtar s", "7zz s", "ours/bsd", "peak RSS MiB (ours/bsdtar/7zz)"))
    for title, archive in rows:
        if args.only and args.only not in title:
            continue
        memory_row = "4 GiB" in title
        for cpus in ([""] if memory_row else ["", "0,1"]):
            times = {t: [] for t, _ in tools}
            rss = {t: 0 for t, _ in tools}
            digests = {}
            # Each tool runs once untimed before the timed rounds (not for the memory row, one
            # run of which is long enough): all of them then start with the archive in the page
            # cache and the memory their output takes already in use by this machine, which on a
            # virtual machine that hands free memory back to its host costs the first writer of
            # a gigabyte up to a second. Each round starts with the next tool, so no tool is
            # always the one that follows a sync.
            order = list(tools)
            rounds = 1 if memory_row else args.runs + 1
            for r in range(rounds):
                timed_round = memory_row or r > 0
                for name, cmd in order:
                    shutil.rmtree(scratch, ignore_errors=True)
                    os.makedirs(scratch)
                    subprocess.run(["sync"])
                    s, m = timed(cmd(archive), scratch, cpus)
                    if timed_round:
                        times[name].append(s)
                    rss[name] = max(rss[name], m)
                    if name != "7zz" and name not in digests:
                        digests[name] = tree_digest(scratch)
                order = order[1:] + order[:1]
            if digests["ours"] != digests["bsdtar"]:
                sys.exit("FAILED: our extraction of %s differs from bsdtar's" % archive)
            med = {t: statistics.median(v) for t, v in times.items()}
            print("%-34s %-8s %9.3f %9.3f %9.3f %10.2f  %d / %d / %d" % (
                title, cpus or "all", med["ours"], med["bsdtar"], med["7zz"], med["ours"] / med["bsdtar"],
                rss["ours"] // 1024, rss["bsdtar"] // 1024, rss["7zz"] // 1024), flush=True)
    shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
