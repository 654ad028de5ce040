#!/usr/bin/env python3
"""The zip engine's rows of the performance table, against 7-Zip and Python's zipfile.

usage: bench/engines/perf.py [--corpus DIR] [--runs N] [--build DIR] [--skip-4g]

Corpora (made once under DIR, default /tmp/tarvil-bench): the tree of run.py (about
10,000 files), a copy of the system's C headers (/usr/include, regular files), a 1 GiB file
of mixed data (text, structured binary, noise), a 4 GiB one, an archive of about 1 GiB and
ten new files. The headers' rows hold levels 9, 6 and 1 against 7-Zip's -mx9, -mx5 and
-mx1 in time and archive bytes. Each row is timed N times, ours and the peer
interleaved, on all CPUs and under taskset -c 0,1; medians and ratios are printed.
Every archive we make is checked with 7zz t, python3 -m zipfile -t and (when tarvil-cli
is built) a complete listing; a broken archive fails the benchmark.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import run as engines  # noqa: E402  (the corpus generator)

MIB = 1 << 20


def write_mixed(path, gib):
    if os.path.exists(path) and os.path.getsize(path) == gib << 30:
        return
    import random
    rng = random.Random(99)
    text = engines.make_text(rng, 8 * MIB)
    structured = engines.make_binary(rng, 1 * MIB)
    with open(path + ".part", "wb") as f:
        for k in range(gib * 1024):  # 1 MiB per step: 1/2 text, 1/4 structured, 1/4 noise
            off = (k * 7919 * 4096) % (len(text) - MIB)
            f.write(text[off:off + MIB // 2])
            s = (k * 104729) % (len(structured) - MIB // 4)
            f.write(structured[s:s + MIB // 4])
            f.write(os.urandom(MIB // 4))
    os.rename(path + ".part", path)


def sh(cmd, cwd=None, env=None, check=True):
    t = time.perf_counter()
    r = subprocess.run(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    dt = time.perf_counter() - t
    if check and r.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(cmd), r.returncode, r.stderr.decode()[-500:]))
    return dt, r


class Bench:
    def __init__(self, args):
        args.build = os.path.abspath(args.build)
        self.build = args.build
        self.driver = os.path.join(args.build, "bin", "zipeng_driver")
        self.cli = os.path.join(args.build, "bin", "tarvil-cli")
        self.runs = args.runs
        self.corpus = os.path.abspath(args.corpus)
        self.work = os.path.join(self.corpus, "work")
        self.checked = 0

    def check(self, archive):
        """A fast archive that does not read back counts as a failure."""
        sh(["7zz", "t", archive])
        sh([sys.executable, "-m", "zipfile", "-t", archive])
        if os.path.exists(self.cli):
            _, r = sh([self.cli, "list", archive], check=False)
            if r.returncode != 0 or b"# complete" not in r.stdout:
                raise RuntimeError("tarvil-cli list does not read %s completely" % archive)
        self.checked += 1

    def fresh(self, name, copy_from=None):
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        path = os.path.join(self.work, name)
        if copy_from:
            shutil.copyfile(copy_from, path)
            os.sync()
        return path

    def runs_of(self, tools, cpus):
        """tools: name -> (cmd, cwd, prepare, check), run interleaved N times; returns
        name -> (median seconds, bytes of its last archive)."""
        prefix = ["taskset", "-c", cpus] if cpus else []
        times = {who: [] for who in tools}
        sizes = {}
        for _ in range(self.runs):
            for who, (make_cmd, cwd, prepare, check) in tools.items():
                archive = prepare()
                dt, _ = sh(prefix + make_cmd(archive), cwd=cwd)
                times[who].append(dt)
                sizes[who] = os.path.getsize(archive) if os.path.exists(archive) else 0
                if check:
                    self.check(archive)
        return {who: (statistics.median(times[who]), sizes[who]) for who in tools}

    def row(self, ours, peer, cpus):
        """ours/peer: (cmd, cwd, prepare, check) run interleaved; returns two medians."""
        r = self.runs_of({"ours": ours, "peer": peer}, cpus)
        return r["ours"][0], r["peer"][0]


def copy_headers(corpus):
    """The system's C headers (regular files only, links left out), copied once: a tree of
    real source text that stays the same while packages come and go."""
    dest = os.path.join(corpus, "include")
    stamp = os.path.join(corpus, ".include-complete")
    if os.path.exists(stamp):
        return dest
    shutil.rmtree(dest, ignore_errors=True)
    for top, dirs, files in os.walk("/usr/include"):
        dirs.sort()
        rel = os.path.relpath(top, "/usr/include")
        for name in sorted(files):
            src = os.path.join(top, name)
            if os.path.islink(src) or not os.path.isfile(src):
                continue
            os.makedirs(os.path.join(dest, rel), exist_ok=True)
            shutil.copy2(src, os.path.join(dest, rel, name))
    open(stamp, "w").close()
    return dest


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpus", default="/tmp/tarvil-bench")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    ap.add_argument("--skip-4g", action="store_true")
    ap.add_argument("--only", default="", help="comma list of rows to run: tree,levels,1g,delete,add10")
    args = ap.parse_args()
    only = [w for w in args.only.split(",") if w]
    want = lambda key: not only or key in only
    b = Bench(args)
    if not os.path.exists(b.driver):
        sys.exit("build zipeng_driver first: cmake --build %s --target zipeng_driver" % args.build)
    engines.generate(b.corpus)
    include = copy_headers(b.corpus)
    data = os.path.join(b.corpus, "data")
    mixed1g = os.path.join(b.corpus, "mixed1g.dat")
    write_mixed(mixed1g, 1)
    ten = os.path.join(b.corpus, "ten")
    if not os.path.isdir(ten):
        import random
        os.makedirs(ten)
        for i in range(10):
            with open(os.path.join(ten, "new%02d.txt" % i), "wb") as f:
                f.write(engines.make_text(random.Random(500 + i), 100000))
    archive1g = os.path.join(b.corpus, "archive1g.zip")
    if not os.path.exists(archive1g):
        fill = os.path.join(b.corpus, "fill400m.bin")
        with open(fill, "wb") as f:
            for _ in range(400):
                f.write(os.urandom(MIB))
        sh([b.driver, "add", "-l", "6", "-p", "-r", archive1g + ".part", "data/tree", "mixed1g.dat",
            "fill400m.bin"], cwd=b.corpus)
        os.rename(archive1g + ".part", archive1g)
        os.remove(fill)
    names = [i.filename for i in zipfile.ZipFile(archive1g).infolist()]
    victim = names[len(names) // 2]
    D = b.driver

    rows = []  # (label, ours, peer, target)
    cpu_all = len(os.sched_getaffinity(0))
    for cpus in (None, "0,1"):
        tag = "all %d CPUs" % cpu_all if cpus is None else "2 CPUs (taskset -c 0,1)"
        print("-- %s" % tag, file=sys.stderr)
        if want("tree"):
          o, p = b.row((lambda a: [D, "add", "-l", "9", "-p", "-r", a, "tree"], data, lambda: b.fresh("t.zip"), True),
                     (lambda a: ["7zz", "a", "-tzip", "-mx5", "-r", a, "tree"], data, lambda: b.fresh("t.zip"), False),
                     cpus)
          # The first wave's row, when level 9 was libdeflate's 7: for reference now that
          # level 9 is the strongest encoder (its targets are the headers' rows below).
          rows.append(("add tree L9 / 7zz -mx5 [%s] (was <= 0.33)" % tag, o, p, None))
        if want("levels"):
          # The system's headers at levels 9, 6 and 1 against 7-Zip's settings of the same
          # name, time and archive bytes.
          top = b.corpus
          ours = lambda level: (lambda a: [D, "add", "-l", str(level), "-p", "-r", a, "include"], top,
                                lambda: b.fresh("h.zip"), True)
          peer = lambda mx: (lambda a: ["7zz", "a", "-tzip", "-mx%d" % mx, "-r", a, "include"], top,
                             lambda: b.fresh("h.zip"), False)
          r = b.runs_of({"L9": ours(9), "mx9": peer(9), "mx5": peer(5)} if cpus is None else
                        {"L9": ours(9), "mx9": peer(9)}, cpus)
          rows.append(("headers L9 / 7zz -mx9 [%s]" % tag, r["L9"][0], r["mx9"][0], 0.25))
          if cpus is None:
              rows.append(("headers L9 / 7zz -mx5 [%s]" % tag, r["L9"][0], r["mx5"][0], 1.5))
          rows.append(("headers L9 archive bytes / 7zz -mx9 [%s]" % tag, r["L9"][1], r["mx9"][1], 1.0))
          if cpus is None:
              r = b.runs_of({"L6": ours(6), "mx5": peer(5)}, cpus)
              rows.append(("headers L6 / 7zz -mx5 [%s]" % tag, r["L6"][0], r["mx5"][0], 0.33))
              rows.append(("headers L6 archive bytes / 7zz -mx5", r["L6"][1], r["mx5"][1], 1.0))
          r = b.runs_of({"L1": ours(1), "mx1": peer(1)}, cpus)
          rows.append(("headers L1 / 7zz -mx1 [%s]" % tag, r["L1"][0], r["mx1"][0], 1.0))
          if cpus is None:
              rows.append(("headers L1 archive bytes / 7zz -mx1", r["L1"][1], r["mx1"][1], 1.0))
        if cpus is None and want("tree"):
            b.fresh("t.zip")
            sh([D, "add", "-l", "9", "-p", "-r", os.path.join(b.work, "t.zip"), "tree"], cwd=data)
            our_size = os.path.getsize(os.path.join(b.work, "t.zip"))
        if want("1g"):
          r = b.runs_of({"ours": (lambda a: [D, "add", "-l", "9", a, mixed1g], None, lambda: b.fresh("g.zip"), True),
                         "peer": (lambda a: ["7zz", "a", "-tzip", "-mx5", a, mixed1g], None, lambda: b.fresh("g.zip"),
                                  False)}, cpus)
          rows.append(("add 1 GiB mixed L9 / 7zz -mx5 [%s]" % tag, r["ours"][0], r["peer"][0], 0.5))
          if cpus is not None:
              rows.append(("1 GiB mixed L9 archive bytes / 7zz -mx5", r["ours"][1], r["peer"][1], 1.0))
        if want("delete"):
          o, p = b.row((lambda a: [D, "delete", a, victim], None, lambda: b.fresh("d.zip", archive1g), True),
                     (lambda a: ["7zz", "d", a, victim], None, lambda: b.fresh("d.zip", archive1g), False),
                     cpus)
          rows.append(("delete 1 of 1 GiB archive / 7zz d [%s]" % tag, o, p, 1.0))
          # We flush the new archive to the disk before it replaces the old one; 7-Zip does
          # not. For reference, the same with 7-Zip's result flushed too.
          _, ps = b.row((lambda a: ["true"], None, lambda: b.fresh("d.zip", archive1g), False),
                        (lambda a: ["sh", "-c", '7zz d "$0" "$1" >/dev/null && sync "$0"', a, victim], None,
                         lambda: b.fresh("d.zip", archive1g), False), cpus)
          rows.append(("  same / (7zz d + sync of its archive) [%s]" % tag, o, ps, None))
        if want("add10"):
          o, p = b.row((lambda a: [D, "add", "-l", "9", "-p", "-r", a, "ten"], b.corpus,
                      lambda: b.fresh("u.zip", archive1g), True),
                     (lambda a: ["7zz", "u", "-tzip", "-mx5", a, "ten"], b.corpus,
                      lambda: b.fresh("u.zip", archive1g), False),
                     cpus)
          rows.append(("add 10 files to 1 GiB archive / 7zz u [%s]" % tag, o, p, 1.0))
          _, ps = b.row((lambda a: ["true"], None, lambda: b.fresh("u.zip", archive1g), False),
                        (lambda a: ["sh", "-c", '7zz u -tzip -mx5 "$0" ten >/dev/null && sync "$0"', a],
                         b.corpus, lambda: b.fresh("u.zip", archive1g), False), cpus)
          rows.append(("  same / (7zz u + sync of its archive) [%s]" % tag, o, ps, None))

    py_size = None
    if want("tree"):
        # Size against Python's zipfile at level 9 (deterministic: one run).
        py_zip = b.fresh("py.zip")
        t0 = time.perf_counter()
        with zipfile.ZipFile(py_zip, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
            for top, dirs, files in os.walk(os.path.join(data, "tree")):
                dirs.sort()
                for name in sorted(files):
                    path = os.path.join(top, name)
                    z.write(path, os.path.relpath(path, data))
        py_time = time.perf_counter() - t0
        py_size = os.path.getsize(py_zip)

        # Parallel efficiency: one worker on one CPU against every CPU, the two runs taken in
        # turn so that both see the machine in the same state.
        ones, alls = [], []
        for _ in range(b.runs):
            a = b.fresh("all.zip")
            os.sync()
            alls.append(sh([D, "add", "-l", "9", "-p", "-r", a, "tree"], cwd=data)[0])
            a = b.fresh("one.zip")
            os.sync()
            env = dict(os.environ, TARVIL_THREADS="1")
            ones.append(sh(["taskset", "-c", "0", D, "add", "-l", "9", "-p", "-r", a, "tree"], cwd=data, env=env)[0])
        t_one = statistics.median(ones)
        t_all = statistics.median(alls)

    peak = None
    if not args.skip_4g:
        big4g = os.path.join(b.corpus, "mixed4g.dat")
        if not os.path.exists(big4g):
            with open(big4g + ".part", "wb") as out, open(mixed1g, "rb") as src:
                for _ in range(4):
                    src.seek(0)
                    shutil.copyfileobj(src, out, 16 * MIB)
            os.rename(big4g + ".part", big4g)
        a = b.fresh("4g.zip")
        t4, r = sh(["/usr/bin/time", "-v", D, "add", "-l", "9", a, big4g])
        for line in r.stderr.decode().splitlines():
            if "Maximum resident set size" in line:
                peak = int(line.split(":")[1]) / 1024.0
        b.check(a)
        shutil.rmtree(b.work, ignore_errors=True)

    print()
    print("corpus %s, medians of %d runs, seconds" % (b.corpus, b.runs))
    print("%-56s %12s %12s %7s %7s  %s" % ("row", "ours", "peer", "ratio", "target", ""))
    failed = 0
    for label, o, p, target in rows:
        # Seconds, or archive bytes (whole numbers).
        figures = ("%12d %12d" if isinstance(o, int) else "%12.2f %12.2f") % (o, p)
        if target is None:  # for reference only
            print("%-56s %s %7.3f" % (label, figures, o / p))
            continue
        ok = o / p <= target
        failed += not ok
        print("%-56s %s %7.3f %7.2f  %s" % (label, figures, o / p, target, "ok" if ok else "MISSED"))
    if py_size:
        size_ratio = our_size / py_size
        print("%-56s %12d %12d %7.3f %7.2f  %s" % ("tree archive bytes / python zipfile L9", our_size, py_size,
                                                   size_ratio, 1.0, "ok" if size_ratio <= 1.0 else "MISSED"))
        print("%-56s %12.2f" % ("  (python zipfile L9 add time, one run)", py_time))
        eff = t_all * cpu_all / t_one
        print("%-56s %12.2f %12.2f %7.3f %7.2f  %s" % ("parallel efficiency (all x %d / one CPU)" % cpu_all, t_all,
                                                      t_one, eff, 1.4, "ok" if eff <= 1.4 else "MISSED"))
    if peak is not None:
        print("%-56s %11.0fM %12s %7s %6dM  %s  (%.1f s)" % ("peak RSS adding a 4 GiB file", peak, "", "", 256,
                                                          "ok" if peak < 256 else "MISSED", t4))
    print("extract rows: see bench/extract/run.py")
    print("archives checked (7zz t, python -m zipfile -t, listing): %d, all passed" % b.checked)


if __name__ == "__main__":
    main()
