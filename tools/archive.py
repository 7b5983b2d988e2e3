"""What the tools share: loading a problem's module, running a deliverable, verdicts.

Each problem has a module <problem>/tools.py with:
    DELIVERABLES   the deliverables of the problem (from its manifest)
    TRAITS         {trait: the values it may take (a tuple), or their type}: what tells the
                   problem's deliverables apart, stated in each manifest entry's "traits" and
                   looked up there (suite.traits), never from a deliverable's name
    KINDS          the generator's kinds (the first is the default), each with what it makes
    LARGEST        {kind: the largest size the generator makes it at}; tools/gen refuses more
    SIZE           what --size means for the problem's generator
    generate(rng, size, kind) -> bytes        a valid instance, deterministic for rng
    verify(data) -> {deliverable: None or the rule the instance breaks}
    check(deliverable, data, out, status) -> Verdict   judges one answer on its merits:
                   accepted, wrong answer, or not judged (what it cannot decide)
    shrink(data) -> Iterator[bytes]           smaller instances, in the problem's own terms,
                   that may fail as the instance does (tools/shrinking.py says how they are
                   made and kept)
    AGREE          [(a, b, domain(data) -> bool, same(out_a, out_b) -> bool, what)]
    WRONG          [(deliverable, input, output, status, why)]: answers check() must reject
optional:
    ACCEPT         [(deliverable, input, output, status, why)]: runs check() must accept that
                   a case table cannot hold (an older output left in place by a rejection)
    UNJUDGED       [(deliverable, input, output, status, why)]: answers check() cannot judge
                   and must say so (never accepted)
    AGAINST        [(deliverable, input, output, reference answer, accepted, why)]: runs
                   judged against a reference answer (check_against), accepted or refused
    same_answer(deliverable, data, out_path, answer_path) -> Verdict   where the manual allows
                   more than one text for the defined answer (see check_against)
    SIZES          the sizes the cross-check takes in turn
    KIND_FOR       {kind: predicate(manifest entry) -> bool}: the deliverables a kind is meant
                   for, where it is not meant for all (archive.meant_for)
    may_reject(data) -> {deliverable: None or why}   where a deliverable may reject a valid
                   instance all the same (a self-check whose rounding decides): tools/verify
                   says so instead of "accepts it"
    check_diag(deliverable, data, err, status) -> Verdict   judges the standard error of the
                   deliverables whose rules write trace lines
    WRONG_DIAG     [(deliverable, input, err, status, why)]: what check_diag() must reject
    bench_drive(drive, size, path) -> number  the benchmark's driving size of an instance,
                   for the named drives of the problem's manifest
    FAMILIES       {kind: {parameter: [values]}}: the shape parameters of the kinds that take
                   them (the first value of each is its default; a number may lie anywhere
                   between the least and the greatest of its values, a word must be one of
                   them), swept by bench/hunt and given as tools/gen --param NAME=VALUE
    generate_family(rng, size, kind, params) -> bytes   an instance of such a kind with every
                   parameter given (family_params); generate(rng, size, kind) makes it with
                   the defaults

A verdict (Verdict) is one of three: accepted, a wrong answer (shown REJECTED, with the
reason), or not judged (with the reason); nothing not judged counts as accepted.

The commands in tools/ end with status 0 on success, 1 when an instance or answer is judged
and refused, and 2 on a usage error or a file that cannot be read, with one line on standard
error (ToolError); tools/check ends with 3 for an answer it could not judge.
"""

import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import random
from typing import (Callable, Iterator, List, Mapping, NamedTuple, Optional, Protocol, Sequence,
                    Tuple, cast)

import suite

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = suite.ROOT


class ToolError(Exception):
    """A usage error or an unreadable file: the command ends with this one line, status 2."""


STATUS_INTERRUPTED = 130  # 128 + SIGINT, as a shell reports a Ctrl-C


def tool_main(name, body):
    """Runs a command's body, turning ToolError, an unknown name and an unreadable file into
    one line "<name>: <what>" and status 2, and an interrupt (Ctrl-C) into one line
    "<name>: interrupted" and status 130, the programs it ran ended."""
    try:
        status = body()
    except KeyboardInterrupt:
        stop_all()
        print("%s: interrupted" % name, file=sys.stderr)
        status = STATUS_INTERRUPTED
    except (ToolError, suite.UnknownName, suite.ManifestError) as error:
        print("%s: %s" % (name, error), file=sys.stderr)
        status = 2
    except OSError as error:
        print("%s: %s: %s" % (name, error.filename or "", error.strerror or error),
              file=sys.stderr)
        status = 2
    sys.exit(status)


