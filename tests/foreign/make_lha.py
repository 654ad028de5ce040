#!/usr/bin/env python3
"""Writes an LHA archive of a folder, every file stored (method -lh0-).

usage: make_lha.py 2|0 SRC OUT

2 writes level-2 headers (sizes, Unix time, folder and file name in extended headers, Unix
mode, a CRC-16 of the header itself), 0 the oldest level (a DOS time, the path in one field
with "\\" between components, a folder's ending in one). Entries go in sorted order, each
folder before what it holds. Names are written as UTF-8 bytes.
"""
import os
import struct
import sys

from folder_entries import dos_time, walk


def crc16(data, crc=0):
    """The CRC-16 LHA uses (polynomial 0x8005, reflected, starting at zero)."""
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def level2_header(name, st, folder, data):
    folder_part, _, file_part = name.rpartition("/")
    if folder:
        folder_part, file_part = name, ""
    # Extended headers: a type, its data, then the size of the next one (counting that size's
    # two bytes, the type and the data). The header's own CRC comes first so that it can be
    # filled in once the rest is known.
    extended = [(0x00, b"\x00\x00"), (0x01, file_part.encode("utf-8"))]
    if folder_part:
        extended.append((0x02, folder_part.encode("utf-8").replace(b"/", b"\xff") + b"\xff"))
    extended.append((0x50, struct.pack("<H", st.st_mode & 0xFFFF)))
    # The base header's last field gives the first one's size; a zero ends the chain.
    sizes = [3 + len(body) for _, body in extended] + [0]
    chained = b""
    for (kind, body), following in zip(extended, sizes[1:]):
        chained += struct.pack("<B", kind) + body + struct.pack("<H", following)
    method = b"-lhd-" if folder else b"-lh0-"
    base_size = 26
    total = base_size + len(chained)
    if total & 0xFF == 0:
        sys.exit("a level-2 header of a size that is a multiple of 256 needs padding")
    header = struct.pack("<H5sIIIBBHBH", total, method, len(data), len(data), int(st.st_mtime),
                         0x20, 2, crc16(data), ord("U"), sizes[0]) + chained
    crc = crc16(header)
    at = base_size + 1  # the CRC field of the first extended header
    return header[:at] + struct.pack("<H", crc) + header[at + 2:]


def level0_header(name, st, folder, data):
    path = (name + ("/" if folder else "")).replace("/", "\\").encode("utf-8")
    fields = struct.pack("<5sIIIBBB", b"-lhd-" if folder else b"-lh0-", len(data), len(data), dos_time(st.st_mtime), 0x20,
                         0, len(path)) + path + struct.pack("<H", crc16(data))
    return struct.pack("<BB", len(fields), sum(fields) & 0xFF) + fields


def main():
    level, src, dest = sys.argv[1:4]
    with open(dest, "wb") as out:
        for name, path, folder in walk(src):
            st = os.lstat(path)
            data = b"" if folder else open(path, "rb").read()
            if level == "2":
                out.write(level2_header(name, st, folder, data))
            else:
                out.write(level0_header(name, st, folder, data))
            out.write(data)
        out.write(b"\x00")  # the end: a header of size zero


main()
