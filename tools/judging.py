"""Judging a program of one's own on a problem's tests: the test sets, one test run under
limits, and its verdict.

A test set is made from the recipe in the problem's manifest ("judge"): the shipped example,
the instances of the case table, and generated instances of the kinds and sizes the recipe
lists, each with a seed fixed by its problem, kind and size, so the set is the same on every
machine. "small" holds the example, the case table and the recipe's small sizes; "all" adds
the larger ones. Each instance is answered by the deliverable named as the reference (its own
program); an instance it rejects, or that the verifier says breaks its rules, is left out of
a recipe's set. A set of one's own (a folder of <name>.in files) keeps such instances as
rejection tests: the run must reject them as the reference does. A set is made once and kept
(see cache_root), keyed by a hash of everything it is made from, and put in place by one
rename, so that two judges at once or an interrupted one never leave half a set.

One test runs the program in a fresh folder holding <problem>.in (or that file on its
standard input, its standard output taken as the answer, with stdio), under the limits, and
judges the answer against the reference answer as tools/check --answer does. Verdicts:

    AC          accepted
    WA          a wrong answer, with the checker's reason
    PE          the answer differs from the reference answer only in its layout: the same
                words line by line once blanks and tabs at line ends, carriage returns,
                blank lines at the end and a missing last line feed are set aside
    TLE         the CPU time limit or the wall time limit was reached
    MLE         the memory limit was reached (the cgroup's out-of-memory kill; under an
                address-space limit a failed allocation: a peak near the limit, or a
                standard error that says bad_alloc, MemoryError or out of memory)
    RE          a non-zero status or a signal (with the tail of standard error), or the
                output limit reached; a rejection (status 1) where the reference rejects the
                instance too is judged by the checker instead
    not judged  the checker cannot decide (it says why)
"""

import ctypes
import functools
import hashlib
import json
import math
import os
import resource
import shlex
import shutil
import signal
import sys
import tempfile
import threading
from typing import Callable, Dict, List, NamedTuple, Optional

import archive
import suite

VERDICTS = ("AC", "WA", "PE", "TLE", "MLE", "RE", "not judged")
MIB = 1 << 20
SET_FORMAT = 1  # the layout of a made set; a change makes every set anew
STDERR_TAIL = 2000  # the bytes of standard error a result keeps
MARK = "SOLVERS12_JUDGE_RUN"  # in each run's environment: finds what it left behind


class Limits(NamedTuple):
    """The limits of one test; None is no limit. cpu: seconds of CPU time; wall: seconds of
    wall time (None with a CPU limit: twice it and a second); memory and output: bytes."""

    cpu: Optional[float]
    wall: Optional[float]
    memory: Optional[int]
    output: Optional[int]

    def wall_limit(self):
        if self.wall is not None:
            return self.wall
        return None if self.cpu is None else 2 * self.cpu + 1


def judge_entry(problem):
    entry = suite.manifest(problem).get("judge")
    if not isinstance(entry, dict):
        raise suite.ManifestError("%s/%s has no \"judge\" entry" % (problem, suite.MANIFEST))
    return entry


def default_limits(problem) -> Limits:
    """The problem's limits from its manifest's "judge" entry (cpu seconds, memory_mib,
    output_mib)."""
    limits = judge_entry(problem)["limits"]
    return Limits(float(limits["cpu"]), None, int(limits["memory_mib"]) * MIB,
                  int(limits["output_mib"]) * MIB)


class Test(NamedTuple):
    """A test: its name, its input file and the reference answer (a path that does not
    exist: the reference rejects the instance)."""

    name: str
    input: str
    answer: str


class Result(NamedTuple):
    """A test's outcome: its verdict and the reason, the CPU time (seconds) and the peak
    memory (bytes) of the run, the folder it ran in (kept unless accepted) and the command
    that runs it again there alone, and the tail of its standard error."""

    test: str
    verdict: str
    reason: str
    time: float
    memory: int
    folder: str
    command: str
    stderr_tail: bytes


# ---- Test sets -------------------------------------------------------------------------------

def cache_root():
    """Where made sets are kept: build/judge/ in a checkout; installed, $XDG_CACHE_HOME
    (else ~/.cache) /solvers12/judge."""
    if not suite.installed():
        return os.path.join(suite.ROOT, "build", "judge")
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "solvers12", "judge")


