#!/usr/bin/env python3
"""Hostile situations around tarvil-cli: archives whose records lie, a FIFO in an archive's
place, two writers at once, unenterable destinations, clashing stored names.

usage: run_reliability.py [--sanitized] TARVIL_CLI [CASE...]      (no case: all of them)
       run_reliability.py --names

Every outcome is one the program promises: a message, exit status 1 (2 for a read error),
nothing written where it was not asked for, the archive as it was or completely updated.
Cases that need permissions to bite run the child as the user nobody when this runs as root.
The memory cases cap the child's address space (not under the sanitizers, which reserve
more than any cap), so that an allocation decided by a claim fails instead of swapping.
"""
import fcntl
import os
import pty
import re
import resource
import signal
import subprocess
import sys
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "faults"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hostile"))
from run_faults import (AS_ROOT, STAMP, Fault, Sandbox, child_setup, contents, expect,  # noqa: E402
                        make_zip, run_cases, write)
from zipbytes import Entry, build, central_header, local_header, zip64_end_records  # noqa: E402

SANITIZED = False
GIB = 1 << 30


def run(box, args, cwd=None, as_nobody=False, memory=None, timeout=120, env=None):
    """Exit status and standard error of one tarvil-cli run."""
    setup = child_setup(as_nobody=as_nobody)

    def limited():
        setup()
        if memory is not None and not SANITIZED:
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))

    p = subprocess.run([box.cli, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=cwd,
                       timeout=timeout, preexec_fn=limited, env={**os.environ, **(env or {})})
    expect(p.returncode >= 0, f"{args[0]} was killed by signal {-p.returncode}")
    return p.returncode, p.stderr.decode("utf-8", "replace")


# ---- archives built byte by byte (zipbytes.py, shared with the hostile suite) ---------------

def sparse_claim(path, claimed):
    """One real entry, then a hole, then Zip64 end records claiming a central directory of
    `claimed` bytes that begins with the entry's real record: the rest is zeros."""
    entry = Entry(b"a.txt", b"real\n")
    body = local_header(entry) + entry.payload
    record = central_header(entry, 0)
    cd_at = len(body)
    size = cd_at + claimed + 56 + 20 + 22
    with open(path, "wb") as f:
        f.write(body + record)
        f.truncate(size)
        f.seek(cd_at + claimed)
        count = claimed // 46
        f.write(zip64_end_records(count, claimed, cd_at, cd_at + claimed))


def renamed_in_local_header(path, central_name, local_name):
    """A stored entry whose local header gives another name (of the same length)."""
    write(path, build([Entry(local_name, b"payload\n", central_name=central_name)]))


def shared_data(path, copies=20):
    """One deflated kernel, and `copies` more central records pointing at its local header."""
    kernel = Entry(b"kernel", b"\0" * 1_000_000, 8)
    copies = [Entry(b"copy%d" % i, kernel.data, 8, payload=kernel.payload, offset=0)
              for i in range(copies)]
    write(path, build([kernel] + copies))


def names_in(path):
    with zipfile.ZipFile(path) as z:
        return sorted(z.namelist())


# ---- the cases -------------------------------------------------------------------------------

def claims_beyond_memory(box):
    """Directories of 3 and 64 GiB claimed over a hole: every operation says why it cannot."""
    folder = box.folder("claims")
    source = os.path.join(folder, "new.txt")
    write(source, b"new\n")
    for claimed in (3 * GIB, 64 * GIB):
        archive = os.path.join(folder, "big.zip")
        sparse_claim(archive, claimed)
        for op, args in (("extract", ["extract", archive, os.path.join(folder, "out")]),
                         ("add", ["add", archive, source]),
                         ("delete", ["delete", archive, "a.txt"])):
            before = os.stat(archive)
            code, err = run(box, args, memory=2 * GIB)
            what = f"{op} over a {claimed >> 30} GiB claim"
            expect(code == 1, f"{what}: exit status {code}, expected 1 ({err.strip()[:200]!r})")
            expect("central directory" in err, f"{what}: no message that says why: {err!r}")
            expect(os.stat(archive).st_mtime_ns == before.st_mtime_ns, f"{what}: the archive changed")
        os.unlink(archive)


def fifo_archive(box):
    """A FIFO named as the archive is refused at once by every operation."""
    folder = box.folder("fifo")
    fifo = os.path.join(folder, "pipe.zip")
    os.mkfifo(fifo)
    source = os.path.join(folder, "x.txt")
    write(source, b"x\n")
    for args in (["extract", fifo, os.path.join(folder, "out")], ["add", fifo, source],
                 ["delete", fifo, "x.txt"], ["list", fifo]):
        code, err = run(box, args, timeout=30)
        if args[0] != "list":
            expect(code == 1, f"{args[0]} on a FIFO: exit status {code}, expected 1 ({err!r})")
            expect(err.strip() != "", f"{args[0]} on a FIFO: no message")
    expect(os.path.exists(fifo) and not os.path.isfile(fifo), "the FIFO was replaced")


def concurrent_new_archive(box):
    """Two adds that create the same archive at once: no writer's files vanish silently."""
    folder = box.folder("race")
    sources = []
    for n in ("one", "two"):
        os.mkdir(os.path.join(folder, n))
        path = os.path.join(folder, n, n + ".bin")
        write(path, os.urandom(4 << 20))
        sources.append(path)
    archive = os.path.join(folder, "new.zip")
    raced = 0
    for _ in range(12):
        if os.path.exists(archive):
            os.unlink(archive)
        procs = [subprocess.Popen([box.cli, "add", "--level", "1", archive, s], stderr=subprocess.PIPE)
                 for s in sources]
        results = [(p.wait(timeout=120), p.stderr.read().decode("utf-8", "replace")) for p in procs]
        held = names_in(archive)
        for (code, err), source in zip(results, sources):
            name = os.path.basename(source)
            if code == 0:
                expect(name in held, f"{name}: reported added, but the archive holds {held}")
            else:
                raced += 1
                expect(code == 1 and "in use" in err, f"{name}: exit {code} without the in-use message: {err!r}")
                expect(name not in held, f"{name}: reported failed, but it is in the archive")
        expect(held, "the archive is empty")
    leftovers = [n for n in os.listdir(folder) if n.startswith(".tarvil-")]
    expect(not leftovers, f"left beside the archive: {leftovers}")
    print(f"     {raced} of 12 rounds had a second writer turned away")


def locked_archive(box):
    """An archive another process holds locked (as an add does while it writes): every command
    fails with the in-use message and exit 1, and writes nothing."""
    folder = box.folder("locked")
    archive = os.path.join(folder, "a.zip")
    make_zip(archive, [("one.txt", b"one\n")], box)
    before = contents(archive)
    source = os.path.join(folder, "new.txt")
    write(source, b"new\n")
    with open(archive, "rb") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        for args in (["list", archive], ["add", archive, source], ["delete", archive, "one.txt"],
                     ["extract", archive, os.path.join(folder, "out")], ["test", archive]):
            code, err = run(box, args)
            expect(code == 1 and "in use" in err, f"{args[0]}: exit {code}: {err!r}")
    expect(contents(archive) == before, "the archive changed")
    expect(not os.path.exists(os.path.join(folder, "out", "one.txt")), "a file was extracted")


def unenterable_destination(box):
    """A destination without search permission: refused, nothing written anywhere."""
    if not AS_ROOT:
        print("     (needs root to run the child as nobody; skipped)")
        return
    folder = box.folder("noexec")
    archive = os.path.join(folder, "a.zip")
    make_zip(archive, [("one.txt", b"one\n"), ("two.txt", b"two\n")], box)
    dest = os.path.join(folder, "dest")
    os.mkdir(dest)
    box.give(dest)
    os.chmod(dest, 0o666)
    work = box.folder("work")
    code, err = run(box, ["extract", archive, dest], cwd=work, as_nobody=True)
    os.chmod(dest, 0o755)
    expect(code == 1, f"exit status {code}, expected 1 ({err!r})")
    expect("File access denied" in err, f"the I/O error is not reported: {err!r}")
    expect(os.listdir(work) == [], f"written into the current folder: {os.listdir(work)}")
    expect(os.listdir(dest) == [], f"written into the destination: {os.listdir(dest)}")


def clashing_names(box):
    """Sources that give one stored name: the one left out is an error, and --move keeps it."""
    root = box.folder("clash")
    cases = [
        ("two paths", [], ["d1/x.txt", "d2/x.txt"], "x.txt"),
        ("--recurse without --dirnames", ["--recurse"], ["a", "b"], "Makefile"),
        ("--force-dos", ["--force-dos"], ["d1/longname1.txt", "d1/longname2.txt"], "LONGNAME.TXT"),
    ]
    files = {"d1/x.txt": b"first\n", "d2/x.txt": b"second\n", "a/Makefile": b"first\n",
             "b/Makefile": b"second\n", "d1/longname1.txt": b"first\n", "d1/longname2.txt": b"second\n"}
    for rel, data in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
        write(os.path.join(root, rel), data)
    for what, options, paths, stored_name in cases:
        for move in (False, True):
            archive = os.path.join(root, "c.zip")
            if os.path.exists(archive):
                os.unlink(archive)
            args = ["add", *options, *(["--move"] if move else []), archive,
                    *[os.path.join(root, p) for p in paths]]
            code, err = run(box, args)
            label = what + (" with --move" if move else "")
            expect(code == 1, f"{label}: exit status {code}, expected 1 ({err!r})")
            expect(os.path.join(root, paths[1]) in err, f"{label}: the source left out is not named: {err!r}")
            with zipfile.ZipFile(archive) as z:
                expect(z.namelist() == [stored_name], f"{label}: the archive holds {z.namelist()}")
                expect(z.read(stored_name) == b"first\n", f"{label}: not the first source's file")
            left_out = os.path.join(root, paths[1])
            if os.path.isdir(left_out):
                left_out = os.path.join(left_out, stored_name)
            expect(os.path.exists(left_out), f"{label}: the source left out was removed")
            if move:  # put the moved file back for the next case
                first = os.path.join(root, paths[0])
                if os.path.isdir(first):
                    first = os.path.join(first, stored_name)
                write(first, b"first\n")


def names_that_disagree(box):
    """Local header and central directory name an entry differently: refused, naming both."""
    folder = box.folder("disagree")
    for central_name, local_name in ((b"evil.txt", b"nice.txt"), (b"../evil.txt", b"safe_ok.txt")):
        archive = os.path.join(folder, "d.zip")
        renamed_in_local_header(archive, central_name, local_name)
        p = subprocess.run([box.cli, "list", archive], stdout=subprocess.PIPE)
        expect(p.stdout.startswith(local_name + b"\t"), f"the listing shows {p.stdout[:40]!r}")
        for wanted in ([], [local_name.decode()]):
            dest = os.path.join(folder, "out", "dest")
            os.makedirs(dest)
            code, err = run(box, ["extract", "--dirnames", archive, dest, *wanted])
            label = f"{central_name.decode()} listed as {local_name.decode()}, extracting {wanted or 'all'}"
            expect(code == 1, f"{label}: exit status {code}, expected 1 ({err!r})")
            for n in (central_name, local_name):
                expect(n.decode() in err, f"{label}: the message does not name {n.decode()}: {err!r}")
            written = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(folder, "out")) for f in fs]
            expect(not written, f"{label}: written {written}")
            subprocess.run(["rm", "-rf", os.path.join(folder, "out")], check=True)


