#!/usr/bin/env python3
"""What the installed suite gives a distribution and its users besides the programs: the
manual page, the completion for bash, `solvers12 help`, the copyright file, and documents in
the installed command's words.

  package_check.py --build <build folder> [--cmake <cmake>]
      installs the build into a temporary prefix and checks that tree;
  package_check.py --root <dir>
      checks a tree unpacked into <dir> with the prefix <dir>/usr (the Debian package's);
  package_check.py --prefix <dir>
      checks a tree at <dir> (the release tarball's top folder).
  --strict  counts a check that cannot run here (no man, no bash) as failed, not skipped.

The checks, from a temporary folder outside the checkout with PATH=<prefix>/bin:/usr/bin:/bin:
- share/man/man1/solvers12.1.gz renders with `man -l` without a warning, in sections NAME,
  SYNOPSIS, COMMANDS (one for every command `solvers12 --help` names, and for show),
  PROBLEMS (every problem and deliverable of the manifests), EXIT STATUS, ENVIRONMENT and
  FILES;
- share/bash-completion/completions/solvers12, sourced in bash, registers _solvers12, which
  with COMP_WORDS and COMP_CWORD set offers the commands, deliverables, problems, kinds of
  generated instance (those of the problem's generator), options, folders and files where
  each belongs, and nothing on standard error;
- `solvers12 help roman` prints the installed roman manual, a deliverable's name its
  problem's; on a terminal it goes through $PAGER (given LESS=FRX), into a pipe never; an
  unknown problem and a wrong argument are one line and status 64;
- share/doc/solvers12/copyright is LICENSE in Debian's copyright format 1.0, and no
  installed document (README, manuals, this manual page) tells its reader to run ./solve or
  a tool of tools/.
Status 0 when every check passes, 1 otherwise: one line per failed check, a closing count.
"""

import argparse
import gzip
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "packaging"))
import make_docs  # noqa: E402
import suite  # noqa: E402
import checks as tally  # noqa: E402  (the tally of checks)

STATUS_USAGE = 64
CHECKOUT_COMMAND = re.compile(r"\./solve\b|(?<![\w/.])tools/\w")
MAN_PAGE = "share/man/man1/solvers12.1.gz"
COMPLETION = "share/bash-completion/completions/solvers12"
COMMANDS = ("list", "example", "help", "gen", "verify", "check", "compare", "batch", "judge",
            "stress")


class Checks(tally.Checks):
    """The tally, with checks that cannot be made here (a missing tool) skipped, or failed
    where --strict asks for every one."""

    def __init__(self, strict):
        super().__init__()
        self.strict = strict
        self.skipped = 0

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


# ---- The manual page -------------------------------------------------------------------------

def help_commands(tree):
    """The commands `solvers12 --help` names at the start of a line, as the completion reads
    them."""
    done = tree.run(["--help"])
    found = []
    for line in done.stdout.decode().splitlines():
        match = re.match(r" +solvers12 ([a-z][a-z0-9|]*)(\s|$)", line)
        if match:
            found += match.group(1).split("|")
    return found