def _file_hash(path):
    digest = hashlib.sha256()
    try:
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(archive.CHUNK), b""):
                digest.update(block)
    except FileNotFoundError:
        digest.update(b"(none)")
    return digest.hexdigest()


def recipe(problem, which):
    """The instances of a recipe's set, in order: [(name, how)] where how is ("example",),
    ("case", index) or ("kind", kind, size)."""
    entry = judge_entry(problem)
    items = [("example", ("example",))]
    items += [("case-%02d" % (i + 1), ("case", i)) for i in range(len(_case_inputs(problem)))]
    for kind, sizes in entry["generated"].items():
        chosen = sizes["small"] + (sizes.get("all", []) if which == "all" else [])
        items += [("%s-%d" % (kind, size), ("kind", kind, size)) for size in chosen]
    return items


@functools.lru_cache(maxsize=None)
def _case_inputs(problem):
    """The inputs of the problem's case table that it gives as bytes, once each, without the
    shipped example."""
    tests = os.path.join(suite.ROOT, "tests")  # the case-table reader's folder in a checkout
    if os.path.isdir(tests) and tests not in sys.path:
        sys.path.append(tests)
    import run_cases  # in a checkout from tests/, installed beside this file
    with open(suite.example_input(problem), "rb") as f:
        example = f.read()
    table = suite.case_table(problem)
    inputs = [c.input for c in run_cases.parse_table(table) if isinstance(c.input, bytes)]
    return tuple(data for data in dict.fromkeys(inputs) if data != example)


def _instance(problem, how):
    if how[0] == "example":
        with open(suite.example_input(problem), "rb") as f:
            return f.read()
    if how[0] == "case":
        return _case_inputs(problem)[how[1]]
    import random
    _, kind, size = how
    return archive.load(problem).generate(random.Random("%s %s %d" % (problem, kind, size)),
                                          size, kind)


def set_key(problem, as_deliverable, which, program, inputs=None):
    """The hash a made set is kept under: the set format, the recipe (or the folder's inputs),
    the problem's generator module, case table and example, the reference program, and the
    limits (an answer past the output limit leaves its instance out)."""
    digest = hashlib.sha256()
    parts = [str(SET_FORMAT), problem, as_deliverable, which, _file_hash(program),
             json.dumps(judge_entry(problem)["limits"], sort_keys=True)]  # the output limit
    if inputs is None:
        folder = suite.folder(problem)
        parts += [json.dumps(judge_entry(problem)["generated"], sort_keys=True)]
        parts += [_file_hash(os.path.join(folder, name)) for name in sorted(os.listdir(folder))
                  if name.endswith(".py")]
        parts += [_file_hash(suite.case_table(problem)), _file_hash(suite.example_input(problem))]
    else:
        parts += ["%s %s" % (name, _file_hash(path)) for name, path in inputs]
    for part in parts:
        digest.update(part.encode() + b"\0")
    return digest.hexdigest()[:20]


def _folder_inputs(folder, problem):
    """A folder's instances: its *.in files (a file <problem>.in alone counts as one test)."""
    if not os.path.isdir(folder):
        raise archive.ToolError("the test folder %s does not exist" % folder)
    names = sorted(n for n in os.listdir(folder) if n.endswith(".in")
                   and os.path.isfile(os.path.join(folder, n)))
    if not names:
        raise archive.ToolError("the test folder %s holds no *.in file" % folder)
    return [(n[:-3], os.path.join(folder, n)) for n in names]


def test_set(problem, as_deliverable, which="small", bin_dir=None, cache=None,
             jobs=None, made=None) -> List[Test]:
    """The tests of a set ("small", "all", or a folder of *.in files), made once and kept
    under `cache` (default cache_root()); `made`, a list, gets True when the set was made now
    rather than found."""
    program = suite.program(as_deliverable, bin_dir)
    if not os.path.isfile(program):
        raise archive.ToolError("the reference %s is not there (build the suite first)" % program)
    if which in ("small", "all"):
        inputs, key = None, set_key(problem, as_deliverable, which, program)
    else:
        inputs = _folder_inputs(which, problem)
        key = set_key(problem, as_deliverable, "folder", program, inputs)
    label = which if inputs is None else "folder"
    place = os.path.join(cache or cache_root(), problem, "%s-%s-%s" % (as_deliverable, label, key))
    index = os.path.join(place, "set.json")
    if not os.path.isfile(index):
        _in_child(lambda: _make_set(problem, as_deliverable, which, program, inputs, place,
                                    jobs))
        if made is not None:
            made.append(True)
    with open(index, encoding="utf-8") as f:
        listed = json.load(f)["tests"]
    return [Test(t["name"], os.path.join(place, t["name"] + ".in"),
                 os.path.join(place, t["name"] + ".ans")) for t in listed]


