#!/usr/bin/env python3
"""The installed suite, checked as a user meets it.

  install_check.py --build <build folder> [--cmake <cmake>]
      installs the build into a temporary prefix (cmake --install <build> --prefix <tmp>)
      and checks that tree;
  install_check.py --root <dir>
      checks a tree unpacked into <dir> with the prefix <dir>/usr (a Debian package's
      content, dpkg-deb -x);
  install_check.py --prefix <dir>
      checks a tree installed or unpacked at <dir> (a release tarball's top folder).

The tree: bin/ holds solvers12 and nothing that takes the name of a command on PATH;
libexec/solvers12 holds exactly the deliverables the checkout's manifests list; no program
lies anywhere else; share/solvers12 holds the tools and, per problem, the files its tools
read, its manual, its case table and its example, as in the checkout; share/doc/solvers12
holds the README and every manual. Then, from a temporary folder outside the checkout, with
PATH=/usr/bin:/bin and nothing else in the environment, through <prefix>/bin/solvers12: the
example of every deliverable (copied from the tree by `solvers12 example`), each answer
compared with the tree's expected answer; one program of libexec run by itself; a generated
instance solved and judged by `solvers12 gen` and `solvers12 check`; the command reached
through a link; its own failures. Status 0 when every check passes, 1 otherwise: one line
per failed check, and a closing count.
"""

import argparse
import json
import os
import shutil
import sys
import tempfile
from typing import List

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402  (the program runner)
sys.path.insert(0, os.path.join(ROOT, "packaging"))
import make_docs  # noqa: E402
import suite  # noqa: E402
from checks import Checks  # noqa: E402

MINIMAL_PATH = "/usr/bin:/bin"
ENV = {"PATH": MINIMAL_PATH}
STATUS_USAGE = 64
TOOLS = ("suite.py", "archive.py", "gen", "verify", "check", "compare", "batch", "judge",
         "judging.py", "stress", "shrinking.py")
COMMANDS = ("gen", "verify", "check", "compare", "batch", "judge", "stress")
# What may lie under the prefix, and nothing else.
PLACES = ("bin/solvers12", "libexec/solvers12/", "share/solvers12/", "share/doc/solvers12/",
          "share/man/man1/solvers12.1.gz", "share/bash-completion/completions/solvers12",
          "share/lintian/overrides/solvers12")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def is_program(path):
    with open(path, "rb") as f:
        return f.read(4) == b"\x7fELF"


def tree_files(prefix):
    """The tree's files and links, relative to the prefix."""
    found = []
    for top, dirs, files in os.walk(prefix):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(top, d))]:
            found.append(os.path.relpath(os.path.join(top, name), prefix))
    return sorted(found)


def check_tree(checks, prefix):
    for path in tree_files(prefix):
        full = os.path.join(prefix, path)
        checks.expect(any(path == p or path.startswith(p) for p in PLACES),
                      "%s lies outside the suite's folders" % path)
        if os.path.isfile(full) and not os.path.islink(full) and is_program(full):
            checks.expect(path.startswith("libexec/solvers12/"),
                          "%s is a program outside libexec/solvers12 (a benchmark or test "
                          "program?)" % path)
        if "__pycache__" in path.split(os.sep):
            checks.expect(False, "%s: compiled Python left in the tree" % path)


def check_bin(checks, prefix):
    bin_dir = os.path.join(prefix, "bin")
    front = os.path.join(bin_dir, "solvers12")
    checks.expect(os.path.isfile(front) and os.access(front, os.X_OK),
                  "bin/solvers12 is missing or not executable")
    search = MINIMAL_PATH + os.pathsep + os.environ.get("PATH", "")
    for name in sorted(os.listdir(bin_dir)) if os.path.isdir(bin_dir) else []:
        if name == "solvers12":
            continue  # itself, or another installed copy of the suite
        clashes = [os.path.join(d, name) for d in search.split(os.pathsep) if d
                   and os.path.isfile(os.path.join(d, name))]
        checks.expect(not clashes, "bin/%s takes the name of the command %s" % (
            name, clashes[0] if clashes else ""))