def check_man_page(checks, tree):
    page = tree.path(MAN_PAGE)
    data = read(page)
    if not checks.expect(data is not None and data[:2] == b"\x1f\x8b",
                         "%s is missing or not gzip'ed" % MAN_PAGE):
        return
    source = gzip.decompress(data).decode("utf-8")
    checks.expect(not CHECKOUT_COMMAND.search(source),
                  "the manual page tells its reader to run ./solve or tools/")
    if not shutil.which("man"):
        checks.skip("man is not installed: the manual page is not rendered")
        return
    env = dict(tree.env, MANWIDTH="100", MAN_KEEP_FORMATTING="", MANPAGER="cat", PAGER="cat")
    done = subprocess.run(["man", "--warnings", "-l", page], env=env, capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=60)
    if not checks.expect(done.returncode == 0 and done.stderr == b"",
                         "man -l %s: %s" % (page, shown(done))):
        return
    text = re.sub(r".\x08", "", done.stdout.decode("utf-8"))  # no overstrike, if any
    text = re.sub("\u2010\n +", "", text)  # a word hyphenated at a line's end, whole again
    text = text.replace("\u2010", "-").replace("\u2212", "-")
    sections = re.findall(r"^([A-Z][A-Z ]+)$", text, re.M)
    for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "COMMANDS", "PROBLEMS", "EXIT STATUS",
                    "ENVIRONMENT", "FILES"):
        checks.expect(section in sections, "the manual page has no section %s (it has %s)" % (
            section, ", ".join(sections)))
    checks.expect(re.search(r"^\s+solvers12 - \S", text, re.M) is not None,
                  "the manual page's NAME line is not 'solvers12 - ...'")
    commands = text.split("\nCOMMANDS\n", 1)[-1].split("\nPROBLEMS\n", 1)[0]
    headings = re.findall(r"^   (solvers12 \S+)", commands, re.M)
    for command in sorted(set(help_commands(tree)) | {"show"}):
        checks.expect("solvers12 " + command in headings,
                      "the manual page's COMMANDS has no section for %s (it has %s)" % (
                          command, ", ".join(headings)))
    checks.expect("solvers12 deliverable" in headings,
                  "the manual page's COMMANDS has no section for a deliverable's run")
    checks.expect("draws an instance and its answer as svg" in " ".join(commands.split()).lower(),
                  "the manual page does not say what show does")
    problems = text.split("\nPROBLEMS\n", 1)[-1].split("\nEXIT STATUS\n", 1)[0]
    for problem in suite.problems():
        checks.expect(re.search(r"^       %s\b" % problem, problems, re.M) is not None and
                      all(name in problems for name in suite.names(problem)),
                      "the manual page's PROBLEMS lacks %s or its deliverables" % problem)
    statuses = text.split("\nEXIT STATUS\n", 1)[-1].split("\nENVIRONMENT\n", 1)[0]
    for status in ("0", "1", "2", "64"):
        checks.expect(re.search(r"^       %s\s" % status, statuses, re.M) is not None,
                      "the manual page's EXIT STATUS does not describe %s" % status)
    files = " ".join(text.split("\nFILES\n", 1)[-1].split())
    for name in ("problem.in", "problem.out", "libexec/solvers12", "share/solvers12/",
                 "share/doc/solvers12/", COMPLETION):
        checks.expect(name in files, "the manual page's FILES does not name %s" % name)


# ---- The completion --------------------------------------------------------------------------

def completion_cases(tree, fixture):
    """(what, COMP_WORDS, expected: a list in order, or a pair (must, may) of sets)."""
    problems = list(suite.problems())
    deliverables = suite.names()
    kinds = {p: list(suite.tools_module(p).KINDS) for p in ("roman", "blot")}
    folder = os.path.join(fixture, "dir one")
    data = os.path.join(fixture, "data.in")
    cmd = "solvers12"
    return [
        ("the commands and deliverables", [cmd, ""],
         (set(COMMANDS) | set(deliverables) | {"--help"}, {"show"})),
        ("deliverables by their start", [cmd, "ro"], suite.names("roman")),
        ("the problems of help", [cmd, "help", ""], problems),
        ("the problems of gen", [cmd, "gen", ""], problems),
        ("the problems of verify", [cmd, "verify", "s"], [p for p in problems if p[0] == "s"]),
        ("gen's kinds of the problem", [cmd, "gen", "roman", "--kind", ""],
         kinds["roman"] + ["list"]),
        ("the kinds after an option with its value", [cmd, "gen", "blot", "--seed", "3",
                                                      "--kind", "s"],
         [k for k in kinds["blot"] if k.startswith("s")]),
        ("gen's options", [cmd, "gen", "roman", "--"], ["--help", "--seed", "--size", "--kind",
                                                     "--param"]),
        ("no words for a seed", [cmd, "gen", "roman", "--seed", ""], []),
        ("no kinds of an unknown problem", [cmd, "gen", "nosuch", "--kind", ""], []),
        ("the deliverables of example", [cmd, "example", "blot"], suite.names("blot")),
        ("folders only for example's directory", [cmd, "example", "blot_a", fixture + "/"],
         [folder]),
        ("files for verify's input", [cmd, "verify", "blot", fixture + "/"],
         sorted([folder, data])),
        ("a deliverable's option", [cmd, "roman_a", "--"], ["--show"]),
        ("a deliverable's directory", [cmd, "roman_a", fixture + "/d"], [folder]),
        ("batch's options by their start", [cmd, "batch", "blot_b", "--j"],
         ["--jobs", "--joblog", "--json"]),
        ("batch's deliverable after an option's value", [cmd, "batch", "--jobs", "4", "blot_"],
         suite.names("blot")),
        ("a folder for --bin-dir", [cmd, "batch", "blot_b", "--bin-dir", fixture + "/"],
         [folder]),
        ("a file for check's --diag", [cmd, "check", "roman_a", "--diag", fixture + "/da"],
         [data]),
        ("check's run status", [cmd, "check", "roman_a", "a", "b", ""], ["0", "1", "2"]),
        ("nothing after list", [cmd, "list", ""], []),
        ("the command by its path, off PATH", [tree.front, "gen", "su"],
         [p for p in problems if p.startswith("su")]),
    ]