MAKER_MEMORY = 8 << 30  # the address space the making of a set may take


def _in_child(work):
    """Does the work in a child process: what it allocates (instances of millions of numbers)
    leaves with it, so that this process stays small, and so do the programs it starts later
    (each starts as a copy of it, which the kernel's peak of the program counts). A failure
    comes back as a ToolError with the child's message."""
    if not hasattr(os, "fork"):
        return work()
    reader, writer = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(reader)
        status = 0
        try:
            _, hard = resource.getrlimit(resource.RLIMIT_AS)
            if hard == resource.RLIM_INFINITY:  # a guard; the programs it starts lift it
                resource.setrlimit(resource.RLIMIT_AS, (MAKER_MEMORY, hard))
            work()
        except KeyboardInterrupt:
            archive.stop_all()
            status = archive.STATUS_INTERRUPTED
        except BaseException as error:  # told to the parent, which says it
            os.write(writer, ("%s" % (error,)).encode(errors="replace")[:4000])
            status = 1
        os._exit(status)
    os.close(writer)
    with os.fdopen(reader, "rb") as f:
        message = f.read().decode(errors="replace")
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    if status == archive.STATUS_INTERRUPTED:
        raise KeyboardInterrupt()
    if status != 0:
        raise archive.ToolError(message or "making the test set failed (status %d)" % status)


def _make_set(problem, as_deliverable, which, program, inputs, place, jobs):
    """Makes a set in a folder of its own beside `place`, then renames it into place; where
    another judge put one there meanwhile, that one stays."""
    import concurrent.futures
    parent = os.path.dirname(place)
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".making-", dir=parent)
    try:
        module = archive.load(problem)
        if inputs is None:
            items = [(name, how, True) for name, how in recipe(problem, which)]
        else:
            items = [(name, path, False) for name, path in inputs]
        seen = set()
        chosen = []
        for name, how, drop_rejected in items:  # one at a time: large instances pass through
            data = _instance(problem, how) if drop_rejected else archive.read_file(how, "the test")
            digest = hashlib.sha256(data).digest()
            if drop_rejected and digest in seen:
                continue
            seen.add(digest)
            with open(os.path.join(work, name + ".in"), "wb") as f:
                f.write(data)
            chosen.append((name, drop_rejected))
            del data
        with concurrent.futures.ThreadPoolExecutor(jobs or suite.usable_cpus()) as pool:
            runs = list(pool.map(lambda item: _answer(problem, program, work, item[0]), chosen))
        tests = []
        for (name, drop_rejected), run in zip(chosen, runs):
            if drop_rejected and (run is None or not _valid(module, as_deliverable, work, name)):
                for end in (".in", ".ans"):
                    if os.path.exists(os.path.join(work, name + end)):
                        os.unlink(os.path.join(work, name + end))
                continue
            tests.append(dict(name=name, reference=run))
        with open(os.path.join(work, "set.json"), "w", encoding="utf-8") as f:
            json.dump({"problem": problem, "reference": as_deliverable, "set": which,
                       "tests": tests}, f, indent=1)
        try:
            os.rename(work, place)
        except OSError:
            if not os.path.isfile(os.path.join(place, "set.json")):
                raise
    finally:
        shutil.rmtree(work, ignore_errors=True)


REFERENCE_WALL = 120  # seconds the reference may take on one instance of a set


def _valid(module, deliverable, work, name):
    """Whether the verifier finds the instance within the deliverable's rules (asked only of
    instances the reference answered: a verifier may build lists as long as a count says)."""
    return module.verify(archive.read_file(os.path.join(work, name + ".in"), "the test"))[
        deliverable] is None