def check_programs(checks, prefix):
    folder = os.path.join(prefix, "libexec", "solvers12")
    # Beside the deliverables, the folder show/ holds the drawing programs of `solvers12 show`.
    held = sorted(n for n in os.listdir(folder) if n != "show") if os.path.isdir(folder) else []
    checks.expect(held == sorted(suite.names()),
                  "libexec/solvers12 holds %s; the manifests list %s" % (
                      " ".join(held), " ".join(sorted(suite.names()))))
    for name in held:
        path = os.path.join(folder, name)
        checks.expect(os.path.isfile(path) and os.access(path, os.X_OK),
                      "libexec/solvers12/%s is no executable file" % name)


def same_file(checks, installed, original, what):
    """The installed file holds what the checkout's does; a manual or the README, what the
    checkout's becomes in the installed command's words (packaging/make_docs.py)."""
    data = read(installed)
    if checks.expect(data is not None, "%s is missing" % what):
        expected = read(original)
        if os.path.basename(original) == "README.md" and expected is not None:
            rewrite = (make_docs.installed_readme if os.path.dirname(original) == ROOT
                       else make_docs.installed_manual)
            expected = rewrite(expected.decode("utf-8")).encode("utf-8")
        checks.expect(data == expected, "%s differs from the checkout's" % what)


def check_share(checks, prefix):
    share = os.path.join(prefix, "share", "solvers12")
    for tool in TOOLS:
        original = os.path.join(ROOT, "tools", tool)
        if tool == "batch" and not os.path.exists(original):
            continue
        installed = os.path.join(share, "tools", tool)
        same_file(checks, installed, original, "share/solvers12/tools/" + tool)
        if not tool.endswith(".py"):
            checks.expect(os.access(installed, os.X_OK), "tools/%s is not executable" % tool)
    layout = read(os.path.join(share, "layout.json"))
    if checks.expect(layout is not None, "share/solvers12/layout.json is missing"):
        programs = json.loads(layout)["programs"]
        checks.expect(not os.path.isabs(programs), "layout.json names an absolute path")
        checks.expect(os.path.normpath(os.path.join(share, programs)) ==
                      os.path.normpath(os.path.join(prefix, "libexec", "solvers12")),
                      "layout.json names %s, not libexec/solvers12" % programs)
    for problem in suite.problems():
        folder = suite.folder(problem)
        wanted = ["problem.json", "README.md", problem + ".cases"]
        wanted += [f for f in os.listdir(folder) if f.endswith(".py")]
        wanted += [os.path.join("example", problem + ".in")]
        wanted += [os.path.join("example", name + ".expected") for name in suite.names(problem)]
        for name in wanted:
            same_file(checks, os.path.join(share, problem, name), os.path.join(folder, name),
                      "share/solvers12/%s/%s" % (problem, name))


def check_manuals(checks, prefix):
    doc = os.path.join(prefix, "share", "doc", "solvers12")
    same_file(checks, os.path.join(doc, "README.md"), os.path.join(ROOT, "README.md"),
              "share/doc/solvers12/README.md")
    real_prefix = os.path.realpath(prefix)
    for problem in suite.problems():
        manual = os.path.join(doc, problem, "README.md")
        same_file(checks, manual, os.path.join(suite.folder(problem), "README.md"),
                  "the manual share/doc/solvers12/%s/README.md" % problem)
        real = os.path.realpath(manual)
        checks.expect(os.path.commonpath([real, real_prefix]) == real_prefix,
                      "the manual of %s leads out of the tree, to %s" % (problem, real))


def run(argv, cwd, timeout=120):
    """The run (an archive.Completed: status None if it did not end in time)."""
    return archive.run_command(argv, cwd, timeout, env=ENV)


def shown(done):
    return "%s, stdout %r, stderr %r" % (done.outcome(), done.stdout[:500], done.stderr[:500])


def check_examples(checks, prefix, work):
    """Every deliverable on its installed example, through the front command."""
    front = os.path.join(prefix, "bin", "solvers12")
    share = os.path.join(prefix, "share", "solvers12")
    for name in suite.names():
        problem = suite.problem_of(name)
        folder = os.path.join(work, "examples", name)
        done = run([front, "example", name, folder], work)
        if not checks.expect(done.status == 0, "solvers12 example %s: %s" % (
                name, shown(done))):
            continue
        example = os.path.join(share, problem, "example")
        checks.expect(read(os.path.join(folder, problem + ".in")) ==
                      read(os.path.join(example, problem + ".in")),
                      "solvers12 example %s copied another input" % name)
        done = run([front, name, folder], work)
        checks.expect(done.status == 0 and done.stdout == b"",
                      "solvers12 %s on its example: %s (expected status 0, nothing on "
                      "standard output)" % (name, shown(done)))
        checks.expect(read(os.path.join(folder, problem + ".out")) ==
                      read(os.path.join(example, name + ".expected")),
                      "solvers12 %s: the answer to the example is not the expected one" % name)


