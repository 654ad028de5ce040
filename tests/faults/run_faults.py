#!/usr/bin/env python3
"""Faults while tarvil-cli writes or extracts an archive, and the outcome each must get.

usage: run_faults.py TARVIL_CLI [CASE...]      (no case: all of them)
       run_faults.py --names

Writing faults prove that the archive is byte for byte what it was and that no temporary
file is left beside it. Extraction faults prove that the error is reported, the partial
file is removed and what was finished stays. The kill cases run an add and a delete 50
times each and SIGKILL the child at a random moment: the archive must then be the old one
byte for byte or the complete new one, and `7zz t` must accept it.

Cases that need permissions to bite run the child as the user nobody when this runs as root.
"""
import fcntl
import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
import zlib

NOBODY = 65534
AS_ROOT = os.geteuid() == 0
STAMP = (2021, 6, 15, 12, 0, 0)
KILLS = 50


class Fault(Exception):
    pass


def expect(cond, text):
    if not cond:
        raise Fault(text)


class Sandbox:
    """A folder anyone may use, with the program copied in so that nobody can run it."""

    def __init__(self, cli):
        self.root = tempfile.mkdtemp(prefix="tarvil-faults-")
        os.chmod(self.root, 0o777)
        bin_dir = os.path.join(self.root, "bin")
        os.mkdir(bin_dir)
        src = os.path.dirname(cli)
        for name in os.listdir(src):
            if name == os.path.basename(cli) or name.endswith(".so") or ".so." in name:
                shutil.copy2(os.path.join(src, name), bin_dir)
        os.chmod(bin_dir, 0o755)
        self.cli = os.path.join(bin_dir, os.path.basename(cli))

    def folder(self, name):
        path = os.path.join(self.root, name)
        os.mkdir(path)
        self.give(path)
        return path

    def give(self, path):
        if AS_ROOT:
            os.chown(path, NOBODY, NOBODY)

    def close(self):
        subprocess.run(["chmod", "-R", "u+rwx", self.root])
        shutil.rmtree(self.root, ignore_errors=True)


def child_setup(fsize_limit=None, as_nobody=False):
    def setup():
        os.setsid()
        if fsize_limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize_limit, fsize_limit))
        if as_nobody and AS_ROOT:
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)
    return setup