def _answer(problem, program, work, name):
    """Runs the reference on one instance; its answer goes to <name>.ans. Returns its cost
    ({time, memory, answer bytes}) or None where it rejects the instance, or where its answer
    would pass the problem's output limit (an instance such as a point count of a thousand
    million, which the case table runs under a file-size limit)."""
    limiter = _limiter(Limits(None, None, None, default_limits(problem).output), None)
    folder = tempfile.mkdtemp(prefix="ref-", dir=work)
    try:
        shutil.copyfile(os.path.join(work, name + ".in"), os.path.join(folder, problem + ".in"))
        run = archive.run_measured([program], folder, REFERENCE_WALL, limits=limiter)
        out = os.path.join(folder, problem + ".out")
        if run.hung:
            raise archive.ToolError("the reference %s did not end on %s" % (program, name))
        if run.status != 0 or not os.path.isfile(out) or \
                os.path.getsize(out) >= default_limits(problem).output:
            return None
        os.rename(out, os.path.join(work, name + ".ans"))
        return {"time": run.cpu, "memory": run.memory,
                "answer": os.path.getsize(os.path.join(work, name + ".ans"))}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def reference_costs(problem, as_deliverable, which="all", bin_dir=None, cache=None):
    """The reference's CPU time, peak memory and answer size on each test of a set, as they
    were measured when the set was made: [(name, time, memory, answer bytes)]."""
    tests = test_set(problem, as_deliverable, which, bin_dir, cache)
    with open(os.path.join(os.path.dirname(tests[0].input), "set.json"), encoding="utf-8") as f:
        listed = json.load(f)["tests"]
    return [(t["name"], t["reference"]["time"], t["reference"]["memory"],
             t["reference"]["answer"]) for t in listed if t["reference"]]


# ---- Running one test ------------------------------------------------------------------------

def _set_subreaper():
    """Makes this process the reaper of its descendants' orphans (Linux), so that a child of a
    test that outlives it, even in a session of its own, becomes this process's child and is
    found and killed after the test. False where that cannot be had."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        return libc.prctl(36, 1, 0, 0, 0) == 0  # PR_SET_CHILD_SUBREAPER
    except (OSError, AttributeError):
        return False


SUBREAPER = _set_subreaper() if os.name == "posix" else False


def _children():
    pids = []
    try:
        for task in os.listdir("/proc/self/task"):
            with open("/proc/self/task/%s/children" % task) as f:
                pids += [int(p) for p in f.read().split()]
    except OSError:
        pass
    return pids


def _marked(pid, mark):
    """Whether a process carries the mark of a run in its environment (or carries none)."""
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            env = f.read().split(b"\0")
    except OSError:
        return False
    found = [e for e in env if e.startswith(MARK.encode() + b"=")]
    return not found or found[0] == ("%s=%s" % (MARK, mark)).encode()


def kill_orphans(mark):
    """Kills and reaps what a run left behind outside its process group: this process's
    children that are no run in progress (archive.live_pids) and carry the run's mark (or have
    none). Returns how many were found."""
    found = 0
    for _ in range(5):  # an orphan may start another as it dies
        with archive.spawn_lock:
            live = archive.live_pids()
            orphans = [p for p in _children() if p not in live and _marked(p, mark)]
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if not orphans:
            break
        for pid in orphans:
            try:
                os.waitpid(pid, 0)
                found += 1
            except ChildProcessError:
                pass
    return found


def fresh_peak():
    """In a child before it starts the program: its peak memory set back to what it holds, so
    that the peak its run reports is not the judge's own (a child starts as a copy of it)."""
    try:
        with open("/proc/self/clear_refs", "w") as f:
            f.write("5")
    except OSError:
        pass


def _limiter(limits: Limits, cgroup: Optional[str]) -> Callable[[], None]:
    def apply():
        fresh_peak()
        resource.setrlimit(resource.RLIMIT_AS, (resource.getrlimit(resource.RLIMIT_AS)[1],) * 2)
        if cgroup is not None:
            with open(os.path.join(cgroup, "cgroup.procs"), "w") as f:
                f.write("0")
        if limits.cpu is not None:
            soft = max(1, math.ceil(limits.cpu))
            resource.setrlimit(resource.RLIMIT_CPU, (soft, soft + 1))
        if limits.memory is not None and cgroup is None:
            resource.setrlimit(resource.RLIMIT_AS, (limits.memory, limits.memory))
        if limits.output is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limits.output, limits.output))
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    return apply