def read_file(path, what):
    try:
        with open(path, "rb") as f:
            return f.read()
    except IsADirectoryError:
        raise ToolError("%s %s is a directory" % (what, path)) from None
    except FileNotFoundError:
        raise ToolError("%s %s does not exist" % (what, path)) from None
    except OSError as error:
        raise ToolError("%s %s cannot be read: %s" % (what, path, error.strerror)) from None


class Verdict:
    """A checker's verdict on one run: accepted, a wrong answer (REJECTED, with the reason),
    or not judged (with the reason: what the checker cannot decide, such as an order on a
    relation that wraps). Only an accepted verdict is `ok`; a not judged one is never
    counted as accepted."""

    ACCEPTED, WRONG, NOT_JUDGED = "accepted", "wrong answer", "not judged"

    def __init__(self, state, rule, message=""):
        if isinstance(state, bool):  # accepted or refused, as the older verdicts said
            state = Verdict.ACCEPTED if state else Verdict.WRONG
        assert state in (Verdict.ACCEPTED, Verdict.WRONG, Verdict.NOT_JUDGED), state
        self.state = state
        self.rule = rule  # which rule the checker applied
        self.message = message

    @property
    def ok(self):
        return self.state == Verdict.ACCEPTED

    @property
    def wrong(self):
        return self.state == Verdict.WRONG

    @property
    def judged(self):
        return self.state != Verdict.NOT_JUDGED

    def __repr__(self):
        shown = {Verdict.ACCEPTED: "accepted", Verdict.WRONG: "REJECTED",
                 Verdict.NOT_JUDGED: "not judged"}[self.state]
        return "%s (%s)%s" % (shown, self.rule, ": " + self.message if self.message else "")


def accept(rule, message=""):
    return Verdict(Verdict.ACCEPTED, rule, message)


def refuse(rule, message):
    return Verdict(Verdict.WRONG, rule, message)


def not_judged(rule, why):
    """What the checker cannot decide: `rule` is what it did check, `why` what it left."""
    return Verdict(Verdict.NOT_JUDGED, rule, why)


def worst(*verdicts):
    """The verdict that settles several (an answer and its standard error): a wrong one,
    else a not judged one, else the first."""
    for state in (Verdict.WRONG, Verdict.NOT_JUDGED):
        for verdict in verdicts:
            if verdict.state == state:
                return verdict
    return verdicts[0]


# tools/check's statuses, one for each verdict; 2 is a usage error or the tool's own failure.
CHECK_STATUS = {Verdict.ACCEPTED: 0, Verdict.WRONG: 1, Verdict.NOT_JUDGED: 3}


problem_of = suite.problem_of

Agreement = Tuple[str, str, Callable[[bytes], bool], Callable[[bytes, bytes], bool], str]
WrongAnswer = Tuple[str, bytes, Optional[bytes], int, str]


class ProblemModule(Protocol):
    """What a problem's tools.py gives the tools (see the top of this file); the members read
    only, so that a module's own narrower types fit."""

    @property
    def DELIVERABLES(self) -> Sequence[str]: ...
    @property
    def TRAITS(self) -> Mapping[str, suite.TraitSpec]: ...
    @property
    def SIZE(self) -> str: ...
    @property
    def KINDS(self) -> Mapping[str, str]: ...
    @property
    def LARGEST(self) -> Mapping[str, int]: ...
    @property
    def AGREE(self) -> Sequence[Agreement]: ...
    @property
    def WRONG(self) -> Sequence[WrongAnswer]: ...

    def generate(self, rng: random.Random, size: int, kind: str) -> bytes: ...

    def verify(self, data: bytes) -> Mapping[str, Optional[str]]: ...

    def check(self, deliverable: str, data: bytes, out: Optional[bytes],
              status: int) -> "Verdict": ...

    def shrink(self, data: bytes) -> Iterator[bytes]: ...