def check_runs(checks, prefix, work):
    """The front command's other ways, and one program run by itself."""
    front = os.path.join(prefix, "bin", "solvers12")
    share = os.path.join(prefix, "share", "solvers12")
    name = suite.names()[0]
    problem = suite.problem_of(name)
    example = os.path.join(share, problem, "example")
    expected = read(os.path.join(example, name + ".expected"))

    folder = os.path.join(work, "direct")
    os.makedirs(folder)
    shutil.copyfile(os.path.join(example, problem + ".in"), os.path.join(folder, problem + ".in"))
    done = run([os.path.join(prefix, "libexec", "solvers12", name)], folder)
    checks.expect(done.status == 0 and read(os.path.join(folder, problem + ".out")) ==
                  expected, "libexec/solvers12/%s run by itself: %s" % (name, shown(done)))
    os.remove(os.path.join(folder, problem + ".out"))
    done = run([front, name, "--show"], folder)  # the current folder, the answer shown
    checks.expect(done.status == 0 and done.stdout == expected and
                  read(os.path.join(folder, problem + ".out")) == expected,
                  "solvers12 %s --show in the current folder: %s" % (name, shown(done)))

    folder = os.path.join(work, "generated")
    os.makedirs(folder)
    instance = os.path.join(folder, problem + ".in")
    done = run([front, "gen", problem, "--seed", "1", "--size", "10"], work)
    if checks.expect(done.status == 0 and done.stdout, "solvers12 gen %s: %s" % (
            problem, shown(done))):
        with open(instance, "wb") as f:
            f.write(done.stdout)
        status = run([front, name, folder], work).status
        done = run([front, "check", name, instance, os.path.join(folder, problem + ".out"),
                    str(status)], work)
        # 3: not judged on the merits (an order under a relation that wraps, which cycle
        # article_a's growth ends with), never 1.
        checks.expect(done.status in (0, 3), "solvers12 check %s on a generated instance "
                      "(status %d): %s" % (name, status, shown(done)))

    check_judge(checks, front, prefix, work, name, problem)
    check_stress(checks, front, prefix, work, name, problem)

    links = os.path.join(work, "links")
    os.makedirs(links)
    os.symlink(front, os.path.join(links, "s12"))
    done = run([os.path.join(links, "s12"), "list"], work)
    listed = [line.split()[0] for line in done.stdout.decode().splitlines() if line.strip()]
    checks.expect(done.status == 0 and listed == suite.names(),
                  "solvers12 list through a link: %s" % shown(done))
    done = run([front, "--help"], work)
    checks.expect(done.status == 0 and b"solvers12 <deliverable>" in done.stdout,
                  "solvers12 --help: %s" % shown(done))


# The limits the judge and stress run the installed programs under: a sanitizing build's
# programs reserve far more address space than a memory limit leaves them (--sanitized).
TEST_LIMITS: List[str] = []


def check_judge(checks, front, prefix, work, name, problem):
    """solvers12 judge with a bare environment (its sets kept under XDG_CACHE_HOME): the
    installed program judged as itself on the small set is accepted, a wrong one is not."""
    env = dict(ENV, XDG_CACHE_HOME=os.path.join(work, "cache"))
    program = os.path.join(prefix, "libexec", "solvers12", name)
    for command, status in (([program], 0), (["sh", "-c", "echo 1 > %s.out" % problem], 1)):
        done = archive.run_command([front, "judge", problem, "--as", name, "--jobs", "2"] +
                                   TEST_LIMITS + ["--"] + command, work, 300, env=env)
        checks.expect(done.status == status and b"judge: " in done.stdout,
                      "solvers12 judge %s -- %s: %s" % (problem, command[0], shown(done)))
    checks.expect(os.path.isdir(os.path.join(work, "cache", "solvers12", "judge", problem)),
                  "solvers12 judge kept no set under XDG_CACHE_HOME/solvers12/judge")


