"""What the archive-writing scripts beside this file share: a folder's entries in archive
order and the DOS date and time their older headers use."""
import os
import time


def walk(src):
    """(name, path, is_folder) for everything below src, each folder before its contents."""
    names = []
    for root, dirs, files in os.walk(src):
        rel = os.path.relpath(root, src)
        names += [("" if rel == "." else rel + "/") + n for n in dirs + files]
    names.sort(key=lambda n: n.split("/"))
    return [(n, os.path.join(src, n), os.path.isdir(os.path.join(src, n))) for n in names]


def dos_time(t):
    """t (seconds since 1970) as local DOS date (high half) and time (low half)."""
    tm = time.localtime(t)
    date = ((tm.tm_year - 1980) << 9) | (tm.tm_mon << 5) | tm.tm_mday
    clock = (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec // 2)
    return (date << 16) | clock