def load(problem: str) -> ProblemModule:
    """The problem's module, <problem>/tools.py."""
    return cast(ProblemModule, suite.tools_module(problem))


# ---- Exact references -----------------------------------------------------------------------
# A deliverable's manifest entry may name a reference: a program that replays the problem's
# steps literally (one of the problem's benchmark programs, bench/<program>.cpp, built into
# <build>/bench/<problem>/), with its arguments:
#
#     "reference": "baseline_<problem> <deliverable>"
#     "reference_domain": ["random", "dense"]     optional: the generator's kinds it covers, or
#     "reference_domain": "consistent_relation"   the name of a predicate in the problem's
#                                                 tools.py, (deliverable, data) -> bool
#
# The cross-check runs it beside the deliverable on every generated instance that is valid for
# the deliverable and inside the domain (all valid instances when there is none), and requires
# both to answer (status 0) with byte-identical outputs: every choice the steps fix is held to,
# not only the ones a case table happens to hold.


class Reference:
    def __init__(self, deliverable, program, args, domain):
        self.deliverable = deliverable
        self.program = program  # the file name under <build>/bench/<problem>/
        self.args = args
        self.domain = domain  # None, a list of kinds, or a predicate's name

    def path(self, bin_dir):
        """Where the build puts the program: beside bin/, in bench/<problem>/."""
        return os.path.normpath(os.path.join(bin_dir, "..", "bench", problem_of(
            self.deliverable), self.program))

    def run(self, bin_dir, data, timeout=60):
        """The reference's run on the instance (a Completed). A reference may leave
        its heap to the end of the process, so a sanitizing build's leak check is off for it."""
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        return run_in_folder([self.path(bin_dir)] + self.args, problem_of(self.deliverable),
                             data, timeout, env)

    def applies(self, module, kind, data):
        if module.verify(data)[self.deliverable] is not None:
            return False
        if self.domain is None:
            return True
        if isinstance(self.domain, list):
            return kind in self.domain
        return bool(getattr(module, self.domain)(self.deliverable, data))

    def faults(self, module):
        """What is wrong with the manifest's words: a program not in bench/, an unknown kind,
        a predicate the module lacks."""
        problem = problem_of(self.deliverable)
        found = []
        if not os.path.isfile(os.path.join(suite.folder(problem), "bench", self.program + ".cpp")):
            found.append("its reference %s is not in %s/bench/" % (self.program, problem))
        if isinstance(self.domain, list):
            found += ["its reference domain names the kind %r, which the generator lacks" % k
                      for k in self.domain if k not in module.KINDS]
        elif self.domain is not None and not callable(getattr(module, str(self.domain), None)):
            found.append("its reference domain %r is no predicate of %s/tools.py" % (
                self.domain, problem))
        return found


def reference_of(deliverable):
    """The deliverable's exact reference (a Reference), or None."""
    entry = suite.deliverable(deliverable)
    if "reference" not in entry:
        return None
    program, *args = entry["reference"].split()
    return Reference(deliverable, program, args, entry.get("reference_domain"))


def run_deliverable(bin_dir, deliverable, data, timeout=60):
    """Runs a deliverable on the instance in a fresh folder (see run_in_folder)."""
    return run_in_folder([suite.program(deliverable, bin_dir)], problem_of(deliverable), data,
                         timeout)


# ---- Running programs -----------------------------------------------------------------------
# Every program the tools and tests start goes through run_command: in a process group of its
# own, so that a time-out ends it and everything it started, and the pipes of its output
# close; a run that does not end in time is a result (status None) with the command that
# makes it again, never an exception. A Ctrl-C ends every run in progress (stop_all).

_live = set()
_live_lock = threading.Lock()
# Held while a run starts and is recorded as live, so that a look for orphans
# (judging.kill_orphans) never takes a run that is starting for one.
spawn_lock = threading.Lock()
_stopping = threading.Event()


class Interrupted(KeyboardInterrupt):
    """A run asked for after stop_all(): the tool is ending."""


