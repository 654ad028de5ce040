"""Builds ZIP archives byte by byte, with every field under the caller's control, so that
an archive can lie in exactly one place."""
import struct
import zlib

DOS_STAMP = 0x52CF6400  # 2021-06-15 12:32:00


class Entry:
    def __init__(self, name, data=b"", method=0, *, mode=0o100644, flags=0, crc=None,
                 csize=None, usize=None, central_name=None, payload=None, offset=None):
        self.name = name if isinstance(name, bytes) else name.encode()
        self.data = data
        self.method = method
        self.mode = mode
        self.flags = flags
        if payload is None:
            if method == 8:
                c = zlib.compressobj(9, zlib.DEFLATED, -15)
                payload = c.compress(data) + c.flush()
            else:
                payload = data
        self.payload = payload
        self.crc = zlib.crc32(data) if crc is None else crc
        self.csize = len(payload) if csize is None else csize
        self.usize = len(data) if usize is None else usize
        self.central_name = self.name if central_name is None else central_name
        self.offset = offset  # set: the central record points here, no local header is written


def local_header(e):
    return struct.pack("<IHHHIIIIHH", 0x04034B50, 20, e.flags, e.method, DOS_STAMP, e.crc,
                       e.csize, e.usize, len(e.name), 0) + e.name


def central_header(e, offset):
    return struct.pack("<IHHHHIIIIHHHHHII", 0x02014B50, (3 << 8) | 20, 20, e.flags, e.method,
                       DOS_STAMP, e.crc, e.csize, e.usize, len(e.central_name), 0, 0, 0, 0,
                       (e.mode & 0xFFFF) << 16, offset) + e.central_name


def end_record(count, cd_size, cd_start):
    return struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, cd_size, cd_start, 0)


def zip64_end_records(count, cd_size, cd_start, at):
    """A Zip64 end record written at `at`, its locator, and an end record whose fields all
    send the reader to them."""
    return (struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count, cd_size,
                        cd_start) +
            struct.pack("<IIQI", 0x07064B50, 0, at, 1) +
            struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0))


def build(entries, prefix=b""):
    out = bytearray(prefix)
    offsets = []
    for e in entries:
        if e.offset is not None:
            offsets.append(e.offset)
            continue
        offsets.append(len(out))
        out += local_header(e) + e.payload
    cd_start = len(out)
    for e, off in zip(entries, offsets):
        out += central_header(e, off)
    out += end_record(len(entries), len(out) - cd_start, cd_start)
    return bytes(out)
