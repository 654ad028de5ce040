#!/usr/bin/env python3
"""The hostile archives and the outcome each must get from tarvil-cli.

Every archive is written here from bytes (zipbytes.py) or with Python's zipfile. A case is
one archive and one or more runs of `tarvil-cli extract` into a fresh destination; the
expectations are checked by run_hostile.py and explained in README.md.

usage: make_hostile.py OUTDIR            writes every case's archive to OUTDIR/<case>.zip
       make_hostile.py --names           prints the case names, one a line
"""
import io
import os
import struct
import sys
import zipfile

from zipbytes import Entry, build

GOOD = Entry("good.txt", b"good\n")
TEXT = b"All work and no play makes Jack a dull boy.\n" * 50


class Case:
    """name: the case; make(root) -> archive bytes (root: the sandbox's absolute path).
    runs: lists of extract options. Expectations:
      exit: the allowed exit statuses of extract
      messages: texts stderr must hold (each run)
      files: {path below the destination: bytes or None for "any content"} that must exist
      optional: {path: bytes} that may exist, then with exactly that content
      list_exit: the allowed exit statuses of list (None: only "no crash")
      list_messages: texts list's stderr must hold
      fsize_limit: a file-size limit (bytes) for the extract run
      check: an extra check(dest) returning a list of faults."""

    def __init__(self, name, make, *, runs=(["--dirnames"], []), exit=(1,), messages=(), files=None,
                 optional=None, list_exit=None, list_messages=(), fsize_limit=None, check=None,
                 doc=""):
        self.name, self.make, self.runs, self.exit = name, make, [list(r) for r in runs], exit
        self.messages, self.files, self.optional = list(messages), files or {}, optional or {}
        self.list_exit, self.list_messages = list_exit, list(list_messages)
        self.fsize_limit, self.check, self.doc = fsize_limit, check, doc


def evil_then_good(name, **kw):
    return lambda root: build([Entry(name(root) if callable(name) else name, b"evil\n", **kw), GOOD])


def modes_have_no_setid(dest):
    faults = []
    for folder, dirs, files in os.walk(dest):
        for n in dirs + files:
            st = os.lstat(os.path.join(folder, n))
            if st.st_mode & 0o6000:
                faults.append(f"{n} kept a set-user/group bit ({oct(st.st_mode)})")
    return faults


def zeros_deflated(n):
    return Entry("zeros.bin", b"\0" * n, 8)


def bomb_lying(root):
    e = zeros_deflated(10_000_000)
    e.usize = 1000
    return build([e, GOOD])


def overlapping(root):
    kernel = Entry("kernel", b"\0" * 1_000_000, 8)
    first = build([kernel])
    # Every further central record points at the one local header: a non-recursive bomb.
    entries = [kernel] + [Entry(f"copy{i}", b"\0" * 1_000_000, 8, offset=0) for i in range(1, 20)]
    for e in entries[1:]:
        e.payload = kernel.payload
        e.csize = kernel.csize
    return build(entries)


def many_entries(root):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED, allowZip64=True) as z:
        for i in range(70_000):
            z.writestr(zipfile.ZipInfo(f"d{i // 1000:02d}/f{i:05d}", (2021, 6, 15, 12, 0, 0)), b"")
    return buf.getvalue()


def count_70000(dest):
    n = sum(len(files) for _, _, files in os.walk(dest))
    return [] if n == 70_000 else [f"{n} files extracted, not 70000"]


def truncated_source():
    return build([Entry("one.txt", TEXT, 8), Entry("two.bin", bytes(range(256)) * 16),
                  Entry("three.txt", TEXT * 3, 8), GOOD])