def bwrap_prefix(folder):
    """The bubblewrap command that runs a program with no network and only its folder (and a
    fresh /tmp) writable; None where bwrap is not installed."""
    bwrap = shutil.which("bwrap")
    if bwrap is None:
        return None
    return [bwrap, "--ro-bind", "/", "/", "--dev", "/dev", "--proc", "/proc", "--tmpfs", "/tmp",
            "--bind", folder, folder, "--chdir", folder, "--unshare-net", "--unshare-ipc",
            "--die-with-parent", "--"]


STDOUT = "stdout"  # with stdio, the file of a test's folder that takes standard output


def parse_amount(text, what, unit):
    """A limit from the command line: a positive number of `unit`s, or none."""
    if text == "none":
        return None
    try:
        value = float(text)
    except ValueError:
        value = -1
    if not value > 0 or not math.isfinite(value):
        raise archive.ToolError("%s must be a positive number or none, not %r" % (what, text))
    return value * unit


def limits_of(args, problem):
    limits = default_limits(problem)
    if args.time is not None:
        limits = limits._replace(cpu=parse_amount(args.time, "--time", 1))
    if args.wall is not None:
        limits = limits._replace(wall=parse_amount(args.wall, "--wall", 1))
    if args.memory is not None:
        memory = parse_amount(args.memory, "--memory", MIB)
        limits = limits._replace(memory=None if memory is None else int(memory))
    if args.output is not None:
        output = parse_amount(args.output, "--output", MIB)
        limits = limits._replace(output=None if output is None else int(output))
    return limits


def add_limit_options(parser):
    """The command line's limits of a test (tools/judge, tools/stress)."""
    for name, what in (("--time", "CPU seconds per test"), ("--wall", "wall seconds per test "
                                                           "(default: 2x CPU + 1)"),
                       ("--memory", "MiB per test"), ("--output", "MiB of answer per test")):
        parser.add_argument(name, help=what + ", or none (default: the manifest's)")


def anchored(argv):
    """The command with its program given as a path, and every argument that names an
    existing file, made absolute: each test runs in a folder of its own, where a path
    relative to the folder the user is in would name nothing (`python3 my_solution.py`)."""
    def absolute(i, word):
        if (i > 0 or os.sep in word) and not os.path.isabs(word) and os.path.exists(word):
            return os.path.abspath(word)
        return word
    return [absolute(i, word) for i, word in enumerate(argv)]


def reproduction(argv, folder, problem, stdio):
    command = " ".join(map(shlex.quote, argv))
    if stdio:
        command += " < %s.in > %s" % (problem, STDOUT)
    return "cd %s && %s" % (shlex.quote(folder), command)


def run_test(argv, problem, as_deliverable, input_path, answer_path, limits, stdio=False,
             isolate=False, keep=False, work=None, name=None) -> Result:
    """Runs argv on one test in a fresh folder (under `work`) and judges it. The folder stays,
    with the input, unless the verdict is AC and keep is False. Raises OSError where argv
    cannot be started."""
    name = name or os.path.basename(input_path)
    folder = tempfile.mkdtemp(prefix="%s-" % name, dir=work)
    in_path = os.path.join(folder, problem + ".in")
    out_path = os.path.join(folder, STDOUT if stdio else problem + ".out")
    shutil.copyfile(input_path, in_path)
    command = list(argv)
    if isolate:
        prefix = bwrap_prefix(folder)
        if prefix is None:
            raise archive.ToolError("--isolate needs bwrap (bubblewrap), which is not installed")
        command = prefix + command
    env = dict(os.environ)
    env[MARK] = folder
    group = cgroup_for(limits)
    err_path = os.path.join(folder, ".stderr")
    try:
        with open(err_path, "wb") as err, \
                open(in_path if stdio else os.devnull, "rb") as stdin, \
                open(out_path if stdio else os.devnull, "wb") as stdout:
            run = _run_marked(command, folder, limits, env, group, stdin, stdout, err)
        oom, peak = (group.finish() if group else (False, None))
    finally:
        if group:
            group.remove()
    memory = peak if peak is not None else run.memory
    with open(err_path, "rb") as f:
        f.seek(max(0, os.path.getsize(err_path) - STDERR_TAIL))
        tail = f.read()
    verdict, reason = judge_run(problem, as_deliverable, run, memory, oom, tail, limits,
                                in_path, out_path, answer_path)
    result = Result(name, verdict, reason, run.cpu, memory, folder,
                    reproduction(argv, folder, problem, stdio), tail)
    if verdict == "AC" and not keep:
        shutil.rmtree(folder, ignore_errors=True)
    else:
        os.unlink(err_path)
    return result


