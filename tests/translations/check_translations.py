#!/usr/bin/env python3
"""Every string the window shows has a translation in each shipped language.

The source strings are extracted afresh from the code by lupdate (so a tr() added without
updating the .ts files fails here), and each shipped translation must be finished, not empty,
carry the same %1..%9 markers as its source and keep a keyboard accelerator where the source
has one."""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

root = Path(sys.argv[1])
lupdate = sys.argv[2]
shipped = sorted((root / "translations").glob("tarvil_*.ts"))


def text(node):
    # lupdate writes a carriage return as <byte value="xd"/>.
    if node is None:
        return None
    out = node.text or ""
    for child in node:
        if child.tag == "byte":
            value = child.get("value")
            out += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        out += child.tail or ""
    return out


def messages(ts):
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            found[(name, text(m.find("source")))] = m.find("translation")
    return found


def markers(s):
    return sorted(re.findall(r"%\d", s))


def accelerator(s):
    return re.search(r"&[^&\s]", s.replace("&&", "")) is not None


with tempfile.TemporaryDirectory() as tmp:
    fresh = Path(tmp) / "fresh.ts"
    subprocess.run([lupdate, "-silent", "-locations", "none", "-I", str(root), "app", "mainwindow",
                    "dialogs", "toolkit", "-ts", str(fresh)], cwd=root, check=True)
    sources = list(messages(fresh))

failures = []
if not sources:
    failures.append("lupdate found no source strings")
if not shipped:
    failures.append("no translations shipped")
for ts in shipped:
    have = messages(ts)
    for key in sources:
        context, source = key
        where = f"{ts.name}: {context}: {source!r}"
        node = have.get(key)
        if node is None:
            failures.append(f"{where}: missing (run scripts/update-translations)")
            continue
        translated = text(node)
        if node.get("type") in ("unfinished", "obsolete", "vanished") or not translated:
            failures.append(f"{where}: not translated")
            continue
        if markers(translated) != markers(source):
            failures.append(f"{where}: markers {markers(translated)} in {translated!r}")
        if accelerator(source) and not accelerator(translated):
            failures.append(f"{where}: no accelerator in {translated!r}")

for f in failures:
    print(f)
print(f"{len(sources)} source strings, {len(shipped)} languages, {len(failures)} problems")
sys.exit(1 if failures else 0)