def bash_quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


def check_completion(checks, tree):
    script = tree.path(COMPLETION)
    if not checks.expect(os.path.isfile(script), "%s is missing" % COMPLETION):
        return
    if not shutil.which("bash"):
        checks.skip("bash is not installed: the completion is not tried")
        return
    fixture = os.path.join(tree.work, "completion")
    os.makedirs(os.path.join(fixture, "dir one"))
    with open(os.path.join(fixture, "data.in"), "w") as f:
        f.write("1\n")
    cases = completion_cases(tree, fixture)
    lines = ["source %s || exit 9" % bash_quote(script),
             "complete -p solvers12",
             "ask() { COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
             "COMPREPLY=(); _solvers12; printf '%s\\n' \"${COMPREPLY[@]}\" '@@'; }"]
    for _, words, _ in cases:
        lines.append("ask " + " ".join(bash_quote(w) for w in words))
    env = dict(tree.env, HOME=tree.work)
    done = subprocess.run(["bash", "--norc", "--noprofile", "-c", "\n".join(lines)],
                          cwd=tree.work, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120)
    if not checks.expect(done.returncode == 0 and done.stderr == b"",
                         "the completion, sourced in bash: %s" % shown(done)):
        return
    out = done.stdout.decode().split("\n")
    checks.expect(out[0] == "complete -F _solvers12 solvers12",
                  "the completion registers %r, not _solvers12 for solvers12" % out[0])
    replies, current = [], []
    for line in out[1:]:
        if line == "@@":
            replies.append(current)
            current = []
        else:
            current.append(line)
    replies = [[w for w in reply if w != ""] for reply in replies]
    checks.expect(len(replies) == len(cases), "the completion answered %d of %d cases" % (
        len(replies), len(cases)))
    for (what, words, expected), got in zip(cases, replies):
        if isinstance(expected, tuple):
            must, may = expected
            ok = must <= set(got) <= must | may and len(got) == len(set(got))
        else:
            ok = sorted(got) == sorted(expected) and len(got) == len(set(got))
        checks.expect(ok, "completion, %s: %s offers %s, expected %s" % (
            what, words, got, sorted(expected[0]) if isinstance(expected, tuple) else expected))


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
    checks.expect(manual.decode() == make_docs.installed_manual(
        read(os.path.join(ROOT, "roman", "README.md")).decode()),
                  "the installed roman manual is not the checkout's in the installed words")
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


# ---- The documents -------------------------------------------------------------------------

def check_documents(checks, tree):
    doc = tree.path("share/doc/solvers12")
    copyright_text = read(os.path.join(doc, "copyright"))
    if checks.expect(copyright_text is not None, "share/doc/solvers12/copyright is missing"):
        checks.expect(copyright_text.decode() == make_docs.copyright_file(
            read(os.path.join(ROOT, "LICENSE")).decode()),
                      "share/doc/solvers12/copyright is not LICENSE in Debian's format")
    documents = [os.path.join(doc, "README.md")]
    documents += [tree.path("share/solvers12/%s/README.md" % p) for p in suite.problems()]
    documents += [os.path.join(doc, p, "README.md") for p in suite.problems()]
    for path in documents:
        text = read(path)
        if not checks.expect(text is not None, "%s is missing" % path):
            continue
        wrong = [line for line in text.decode().split("\n") if CHECKOUT_COMMAND.search(line)]
        checks.expect(not wrong, "%s tells its reader to run the checkout's commands:\n  %s" %
                      (os.path.relpath(path, tree.prefix), "\n  ".join(wrong)))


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
        for check in (check_man_page, check_completion, check_help, check_documents):
            check(checks, tree)
        print("package: %d passed, %d failed, %d skipped" % (checks.passed, checks.failed,
                                                             checks.skipped))
        return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