def shared_data_rewrites(box):
    """Entries that share their data: delete and update refuse, the archive stays as it was."""
    folder = box.folder("shared")
    archive = os.path.join(folder, "s.zip")
    shared_data(archive)
    source = os.path.join(folder, "new.txt")
    write(source, b"new\n")
    before = contents(archive)
    for args in (["delete", archive, "copy1"], ["add", archive, source]):
        code, err = run(box, args)
        expect(code == 1, f"{args[0]}: exit status {code}, expected 1 ({err!r})")
        expect("share their data" in err, f"{args[0]}: no message that says why: {err!r}")
        expect(contents(archive) == before, f"{args[0]}: the archive changed")
    leftovers = [n for n in os.listdir(folder) if n.startswith(".tarvil-")]
    expect(not leftovers, f"left beside the archive: {leftovers}")


def deep_name(box):
    """One entry 16,000 folders deep extracts in memory that follows the name's length."""
    folder = box.folder("deep")
    depth = 16_000
    name = "d/" * depth + "leaf.txt"
    archive = os.path.join(folder, "deep.zip")
    make_zip(archive, [(name, b"at the bottom\n")])
    dest = os.path.join(folder, "out")
    os.mkdir(dest)
    try:
        code, err = run(box, ["extract", "--dirnames", archive, dest], memory=1 * GIB, timeout=300)
        expect(code == 0, f"exit status {code} ({err.strip()[:300]!r})")
        fd = os.open(dest, os.O_RDONLY | os.O_DIRECTORY)
        try:
            for _ in range(depth):
                nxt = os.open("d", os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
                os.close(fd)
                fd = nxt
            leaf = os.open("leaf.txt", os.O_RDONLY, dir_fd=fd)
            expect(os.read(leaf, 100) == b"at the bottom\n", "the file at the bottom is wrong")
            os.close(leaf)
        except FileNotFoundError:
            raise Fault("the file at the bottom was not written")
        finally:
            os.close(fd)
    finally:
        subprocess.run(["rm", "-rf", dest])


def on_terminal(box, args):
    """Runs tarvil-cli with a pseudo-terminal as its output; what the terminal received."""
    master, slave = pty.openpty()
    start = time.monotonic()
    p = subprocess.Popen([box.cli, *args], stdin=slave, stdout=slave, stderr=slave, close_fds=True)
    os.close(slave)
    received = b""
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the child has gone and closed its side
            break
        if not chunk:
            break
        received += chunk
    code = p.wait(timeout=120)
    os.close(master)
    return code, received, time.monotonic() - start


def terminal_escapes(box):
    """Names that hold escape sequences never reach the terminal raw, nor does the bar redraw
    more than about ten times a second."""
    folder = box.folder("tty")
    hostile = "\x1b]0;pwned\x07\x1b[2J\x1b[31mred.txt"
    archive = os.path.join(folder, "e.zip")
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_STORED) as z:
        z.writestr(zipfile.ZipInfo(hostile, STAMP), b"hostile\n")
        z.writestr(zipfile.ZipInfo("big.bin", STAMP), b"\0" * (48 << 20))
    source = os.path.join(folder, "src")
    os.mkdir(source)
    write(os.path.join(source, hostile), b"hostile\n")
    write(os.path.join(source, "big.bin"), os.urandom(48 << 20))
    runs = (("extract", ["extract", "--verbose", archive, os.path.join(folder, "out")]),
            ("add", ["add", "--verbose", "--level", "1", os.path.join(folder, "n.zip"),
                     os.path.join(source, hostile), os.path.join(source, "big.bin"),
                     os.path.join(source, hostile + "-missing")]))
    for what, args in runs:
        code, received, seconds = on_terminal(box, args)
        expect(code in (0, 1), f"{what}: exit status {code}")
        expect(b"pwned" in received or b"red.txt" in received, f"{what}: the name never showed: {received[-300:]!r}")
        expect(b"\x1b]" not in received and b"\x07" not in received,
               f"{what}: an escape sequence from a name reached the terminal")
        own = received.count(b"\x1b[K")
        expect(received.count(b"\x1b") == own, f"{what}: an escape other than the bar's own reached the terminal")
        redraws = received.count(b"\r\x1b[K[")
        expect(redraws > 0, f"{what}: no progress bar on a terminal")
        expect(redraws <= 10 * seconds + 5, f"{what}: {redraws} redraws in {seconds:.1f} s")


