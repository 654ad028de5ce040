#!/usr/bin/env python3
"""Runs tarvil-cli on the hostile archives of make_hostile.py and checks each outcome.

usage: run_hostile.py TARVIL_CLI [CASE...]      (no case: all of them)
Prints one line per case and run; exits 1 when any case fails.
"""
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hostile  # noqa: E402

TIMEOUT = 300
RAW_CONTROL = re.compile(rb"[\x00-\x08\x0b-\x1f\x7f]")


def tree(root):
    out = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        for d in dirs:
            out.append(os.path.normpath(os.path.join(rel, d)) + "/")
        for f in files:
            out.append(os.path.normpath(os.path.join(rel, f)))
    return sorted(out)


def run(cmd, fsize_limit=None):
    def limit():
        if fsize_limit is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize_limit, fsize_limit))
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT,
                           preexec_fn=limit)
    except subprocess.TimeoutExpired:
        return None, b"", b"timed out"
    return p.returncode, p.stdout, p.stderr


def check_status(what, code, allowed, faults):
    if code is None:
        faults.append(f"{what}: timed out after {TIMEOUT} s")
    elif code < 0:
        faults.append(f"{what}: killed by signal {-code} (a crash)")
    elif allowed is not None and code not in allowed:
        faults.append(f"{what}: exit status {code}, expected {' or '.join(map(str, allowed))}")


def check_messages(what, stderr, messages, faults):
    text = stderr.decode("utf-8", "replace")
    for m in messages:
        if m not in text:
            faults.append(f"{what}: stderr lacks {m!r}")
    if RAW_CONTROL.search(stderr):
        faults.append(f"{what}: stderr carries raw control characters")


def check_sandbox(sandbox, dest, case, faults, expect_empty=False):
    for rel in tree(sandbox):
        if rel in ("archive.zip", "outside/", "dest/") or rel.startswith("dest/"):
            if ".tarvil-" in rel:
                faults.append(f"partial file left: {rel}")
            continue
        faults.append(f"written outside the destination: {rel}")
    present = {}
    for folder, _, files in os.walk(dest):
        for f in files:
            path = os.path.join(folder, f)
            present[os.path.relpath(path, dest)] = path
    if expect_empty:
        if present:
            faults.append(f"files extracted from a damaged archive: {sorted(present)[:5]}")
        return
    for rel, content in case.files.items():
        if rel not in present:
            faults.append(f"missing: {rel!r}")
        elif content is not None and open(present[rel], "rb").read() != content:
            faults.append(f"wrong content: {rel!r}")
    if case.check is None and case.name != "name-65535-path":
        for rel, path in present.items():
            if rel in case.files:
                continue
            if rel not in case.optional:
                faults.append(f"unexpected file: {rel!r}")
            elif open(path, "rb").read() != case.optional[rel]:
                faults.append(f"wrong content: {rel!r}")
    if case.check is not None:
        faults.extend(case.check(dest))


def fresh_sandbox(base, data):
    sandbox = tempfile.mkdtemp(dir=base)
    os.mkdir(os.path.join(sandbox, "outside"))
    os.mkdir(os.path.join(sandbox, "dest"))
    archive = os.path.join(sandbox, "archive.zip")
    if data is not None:
        with open(archive, "wb") as f:
            f.write(data)
    return sandbox, archive, os.path.join(sandbox, "dest")


def run_case(cli, case, base):
    """Returns (label, faults) for every run of the case."""
    results = []
    if case.make is None:
        inputs = [(f"{case.name} cut {k}/16", data, listed)
                  for k, data, listed in make_hostile.truncations()]
    else:
        inputs = [(case.name, None, None)]
    for label, data, listed in inputs:
        for opts in case.runs:
            faults = []
            sandbox, archive, dest = fresh_sandbox(base, data)
            if data is None:
                with open(archive, "wb") as f:
                    f.write(case.make(sandbox))
            what = f"extract {' '.join(opts)}".strip()
            code, _, err = run([cli, "extract", *opts, archive, dest], case.fsize_limit)
            check_status(what, code, case.exit, faults)
            check_messages(what, err, case.messages, faults)
            check_sandbox(sandbox, dest, case, faults, expect_empty=case.make is None)
            code, out, err = run([cli, "list", archive])
            if listed is None:
                check_status("list", code, case.list_exit, faults)
                check_messages("list", err, case.list_messages, faults)
            else:
                check_status("list", code, (0,) if listed else (2,), faults)
                check_messages("list", err, [] if listed else ["reading Zip"], faults)
            if case.name == "entries-70000" and code == 0:
                lines = out.splitlines()
                if len(lines) != 70_001 or lines[-1] != b"# complete 70000":
                    faults.append(f"list: {len(lines)} lines, last {lines[-1:]!r}")
            results.append((f"{label} [{what}]", faults))
            shutil.rmtree(sandbox, ignore_errors=True)
    return results


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    cli = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or [c.name for c in make_hostile.CASES]
    base = tempfile.mkdtemp(prefix="tarvil-hostile-")
    tried = passed = 0
    try:
        for name in names:
            for label, faults in run_case(cli, make_hostile.by_name(name), base):
                tried += 1
                if faults:
                    print(f"FAIL {label}")
                    for f in faults:
                        print(f"     {f}")
                else:
                    passed += 1
                    print(f"ok   {label}")
    finally:
        subprocess.run(["chmod", "-R", "u+rwx", base])
        shutil.rmtree(base, ignore_errors=True)
    print(f"hostile: {tried} runs tried, {passed} passed")
    return 0 if tried == passed else 1


if __name__ == "__main__":
    sys.exit(main())