def cli_run(box, args, fsize_limit=None, as_nobody=False, timeout=300):
    p = subprocess.run([box.cli, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout,
                       preexec_fn=child_setup(fsize_limit, as_nobody))
    expect(p.returncode >= 0, f"{args[0]} was killed by signal {-p.returncode}")
    return p.returncode, p.stderr.decode("utf-8", "replace")


def write(path, data, box=None):
    with open(path, "wb") as f:
        f.write(data)
    if box:
        box.give(path)


def make_zip(path, entries, box=None, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as z:
        for name, data in entries:
            z.writestr(zipfile.ZipInfo(name, STAMP), data, compress_type=compression)
    if box:
        box.give(path)


def snapshot(folder):
    return sorted(os.listdir(folder))


def contents(path):
    with open(path, "rb") as f:
        return f.read()


def listing(path):
    """Names, sizes and CRCs as the central directory gives them, and the comment."""
    with zipfile.ZipFile(path) as z:
        return z.comment, sorted((i.filename, i.file_size, i.CRC) for i in z.infolist())


def seven_zip_accepts(path):
    p = subprocess.run(["7zz", "t", path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return p.returncode == 0, p.stdout.decode("utf-8", "replace")[-400:]


def expect_untouched(folder, archive, before_bytes, before_names, code, err):
    expect(code == 1, f"exit status {code}, expected 1 (stderr: {err.strip()[:200]!r})")
    expect(err.strip() != "", "no message on stderr")
    expect(contents(archive) == before_bytes, "the archive changed")
    left = [n for n in snapshot(folder) if n not in before_names]
    expect(not left, f"left beside the archive: {left}")


def old_archive(box, folder):
    archive = os.path.join(folder, "old.zip")
    make_zip(archive, [("keep1.txt", b"keep me\n" * 100), ("keep2.bin", os.urandom(5000)),
                       ("big.bin", os.urandom(1_500_000))], box)
    return archive


# ---- faults while writing --------------------------------------------------------------

def add_disk_full(box):
    folder = box.folder("arch")
    archive = old_archive(box, folder)
    src = os.path.join(box.folder("src"), "new.bin")
    write(src, os.urandom(3_000_000), box)
    before, names = contents(archive), snapshot(folder)
    code, err = cli_run(box, ["add", "--level", "6", archive, src], fsize_limit=2_000_000)
    expect_untouched(folder, archive, before, names, code, err)


def delete_disk_full(box):
    folder = box.folder("arch")
    archive = old_archive(box, folder)
    before, names = contents(archive), snapshot(folder)
    code, err = cli_run(box, ["delete", archive, "keep1.txt"], fsize_limit=500_000)
    expect_untouched(folder, archive, before, names, code, err)


def new_archive_disk_full(box):
    folder = box.folder("arch")
    archive = os.path.join(folder, "new.zip")
    src = os.path.join(box.folder("src"), "new.bin")
    write(src, os.urandom(3_000_000), box)
    code, err = cli_run(box, ["add", archive, src], fsize_limit=1_000_000)
    expect(code == 1, f"exit status {code}, expected 1")
    expect(snapshot(folder) == [], f"left behind: {snapshot(folder)}")


def read_only_folder(box):
    for command in ("add", "delete"):
        folder = box.folder("arch-" + command)
        archive = old_archive(box, folder)
        src = os.path.join(box.folder("src-" + command), "new.txt")
        write(src, b"new\n", box)
        os.chmod(folder, 0o555)
        before, names = contents(archive), snapshot(folder)
        args = ["add", archive, src] if command == "add" else ["delete", archive, "keep1.txt"]
        code, err = cli_run(box, args, as_nobody=True)
        try:
            expect_untouched(folder, archive, before, names, code, err)
        except Fault as f:
            raise Fault(f"{command}: {f}")


def reading_position(pid, path):
    """The file offset of the child's open descriptor of path, or None while none is open."""
    fd_dir = f"/proc/{pid}/fd"
    try:
        for fd in os.listdir(fd_dir):
            try:
                if os.readlink(os.path.join(fd_dir, fd)) == path:
                    with open(f"/proc/{pid}/fdinfo/{fd}") as info:
                        return int(info.readline().split()[1])
            except OSError:
                continue
    except OSError:
        pass
    return None


def mid_add(box, change):
    """Adds a 3 GiB sparse file and then a small one; while the engine is reading the big
    one (and has not opened the small one), change(big, small) alters the sources. The
    archive must be left as it was."""
    folder = box.folder("arch")
    archive = old_archive(box, folder)
    src = box.folder("src")
    big, small = os.path.join(src, "a-big.bin"), os.path.join(src, "b-small.txt")
    with open(big, "wb") as f:
        f.truncate(3 << 30)
    box.give(big)
    write(small, b"small\n", box)
    before, names = contents(archive), snapshot(folder)
    p = subprocess.Popen([box.cli, "add", "--level", "1", archive, big, small], stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, preexec_fn=child_setup(as_nobody=True))
    deadline = time.time() + 120
    changed = False
    while time.time() < deadline and p.poll() is None:
        pos = reading_position(p.pid, big)
        if pos is not None and pos > (2 << 20) and reading_position(p.pid, small) is None:
            change(big, small)
            changed = True
            break
        time.sleep(0.001)
    if not changed:
        p.kill()
        p.wait()
        raise Fault("the add was never seen reading its first source (inconclusive)")
    err = p.communicate(timeout=300)[1].decode("utf-8", "replace")
    expect(p.returncode >= 0, f"add was killed by signal {-p.returncode}")
    expect_untouched(folder, archive, before, names, p.returncode, err)


def source_shrinks(box):
    mid_add(box, lambda big, small: os.truncate(big, 1 << 20))


def source_vanishes(box):
    mid_add(box, lambda big, small: os.unlink(small))


def source_unreadable(box):
    mid_add(box, lambda big, small: os.chmod(small, 0))


# ---- faults while extracting -----------------------------------------------------------

def extraction_archive(box, folder):
    archive = os.path.join(folder, "x.zip")
    make_zip(archive, [("a-first.txt", b"first\n"), ("b-big.bin", os.urandom(2_000_000)),
                       ("c-last.txt", b"last\n")], box, zipfile.ZIP_STORED)
    return archive


def files_below(dest):
    out = []
    for folder, dirs, files in os.walk(dest):
        out += [os.path.relpath(os.path.join(folder, f), dest) for f in files]
        out += [os.path.relpath(os.path.join(folder, d), dest) + "/" for d in dirs]
    return sorted(out)


def extract_disk_full(box):
    archive = extraction_archive(box, box.folder("arch"))
    dest = box.folder("dest")
    code, err = cli_run(box, ["extract", archive, dest], fsize_limit=1_000_000)
    expect(code == 1, f"exit status {code}, expected 1")
    expect("b-big.bin" in err, f"the message does not name the file: {err.strip()[:200]!r}")
    expect(files_below(dest) == ["a-first.txt"], f"destination holds {files_below(dest)}")
    expect(contents(os.path.join(dest, "a-first.txt")) == b"first\n", "the finished file changed")


def extract_read_only(box):
    archive = extraction_archive(box, box.folder("arch"))
    dest = box.folder("dest")
    os.chmod(dest, 0o555)
    code, err = cli_run(box, ["extract", archive, dest], as_nobody=True)
    expect(code == 1, f"exit status {code}, expected 1")
    expect(err.strip() != "", "no message")
    expect(files_below(dest) == [], f"destination holds {files_below(dest)}")


def extract_read_only_subfolder(box):
    archive = os.path.join(box.folder("arch"), "x.zip")
    make_zip(archive, [("a-first.txt", b"first\n"), ("sub/b.txt", b"b\n"), ("sub/c.txt", b"c\n")], box)
    dest = box.folder("dest")
    sub = os.path.join(dest, "sub")
    os.mkdir(sub)
    box.give(sub)
    os.chmod(sub, 0o555)
    code, err = cli_run(box, ["extract", "--dirnames", archive, dest], as_nobody=True)
    expect(code == 1, f"exit status {code}, expected 1")
    expect("sub/b.txt" in err, f"the message does not name the file: {err.strip()[:200]!r}")
    expect(files_below(dest) == ["a-first.txt", "sub/"], f"destination holds {files_below(dest)}")


def extract_locked(box):
    """Another program holds an exclusive lock on a file the archive replaces. Either the file
    is refused with a message and left alone, or it is replaced whole; never written in place."""
    archive = extraction_archive(box, box.folder("arch"))
    dest = box.folder("dest")
    target = os.path.join(dest, "b-big.bin")
    write(target, b"held by another program\n", box)
    with open(target, "rb") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        code, err = cli_run(box, ["extract", "--overwrite", archive, dest])
        held.seek(0)
        expect(held.read() == b"held by another program\n", "the locked file was written in place")
    expect(code in (0, 1), f"exit status {code}")
    expect(not any(".tarvil-" in n for n in files_below(dest)), "partial file left")
    now = contents(target)
    with zipfile.ZipFile(archive) as z:
        entry = z.read("b-big.bin")
    expect(now in (b"held by another program\n", entry), "the locked file holds neither version")
    if now != entry:
        expect(code == 1 and "b-big.bin" in err, "a refused file without its message")
    expect(contents(os.path.join(dest, "c-last.txt")) == b"last\n", "the rest of the batch is missing")


def extract_folder_in_way(box):
    archive = extraction_archive(box, box.folder("arch"))
    dest = box.folder("dest")
    os.makedirs(os.path.join(dest, "b-big.bin", "inner"))
    code, err = cli_run(box, ["extract", "--overwrite", archive, dest])
    expect(code == 1, f"exit status {code}, expected 1")
    expect("b-big.bin" in err, f"the message does not name the file: {err.strip()[:200]!r}")
    expect(files_below(dest) == ["a-first.txt", "b-big.bin/", "b-big.bin/inner/", "c-last.txt"],
           f"destination holds {files_below(dest)}")


# ---- SIGKILL at random moments -----------------------------------------------------------

def kill_cases(box, command):
    rnd = random.Random(int(os.environ.get("TARVIL_KILL_SEED", "7")))
    work = box.folder("work")
    src = box.folder("src")
    for i in range(300):
        write(os.path.join(src, f"f{i:03d}.txt"), (b"line %d of a text file\n" % i) * (50 + i), box)
    write(os.path.join(src, "random.bin"), os.urandom(24_000_000), box)
    sources = [os.path.join(src, n) for n in sorted(os.listdir(src))]
    archive = os.path.join(work, "k.zip")
    base = os.path.join(box.root, "base.zip")
    if command == "add":
        make_zip(base, [("old1.txt", b"old\n" * 500), ("old2.bin", os.urandom(100_000))])
        args = ["add", "--level", "6", archive, *sources]
    elif command == "delete":
        make_zip(base, [(os.path.basename(p), contents(p)) for p in sources], compression=zipfile.ZIP_STORED)
        args = ["delete", archive, *[f"f{i:03d}.txt" for i in range(0, 300, 3)], "random.bin"]
    else:
        # Edits of the records: every entry's data is copied as it stands into the new file.
        make_zip(base, [("docs/" + os.path.basename(p), contents(p)) for p in sources])
        args = (["rename", archive, "docs", "papers"] if command == "rename"
                else ["comment", "--set", "a comment written under fire", archive])
    old = contents(base)

    # One clean run gives the new archive's listing and the time to spread the kills over.
    shutil.copy(base, archive)
    t0 = time.time()
    code, err = cli_run(box, args)
    span = time.time() - t0
    expect(code == 0, f"the clean {command} failed: {err[:200]!r}")
    new = listing(archive)
    expect(new != listing(base), f"the clean {command} changed nothing")

    survived, outcomes = 0, {"old": 0, "new": 0}
    problems = []
    for n in range(KILLS):
        for name in os.listdir(work):
            os.unlink(os.path.join(work, name))  # temporary files a killed process left
        shutil.copy(base, archive)
        p = subprocess.Popen([box.cli, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             preexec_fn=child_setup())
        time.sleep(rnd.uniform(0, span * 1.1))
        p.kill()
        p.wait()
        now = contents(archive)
        ok, report = seven_zip_accepts(archive)
        if now == old:
            state = "old"
        else:
            try:
                state = "new" if listing(archive) == new else "other"
            except zipfile.BadZipFile:
                state = "unreadable"
        if state in ("old", "new") and ok:
            survived += 1
            outcomes[state] += 1
        else:
            problems.append(f"kill {n + 1}: archive is {state}, 7zz t {'passes' if ok else 'fails'}")
    print(f"     {command}: {survived} of {KILLS} kills survived "
          f"(old {outcomes['old']}, new {outcomes['new']}; clean run {span:.2f} s)")
    expect(not problems, "; ".join(problems[:5]))


def kill_add(box):
    kill_cases(box, "add")


def kill_delete(box):
    kill_cases(box, "delete")


def kill_rename(box):
    kill_cases(box, "rename")


def kill_comment(box):
    kill_cases(box, "comment")


CASES = {
    "add-disk-full": add_disk_full,
    "delete-disk-full": delete_disk_full,
    "new-archive-disk-full": new_archive_disk_full,
    "read-only-archive-folder": read_only_folder,
    "source-shrinks-mid-add": source_shrinks,
    "source-vanishes-mid-add": source_vanishes,
    "source-unreadable-mid-add": source_unreadable,
    "extract-disk-full": extract_disk_full,
    "extract-read-only-destination": extract_read_only,
    "extract-read-only-subfolder": extract_read_only_subfolder,
    "extract-destination-locked": extract_locked,
    "extract-folder-in-the-way": extract_folder_in_way,
    "kill-add": kill_add,
    "kill-delete": kill_delete,
    "kill-rename": kill_rename,
    "kill-comment": kill_comment,
}


def main():
    if sys.argv[1:] == ["--names"]:
        print("\n".join(CASES))
        return 0
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    return run_cases("faults", CASES, os.path.abspath(sys.argv[1]), sys.argv[2:])


def run_cases(suite, cases, cli, names):
    """Runs the named cases (all when none), each in a sandbox of its own; the exit status."""
    names = names or list(cases)
    passed = 0
    for name in names:
        box = Sandbox(cli)
        try:
            cases[name](box)
            passed += 1
            print(f"ok   {name}")
        except Fault as f:
            print(f"FAIL {name}: {f}")
        except subprocess.TimeoutExpired:
            print(f"FAIL {name}: timed out")
        finally:
            box.close()
    print(f"{suite}: {len(names)} tried, {passed} passed")
    return 0 if passed == len(names) else 1


if __name__ == "__main__":
    sys.exit(main())
