#!/usr/bin/env python3
"""Writes a RAR archive of a folder, every file stored (no compression).

usage: make_rar.py 5|4 SRC OUT

5 writes the RAR 5.0 layout, 4 the older one (RAR 1.5 to 4.x). Entries go in sorted order,
each folder before what it holds, named relative to SRC with "/" between components; a
folder is an entry of its own. Times are the files' modification times, modes their Unix
modes. Nothing here compresses, encrypts, splits or makes solid archives: the archives are
for reading tests, and every byte of them is known.
"""
import os
import struct
import sys
import zlib

from folder_entries import dos_time, walk


def vint(n):
    """RAR 5's variable-length integer: 7 bits a byte, lowest first, high bit = more follow."""
    out = bytearray()
    while True:
        byte = n & 0x7F
        n >>= 7
        if n:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def rar5_block(kind, flags, fields, data_size=None):
    """One block: CRC32, size, then type, flags, [data size], the type's fields."""
    if data_size is not None:
        flags |= 0x0002
    body = vint(kind) + vint(flags) + (vint(data_size) if data_size is not None else b"") + fields
    sized = vint(len(body)) + body
    return struct.pack("<I", zlib.crc32(sized)) + sized


def write_rar5(entries, out):
    out.write(b"Rar!\x1a\x07\x01\x00")
    out.write(rar5_block(1, 0, vint(0)))  # main header, no archive flags
    for name, path, folder in entries:
        st = os.lstat(path)
        data = b"" if folder else open(path, "rb").read()
        encoded = name.encode("utf-8")
        file_flags = 0x0002 | (0x0001 if folder else 0x0004)  # Unix mtime, folder or CRC32
        fields = vint(file_flags) + vint(len(data)) + vint(st.st_mode)
        fields += struct.pack("<I", int(st.st_mtime))
        if not folder:
            fields += struct.pack("<I", zlib.crc32(data))
        fields += vint(0)  # compression: version 0, method 0 (store), smallest dictionary
        fields += vint(1)  # host OS: Unix
        fields += vint(len(encoded)) + encoded
        out.write(rar5_block(2, 0, fields, len(data)))
        out.write(data)
    out.write(rar5_block(5, 0, vint(0)))  # end of archive, not followed by a volume


def unicode_name(name):
    """The name field of a file whose name is not plain ASCII: an ASCII stand-in, a zero, then
    the UTF-16 name in the format's packed form, here only its 'whole character' operation:
    a flag byte 0xAA announces four characters of two bytes each, low byte first."""
    ascii_part = name.encode("ascii", "replace")
    units = name.encode("utf-16-le")
    packed = bytearray([0])  # the high byte the other operations would use
    for at in range(0, len(units), 8):
        chunk = units[at:at + 8]
        count = len(chunk) // 2
        packed.append(sum(2 << (6 - 2 * i) for i in range(count)))
        packed += chunk
    return ascii_part + b"\x00" + bytes(packed)


def rar4_block(kind, flags, rest):
    """One block: CRC16 (low half of CRC32 over type..end), type, flags, size, the rest."""
    body = struct.pack("<BHH", kind, flags, 7 + len(rest)) + rest
    return struct.pack("<H", zlib.crc32(body) & 0xFFFF) + body


def write_rar4(entries, out):
    out.write(b"Rar!\x1a\x07\x00")  # the marker block
    out.write(rar4_block(0x73, 0, b"\x00" * 6))  # archive header, two reserved fields
    for name, path, folder in entries:
        st = os.lstat(path)
        data = b"" if folder else open(path, "rb").read()
        name = name.replace("/", "\\")  # this layout separates components with backslashes
        try:
            encoded, flags = name.encode("ascii"), 0x8000
        except UnicodeEncodeError:
            encoded, flags = unicode_name(name), 0x8000 | 0x0200
        if folder:
            flags |= 0x00E0  # the dictionary bits all set: a folder
        rest = struct.pack("<IIBIIBBHI", len(data), len(data), 3, zlib.crc32(data) if data else 0,
                           dos_time(st.st_mtime), 20, 0x30, len(encoded), st.st_mode)
        out.write(rar4_block(0x74, flags, rest + encoded))
        out.write(data)
    out.write(rar4_block(0x7B, 0x4000, b""))  # end of archive


def main():
    version, src, dest = sys.argv[1:4]
    writer = {"5": write_rar5, "4": write_rar4}[version]
    with open(dest, "wb") as out:
        writer(walk(src), out)


main()
