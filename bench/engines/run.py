#!/usr/bin/env python3
"""Peer comparison of the zip engine: add at level 9, extract all, delete one entry.

usage: bench/engines/run.py [--corpus DIR] [--runs N] [--build DIR]

Generates (once) a corpus under DIR (default /tmp/tarvil-bench): a tree of about 10,000
text and binary files of mixed size, plus three files of 100 MiB (text, mixed, random).
Then times, in this one run, our engine (through zipeng_driver, which calls ZipEngExec
as the archive component does; extraction through tarvil-cli when it is built), 7-Zip
(7zz -tzip -mx5), bsdtar --format zip (level 9) and Python's zipfile (level 9), and prints
medians of N runs and the ratios to the peers. Every archive we make is checked with
7zz t and python3 -m zipfile -t; a broken archive fails the benchmark.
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

WORDS = ("archive entry header deflate window folder file stream buffer index table record "
         "value option level method central directory local offset size name time date "
         "the of and to in is that for it as with was on be at by this").split()


def make_text(rng, n):
    out = []
    size = 0
    while size < n:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 14))) + "\n"
        out.append(line)
        size += len(line)
    return "".join(out).encode()[:n]


def make_binary(rng, n):
    # Half structured (compressible), half noise.
    chunk = bytes(rng.getrandbits(8) for _ in range(256))
    out = bytearray()
    while len(out) < n:
        if rng.random() < 0.5:
            out += chunk * rng.randint(1, 8)
        else:
            out += os.urandom(rng.randint(64, 1024))
    return bytes(out[:n])


def generate(corpus):
    stamp = os.path.join(corpus, ".complete")
    if os.path.exists(stamp):
        return
    shutil.rmtree(corpus, ignore_errors=True)
    rng = random.Random(1234)
    tree = os.path.join(corpus, "data", "tree")
    text_pool = make_text(rng, 4 << 20)
    for i in range(10000):
        folder = os.path.join(tree, "d%02d" % (i % 40), "s%d" % (i % 7))
        os.makedirs(folder, exist_ok=True)
        size = int(min(400000, rng.lognormvariate(8.5, 1.3)))
        if i % 3 == 2:
            data = make_binary(rng, size)
            name = "f%05d.bin" % i
        else:
            start = rng.randrange(0, len(text_pool) - size - 1)
            data = text_pool[start:start + size]
            name = "f%05d.txt" % i
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    big = os.path.join(corpus, "data", "big")
    os.makedirs(big, exist_ok=True)
    mib = 1 << 20
    with open(os.path.join(big, "text.log"), "wb") as f:
        for k in range(100):
            f.write(make_text(random.Random(k), mib))
    with open(os.path.join(big, "mixed.dat"), "wb") as f:
        for k in range(100):
            f.write(make_text(random.Random(k), mib // 2) + os.urandom(mib // 2))
    with open(os.path.join(big, "random.bin"), "wb") as f:
        for _ in range(100):
            f.write(os.urandom(mib))
    open(stamp, "w").close()


def run(cmd, cwd=None):
    t = time.perf_counter()
    r = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    dt = time.perf_counter() - t
    if r.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(cmd), r.returncode, r.stderr.decode()[-500:]))
    return dt


def py_add(archive, cwd):
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for top, dirs, files in os.walk(os.path.join(cwd, "data")):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(top, name)
                z.write(path, os.path.relpath(path, cwd))


def py_extract(archive, dest):
    with zipfile.ZipFile(archive) as z:
        z.extractall(dest)


def timed_py(fn, *args):
    t = time.perf_counter()
    fn(*args)
    return time.perf_counter() - t


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpus", default="/tmp/tarvil-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-zipeng"))
    args = ap.parse_args()
    driver = os.path.join(args.build, "bin", "zipeng_driver")
    cli = os.path.join(args.build, "bin", "tarvil-cli")
    if not os.path.exists(driver):
        sys.exit("build zipeng_driver first: cmake --build %s --target zipeng_driver" % args.build)
    corpus = os.path.abspath(args.corpus)
    generate(corpus)
    work = os.path.join(corpus, "work")
    victim = "data/tree/d00/s0/f00000.txt"

    def fresh(path):
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)
        return path

    tools = {
        "ours": {
            "add": lambda a: run([driver, "add", "-l", "9", "-p", "-r", a, "data"], cwd=corpus),
            "extract": None,
            "delete": lambda a: run([driver, "delete", a, victim]),
        },
        "7zz -mx5": {
            "add": lambda a: run(["7zz", "a", "-tzip", "-mx5", "-r", a, "data"], cwd=corpus),
            "extract": lambda a, d: run(["7zz", "x", "-y", "-o" + d, a]),
            "delete": lambda a: run(["7zz", "d", a, victim]),
        },
        "bsdtar": {
            "add": lambda a: run(["bsdtar", "--format", "zip", "--options", "zip:compression-level=9",
                                  "-cf", a, "data"], cwd=corpus),
            "extract": lambda a, d: run(["bsdtar", "-xf", a], cwd=d),
            "delete": None,
        },
        "python zipfile": {
            "add": lambda a: timed_py(py_add, a, corpus),
            "extract": lambda a, d: timed_py(py_extract, a, d),
            "delete": None,
        },
    }
    cli_ok = os.path.exists(cli) and subprocess.run([cli], stderr=subprocess.PIPE).stderr.find(b"not built") < 0
    if cli_ok:
        tools["ours"]["extract"] = lambda a, d: run([cli, "extract", "--dirnames", "--overwrite", a, d])

    results = {}
    for name, ops in tools.items():
        adds, exts, dels = [], [], []
        for _ in range(args.runs):
            fresh(work)
            archive = os.path.join(work, "a.zip")
            adds.append(ops["add"](archive))
            size = os.path.getsize(archive)
            if name == "ours":
                run(["7zz", "t", archive])
                run([sys.executable, "-m", "zipfile", "-t", archive])
            if ops["extract"]:
                exts.append(ops["extract"](archive, fresh(os.path.join(work, "x"))))
            if ops["delete"]:
                dels.append(ops["delete"](archive))
                if name == "ours":
                    run(["7zz", "t", archive])
        med = lambda v: statistics.median(v) if v else None
        results[name] = (med(adds), size, med(exts), med(dels))
        print("  done: %s" % name, file=sys.stderr)

    py_size = results["python zipfile"][1]
    z7 = results["7zz -mx5"]
    bsd = results["bsdtar"]
    fmt = lambda v: "%8.2f" % v if v is not None else "     n/a"
    print("corpus: %s (%d runs, medians, seconds)" % (corpus, args.runs))
    print("%-16s %8s %12s %9s %8s %8s" % ("tool", "add L9", "archive B", "size/py", "extract", "delete"))
    for name, (a, s, e, d) in results.items():
        print("%-16s %s %12d %9.3f %s %s" % (name, fmt(a), s, s / py_size, fmt(e), fmt(d)))
    o = results["ours"]
    print("ours / 7zz: add %.2f, delete %.2f" % (o[0] / z7[0], o[3] / z7[3]))
    if o[2] is not None:
        print("ours / bsdtar: extract %.2f" % (o[2] / bsd[2]))
    print("ours / python: add %.2f, size %.3f" % (o[0] / results["python zipfile"][0], o[1] / py_size))


if __name__ == "__main__":
    main()