def _run_marked(command, folder, limits, env, group, stdin, stdout, err):
    wall = limits.wall_limit()
    run = archive.run_measured(command, folder, wall, env, _limiter(limits, group and group.path),
                               stdin, stdout, err)
    if group:
        group.kill()
    kill_orphans(folder)
    return run


def _memory_failure(run, memory, oom, tail, limits):
    if oom:
        return True
    if limits.memory is None or run.status == 0:
        return False
    words = (b"bad_alloc", b"MemoryError", b"out of memory", b"Cannot allocate memory",
             b"not enough memory", b"too little memory")
    return memory >= 0.8 * limits.memory or any(w in tail for w in words)


def judge_run(problem, deliverable, run, memory, oom, tail, limits, in_path, out_path,
              answer_path):
    """The verdict on one measured run (see the top of this file for the rules)."""
    if run.hung:
        return "TLE", "the wall time limit of %g s was reached" % limits.wall_limit()
    if limits.cpu is not None and (run.cpu > limits.cpu or run.status == -signal.SIGXCPU):
        return "TLE", "the CPU time limit of %g s was reached (%.2f s)" % (limits.cpu, run.cpu)
    size = os.path.getsize(out_path) if os.path.isfile(out_path) else 0
    if limits.output is not None and (run.status == -signal.SIGXFSZ or size >= limits.output):
        return "RE", "the output limit of %s was reached" % _mib(limits.output)
    if _memory_failure(run, memory, oom, tail, limits):
        return "MLE", "the memory limit of %s was reached (peak %s)" % (
            _mib(limits.memory), _mib(memory))
    rejected = not os.path.exists(answer_path)
    if run.status < 0:
        return "RE", "ended by signal %d (%s)" % (-run.status, _signal_name(-run.status))
    if run.status != 0 and not (rejected and run.status == 1):
        return "RE", "status %d" % run.status
    module = archive.load(problem)
    try:
        verdict = archive.check_against(module, deliverable, in_path, out_path, run.status,
                                        answer_path)
    except archive.ToolError as error:
        return "WA", str(error)
    if verdict.ok:
        return "AC", verdict.rule
    if not verdict.judged:
        return "not judged", verdict.message
    if not rejected and os.path.isfile(out_path) and _layout_only(out_path, answer_path):
        return "PE", "the answer differs from the reference answer in its layout only " \
            "(blanks, line ends): %s" % verdict.message
    return "WA", verdict.message


def _mib(size):
    return "%g MiB" % round(size / MIB, 1)


def _signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return "unknown"


LAYOUT_BYTES = 64 * MIB  # answers compared for their layout alone up to this size