class Completed(NamedTuple):
    """One run of a program: its command and folder, its exit status (negative: the signal
    that ended it; None: it did not end within `timeout` seconds and was killed), what it
    wrote to standard output and standard error, and for a run in a fresh folder the answer
    file it left (None: none)."""

    argv: List[str]
    folder: str
    status: Optional[int]
    stdout: bytes
    stderr: bytes
    timeout: float
    out: Optional[bytes] = None

    @property
    def hung(self) -> bool:
        return self.status is None

    def reproduction(self) -> str:
        """The shell command that runs the program again as it ran: cd <folder> && <program>."""
        return "cd %s && %s" % (shlex.quote(self.folder), " ".join(map(shlex.quote, self.argv)))

    def outcome(self) -> str:
        if self.status is None:
            return "did not end within %g s (run it again: %s)" % (self.timeout,
                                                                   self.reproduction())
        if self.status < 0:
            return "ended by signal %d" % -self.status
        return "status %d" % self.status


def run_command(argv, folder, timeout, env=None, limits=None, stdin=None):
    """Runs argv in `folder` with standard input from /dev/null (or the bytes `stdin`), its
    output captured; `limits` runs in the child before the program starts (resource
    limits). A run longer than `timeout` seconds is killed with its process group."""
    if _stopping.is_set():
        raise Interrupted()
    folder = folder or os.getcwd()
    with spawn_lock:  # started and recorded at once: a look for orphans never takes it
        process = subprocess.Popen(
            argv, cwd=folder, env=env, preexec_fn=limits, start_new_session=True,
            stdin=subprocess.DEVNULL if stdin is None else subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        with _live_lock:
            _live.add(process)
    try:
        try:
            stdout, stderr = process.communicate(stdin, timeout=timeout)
            status = process.returncode
        except subprocess.TimeoutExpired:
            _kill(process)
            stdout, stderr = _drain(process)
            status = None
    except BaseException:  # an interrupt: the run goes with the tool
        _kill(process)
        raise
    finally:
        with _live_lock:
            _live.discard(process)
    return Completed(list(argv), folder, status, stdout, stderr, timeout)


def _kill(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except OSError:  # the group is gone already
        pass


def _drain(process):
    """What a killed run wrote, once its group is gone; a descendant that left the group and
    holds the pipes open is not waited for."""
    try:
        return process.communicate(timeout=5)
    except subprocess.TimeoutExpired:
        for pipe in (process.stdout, process.stderr):
            if pipe:
                pipe.close()
        process.wait()
        return b"", b""


def stop_all():
    """Ends every run in progress and refuses new ones (on an interrupt of the tool)."""
    _stopping.set()
    with _live_lock:
        for process in list(_live):
            _kill(process)


class Measured(NamedTuple):
    """One run with its cost, from the kernel's account of the process (wait4): its status
    (negative: the signal that ended it), whether it was killed at its wall limit, its CPU
    time (user and system, seconds), its peak resident memory (bytes) and its wall time."""

    status: int
    hung: bool
    cpu: float
    memory: int
    wall: float


def live_pids():
    """The process ids of the runs in progress."""
    with _live_lock:
        return {process.pid for process in _live}


def run_measured(argv, folder, timeout, env=None, limits=None, stdin=None, stdout=None,
                 stderr=None):
    """Runs argv in `folder` as run_command does (a process group of its own, killed with it
    after `timeout` seconds of wall time; None: no limit), its standard streams bound to files
    (open binary files or None for /dev/null), and measures it: the status and rusage that
    wait4 gives. The wall limit is a timer that kills the group, so waiting costs nothing and
    the run ends the moment it ends. Raises OSError where the program cannot be started."""
    if _stopping.is_set():
        raise Interrupted()
    started = time.monotonic()
    with spawn_lock:
        process = subprocess.Popen(
            argv, cwd=folder, env=env, preexec_fn=limits, start_new_session=True,
            stdin=stdin or subprocess.DEVNULL, stdout=stdout or subprocess.DEVNULL,
            stderr=stderr or subprocess.DEVNULL)
        with _live_lock:
            _live.add(process)
    hung = threading.Event()

    def expire():
        hung.set()
        _kill(process)

    timer = threading.Timer(timeout, expire) if timeout is not None else None
    try:
        if timer:
            timer.start()
        while True:
            try:
                _, code, usage = os.wait4(process.pid, 0)
                break
            except InterruptedError:
                continue
    except BaseException:  # an interrupt: the run goes with the tool
        _kill(process)
        raise
    finally:
        if timer:
            timer.cancel()
        with _live_lock:
            _live.discard(process)
    wall = time.monotonic() - started
    status = os.waitstatus_to_exitcode(code)
    process.returncode = status  # waited for here: Popen must not wait again
    _kill(process)  # what the program left running in its group goes with it
    return Measured(status, hung.is_set(), usage.ru_utime + usage.ru_stime,
                    usage.ru_maxrss * 1024, wall)


def run_in_folder(argv, problem, data, timeout=60, env=None):
    """Runs a program of the problem (a deliverable, a reference) on the instance in a fresh
    folder, where it reads <problem>.in and writes <problem>.out. The folder is removed
    afterwards, except after a run that did not end in time: it stays, with the input, for
    the reproduction command."""
    folder = tempfile.mkdtemp(prefix="run-")
    hung = False
    try:
        with open(os.path.join(folder, problem + ".in"), "wb") as f:
            f.write(data)
        done = run_command(argv, folder, timeout, env)
        hung = done.hung
        out_path = os.path.join(folder, problem + ".out")
        out = None
        if os.path.isfile(out_path):
            with open(out_path, "rb") as f:
                out = f.read()
        return done._replace(out=out)
    finally:
        if not hung:
            shutil.rmtree(folder, ignore_errors=True)


def lines_of(out):
    """The lines of an answer, each required to end with a line feed; None if one does not."""
    if out is None or not out.endswith(b"\n"):
        return None
    return out[:-1].split(b"\n")


def ints(text):
    """The whitespace-separated integers of a line; None if some token is not one."""
    try:
        return [int(t) for t in text.split()]
    except ValueError:
        return None


# White space as the C library's isspace sees it in the "C" locale: what stream extraction,
# "%d" and every token reading skip; bytes.split() without an argument splits at exactly these.
SPACE = b" \t\n\v\f\r"
SPACE_CLASS = b"[" + re.escape(SPACE) + b"]"  # as a regular expression's class
NOT_SPACE_CLASS = b"[^" + re.escape(SPACE) + b"]"
# The bytes up to code 32 (the control bytes, white space and the blank): what a reading of
# "runs of bytes above code 32" skips.
LOW_CLASS = rb"[\x00-\x20]"
NOT_LOW_CLASS = rb"[\x21-\xff]"


class Extractor:
    """Stream extraction of integers, as the solvers read them: white space skipped, an
    optional sign, the digits; a value outside [low, high], no digits, or the end of the input
    puts it in a failed state in which every later read fails too (and gives None)."""

    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.failed = False
        self.why = None  # why the first failing read failed

    def read(self, low=-(2**63), high=2**63 - 1):
        if self.failed:
            return None
        d, i = self.data, self.pos
        while i < len(d) and d[i] in SPACE:
            i += 1
        start = i
        if i < len(d) and d[i] in b"+-":
            i += 1
        digits = i
        while i < len(d) and 48 <= d[i] <= 57:
            i += 1
        if i == digits:
            self.failed = True
            self.why = "missing" if start == len(d) else "not a number"
            return None
        value = int(d[start:i])
        self.pos = i
        if not low <= value <= high:
            self.failed = True
            self.why = "out of range"
            return None
        return value

    def expect(self, what, low=-(2**63), high=2**63 - 1):
        """read(), for a reading that rejects the instance: a failed read raises ValueError
        with the rule it breaks, "<what> cannot be read (<why>)"."""
        value = self.read(low, high)
        if value is None:
            raise ValueError("%s cannot be read (%s)" % (what, self.why))
        return value

    _NUMBER = re.compile(SPACE_CLASS + rb"*([+-]?[0-9]+)")
    _TOKENS = re.compile(rb"(?:[+-]?[0-9]+(?: |$))*")

    def read_many(self, count, low=-(2**63), high=2**63 - 1):
        """Up to `count` reads as read() makes them, fast enough for millions of numbers; the
        values read before the first failure (then failed and why are set as by read())."""
        if self.failed:
            return []
        # Whole tokens that are all numbers in range are what the reads would give.
        parts = self.data[self.pos:].split(None, count)
        tokens = parts[:count]
        if len(tokens) == count and self._TOKENS.fullmatch(b" ".join(tokens)):
            values = list(map(int, tokens))
            if not values or low <= min(values) and max(values) <= high:
                self.pos = len(self.data) - (len(parts[count]) if len(parts) > count else 0)
                return values
        values = []
        match, d, pos = self._NUMBER.match, self.data, self.pos
        while not self.failed and len(values) < count:
            found = match(d, pos)
            if found is None:
                self.pos = pos
                self.read(low, high)  # fails, and says why
                break
            value = int(found.group(1))
            if not low <= value <= high:
                self.failed = True
                self.why = "out of range"
                break
            values.append(value)
            pos = found.end()
        self.pos = pos
        return values


INT32 = (-(2**31), 2**31 - 1)


def wrap(value, bits):
    """Two's-complement wrapping of an integer to a signed width."""
    value &= (1 << bits) - 1
    return value - (1 << bits) if value >> (bits - 1) else value


INT64 = (-(2**63), 2**63 - 1)


def read_numbers(data, names, low, high):
    """Reads the named integers one after the other by stream extraction, each within
    [low, high]: (values, None), or (None, the rule the instance breaks)."""
    e = Extractor(data)
    values = []
    for name in names:
        v = e.read(low, high)
        if v is None:
            return None, "%s cannot be read (%s)" % (name, e.why)
        values.append(v)
    return values, None


def judge_status(deliverable, broken, status, out, must=1):
    """Settles a run by its status where that decides it: an instance that breaks a rule of the
    deliverable (`broken`) must be rejected with status `must` and leave no answer (an empty
    output or none for one that creates its output at start; one that creates it late,
    binding late_output, leaves whatever was there, so any output is accepted); a valid one
    must be answered with status 0. Returns None when the answer remains to be judged."""
    late = suite.deliverable(deliverable)["binding"] == "late_output"
    if broken is not None:
        if status != must:
            return refuse("rejection", "the instance breaks '%s' (status %d), yet status %d" % (
                broken, must, status))
        if late:
            # Its output is left as it was: an older answer there is no answer of this run.
            return accept("rejected", broken + "; the output left as it was")
        if out:
            return refuse("rejection", "a rejected run left an answer behind")
        return accept("rejected", broken)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    return None


def judge_rejection(deliverable, broken, status, out=None):
    """The verdict when the instance breaks a rule of the deliverable: it must be rejected."""
    return judge_status(deliverable, broken, status, out)


def family_params(families, kind, given):
    """The shape parameters of a kind of `families` (a module's FAMILIES), the defaults with
    `given` ({name: value, or its text}) in their place. A kind without parameters takes none;
    a name the kind does not declare, or a value of another type or outside the span of the
    declared values, is a ToolError."""
    declared = families.get(kind, {})
    params = {name: values[0] for name, values in declared.items()}
    for name, value in given.items():
        if name not in declared:
            raise ToolError("kind %s takes no parameter %s%s" % (
                kind, name, "; it takes: " + " ".join(declared) if declared else ""))
        values = declared[name]
        if isinstance(values[0], int):
            try:
                value = int(value)
            except ValueError:
                raise ToolError("parameter %s of kind %s: %r is not a whole number" % (
                    name, kind, value)) from None
            if not min(values) <= value <= max(values):
                raise ToolError("parameter %s of kind %s: %d is outside %d to %d" % (
                    name, kind, value, min(values), max(values)))
        elif value not in values:
            raise ToolError("parameter %s of kind %s: %r is none of %s" % (
                name, kind, value, " ".join(values)))
        params[name] = value
    return params


def generate(module, rng, size, kind, given=None):
    """An instance of the kind, with the shape parameters `given` where it takes them."""
    families = getattr(module, "FAMILIES", {})
    if kind in families:
        return module.generate_family(rng, size, kind, family_params(families, kind,
                                                                     given or {}))
    family_params(families, kind, given or {})  # a kind without parameters takes none
    return module.generate(rng, size, kind)


def meant_for(module, kind):
    """The deliverables a kind of instance is meant for: those whose manifest entry the
    module's KIND_FOR[kind] (a predicate of an entry) accepts; a kind it leaves out is meant
    for all."""
    pick = getattr(module, "KIND_FOR", {}).get(kind)
    return [d for d in module.DELIVERABLES if pick is None or pick(suite.deliverable(d))]


def check_output(module, deliverable, data, output_path, status):
    """Judges a run's answer file as it lies: a file that does not exist is no answer (right
    only for a run that failed); a directory cannot be judged."""
    if os.path.isdir(output_path):
        raise ToolError("the output %s is a directory" % output_path)
    if not os.path.exists(output_path):
        if status == 0:
            return refuse("answer", "no output file %s, yet status 0" % output_path)
        return module.check(deliverable, data, None, status)
    return module.check(deliverable, data, read_file(output_path, "the output"), status)


# ---- Judging against a reference answer --------------------------------------------------
# Where the answer a deliverable writes is at hand (from a trusted build, or its exact
# reference), a run is judged against it: strictly (the deliverable's own defined answer,
# every byte the rules fix) and fast (a streaming compare, bounded memory). A problem whose
# manual allows more than one text for the defined answer (frustum's last bits of a double)
# says so in its tools.py:
#     same_answer(deliverable, data, out_path, answer_path) -> Verdict

CHUNK = 1 << 22


def first_difference(out_path, answer_path):
    """None if the two files are byte for byte alike, else (byte offset, line number) of the
    first difference; read in blocks, so memory stays bounded whatever their size."""
    if os.path.getsize(out_path) == os.path.getsize(answer_path) and \
            os.path.samefile(out_path, answer_path):
        return None
    at = 0
    with open(out_path, "rb") as mine, open(answer_path, "rb") as theirs:
        while True:
            a, b = mine.read(CHUNK), theirs.read(CHUNK)
            if a != b:
                i = next((k for k, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a),
                                                                                 len(b)))
                return at + i, 1 + lines_before(out_path, at + i)
            if not a:
                return None
            at += len(a)


def lines_before(path, offset):
    """The line feeds in the first `offset` bytes of a file, read in blocks."""
    count = 0
    with open(path, "rb") as f:
        while offset > 0:
            block = f.read(min(CHUNK, offset))
            if not block:
                break
            count += block.count(b"\n")
            offset -= len(block)
    return count


def byte_for_byte(out_path, answer_path):
    found = first_difference(out_path, answer_path)
    if found is None:
        return accept("the reference answer, byte for byte")
    return refuse("the reference answer", "differs from it at byte %d (line %d)" % found)


def check_against(module, deliverable, input_path, output_path, status, answer_path):
    """Judges a run against the answer the deliverable writes on this instance (answer_path;
    a path that does not exist: it rejects the instance). An answer expected: the run must
    end with status 0 and write the same answer, under the problem's own equivalence (see
    same_answer above; bytes alike where it has none). No answer expected: the run must be a
    rejection, judged on its merits (the status and what it left). The input is read only
    where it is needed: a byte-for-byte compare never reads it."""
    for path, what in ((output_path, "output"), (answer_path, "reference answer")):
        if os.path.isdir(path):
            raise ToolError("the %s %s is a directory" % (what, path))
    if not os.path.exists(answer_path):
        if status == 0:
            return refuse("the reference answer", "the deliverable rejects this instance, yet "
                          "status 0")
        return check_output(module, deliverable, read_file(input_path, "the input"),
                            output_path, status)
    if status != 0:
        return refuse("the reference answer", "the deliverable answers this instance, yet "
                      "status %d" % status)
    if not os.path.exists(output_path):
        return refuse("answer", "no output file %s, yet status 0" % output_path)
    same = getattr(module, "same_answer", None)
    if same is not None:
        return same(deliverable, read_file(input_path, "the input"), output_path, answer_path)
    return byte_for_byte(output_path, answer_path)


def check_diag(module, deliverable, data, err, status):
    """Judges a run's standard error: the problem's own rule for the deliverables whose rules
    write trace lines; for the others nothing on success and one line
    "<deliverable>: <message>" after a failure."""
    if suite.deliverable(deliverable)["trace_lines"] and hasattr(module, "check_diag"):
        return module.check_diag(deliverable, data, err, status)
    if status == 0:
        if err:
            return refuse("no diagnostics", "standard error %r after an answer" % err[:200])
        return accept("no diagnostics")
    lines = err.split(b"\n")
    if len(lines) != 2 or lines[1] or not lines[0].startswith(deliverable.encode() + b": "):
        return refuse("one error line", "standard error %r is not one line '%s: <message>'" % (
            err[:200], deliverable))
    return accept("one error line")
