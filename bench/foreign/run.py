#!/usr/bin/env python3
"""Archives of other formats: listing and extracting a .tar.gz, a .tar.zst and a .7z of the
benchmark tree against bsdtar on the same file (the same library reads them), and converting
the .tar.gz to a ZIP at level 6 against bsdtar -xf followed by our add of what it wrote.

usage: bench/foreign/run.py [--corpus DIR] [--runs N] [--build DIR]

The tree is bench/engines/run.py's (about 10,000 files, 130 MB), made once under DIR; the
three archives are made from it once, beside it. Runs are interleaved (ours, the peer, ours,
...), at least 15 of each for a row whose runs take under 0.1 s, and each row prints the medians and their ratio against the row's target. The ZIP a
conversion writes is checked with 7zz t.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "engines"))
import run as engines  # noqa: E402  (the corpus generator)


def sh(cmd, cwd=None):
    start = time.monotonic()
    subprocess.run(cmd, cwd=cwd, check=True, shell=isinstance(cmd, str),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpus", default="/tmp/tarvil-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    args, _ = ap.parse_known_args()
    cli = os.path.join(os.path.abspath(args.build), "bin", "tarvil-cli")
    engines.generate(args.corpus)
    data = os.path.join(args.corpus, "data")
    made = os.path.join(args.corpus, "foreign")
    os.makedirs(made, exist_ok=True)
    archives = {
        "tar.gz": ["bsdtar", "-czf", os.path.join(made, "tree.tar.gz"), "tree"],
        "tar.zst": ["bsdtar", "--zstd", "-cf", os.path.join(made, "tree.tar.zst"), "tree"],
        "7z": ["7zz", "a", "-bso0", "-bsp0", os.path.join(made, "tree.7z"), "tree"],
    }
    for kind, command in archives.items():
        if not os.path.exists(os.path.join(made, "tree." + kind)):
            sh(command, cwd=data)
    work = os.path.join(made, "work")

    def fresh():
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)

    def row(name, ours, peer, target):
        o, p = [], []
        # Rows of a few hundredths of a second get more runs: three of them differ by more
        # than the margin a target of 1.10 leaves.
        while len(o) < args.runs or (len(o) < 15 and max(o[0], p[0]) < 0.1):
            fresh()
            o.append(ours())
            fresh()
            p.append(peer())
        mo, mp = statistics.median(o), statistics.median(p)
        ratio = mo / mp
        print("%-52s ours %7.3f s  peer %7.3f s  ratio %.2f (target <= %.2f) %s" %
              (name, mo, mp, ratio, target, "ok" if ratio <= target else "MISSED"), flush=True)

    for kind in archives:
        a = os.path.join(made, "tree." + kind)
        row("list %s / bsdtar -tf" % kind, lambda: sh("%s list %s >/dev/null" % (cli, a)),
            lambda: sh("bsdtar -tf %s >/dev/null" % a), 1.1)
        row("extract %s / bsdtar -xf" % kind,
            lambda: sh([cli, "extract", "--dirnames", a, work]),
            lambda: sh(["bsdtar", "-xf", a, "-C", work]), 1.1)
    tgz = os.path.join(made, "tree.tar.gz")
    out = os.path.join(work, "tree.zip")
    row("convert tar.gz L6 / bsdtar -xf + add L6",
        lambda: sh([cli, "convert", "--level", "6", tgz, out]),
        lambda: sh(["bsdtar", "-xf", tgz, "-C", work]) +
        sh([cli, "add", "--level", "6", "--dirnames", "--recurse", out, "tree"], cwd=work), 0.5)
    fresh()
    sh([cli, "convert", "--level", "6", tgz, out])
    sh(["7zz", "t", out])  # a broken archive fails the benchmark
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