def _words_by_line(path):
    with open(path, "rb") as f:
        lines = [line.split() for line in f.read().split(b"\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def _layout_only(out_path, answer_path):
    """Whether an answer holds the reference answer's words line by line (PE, not WA)."""
    if max(os.path.getsize(out_path), os.path.getsize(answer_path)) > LAYOUT_BYTES:
        return False
    return _words_by_line(out_path) == _words_by_line(answer_path)


# ---- Memory limits by cgroup v2 ----------------------------------------------------------

class Cgroup:
    """A cgroup v2 of one test: memory.max set to the limit, swap off; its out-of-memory
    kills and peak read after the run; every process in it killed (cgroup.kill); removed."""

    _count = 0
    _lock = threading.Lock()

    def __init__(self, parent, memory):
        with Cgroup._lock:
            Cgroup._count += 1
            self.path = os.path.join(parent, "judge-%d-%d" % (os.getpid(), Cgroup._count))
        os.mkdir(self.path)
        try:
            _write(os.path.join(self.path, "memory.max"), str(memory))
            if os.path.exists(os.path.join(self.path, "memory.swap.max")):
                _write(os.path.join(self.path, "memory.swap.max"), "0")
        except OSError:
            self.remove()
            raise

    def kill(self):
        try:
            _write(os.path.join(self.path, "cgroup.kill"), "1")
        except OSError:
            pass

    def finish(self):
        """(whether the kernel killed for memory, the peak in bytes or None)."""
        events = _read_keys(os.path.join(self.path, "memory.events"))
        peak = None
        try:
            with open(os.path.join(self.path, "memory.peak")) as f:
                peak = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
        return events.get("oom_kill", 0) > 0, peak

    def remove(self):
        for _ in range(50):
            try:
                os.rmdir(self.path)
                return
            except FileNotFoundError:
                return
            except OSError:  # the killed processes are still leaving
                threading.Event().wait(0.01)


def _write(path, text):
    with open(path, "w") as f:
        f.write(text)


def _read_keys(path):
    try:
        with open(path) as f:
            return {k: int(v) for k, v in (line.split() for line in f if line.strip())}
    except (OSError, ValueError):
        return {}


def cgroup_parent(root="/sys/fs/cgroup", own="/proc/self/cgroup"):
    """The cgroup v2 folder under which a test's cgroup with a memory limit can be made: this
    process's own cgroup where it is writable and hands the memory controller to its
    children (a delegated cgroup, such as systemd-run --user --scope -p Delegate=yes gives).
    None where there is none (cgroup v1, no delegation)."""
    path = None
    try:
        with open(own) as f:
            for line in f:
                if line.startswith("0::"):
                    path = line[3:].strip()
    except OSError:
        return None
    if path is None:
        return None
    for mount in (root, os.path.join(root, "unified")):
        folder = os.path.normpath(mount + "/" + path)
        try:
            with open(os.path.join(folder, "cgroup.subtree_control")) as f:
                controllers = f.read().split()
        except OSError:
            continue
        if "memory" in controllers and os.access(folder, os.W_OK):
            return folder
    return None


_CGROUP_PARENT = None
_cgroup_found = False


def memory_enforcement():
    """How a memory limit is enforced here: "cgroup v2 (<folder>)" or "RLIMIT_AS"."""
    parent = _parent()
    return "cgroup v2 (%s)" % parent if parent else "RLIMIT_AS"


def _parent():
    global _CGROUP_PARENT, _cgroup_found
    if not _cgroup_found:
        _CGROUP_PARENT = cgroup_parent()
        _cgroup_found = True
    return _CGROUP_PARENT


def cgroup_for(limits: Limits) -> Optional[Cgroup]:
    parent = _parent()
    if parent is None or limits.memory is None:
        return None
    try:
        return Cgroup(parent, limits.memory)
    except OSError:
        return None


def enforcement(limits: Limits, isolate=False) -> Dict[str, str]:
    """How each limit is enforced, for the report."""
    def shown(value, how):
        return "none" if value is None else how
    return {"cpu": shown(limits.cpu, "RLIMIT_CPU"),
            "wall": shown(limits.wall_limit(), "a timer that kills the process group"),
            "memory": shown(limits.memory, memory_enforcement()),
            "output": shown(limits.output, "RLIMIT_FSIZE"),
            "orphans": "process group kill" + (", child subreaper" if SUBREAPER else ""),
            "isolation": "bwrap: no network, only the test's folder and /tmp writable"
            if isolate else "none"}


# ---- Deriving the limits ---------------------------------------------------------------------

def floor_limits(costs):
    """The limits that the reference's own cost on a set calls for, from [(name, time,
    memory, answer bytes)]: CPU max(1 s, 5x its slowest), memory max(256 MiB, 4x its largest
    peak), output max(256 MiB, 4x its largest answer), as a manifest's "limits" states them."""
    slowest = max((c[1] for c in costs), default=0.0)
    peak = max((c[2] for c in costs), default=0)
    answer = max((c[3] for c in costs), default=0)
    return {"cpu": max(1, math.ceil(5 * slowest * 10) / 10),
            "memory_mib": max(256, math.ceil(4 * peak / MIB)),
            "output_mib": max(256, math.ceil(4 * answer / MIB))}
