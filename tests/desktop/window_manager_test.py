#!/usr/bin/env python3
"""The real program under a real window manager, driven as a person drives it.

Starts its own X server (Xvfb on a free display) with openbox, runs tarvil in a fresh folder
with its own home, cache and configuration folders, presses keys and clicks with xdotool and
reads the outcome back from the window properties (xprop) and from the files on disk:

  progress   the progress dialog is transient for the main window itself (not for Qt's hidden
             leader window) and stays above it after a click on the main window
  add-close  the Add Files dialog closed by the window manager (Alt+F4) adds nothing, after a
             Cancel that left entries in its list
  extract-close  the same for the Select Folder dialog: nothing is extracted
  space      a Space pressed at start runs no command (the window stays, nothing opens)

usage: window_manager_test.py TARVIL CASE
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile


class Failure(Exception):
    pass


def run(*args, check=True):
    return subprocess.run(args, check=check, capture_output=True, text=True, timeout=30).stdout


def wait_for(what, probe, timeout=60.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what}")


def windows(title):
    out = run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False)
    return [int(w) for w in out.split()]


def window(title, timeout=15.0):
    return wait_for(f'the window "{title}"', lambda: windows(title), timeout)[0]


def gone(title, timeout=5.0):
    wait_for(f'"{title}" to close', lambda: not windows(title), timeout)


def key(*keys):
    run("xdotool", "key", "--clearmodifiers", *keys)
    time.sleep(0.4)


def menu_command(menu_key, item_key, title):
    """Runs a menu item by its access keys and returns the window it opens; a busy machine
    may take the item's key before the menu is up, so it tries again."""
    for _ in range(3):
        key("alt+" + menu_key)
        key(item_key)
        found = windows_within(title, 6.0)
        if found:
            return found[0]
        key("Escape")
    raise Failure(f'the window "{title}" did not open')


def windows_within(title, timeout):
    try:
        return wait_for(f'the window "{title}"', lambda: windows(title), timeout)
    except Failure:
        return []


def typed(text):
    run("xdotool", "type", "--delay", "20", text)
    time.sleep(0.3)


def click_in(win, x, y):
    run("xdotool", "mousemove", "--window", str(win), str(x), str(y), "click", "1")
    time.sleep(0.5)


def transient_for(win):
    out = run("xprop", "-id", str(win), "WM_TRANSIENT_FOR")
    if "window id #" not in out:
        return None
    return int(out.split("window id #")[1].split()[0], 16)


