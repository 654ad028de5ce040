#!/usr/bin/env python3
"""Writes the files below SRC as a WARC 1.0 file of resource records, one per file, named
by their path below SRC (the format has no folders).

usage: make_warc.py SRC OUT
"""
import datetime
import os
import sys
import urllib.parse


def record(number, path, data, mtime):
    date = datetime.datetime.fromtimestamp(int(mtime), datetime.timezone.utc)
    head = (
        "WARC/1.0\r\n"
        "WARC-Type: resource\r\n"
        "WARC-Target-URI: http://example.org/%s\r\n"
        "WARC-Date: %s\r\n"
        "WARC-Record-ID: <urn:uuid:00000000-0000-4000-8000-%012d>\r\n"
        "Content-Type: application/octet-stream\r\n"
        "Content-Length: %d\r\n"
        "\r\n" % (urllib.parse.quote(path), date.strftime("%Y-%m-%dT%H:%M:%SZ"), number, len(data))
    )
    return head.encode("utf-8") + data + b"\r\n\r\n"


def main():
    src, out = sys.argv[1], sys.argv[2]
    records = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            full = os.path.join(folder, name)
            with open(full, "rb") as f:
                data = f.read()
            path = os.path.relpath(full, src)
            records.append(record(len(records) + 1, path, data, os.stat(full).st_mtime))
    with open(out, "wb") as f:
        f.write(b"".join(records))


main()
