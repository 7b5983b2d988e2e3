#!/usr/bin/env python3
"""Runs the case tables: every case end to end, each deliverable in a fresh directory.

A case table (<problem>/<problem>.cases) is plain text, one directive per line:

    # a comment
    check                             before the first case: every run of the table is also
                                      judged by the problem's answer checker (<problem>/tools.py),
                                      which must accept it
    case <title>                      starts a case
    in "<bytes>"                      the input file; several `in` lines are joined
    in <<                             the lines up to a line `>>`, each ended by a line feed
    in-eval "<python expression>"     the input, computed (for large instances)
    in none                           no input file at all
    in dir                            the input path is a directory
    before "<bytes>"                  the output file exists beforehand with these bytes
    out-path full|dir                 the output is a link to /dev/full, or a directory
    out-limit <bytes>                 the run may write files of at most this many bytes (a
                                      file-size limit, with SIGXFSZ ignored: writes past it fail)
    not-under-wine "<reason>"         the Windows build's runs of this case are not made under
                                      Wine, for this reason (reported with each such run)
    limit <deliverable> <name> at|past  the case sits at the deliverable's limit of that name
                                      in its manifest (or just past it): the manifests test
                                      requires the case to name the limit's value
    not-under-node "<reason>"         the WebAssembly build's runs of this case are not made
                                      under Node, for this reason (reported the same way)
    <deliverable>[,<deliverable>...] <clause>...

Clauses of a deliverable line, each a key and a value (a "literal", a bare word, or << for
the block that follows):

    status N              the exit status (default 0)
    out "<bytes>"|<<      the output file holds exactly these bytes
    out none|empty|any    no output file / an empty one / anything
    out-prefix "<bytes>"  the output begins with these bytes
    out-match "<regex>"   the whole output matches this regular expression
    out-eval "<python>"   the output holds exactly the bytes this expression computes
    err "<bytes>"         standard error is exactly this
    err-match "<regex>"   the whole of standard error matches this regular expression

Defaults: on status 0 standard error must be empty; on any other status it must be one line
"<deliverable>: <message>", and the output must be absent or empty (or, with `before`,
unchanged or empty): no partial answer. Literals take the escapes \\n \\r \\t \\0 \\\\ \\"
and \\xNN; any other backslash pair is kept as written (for regular expressions: \\d).

The tables are written as the programs write on Linux. With `--platform windows` the programs
are <deliverable>.exe, run through `--emulator` (Wine) where one is given, and every line feed
of what is expected (`out`, `out-prefix`, `out-match`, `err`, `err-match`, and the file that
`before` lays out, an answer of an earlier run) stands for the platform's line end, "\\r\\n";
the answer checker is handed the answer with its line ends back as line feeds, once every line
feed of it is found after a carriage return. A run that Wine cannot stage (a file-size limit)
is reported as not run, with the reason, and counted apart. With `--platform node` the
programs are the WebAssembly build's <deliverable>.js, run through `--emulator` (Node and
web/node_run.js), and write as on Linux; a case marked `not-under-node`, and one whose output
is a link to /dev/full (a device Emscripten's file system has not got), is reported as not run.
"""