def stacking():
    """Client windows from bottom to top, as the window manager stacks them."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",")]


class Session:
    def __init__(self, tarvil, work):
        self.tarvil = tarvil
        self.work = work
        self.procs = []

    def start_display(self):
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read)
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        wait_for("the window manager", lambda: "window id" in run(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False))

    def start_program(self, *args):
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"), QT_QPA_PLATFORM="xcb",
                   LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORM_PLUGIN_PATH", None)
        log = open(os.path.join(self.work, "program.log"), "w")
        program = subprocess.Popen([self.tarvil, *args], cwd=os.path.join(self.work, "files"),
                                   env=env, stdout=log, stderr=log)
        self.procs.append(program)
        self.program = program
        self.main = window("Tarvil Archive Manager")
        time.sleep(0.8)
        return self.main

    def stop(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


def make_archive(path, names):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name in names:
            z.writestr(name, (name + "\n") * 2000)


def case_progress(s):
    archive = os.path.join(s.work, "nine.zip")
    make_archive(archive, [f"docs/file{i}.txt" for i in range(9)])
    main = s.start_program(archive)
    out = os.path.join(s.work, "out")
    os.makedirs(out)
    menu_command("a", "x", "Select Folder:")  # Actions, Extract from ZIP...
    key("Tab", "Tab", "ctrl+a")  # past OK and Cancel to the folder box
    typed(out)
    key("Return")
    # The closing notice holds the command with the progress dialog still on screen.
    progress = window("Progress Information")
    wait_for("the closing notice", lambda: len(windows("Tarvil Archive Manager")) >= 2)
    owner = transient_for(progress)
    if owner != main:
        raise Failure(f"progress dialog transient for {owner:#x}, not the main window {main:#x}")
    click_in(main, 300, 200)
    order = stacking()
    if order.index(progress) < order.index(main):
        raise Failure("a click on the main window put it above the progress dialog")
    key("Return")  # OK to the notice
    gone("Progress Information")
    if len(os.listdir(os.path.join(out, "docs"))) != 9:
        raise Failure("the extraction did not write the nine files")


def new_archive(s, name):
    key("ctrl+n")
    window("Create New ZIP File")
    typed(name)
    key("Return")
    gone("Create New ZIP File")


def case_add_close(s):
    for name in ("one.txt", "two.txt", "three.txt"):
        with open(os.path.join(s.work, "files", name), "w") as f:
            f.write(name)
    s.start_program()
    new_archive(s, "fresh")  # beside nothing yet: in the home folder
    archive = os.path.join(s.work, "home", "fresh.zip")
    menu_command("a", "d", "Add Files")  # Actions, Add to ZIP...
    key("alt+a")  # Select All Files
    key("alt+f", "space")  # to "Add File(s) to List" (its access key is shared), and press it
    key("Escape")  # Cancel
    gone("Add Files")
    menu_command("a", "d", "Add Files")
    key("alt+F4")  # the window manager's close
    gone("Add Files")
    time.sleep(1.0)
    if windows("Progress Information"):
        raise Failure("the progress dialog appeared: the close added files")
    if os.path.exists(archive):
        raise Failure("the close wrote the archive")
    if len(windows("Tarvil Archive Manager")) != 1:
        raise Failure("a notice appeared after the close")
    # The list is still there: OK now adds the three files.
    click_in(menu_command("a", "d", "Add Files"), 376 + 56, 12 + 12)  # OK
    window("Progress Information")
    wait_for("the closing notice", lambda: len(windows("Tarvil Archive Manager")) >= 2)
    key("Return")
    gone("Progress Information")
    with zipfile.ZipFile(archive) as z:
        if sorted(z.namelist()) != ["one.txt", "three.txt", "two.txt"]:
            raise Failure(f"the archive holds {z.namelist()}")


def case_extract_close(s):
    archive = os.path.join(s.work, "two.zip")
    make_archive(archive, ["a.txt", "b.txt"])
    s.start_program(archive)
    before = sorted(os.listdir(os.path.join(s.work, "files")))
    menu_command("a", "x", "Select Folder:")
    key("alt+F4")
    gone("Select Folder:")
    time.sleep(1.0)
    if windows("Progress Information") or len(windows("Tarvil Archive Manager")) != 1:
        raise Failure("the close of the Select Folder dialog went on with the extraction")
    if sorted(os.listdir(os.path.join(s.work, "files"))) != before:
        raise Failure("the close of the Select Folder dialog extracted files")


def case_space(s):
    s.start_program()
    key("space")
    time.sleep(0.8)
    if s.program.poll() is not None:
        raise Failure("Space at start ended the program")
    if windows("Tarvil Archive Manager") != [s.main]:
        raise Failure("Space at start opened a window")


CASES = {"progress": case_progress, "add-close": case_add_close,
         "extract-close": case_extract_close, "space": case_space}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        sys.exit(__doc__)
    for tool in ("Xvfb", "openbox", "xdotool", "xprop"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing (scripts/install-deps)")
    work = tempfile.mkdtemp(prefix="tarvil-wm-")
    os.makedirs(os.path.join(work, "files"))
    session = Session(os.path.abspath(sys.argv[1]), work)
    try:
        session.start_display()
        CASES[sys.argv[2]](session)
    except Failure as e:
        print(f"FAIL {sys.argv[2]}: {e}")
        with open(os.path.join(work, "program.log")) as log:
            sys.stdout.write(log.read())
        return 1
    finally:
        session.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"ok {sys.argv[2]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
