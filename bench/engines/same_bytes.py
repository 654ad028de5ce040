#!/usr/bin/env python3
"""Checks that two builds of tarvil-cli write the same archive bytes.

usage: bench/engines/same_bytes.py REFERENCE_CLI NEW_CLI [--corpus DIR] [--levels 0-9]
                                   [--threads 1,2,N] [--quick]

For every level and thread count (TARVIL_THREADS) both builds make a new archive of the
corpus (the tree and its large files), add ten files to a copy of it (the existing-archive
path) and delete one entry from another copy (the raw delete); the results are compared
with cmp. The corpus is bench/engines/run.py's under DIR (default /tmp/tarvil-bench), made
when missing. --quick takes the tree's first folder only and levels 0, 1, 6, 9. Exits 1 on
the first pair that differs, naming it.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run as engines  # noqa: E402  (the corpus generator)


def tarvil(cli, threads, args, cwd):
    env = dict(os.environ, TARVIL_THREADS=str(threads))
    r = subprocess.run([cli, "--quiet"] + args, cwd=cwd, env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise RuntimeError("%s %s failed (%d): %s" % (cli, " ".join(args), r.returncode,
                                                    r.stderr.decode(errors="replace")[-400:]))


def first_entry(cli, archive):
    r = subprocess.run([cli, "list", archive], stdout=subprocess.PIPE, check=True)
    names = [n.split("\t")[0] for n in r.stdout.decode(errors="replace").splitlines()]
    names = [n for n in names if n and not n.endswith("/")]
    return names[len(names) // 2]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("reference")
    ap.add_argument("new")
    ap.add_argument("--corpus", default="/tmp/tarvil-bench")
    ap.add_argument("--levels", default="0-9")
    ap.add_argument("--threads", default="1,2,%d" % os.cpu_count())
    ap.add_argument("--quick", action="store_true")
    a = ap.parse_args()
    a.reference, a.new = os.path.abspath(a.reference), os.path.abspath(a.new)
    engines.generate(a.corpus)
    data = os.path.join(a.corpus, "data")
    ten = os.path.join(a.corpus, "ten")
    if not os.path.isdir(ten):
        os.makedirs(ten)
        for k in range(10):
            with open(os.path.join(ten, "new%02d.txt" % k), "w") as f:
                f.write(("added file %d\n" % k) * (1000 + 300 * k))
    lo, _, hi = a.levels.partition("-")
    levels = list(range(int(lo), int(hi or lo) + 1))
    sources = ["big", "tree"]
    if a.quick:
        levels = [lv for lv in levels if lv in (0, 1, 6, 9)] or levels
        tree = os.path.join(data, "tree")
        sources = ["big", os.path.join("tree", sorted(os.listdir(tree))[0])]
    threads = [int(t) for t in a.threads.split(",")]
    work = tempfile.mkdtemp(prefix="same-bytes-")
    pairs = 0
    try:
        for level in levels:
            for t in threads:
                made = {}
                for tag, cli in (("ref", a.reference), ("new", a.new)):
                    base = os.path.join(work, "%s-L%d-T%d" % (tag, level, t))
                    new = base + ".zip"
                    tarvil(cli, t, ["add", "--level", str(level), "--dirnames", "--recurse", new]
                           + sources, data)
                    upd = base + "-add.zip"
                    shutil.copyfile(new, upd)
                    tarvil(cli, t, ["add", "--level", str(level), upd, "."], ten)
                    dele = base + "-del.zip"
                    shutil.copyfile(new, dele)
                    tarvil(cli, t, ["delete", dele, first_entry(a.reference, new)], work)
                    made[tag] = (new, upd, dele)
                for kind, r, n in zip(("new", "add-to-existing", "delete"), made["ref"], made["new"]):
                    pairs += 1
                    if not filecmp.cmp(r, n, shallow=False):
                        print("DIFFERENT: level %d, %d threads, %s: %s %s" % (level, t, kind, r, n))
                        return 1
                for paths in made.values():
                    for p in paths:
                        os.unlink(p)
                print("level %d, %d threads: new, add-to-existing, delete identical" % (level, t),
                      flush=True)
    finally:
        if pairs and not any(f.endswith(".zip") for f in os.listdir(work)):
            shutil.rmtree(work, ignore_errors=True)
    print("%d archive pairs identical" % pairs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