CASES = [
    Case("dotdot", evil_then_good("../evil.txt"), messages=['".." component'],
         files={"good.txt": b"good\n"}, doc='"../evil.txt" climbs out of the destination'),
    Case("dotdot-inside", evil_then_good("sub/../../evil.txt"), messages=['".." component'],
         files={"good.txt": b"good\n"}, doc="a \"..\" in the middle of the name climbs out"),
    Case("absolute", evil_then_good(lambda root: root + "/outside/evil.txt"),
         messages=["absolute path"], files={"good.txt": b"good\n"},
         doc="a name that is an absolute path into the sandbox's outside/ folder"),
    Case("backslash", evil_then_good("..\\evil.txt"), messages=["backslash"],
         files={"good.txt": b"good\n"}, doc='"..\\evil.txt": a Windows separator'),
    Case("drive-prefix", evil_then_good("C:/evil.txt"), messages=["drive prefix"],
         files={"good.txt": b"good\n"}, doc='"C:/evil.txt": a drive letter'),
    Case("drive-relative", evil_then_good("c:evil.txt"), messages=["drive prefix"],
         files={"good.txt": b"good\n"}, doc='"c:evil.txt": a drive-relative name'),
    Case("symlink-then-file",
         lambda root: build([Entry("link", b"../outside", mode=0o120777),
                             Entry("link/evil.txt", b"evil\n"), GOOD]),
         runs=(["--dirnames"],), messages=["symbolic link"], files={"good.txt": b"good\n"},
         doc="a link entry to ../outside, then a file through it"),
    Case("symlink-absolute",
         lambda root: build([Entry("abs", (root + "/outside").encode(), mode=0o120777), GOOD]),
         messages=["symbolic link"], files={"good.txt": b"good\n"},
         doc="a link entry whose target is an absolute path outside"),
    Case("overlapping", overlapping, runs=([],), messages=["overlaps"],
         optional={"kernel": b"\0" * 1_000_000},
         doc="20 central records share one local header's data (a non-recursive bomb)"),
    Case("bomb-declared", lambda root: build([zeros_deflated(10_000_000), GOOD]), runs=([],),
         exit=(0,), files={"zeros.bin": b"\0" * 10_000_000, "good.txt": b"good\n"},
         doc="10 MB of zeros deflated about 1000:1, declared honestly: extracts exactly"),
    Case("bomb-lying", bomb_lying, runs=([],), messages=["longer than declared"],
         files={"good.txt": b"good\n"}, fsize_limit=65536,
         doc="the same data declared as 1000 bytes: refused, never more than 1000 bytes written"),
    Case("size-short",
         lambda root: build([Entry("short.txt", TEXT, usize=len(TEXT) + 100), GOOD]),
         runs=([],), messages=["Skipped short.txt"], files={"good.txt": b"good\n"},
         doc="a stored entry that declares 100 bytes more than it holds"),
    Case("size-long-deflated",
         lambda root: build([Entry("long.txt", TEXT, 8, usize=len(TEXT) - 100), GOOD]),
         runs=([],), messages=["longer than declared"], files={"good.txt": b"good\n"},
         doc="a deflated entry whose data inflates to more than declared"),
    Case("crc-mismatch", lambda root: build([Entry("bad.txt", TEXT, 8, crc=0x12345678), GOOD]),
         runs=([],), messages=["CRC error"], files={"good.txt": b"good\n"},
         doc="right sizes, wrong CRC"),
    Case("damaged-deflate",
         lambda root: build([Entry("bad.txt", TEXT, 8, payload=b"\xff" * 40), GOOD]),
         runs=([],), messages=["Skipped bad.txt"], files={"good.txt": b"good\n"},
         doc="a deflate stream that is not one"),
    Case("truncated", None, runs=([],), exit=(1, 2),
         doc="a four-entry archive cut at every 1/16 of its length (15 cuts)"),
    Case("duplicate-names",
         lambda root: build([Entry("dup.txt", b"first\n"), Entry("dup.txt", b"second\n")]),
         runs=([],), exit=(0,), files={"dup.txt": b"first\n"},
         doc="two entries of one name, without --overwrite: the first stays, the second is kept out"
             " (information, as for any file already there)"),
    Case("duplicate-names-overwrite",
         lambda root: build([Entry("dup.txt", b"first\n"), Entry("dup.txt", b"second\n")]),
         runs=(["--overwrite"],), exit=(0,), files={"dup.txt": b"second\n"},
         doc="the same with --overwrite: the second replaces the first whole"),
    Case("control-chars",
         lambda root: build([Entry(b"ctl\x01\x1b[2J\x07.txt", b"ctl\n"), GOOD]),
         runs=([],), exit=(0, 1), optional={"ctl\x01\x1b[2J\x07.txt": b"ctl\n"},
         files={"good.txt": b"good\n"},
         doc="control characters and a terminal escape in a name: never echoed raw to stderr"),
    Case("nul-in-name", lambda root: build([Entry(b"nul\x00.txt", b"nul\n"), GOOD]), runs=([],),
         messages=["NUL"], files={"good.txt": b"good\n"}, doc="a NUL byte inside the stored name"),
    Case("name-65535", lambda root: build([Entry("n" * 65535, b"long\n"), GOOD]), runs=([],),
         messages=["Skipped"], files={"good.txt": b"good\n"},
         doc="a name of 65,535 bytes: no file system takes it"),
    Case("name-65535-path",
         lambda root: build([Entry(("d" * 199 + "/") * 327 + "x" * (65535 - 200 * 327), b"deep\n"),
                             GOOD]),
         runs=(["--dirnames"],), exit=(0, 1), files={"good.txt": b"good\n"},
         doc="a name of 65,535 bytes made of 200-byte folder names"),
    Case("entries-70000", many_entries, runs=(["--dirnames"],), exit=(0,), check=count_70000,
         list_exit=(0,), list_messages=[], doc="70,000 empty files (Zip64 end record)"),
    Case("encrypted", lambda root: build([Entry("secret.txt", b"x" * 40, flags=1), GOOD]),
         runs=([],), messages=["encrypted"], files={"good.txt": b"good\n"},
         doc="an entry with the encryption flag: skipped, no password is asked for"),
    Case("unsupported-method",
         lambda root: build([Entry("odd.bin", b"x" * 40, 97), GOOD]), runs=([],),
         messages=["not supported"], files={"good.txt": b"good\n"},
         doc="compression method 97: skipped"),
    Case("setuid", lambda root: build([Entry("tool", b"#!/bin/sh\n", mode=0o106755), GOOD]),
         runs=([],), exit=(0,), files={"tool": b"#!/bin/sh\n", "good.txt": b"good\n"},
         check=modes_have_no_setid, doc="mode 06755: extracted without the set-user/group bits"),
    Case("device-entry", lambda root: build([Entry("fifo", b"", mode=0o010644), GOOD]),
         runs=([],), messages=["not a regular file"], files={"good.txt": b"good\n"},
         doc="a FIFO entry: only regular files and folders are made"),
]


def truncations():
    """(k, the first k/16 of the archive, whether the entry list still reads complete).
    The reader walks local headers and stops at the first central header, so a cut inside
    the central directory still lists completely once the last entry's data ends at least
    22 bytes before the cut; the engines need the end record and refuse every cut."""
    whole = truncated_source()
    cd_start = struct.unpack_from("<I", whole, len(whole) - 6)[0]
    cuts = []
    for k in range(1, 16):
        size = len(whole) * k // 16
        cuts.append((k, whole[:size], size >= cd_start + 22))
    return cuts


def by_name(name):
    return next(c for c in CASES if c.name == name)


def main():
    if sys.argv[1:] == ["--names"]:
        print("\n".join(c.name for c in CASES))
        return
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)
    for c in CASES:
        if c.make is None:
            for k, data, _ in truncations():
                with open(os.path.join(out, f"{c.name}-{k:02d}.zip"), "wb") as f:
                    f.write(data)
        else:
            with open(os.path.join(out, c.name + ".zip"), "wb") as f:
                f.write(c.make(out))


if __name__ == "__main__":
    main()