def check_stress(checks, front, prefix, work, name, problem):
    """solvers12 stress with a bare environment: the installed program passes a short search,
    a program that writes a wrong answer is caught and its instance shrunk and kept."""
    program = os.path.join(prefix, "libexec", "solvers12", name)
    for command, status, word in (([program], 0, b"none failed"),
                                  (["sh", "-c", "echo 1 > %s.out" % problem], 1,
                                   b"the failing instance")):
        done = archive.run_command([front, "stress", problem, "--as", name, "--seconds", "1",
                                    "--seed", "1"] + TEST_LIMITS + ["--"] + command, work, 300,
                                   env=dict(ENV, TMPDIR=work))
        checks.expect(done.status == status and word in done.stdout,
                      "solvers12 stress %s -- %s: %s" % (problem, command[0], shown(done)))


def check_own_failures(checks, prefix, work):
    """Its own failures: one line "solvers12: ..." and status 64, nothing on standard output."""
    front = os.path.join(prefix, "bin", "solvers12")
    name = suite.names()[0]
    cases = [
        ([], "no arguments"),
        (["no_such_deliverable"], "an unknown deliverable"),
        ([name, os.path.join(work, "no-such-folder")], "a folder that does not exist"),
        ([name, work, "extra"], "too many arguments"),
        (["--no-such-option"], "an unknown option"),
        (["list", "extra"], "list with an argument"),
        (["example", name], "example without a folder"),
        (["example", "no_such_deliverable", work], "example of an unknown deliverable"),
    ]
    for args, what in cases:
        done = run([front] + args, work)
        lines = done.stderr.decode(errors="replace").splitlines()
        checks.expect(done.status == STATUS_USAGE and done.stdout == b"" and
                      len(lines) == 1 and lines[0].startswith("solvers12: "),
                      "solvers12 %s (%s): %s (expected status 64 and one line)" % (
                          " ".join(args), what, shown(done)))
    # An input of the user's own is never overwritten by the example.
    folder = os.path.join(work, "own")
    os.makedirs(folder)
    own = os.path.join(folder, suite.problem_of(name) + ".in")
    with open(own, "wb") as f:
        f.write(b"mine\n")
    done = run([front, "example", name, folder], work)
    checks.expect(done.status == STATUS_USAGE and read(own) == b"mine\n",
                  "solvers12 example over an input of one's own: %s" % shown(done))


def install(build, cmake, prefix):
    """cmake --install into the prefix. The build folder's install_manifest.txt, which lists
    what a user installed from it (to remove it again), is left as it was."""
    manifest = os.path.join(build, "install_manifest.txt")
    kept = read(manifest)
    env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
    try:
        done = archive.run_command([cmake, "--install", build, "--prefix", prefix], None, 600,
                                   env=env)
    finally:
        if kept is None:
            if os.path.exists(manifest):
                os.remove(manifest)
        else:
            with open(manifest, "wb") as f:
                f.write(kept)
    if done.status != 0:
        print((done.stdout + done.stderr).decode(errors="replace"))
        print("FAILED: cmake --install %s --prefix %s: %s" % (build, prefix, done.outcome()))
        sys.exit(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--build", help="a build folder to install into a temporary prefix")
    where.add_argument("--root", help="an unpacked tree whose prefix is <root>/usr")
    where.add_argument("--prefix", help="an installed or unpacked tree at this prefix")
    parser.add_argument("--cmake", default="cmake", help="the cmake that installs the build")
    parser.add_argument("--sanitized", action="store_true",
                        help="the programs are built with the sanitizers: judged with no "
                             "memory limit")
    args = parser.parse_args()
    if args.sanitized:
        TEST_LIMITS[:] = ["--memory", "none"]
    with tempfile.TemporaryDirectory(prefix="install-check-") as scratch:
        scratch = os.path.realpath(scratch)
        if os.path.commonpath([scratch, ROOT]) == ROOT:
            sys.exit("install_check.py: the temporary folder %s lies inside the checkout" %
                     scratch)
        if args.build:
            prefix = os.path.join(scratch, "prefix")
            install(args.build, args.cmake, prefix)
        else:
            prefix = os.path.abspath(os.path.join(args.root, "usr") if args.root
                                     else args.prefix)
        work = os.path.join(scratch, "work")
        os.makedirs(work)
        checks = Checks()
        for check in (check_bin, check_programs, check_share, check_manuals):
            check(checks, prefix)
        for check in (check_examples, check_runs, check_own_failures):
            check(checks, prefix, work)
        check_tree(checks, prefix)  # last: no run may have left compiled Python behind
        return checks.finish("install")


if __name__ == "__main__":
    sys.exit(main())