def temp_names(folder, suffix):
    return sorted(n for n in os.listdir(folder) if n.startswith(".tarvil-") and n.endswith(suffix))


def held(path):
    """Whether a writer holds its lock on the file (an add takes it just after making it)."""
    try:
        fd = os.open(path, os.O_RDONLY)
    except OSError:
        return False
    try:
        fcntl.flock(fd, fcntl.LOCK_SH | fcntl.LOCK_NB)
        return False
    except OSError:
        return True
    finally:
        os.close(fd)


def stopped_writer(box, args, folder, suffix, env):
    """Starts tarvil-cli and stops it (SIGSTOP) once its temporary file is in `folder`: the
    process and that file's name, or None when it finished first."""
    before = set(temp_names(folder, suffix))
    p = subprocess.Popen([box.cli, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         env={**os.environ, **env})
    deadline = time.monotonic() + 60
    while p.poll() is None and time.monotonic() < deadline:
        made = set(temp_names(folder, suffix)) - before
        if made and (suffix != ".tmp" or held(os.path.join(folder, next(iter(made))))):
            p.send_signal(signal.SIGSTOP)
            name = made.pop()
            # Looking may have kept the writer from its lock: then it is tried again.
            if suffix != ".tmp" or held(os.path.join(folder, name)):
                return p, name
            break
        time.sleep(0.002)
    p.kill()
    p.wait()
    return None, None


def stale_temporaries(box):
    """The temporary files of killed writers are removed by the next operation in their
    folder; those of living writers, recent ones, and every file of that naming that this
    program did not make (a user's own, an archive's entry) stay."""
    folder = box.folder("stale")
    env = {"XDG_CACHE_HOME": box.folder("cache"), "TARVIL_NO_TMPFILE": "1"}
    big = os.path.join(folder, "big.bin")
    write(big, os.urandom(24 << 20))
    # An entry large and slow to decode (bzip2), so that its partial file lives for a while.
    slow = os.path.join(folder, "slow.zip")
    with zipfile.ZipFile(slow, "w", zipfile.ZIP_BZIP2) as z:
        z.writestr(zipfile.ZipInfo("slow.bin", STAMP), os.urandom(1 << 20) * 24,
                   compress_type=zipfile.ZIP_BZIP2)
    hour_ago = time.time() - 3600

    def age(name):
        os.utime(os.path.join(folder, name), (hour_ago, hour_ago))

    def plant(name):
        write(os.path.join(folder, name), b"a user's own file\n")
        age(name)
        return name

    left = {}
    for what, args, suffix in (("add", ["add", "--level", "9", os.path.join(folder, "k.zip"), big], ".tmp"),
                               ("extract", ["extract", "--overwrite", slow, folder], ".part")):
        for kind in ("killed", "living"):
            for _ in range(5):
                p, name = stopped_writer(box, args, folder, suffix, env)
                if p:
                    break
            expect(p is not None, f"{what}: no temporary file was ever seen")
            age(name)
            if kind == "killed":
                p.kill()
                p.wait()
            left[(what, kind)] = (p, name)
    dead = subprocess.Popen(["true"])
    dead.wait()
    planted = [plant(".tarvil-99999-1.part"), plant(f".tarvil-{dead.pid}-0.part"),
               plant(".tarvil-00000000deadbeef.tmp"),
               plant(f".tarvil-{dead.pid}-0123456789abcdef-0123456789abcdef.part"),
               plant(".tarvil-1-0123456789abcdef-0123456789abcdef.tmp")]
    try:
        archive = os.path.join(folder, "a.zip")
        # The entry named like a temporary file is refused by name; the rest goes in.
        with zipfile.ZipFile(archive, "w") as z:
            z.writestr(zipfile.ZipInfo("one.txt", STAMP), b"one\n")
            z.writestr(zipfile.ZipInfo(".tarvil-99999-2.part", STAMP), b"planted\n")
            z.writestr(zipfile.ZipInfo("sub/.tarvil-0a0a.tmp", STAMP), b"planted\n")
        code, err = run(box, ["add", os.path.join(folder, "n.zip"), archive], env=env)
        expect(code == 0, f"add: exit status {code} ({err!r})")
        expect(left[("add", "killed")][1] not in os.listdir(folder), "a killed add's temporary file stayed")
        expect(left[("add", "living")][1] in os.listdir(folder), "a living add's temporary file was removed")
        code, err = run(box, ["extract", "--dirnames", archive, folder], env=env)
        expect(code == 1, f"extract: exit status {code}, expected 1 ({err!r})")
        for name in (".tarvil-99999-2.part", "sub/.tarvil-0a0a.tmp"):
            expect(f"Skipped {name}: its name is one this program keeps for its temporary files" in err,
                   f"the entry {name} is not refused by name: {err!r}")
            expect(not os.path.exists(os.path.join(folder, name)), f"the entry {name} was written")
        expect(contents(os.path.join(folder, "one.txt")) == b"one\n", "the good entry was not extracted")
        expect(left[("extract", "killed")][1] not in os.listdir(folder),
               "a killed extraction's partial file stayed")
        expect(left[("extract", "living")][1] in os.listdir(folder),
               "a living extraction's partial file was removed")
        for name in planted:
            expect(name in os.listdir(folder), f"{name}, not made by this program, was removed")
            expect(contents(os.path.join(folder, name)) == b"a user's own file\n", f"{name} was changed")
    finally:
        for p, _ in left.values():
            if p.poll() is None:
                p.kill()
                p.wait()


def backslash_name(box):
    """A source whose name holds a backslash would be stored but never extracted: it is not
    added, and says so; the rest of the add goes in and comes back out."""
    folder = box.folder("backslash")
    write(os.path.join(folder, "back\\slash.txt"), b"back\n")
    write(os.path.join(folder, "plain.txt"), b"plain\n")
    archive = os.path.join(folder, "b.zip")
    code, err = run(box, ["add", archive, os.path.join(folder, "back\\slash.txt"),
                          os.path.join(folder, "plain.txt")])
    expect(code == 1, f"exit status {code}, expected 1 ({err!r})")
    expect("back\\slash.txt" in err, f"the source left out is not named: {err!r}")
    expect(names_in(archive) == ["plain.txt"], f"the archive holds {names_in(archive)}")
    out = os.path.join(folder, "out")
    code, err = run(box, ["extract", archive, out])
    expect(code == 0 and contents(os.path.join(out, "plain.txt")) == b"plain\n",
           f"the round trip failed: {code} {err!r}")


# UBSan looks at an object's vtable through a pipe it opens (two descriptors): with none left
# it cannot, and says "invalid vptr" of any sound object (a polymorphic call after opening
# /dev/null until EMFILE shows it, with no code of ours), and the sanitized build stops there
# (-fno-sanitize-recover). Where the descriptors ran out such a run is the sanitizer's, not
# ours, and is run again; every other report counts.
VPTR_REPORT = re.compile(r"runtime error: member (?:call on|access within) address 0x[0-9a-f]+ which does not "
                         r"point to an object of type '[^']*'\n0x[0-9a-f]+: note: (?:object has invalid vptr|"
                         r"object is of type)")


def sanitizer_quiet(what, err):
    """The sanitized build reports to standard error: nothing of it may show."""
    for mark in ("runtime error", "AddressSanitizer", "LeakSanitizer"):
        expect(mark not in err, f"{what}: the sanitizers report: {err[:2000]!r}")


def descriptors_run_out(box):
    """600 files in 200 nested folders with few descriptors allowed: the extraction keeps
    within the limit (32), or ends with its error (8; 11 runs out part way), its threads
    ended soundly, nothing half-written left."""
    folder = box.folder("nofile")
    archive = os.path.join(folder, "n.zip")
    names = {f"l1-{i % 10}/l2-{i % 50}/l3-{i % 200}/f{i}.txt": (b"file %d\n" % i) * 10
             for i in range(600)}
    make_zip(archive, names.items())

    def limited():
        os.setsid()
        resource.setrlimit(resource.RLIMIT_NOFILE, (limit, limit))

    # At 11 the descriptors run out while workers decode: there the sanitizer's check always
    # goes blind in one of them.
    limits = ((32, (0,)), (8, (1,))) if SANITIZED else ((32, (0,)), (11, (0, 1)), (8, (1,)))
    for limit, statuses in limits:
        dest = os.path.join(folder, f"out{limit}")
        what = f"extraction with {limit} descriptors"
        clean = 0
        for _ in range(6):
            subprocess.run(["rm", "-rf", dest])
            p = subprocess.run([box.cli, "extract", "--dirnames", archive, dest], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=limited, timeout=120)
            err = p.stderr.decode("utf-8", "replace")
            if SANITIZED and p.returncode != 0 and VPTR_REPORT.search(err):
                continue
            clean += 1
            sanitizer_quiet(what, err)
            expect(p.returncode in statuses, f"{what}: exit status {p.returncode} ({err[:300]!r})")
            written = [os.path.relpath(os.path.join(d, f), dest) for d, _, fs in os.walk(dest) for f in fs]
            expect(not [w for w in written if ".tarvil-" in w], f"{what}: partial files left: {written[:5]}")
            for w in written:
                expect(contents(os.path.join(dest, w)) == names[w], f"{what}: {w} is not whole")
            if p.returncode == 0:
                expect(len(written) == 600, f"{what}: {len(written)} files of 600")
            else:
                expect("Too many open files" in err, f"{what}: no message that says why: {err[:300]!r}")
            if clean == 3:
                break
        expect(clean > 0, f"{what}: every run was stopped by the sanitizer's blind vptr check")


def concurrent_overwrite(box):
    """Two extractions with --overwrite into one folder at once, of archives that hold the same
    names with other bytes: neither skips a file, and every file is wholly one archive's."""
    folder = box.folder("overwrite")
    versions = {}
    for tag in (b"A", b"B"):
        archive = os.path.join(folder, tag.decode() + ".zip")
        entries = [(f"s{i % 7}/f{i}.bin", tag * (1000 + 37 * i)) for i in range(400)]
        make_zip(archive, entries)
        versions[archive] = dict(entries)
    for round_ in range(5):
        dest = os.path.join(folder, f"dest{round_}")
        procs = [subprocess.Popen([box.cli, "extract", "--dirnames", "--overwrite", a, dest],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                 for a in versions]
        for p, archive in zip(procs, versions):
            err = p.stderr.read().decode("utf-8", "replace")
            code = p.wait(timeout=120)
            expect(code == 0, f"round {round_}, {os.path.basename(archive)}: exit status {code} ({err[:300]!r})")
        first = next(iter(versions.values()))
        written = sorted(os.path.relpath(os.path.join(d, f), dest) for d, _, fs in os.walk(dest) for f in fs)
        expect(written == sorted(first), f"round {round_}: the files are {written[:5]}...")
        for name in written:
            data = contents(os.path.join(dest, name))
            expect(any(data == v[name] for v in versions.values()), f"round {round_}: {name} is a mixture")


def stdout_streams(box):
    """extract --stdout writes as it decodes: a reader that stops early ends it quietly, a kill
    leaves nothing, no room on disk is needed, and a CRC or authentication failure, found
    after the bytes went out, is an error that says so."""
    folder = box.folder("stdout")
    scratch = box.folder("tmp")
    env = {**os.environ, "TMPDIR": scratch}
    plain = os.urandom(1 << 20) * 30
    source = os.path.join(folder, "a.bin")
    write(source, plain)
    archive = os.path.join(folder, "s.zip")
    code, err = run(box, ["add", "--level", "1", "--password", "right", archive, source])
    expect(code == 0, f"add: exit status {code} ({err!r})")
    os.unlink(source)
    args = [box.cli, "extract", "--stdout", "--password", "right", archive, "a.bin"]

    def left_behind():
        return [os.path.join(d, f) for d, _, fs in os.walk(scratch) for f in fs] + \
            [n for n in os.listdir(folder) if n != "s.zip"]

    # A reader that takes 10 bytes and goes.
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    head = p.stdout.read(10)
    p.stdout.close()
    err = p.stderr.read().decode("utf-8", "replace")
    code = p.wait(timeout=60)
    expect(head == plain[:10], "the first bytes are wrong")
    expect(code != 0, "a closed pipe ended with status 0")
    expect(err == "", f"a closed pipe is not quiet: {err!r}")
    expect(not left_behind(), f"left behind: {left_behind()}")
    # Killed mid-way.
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    p.stdout.read(1 << 20)
    p.kill()
    p.wait()
    p.stdout.close()
    expect(not left_behind(), f"a kill left behind: {left_behind()}")
    # No room for a file of that size anywhere: none is needed.
    def small_disk():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (1 << 20, 1 << 20))
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, preexec_fn=small_disk,
                       timeout=120)
    expect(p.returncode == 0, f"with 1 MiB of room: exit status {p.returncode} ({p.stderr[:300]!r})")
    expect(p.stdout == plain, "with 1 MiB of room: the bytes differ")
    # Damage found at the end: the bytes went out, the error says not to trust them.
    damaged = bytearray(contents(archive))
    damaged[len(damaged) // 2] ^= 0x40
    write(os.path.join(scratch, "..", "d.zip"), bytes(damaged))
    crc = os.path.join(folder, "..", "crc.zip")
    write(crc, build([Entry(b"c.txt", b"checked at the end\n", crc=0x12345678)]))
    for what, cmd in (("AES", [box.cli, "extract", "--stdout", "--password", "right",
                                os.path.join(scratch, "..", "d.zip"), "a.bin"]),
                      ("CRC", [box.cli, "extract", "--stdout", crc, "c.txt"])):
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, timeout=120)
        err = p.stderr.decode("utf-8", "replace")
        expect(p.returncode == 1, f"{what}: exit status {p.returncode}, expected 1 ({err!r})")
        expect("already written are not to be trusted" in err, f"{what}: the message does not say so: {err!r}")
        expect(len(p.stdout) > 0, f"{what}: nothing was written")
    expect(not left_behind(), f"left behind: {left_behind()}")


CASES = {
    "claims-beyond-memory": claims_beyond_memory,
    "fifo-archive": fifo_archive,
    "concurrent-new-archive": concurrent_new_archive,
    "locked-archive": locked_archive,
    "unenterable-destination": unenterable_destination,
    "clashing-names": clashing_names,
    "names-that-disagree": names_that_disagree,
    "shared-data-rewrites": shared_data_rewrites,
    "deep-name": deep_name,
    "terminal-escapes": terminal_escapes,
    "stale-temporaries": stale_temporaries,
    "backslash-name": backslash_name,
    "descriptors-run-out": descriptors_run_out,
    "concurrent-overwrite": concurrent_overwrite,
    "stdout-streams": stdout_streams,
}


def main():
    global SANITIZED
    args = sys.argv[1:]
    if args == ["--names"]:
        print("\n".join(CASES))
        return 0
    if args and args[0] == "--sanitized":
        SANITIZED = True
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    return run_cases("reliability", CASES, os.path.abspath(args[0]), args[1:])


if __name__ == "__main__":
    sys.exit(main())