import argparse
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402  (the program runner and the problems' checkers)
import suite  # noqa: E402  (the problems and deliverables, from their manifests)


class TableError(Exception):
    pass


class Platform:
    """Where the programs run: their file names, the command that runs them, and the line end
    of the text they write."""

    def __init__(self, name="posix", emulator=()):
        self.emulator = list(emulator)
        self.suffix = {"windows": ".exe", "node": ".js"}.get(name, "")
        self.node = name == "node"
        self.line_end = b"\r\n" if name == "windows" else b"\n"
        self.wine = name == "windows" and any(
            os.path.basename(word).startswith("wine") for word in self.emulator)

    def text(self, data):
        """Bytes that the tables give as written on Linux, as this platform writes them."""
        return data.replace(b"\n", self.line_end) if isinstance(data, bytes) else data

    def expected(self, clauses):
        return {key: value if key == "status" else self.text(value)
                for key, value in clauses.items()}

    def lines(self, data):
        """The bytes a program wrote, with this platform's line ends back as line feeds; None
        where a line feed stands without its carriage return."""
        if self.line_end == b"\n" or not isinstance(data, bytes):
            return data
        if b"\n" in data.replace(self.line_end, b""):
            return None
        return data.replace(self.line_end, b"\n")

    def not_run(self, case, clauses):
        """Why a run cannot be made here, or None. Under Wine a write past a file-size limit
        fails, but Wine has no word for it: the message would be a general failure."""
        if self.node and case.not_under_node:
            return "not run under Node: " + case.not_under_node
        if self.node and case.out_path == "full":
            return "not run under Node: Emscripten's file system has no /dev/full, so the " \
                "link at the output leads nowhere there"
        if not self.wine:
            return None
        if case.not_under_wine:
            return "not run under Wine: " + case.not_under_wine
        if case.out_limit is not None and clauses.get("status") == "2":
            return "not run under Wine: Wine reports a write past a file-size limit as a " \
                "general failure, not as a file too large"
        return None


def parse_literal(text, pos):
    """Parses the literal that starts at text[pos] == '"'; returns (bytes, next position)."""
    out = bytearray()
    i = pos + 1
    escapes = {"n": 10, "r": 13, "t": 9, "\\": 92, '"': 34, "0": 0}
    while i < len(text):
        c = text[i]
        if c == '"':
            return bytes(out), i + 1
        if c == "\\":
            e = text[i + 1 : i + 2]
            if e == "x":
                out.append(int(text[i + 2 : i + 4], 16))
                i += 4
                continue
            if e not in escapes:  # kept as written, so that regular expressions read well
                out.extend(("\\" + e).encode())
            else:
                out.append(escapes[e])
            i += 2
            continue
        out.extend(c.encode())
        i += 1
    raise TableError("unterminated literal")


class Literal(bytes):
    """A literal's bytes; `raw` keeps its text as written, for the expressions of -eval."""

    raw = ""


def split_words(line):
    """Splits a directive line into bare words (str) and literals (bytes)."""
    words, i = [], 0
    while i < len(line):
        if line[i].isspace():
            i += 1
        elif line[i] == '"':
            value, end = parse_literal(line, i)
            literal = Literal(value)
            literal.raw = line[i + 1 : end - 1]
            words.append(literal)
            i = end
        else:
            j = i
            while j < len(line) and not line[j].isspace():
                j += 1
            words.append(line[i:j])
            i = j
    return words


class Case:
    def __init__(self, title, where):
        self.title = title
        self.where = where
        self.input = None  # bytes, or the words "none" / "dir"
        self.before = None
        self.out_path = None
        self.out_limit = None
        self.not_under_wine = None  # why this case is not run under Wine
        self.not_under_node = None  # why this case is not run under Node (WebAssembly)
        self.expect = []  # (deliverable, {key: value})
        self.checker = None  # the table's answer checker, a path
        self.limits = []  # (deliverable, limit, "at" or "past")
        self.lines = []  # the table's lines of the case, as written

    def take(self, head, value):
        """A directive of one value: in, in-eval, before, out-path, out-limit, not-under-wine,
        not-under-node."""
        if head == "in":
            if value in ("none", "dir"):
                self.input = value
            else:
                self.input = (self.input or b"") + value
        elif head == "in-eval":
            value = eval(value.raw, {})  # the tables are this project's own
            self.input = value.encode() if isinstance(value, str) else value
        elif head == "before":
            self.before = value
        elif head == "out-limit":
            self.out_limit = int(value)
        elif head == "not-under-wine":
            self.not_under_wine = value.decode() if isinstance(value, bytes) else value
        elif head == "not-under-node":
            self.not_under_node = value.decode() if isinstance(value, bytes) else value
        else:
            self.out_path = value

    def text(self):
        """Everything the case says, as bytes: its lines as written, its input and the bytes
        it expects."""
        parts = [self.title.encode()] + [line.encode() for line in self.lines]
        parts += [self.input] if isinstance(self.input, bytes) else []
        parts += [v for _, clauses in self.expect for v in clauses.values()
                  if isinstance(v, bytes)]
        return b"\n".join(parts)


def read_block(lines, index):
    block = bytearray()
    while index < len(lines):
        line = lines[index]
        index += 1
        if line == ">>":
            return bytes(block), index
        block.extend(line.encode() + b"\n")
    raise TableError("block without closing >>")


def parse_table(path):
    folder = os.path.dirname(os.path.abspath(path))
    if folder not in sys.path:  # the table's -eval expressions may import its helpers
        sys.path.insert(0, folder)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    cases, case, index, checker = [], None, 0, False
    while index < len(lines):
        number = index + 1
        line = lines[index]
        index += 1
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if case is not None:
            case.lines.append(line)
        try:
            if stripped.startswith("case "):
                case = Case(stripped[5:].strip(), "%s:%d" % (path, number))
                case.checker = checker
                cases.append(case)
                continue
            if stripped == "check" and case is None:
                checker = True
                continue
            if case is None:
                raise TableError("directive before the first case")
            words = split_words(stripped)
            head, values = words[0], words[1:]
            if head == "<<":
                raise TableError("stray block")
            if head == "limit":
                if len(values) != 3 or values[2] not in ("at", "past"):
                    raise TableError("limit takes a deliverable, a limit's name and at or past")
                case.limits.append(tuple(values))
                continue
            if head in ("in", "in-eval", "before", "out-path", "out-limit", "not-under-wine",
                        "not-under-node"):
                if len(values) != 1:
                    raise TableError(head + " takes one value")
                value = values[0]
                if value == "<<":
                    value, index = read_block(lines, index)
                case.take(head, value)
                continue
            if len(values) % 2:
                raise TableError("clauses come as key and value")
            clauses = {}
            for key, value in zip(values[::2], values[1::2]):
                if value == "<<":
                    value, index = read_block(lines, index)
                if key == "out-eval":
                    key, value = "out", eval(value.raw, {})
                    value = value.encode() if isinstance(value, str) else value
                if key not in ("status", "out", "out-prefix", "out-match", "err", "err-match"):
                    raise TableError("unknown clause " + key)
                clauses[key] = value
            for name in head.split(","):
                case.expect.append((name, clauses))
        except TableError as error:
            raise TableError("%s:%d: %s" % (path, number, error))
    for case in cases:
        if case.input is None:
            raise TableError("%s: case without input" % case.where)
        if not case.expect:
            raise TableError("%s: case without expectations" % case.where)
    return cases


def inputs_of(problem):
    """Every input of the problem's case table and of its shipped example, once each: the
    seeds of the sweep and the fuzzers."""
    inputs = []
    table = suite.case_table(problem)
    if os.path.exists(table):
        inputs += [c.input for c in parse_table(table) if isinstance(c.input, bytes)]
    example = suite.example_input(problem)
    if os.path.exists(example):
        with open(example, "rb") as f:
            inputs.append(f.read())
    return list(dict.fromkeys(inputs))


problem_of = suite.problem_of


def example_cases(problem):
    """The problem's shipped example as a case: every deliverable must write exactly the
    expected answer that stands beside the input (example/<deliverable>.expected)."""
    path = suite.example_input(problem)
    if not os.path.exists(path):
        raise TableError("%s: the problem ships no example" % path)
    case = Case("the shipped example", path)
    with open(path, "rb") as f:
        case.input = f.read()
    case.checker = True
    for name in suite.names(problem):
        expected = suite.expected_answer(name)
        if not os.path.exists(expected):
            raise TableError("%s: no expected answer of %s beside the example" % (expected, name))
        with open(expected, "rb") as f:
            clauses = {"out": f.read()}
        trace = suite.deliverable(name)["trace_lines"]
        if trace:  # their content is judged by the checker
            clauses["err-match"] = b"([^\n]*\n){%d}" % trace
        case.expect.append((name, clauses))
    return [case]


def show(data, limit=3000):
    if isinstance(data, str):
        return data
    if data is None:
        return "(no file)"
    text = repr(data[:limit])[1:]
    return text + (" ... (%d bytes in all)" % len(data) if len(data) > limit else "")


def lay_out(work, problem, data, before=None, out_path=None):
    """Lays out a run's directory: the input (bytes, or "none" / "dir"), an output that
    stands there before the run (`before` bytes), or an output path that is a link to
    /dev/full ("full") or a directory ("dir"). Returns the input and output paths."""
    in_file = os.path.join(work, problem + ".in")
    out_file = os.path.join(work, problem + ".out")
    if data == "dir":
        os.mkdir(in_file)
    elif data != "none":
        with open(in_file, "wb") as f:
            f.write(data)
    if out_path == "full":
        os.symlink("/dev/full", out_file)
    elif out_path == "dir":
        os.mkdir(out_file)
    elif before is not None:
        with open(out_file, "wb") as f:
            f.write(before)
    return in_file, out_file


def run_one(case, deliverable, clauses, bin_dir, timeout, platform=Platform()):
    program = os.path.join(os.path.abspath(bin_dir), deliverable + platform.suffix)
    if not os.path.exists(program):
        return ["the program %s was not built" % program]
    before = platform.text(case.before)
    # Under an emulator a run is made again (twice at most) when it ended in a way none of
    # the programs ends, a failure with nothing on standard error and nothing written: that
    # is the emulator failing to start the program (seen once in many thousand Wine runs). A
    # program that really ends so ends so again, and the case fails.
    attempts = 3 if platform.emulator else 1
    for attempt in range(1, attempts + 1):
        problems = run_once(case, deliverable, clauses, program, before, timeout, platform,
                            last=attempt == attempts)
        if problems is not None:
            return problems
        print("note: %s [%s] %s: under %s it failed without a word or a file; run again" % (
            case.where, deliverable, case.title, platform.emulator[0]), flush=True)


def run_once(case, deliverable, clauses, program, before, timeout, platform, last):
    """The problems of one run (none: []); None where an emulator failed to start it and
    this is not the `last` attempt."""
    problem = problem_of(deliverable)
    work = tempfile.mkdtemp(prefix="case-")
    hung = False
    try:
        in_path, out_path = lay_out(work, problem, case.input, before, case.out_path)
        limit = None
        if case.out_limit is not None:
            def limit():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # kept across exec
                resource.setrlimit(resource.RLIMIT_FSIZE, (case.out_limit, case.out_limit))
        done = archive.run_command(platform.emulator + [program], work, timeout, limits=limit)
        if done.hung:
            hung = True
            return [done.outcome(), "input: " + show(case.input)]
        out = None
        if os.path.islink(out_path) or os.path.isdir(out_path):
            out = "(not a regular file)"
        elif os.path.exists(out_path):
            with open(out_path, "rb") as f:
                out = f.read()
        if platform.emulator and not last and done.status != 0 and not done.stderr and \
                out == before:
            return None
        problems = judge(case, deliverable, clauses, done.status, out, done.stderr, platform)
        plain_run = isinstance(case.input, bytes) and case.out_limit is None and \
            case.before is None and isinstance(out, (bytes, type(None)))
        if not problems and case.checker and plain_run:
            answer = platform.lines(out)
            if out is not None and answer is None:
                return ["the answer holds a line feed without the carriage return before it",
                        "input: " + show(case.input), "actual: out " + show(out)]
            problems = check_answer(case, deliverable, done.status, answer)
        return problems
    finally:
        if not hung:  # a run that did not end keeps its folder, for its reproduction
            shutil.rmtree(work, ignore_errors=True)


def check_answer(case, deliverable, status, out):
    verdict = archive.load(problem_of(deliverable)).check(deliverable, case.input, out, status)
    if not verdict.wrong:  # an answer the checker cannot judge is held to the table's bytes
        return []
    return ["the answer checker refuses the answer: %r" % verdict, "input: " + show(case.input)]


def judge(case, deliverable, clauses, status, out, err, platform=Platform()):
    clauses = platform.expected(clauses)
    before = platform.text(case.before)
    problems = []
    want_status = int(clauses.get("status", "0"))
    if status != want_status:
        problems.append("status %d, expected %d" % (status, want_status))
    want_out = clauses.get("out")
    if want_out == "none":
        if out is not None:
            problems.append("an output file exists, none expected")
    elif want_out == "empty":
        if out != b"":
            problems.append("the output is not an empty file")
    elif isinstance(want_out, bytes):
        if out != want_out:
            problems.append("output differs")
    elif want_out is None and want_status != 0 and case.out_path is None:
        allowed = (None, b"") if before is None else (before, b"")
        if out not in allowed:
            problems.append("a failed run left a partial or changed answer")
    if "out-prefix" in clauses:
        if not isinstance(out, bytes) or not out.startswith(clauses["out-prefix"]):
            problems.append("output does not begin as expected")
    if "out-match" in clauses:
        if not isinstance(out, bytes) or not re.fullmatch(clauses["out-match"], out, re.S):
            problems.append("output does not match the pattern")
    if "err" in clauses:
        if err != clauses["err"]:
            problems.append("standard error differs")
    elif "err-match" in clauses:
        if not re.fullmatch(clauses["err-match"], err, re.S):
            problems.append("standard error does not match the pattern")
    elif want_status == 0:
        if err:
            problems.append("standard error is not empty")
    else:
        end = platform.line_end
        line = err[:-len(end)] if err.endswith(end) else b"\n"
        if b"\n" in line or not line.startswith(deliverable.encode() + b": "):
            problems.append("standard error is not one line '%s: <message>'" % deliverable)
    if problems:
        expected = {k: show(v) for k, v in clauses.items()}
        problems.append("input: " + show(case.input))
        problems.append("expected: " + ", ".join("%s %s" % kv for kv in expected.items()))
        problems.append("actual: status %d, out %s, err %s" % (status, show(out), show(err)))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", help="where the built programs are")
    parser.add_argument("--timeout", type=int, default=60, help="seconds per run")
    parser.add_argument("--platform", choices=("posix", "windows", "node"), default="posix",
                        help="the system the programs were built for")
    parser.add_argument("--emulator", action="append", default=[], metavar="WORD",
                        help="a word of the command that runs each program (such as wine); "
                             "repeat it for a command of several words")
    parser.add_argument("--wine-server", choices=("start", "stop"),
                        help="instead of running cases: make the Wine prefix ready and start "
                             "its server, to stay until stopped (a CTest fixture)")
    parser.add_argument("tables", nargs="*")
    args = parser.parse_args()
    if args.wine_server:
        return wine_server(args.wine_server, args.emulator)
    if not args.tables or not args.bin_dir:
        parser.error("the runs need --bin-dir and a case table")
    platform = Platform(args.platform, args.emulator)
    if platform.wine:
        os.environ.setdefault("WINEDEBUG", "-all")  # Wine's own notes would join standard error
    passed = failed = skipped = 0
    for table in args.tables:
        try:
            cases = parse_table(table)
            problem = os.path.basename(table)[:-len(".cases")]
            if problem in suite.problems():
                cases += example_cases(problem)
        except (TableError, OSError, SyntaxError) as error:
            print("error in case table:", error)
            return 2
        for case in cases:
            for deliverable, clauses in case.expect:
                reason = platform.not_run(case, clauses)
                if reason:
                    skipped += 1
                    print("SKIP %s [%s] %s: %s" % (case.where, deliverable, case.title, reason))
                    continue
                problems = run_one(case, deliverable, clauses, args.bin_dir, args.timeout,
                                   platform)
                if problems:
                    failed += 1
                    print("FAIL %s [%s] %s" % (case.where, deliverable, case.title))
                    for p in problems:
                        print("    " + p)
                else:
                    passed += 1
    print("%d passed, %d failed" % (passed, failed) +
          (", %d skipped" % skipped if skipped else ""))
    return 0 if failed == 0 and passed > 0 else 1


def wine_server(action, emulator):
    """Makes the Wine prefix in WINEPREFIX ready where it is new (some seconds, once per build
    folder) and starts its server, to stay until stopped (or five idle minutes), or stops it.
    The tests start it once: every program run then costs a fraction of a second instead of
    a server's start. Wine's own background programs, which the first program run after a
    server's start brings up, are brought up here, with no pipe of a test's output to hold."""
    wine = emulator or ["wine"]
    server = os.path.join(os.path.dirname(shutil.which(wine[-1]) or wine[-1]), "wineserver")
    if not os.path.exists(server):
        server = shutil.which("wineserver") or "wineserver"
    env = dict(os.environ, WINEDEBUG=os.environ.get("WINEDEBUG", "-all"))
    quiet = {"env": env, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL, "timeout": 600}
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:  # never the user's own prefix
        print("wine-server: WINEPREFIX names no prefix")
        return 2
    try:
        subprocess.run([server, "-k"], **quiet)  # one left from an interrupted run
        if action == "stop":
            return 0
        if not os.path.exists(os.path.join(prefix, "system.reg")):
            os.makedirs(prefix, exist_ok=True)
            # No Mono or Gecko: the programs are console programs, and there is no network.
            boot = dict(quiet, env=dict(env, WINEDLLOVERRIDES="mscoree,mshtml="))
            if subprocess.run(wine + ["wineboot", "--init"], **boot).returncode != 0:
                print("wine-server: wineboot --init failed in %s" % prefix)
                return 1
            subprocess.run([server, "-w"], **quiet)  # until the registry is saved
        if subprocess.run([server, "-p300"], **quiet).returncode != 0:
            print("wine-server: %s -p300 failed" % server)
            return 1
        subprocess.run(wine + ["cmd", "/c", "exit"], **quiet)
    except subprocess.TimeoutExpired as expired:
        print("wine-server: %s did not end within %d s" % (expired.cmd[0], expired.timeout))
        return 1
    print("wine-server: the server of %s is running" % prefix)
    return 0


if __name__ == "__main__":
    sys.exit(main())
