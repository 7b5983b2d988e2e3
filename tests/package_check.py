#!/usr/bin/env python3
"""What the installed suite gives its users besides the programs: `solvers12 help`.

  package_check.py --build <build folder> [--cmake <cmake>]
      installs the build into a temporary prefix and checks that tree;
  package_check.py --root <dir>
      checks a tree unpacked into <dir> with the prefix <dir>/usr (the Debian package's);
  package_check.py --prefix <dir>
      checks a tree at <dir> (the release tarball's top folder).
  --strict  counts a check that cannot run here as failed, not skipped.

The checks, from a temporary folder outside the checkout with PATH=<prefix>/bin:/usr/bin:/bin:
- `solvers12 help roman` prints the installed roman manual, a deliverable's name its
  problem's; on a terminal it goes through $PAGER (given LESS=FRX), into a pipe never; an
  unknown problem and a wrong argument are one line and status 64.
Status 0 when every check passes, 1 otherwise: one line per failed check, a closing count.
"""

import argparse
import os
import pty
import select
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

STATUS_USAGE = 64


class Checks:
    def __init__(self, strict):
        self.strict = strict
        self.passed = 0
        self.failed = 0
        self.skipped = 0

    def expect(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAILED: " + what, flush=True)
        return ok

    def skip(self, what):
        if self.strict:
            self.expect(False, what)
        else:
            self.skipped += 1
            print("SKIP: " + what, flush=True)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def shown(done):
    return "status %d, stdout %r, stderr %r" % (done.returncode, done.stdout[:300],
                                                done.stderr[:300])


class Tree:
    def __init__(self, prefix, work):
        self.prefix = prefix
        self.work = work
        self.front = os.path.join(prefix, "bin", "solvers12")
        self.env = {"PATH": os.pathsep.join([os.path.join(prefix, "bin"), "/usr/bin", "/bin"]),
                    "LC_ALL": "C.UTF-8"}

    def path(self, relative):
        return os.path.join(self.prefix, relative)

    def run(self, args, env=None, **kwargs):
        return subprocess.run([self.front] + args, cwd=self.work, env=env or self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=60,
                              **kwargs)


# ---- solvers12 help --------------------------------------------------------------------------

def on_terminal(tree, args, env):
    """Runs the command with standard output on a terminal; what it wrote there, its status."""
    master, slave = pty.openpty()
    try:
        run = subprocess.Popen([tree.front] + args, cwd=tree.work, env=env, stdout=slave,
                               stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
    finally:
        os.close(slave)
    shown_bytes = b""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 1)
        if not ready:
            if run.poll() is not None:
                break
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:  # EIO: every writer has closed the terminal
            break
        if not chunk:
            break
        shown_bytes += chunk
    os.close(master)
    try:
        status = run.wait(timeout=max(1, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        run.kill()
        status = run.wait()
    return shown_bytes.replace(b"\r\n", b"\n"), status, run.stderr.read()


def check_help(checks, tree):
    manual = read(tree.path("share/solvers12/roman/README.md"))
    if not checks.expect(manual is not None and manual.startswith(b"# roman"),
                         "share/solvers12/roman/README.md is missing or not roman's manual"):
        return
    checks.expect(manual == read(os.path.join(ROOT, "roman", "README.md")),
                  "the installed roman manual is not the checkout's")
    marker = os.path.join(tree.work, "pager-ran")
    for args in (["help", "roman"], ["help", "roman_b"]):
        # Into a pipe the manual is written as it is, even with a pager named.
        done = tree.run(args, env=dict(tree.env, PAGER="touch " + marker))
        checks.expect(done.returncode == 0 and done.stdout == manual and done.stderr == b"",
                      "solvers12 %s: %s (expected the roman manual)" % (" ".join(args),
                                                                        shown(done)))
    checks.expect(not os.path.exists(marker), "solvers12 help ran the pager into a pipe")
    for args, what in ((["help", "nosuch"], "an unknown problem"),
                       (["help", "../roman"], "a path"),
                       (["help", "roman", "blot"], "two problems"),
                       (["help", "--all"], "an option")):
        done = tree.run(args)
        lines = done.stderr.decode(errors="replace").splitlines()
        checks.expect(done.returncode == STATUS_USAGE and done.stdout == b"" and
                      len(lines) == 1 and lines[0].startswith("solvers12: "),
                      "solvers12 %s (%s): %s (expected status 64 and one line)" % (
                          " ".join(args), what, shown(done)))
    done = tree.run(["help"])
    checks.expect(done.returncode == 0 and b"solvers12 help <problem>" in done.stdout,
                  "solvers12 help alone: %s (expected the summary)" % shown(done))
    # On a terminal: through $PAGER, which gets LESS=FRX when LESS is not set.
    capture = os.path.join(tree.work, "paged")
    less = os.path.join(tree.work, "less-was")
    pager = "cat > %s; printf %%s \"$LESS\" > %s" % (capture, less)
    _, status, err = on_terminal(tree, ["help", "roman"], dict(tree.env, PAGER=pager))
    checks.expect(status == 0 and err == b"" and read(capture) == manual and
                  read(less) == b"FRX", "solvers12 help roman on a terminal with PAGER set: "
                  "status %d, stderr %r, the pager %s, LESS %r" % (
                      status, err, "got the manual" if read(capture) == manual else
                      "did not get the manual", read(less)))
    shown_bytes, status, err = on_terminal(tree, ["help", "roman"], dict(tree.env, PAGER=""))
    checks.expect(status == 0 and shown_bytes == manual,
                  "solvers12 help roman on a terminal with an empty PAGER: status %d, %d bytes "
                  "shown of %d" % (status, len(shown_bytes), len(manual)))


def install(build, cmake, prefix):
    """cmake --install into the prefix, leaving the build folder's install_manifest.txt (the
    list of what a user installed from it) as it was."""
    manifest = os.path.join(build, "install_manifest.txt")
    kept = read(manifest)
    env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    try:
        done = subprocess.run([cmake, "--install", build, "--prefix", prefix],
                              capture_output=True, text=True, env=env)
    finally:
        if kept is None:
            if os.path.exists(manifest):
                os.remove(manifest)
        else:
            with open(manifest, "wb") as f:
                f.write(kept)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        sys.exit("FAILED: cmake --install %s --prefix %s: status %d" % (
            build, prefix, done.returncode))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--build", help="a build folder to install into a temporary prefix")
    where.add_argument("--root", help="an unpacked tree whose prefix is <root>/usr")
    where.add_argument("--prefix", help="an installed or unpacked tree at this prefix")
    parser.add_argument("--cmake", default="cmake", help="the cmake that installs the build")
    parser.add_argument("--strict", action="store_true",
                        help="a check that cannot run here fails instead of being skipped")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="package-check-") as scratch:
        scratch = os.path.realpath(scratch)
        if args.build:
            prefix = os.path.join(scratch, "prefix")
            install(args.build, args.cmake, prefix)
        else:
            prefix = os.path.abspath(os.path.join(args.root, "usr") if args.root
                                     else args.prefix)
        work = os.path.join(scratch, "work")
        os.makedirs(work)
        tree = Tree(prefix, work)
        checks = Checks(args.strict)
        check_help(checks, tree)
        print("package: %d passed, %d failed, %d skipped" % (checks.passed, checks.failed,
                                                             checks.skipped))
        return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
