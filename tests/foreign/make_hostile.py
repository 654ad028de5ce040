#!/usr/bin/env python3
"""Writes a tar archive that tries to write outside its destination.

usage: make_hostile.py CASE OUT OUTSIDE
CASE: dotdot, absolute, hardlink, symlink, device. OUTSIDE is a folder outside the
destination that the archive aims at. Every archive holds "ok.txt" too, which must come out.
OUT ending in .gz is gzip-compressed.
"""
import io
import sys
import tarfile


def add(tar, name, kind=tarfile.REGTYPE, data=b"", link=""):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mode = 0o644
    info.mtime = 1700000000
    info.linkname = link
    if kind in (tarfile.CHRTYPE, tarfile.BLKTYPE):
        info.devmajor, info.devminor = 1, 3
    info.size = len(data) if kind == tarfile.REGTYPE else 0
    tar.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)


def main():
    case, out, outside = sys.argv[1:4]
    with tarfile.open(out, "w:gz" if out.endswith(".gz") else "w", format=tarfile.GNU_FORMAT) as tar:
        add(tar, "ok.txt", data=b"fine\n")
        if case == "dotdot":
            add(tar, "../x", data=b"escaped\n")
            add(tar, "sub/../../y", data=b"escaped\n")
        elif case == "absolute":
            add(tar, outside + "/abs", data=b"escaped\n")
        elif case == "hardlink":
            add(tar, "h", tarfile.LNKTYPE, link="/etc/passwd")
            add(tar, "h2", tarfile.LNKTYPE, link="../outside-file")
        elif case == "symlink":
            add(tar, "d", tarfile.SYMTYPE, link=outside)
            add(tar, "d/evil", data=b"escaped\n")
        elif case == "device":
            add(tar, "null", tarfile.CHRTYPE)
            add(tar, "fifo", tarfile.FIFOTYPE)
        else:
            sys.exit("unknown case " + case)


main()
