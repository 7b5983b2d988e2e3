#!/usr/bin/env python3
"""The fault test: every deliverable on its problem's shipped example, with the file calls
made to fail or fall short by a preload library (inject.cpp, built as libfault_inject.so).

    faults.py --bin-dir <dir> --inject <libfault_inject.so> [--jobs N] [deliverable ...]

The deliverables and their bindings come from the manifests. Before each run the output
file holds a sentinel answer with an old modification time. What must happen:

- short reads and writes, interrupted ones (EINTR), and standard input, output or error
  closed at start: status 0 and exactly the expected answer, standard error holding the
  trace lines and nothing else (the trace lines never land in the answer);
- a read of the input that fails: status 2, the one line
  "<deliverable>: <problem>.in: cannot read: <reason>", and the output untouched (the
  sentinel, its time unchanged) in every binding;
- a write of the output that fails (the first, or one in the middle of the answer) or its
  close: status 2, the trace lines and then the one line
  "<deliverable>: <problem>.out: cannot write: <reason>" or "... cannot close: <reason>";
  the output empty in the programs that create it at start, untouched in those that create
  it late (binding late_output);
- the same where the output cannot be truncated either: the early output still empty (the
  answer went to a temporary file, never into it), the late one untouched;
- where no temporary file can be made beside the output (as in a folder that may not be
  written): the programs that create it at start write the answer into it directly, and a
  failed write or close empties it, or removes it where it cannot be truncated; those that
  create it late fail, status 2, "<problem>.out: cannot create: Permission denied", the
  output untouched;
- a signal (SIGTERM, SIGINT, SIGHUP, SIGXCPU) sent at a chosen call (the first read of the
  input, the opens of the output and of the temporary file, the first write, one in the
  middle of the answer, the close, the rename): the program ends by that signal, and the
  output holds what it held before, nothing (the programs that create it at start, once they
  have), or the whole answer, exactly as the row says;
- two runs at once in one folder, each with its own complete input: the first stopped in the
  middle of writing its answer, the second run from start to end on another instance, then
  the first continued: the output is the first run's whole answer.
No run may leave another file in its directory (a temporary answer). A failing run prints
what was injected, the status, standard error and the output.
"""

import argparse
import concurrent.futures
import errno
import os
import re
import random
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402  (the problems' generators)
import suite  # noqa: E402  (the deliverables, their bindings and examples)

SENTINEL = b"an answer from an earlier run\n"
SENTINEL_TIME = 1_000_000_000  # seconds
TIME_LIMIT = 60
MIDDLE = "middle"  # FAULT_AT of the write in the middle of the answer, one byte per write

ANSWER = "answer"                # status 0, the expected answer
NO_TEMPORARY = {"FAULT_NOTEMP": "1"}  # no new file can be made beside the output
INPUT_FAILED = "input failed"    # status 2, the output untouched in every binding
OUTPUT_FAILED = "output failed"  # status 2, empty (early) or untouched (late)
REMOVED = "output removed"       # status 2, absent (early) or untouched (late)


def reason(code):
    return os.strerror(code)


# (what, injected variables, descriptors closed at start, outcome, message after
# "<deliverable>: ", with {problem} for the problem's name)
CASES = [
    ("short reads and writes", {"FAULT_SHORT": "3"}, (), ANSWER, None),
    ("one byte per read and write", {"FAULT_SHORT": "1"}, (), ANSWER, None),
    ("interrupted reads and writes", {"FAULT_EINTR": "1"}, (), ANSWER, None),
    ("interrupted and short", {"FAULT_EINTR": "1", "FAULT_SHORT": "2"}, (), ANSWER, None),
    ("standard input closed", {}, (0,), ANSWER, None),
    ("standard output closed", {}, (1,), ANSWER, None),
    ("standard error closed", {}, (2,), ANSWER, None),
    ("all three standard streams closed", {}, (0, 1, 2), ANSWER, None),
    ("the first read of the input fails", {"FAULT_FAIL": "read", "FAULT_AT": "1"}, (),
     INPUT_FAILED, "{problem}.in: cannot read: " + reason(errno.EIO)),
    ("the second one-byte read of the input fails",
     {"FAULT_SHORT": "1", "FAULT_FAIL": "read", "FAULT_AT": "2"}, (), INPUT_FAILED,
     "{problem}.in: cannot read: " + reason(errno.EIO)),
    ("the first write fails", {"FAULT_FAIL": "write", "FAULT_AT": "1",
                               "FAULT_ERRNO": str(errno.ENOSPC)}, (),
     OUTPUT_FAILED, "{problem}.out: cannot write: " + reason(errno.ENOSPC)),
    ("a write in the middle of the answer fails",
     {"FAULT_SHORT": "1", "FAULT_FAIL": "write", "FAULT_AT": MIDDLE}, (), OUTPUT_FAILED,
     "{problem}.out: cannot write: " + reason(errno.EIO)),
    ("the write retried after an interruption fails",
     {"FAULT_EINTR": "1", "FAULT_FAIL": "write", "FAULT_AT": "2"}, (), OUTPUT_FAILED,
     "{problem}.out: cannot write: " + reason(errno.EIO)),
    ("the close of the output fails", {"FAULT_FAIL": "close", "FAULT_AT": "1"}, (),
     OUTPUT_FAILED, "{problem}.out: cannot close: " + reason(errno.EIO)),
    ("a middle write fails and the output cannot be truncated",
     {"FAULT_SHORT": "1", "FAULT_FAIL": "write", "FAULT_AT": MIDDLE, "FAULT_TRUNCATE": "1"},
     (), REMOVED, "{problem}.out: cannot write: " + reason(errno.EIO)),
    ("the close fails and the output cannot be truncated",
     {"FAULT_FAIL": "close", "FAULT_AT": "1", "FAULT_ERRNO": str(errno.ENOSPC),
      "FAULT_TRUNCATE": "1"}, (), REMOVED,
     "{problem}.out: cannot close: " + reason(errno.ENOSPC)),
]
# The failed writes and closes, run again below where no temporary file can be made.
FAILED_OUTPUT = [case for case in CASES if case[3] in (OUTPUT_FAILED, REMOVED)]
# The two rows with a truncation that fails meet an output emptied at start and never written:
# the answer was going to a temporary file.
CASES = [(what, injected, closed, OUTPUT_FAILED if outcome == REMOVED else outcome, message)
         for what, injected, closed, outcome, message in CASES]
# Without a temporary file the early programs write into the output itself, and each failed
# write or close ends as its row says (emptied, or removed where it cannot be truncated); the
# late ones cannot run at all (LATE_CREATE_FAILED).
CASES += [("no temporary file beside the output: " + what, dict(NO_TEMPORARY, **injected),
           closed, outcome, message)
          for what, injected, closed, outcome, message in
          [("the answer", {}, (), ANSWER, None)] + FAILED_OUTPUT]
LATE_CREATE_FAILED = "{problem}.out: cannot create: " + reason(errno.EACCES)

# A signal at a chosen call: (what, injected, the output after it in the programs that create
# it at start, and in those that create it late). BEFORE: as it was; EMPTY; ANSWER: the whole
# answer, status 0 (the call is never reached: the late programs open one file for writing).
BEFORE, EMPTY = "before", "empty"
KILLS = [
    ("SIGTERM at the first read of the input", "SIGTERM", "read:1", {}, BEFORE, BEFORE),
    ("SIGTERM before the output is opened", "SIGTERM", "open:1", {}, BEFORE, BEFORE),
    ("SIGTERM before the temporary file is opened", "SIGTERM", "open:2", {}, EMPTY, ANSWER),
    ("SIGTERM at the first write", "SIGTERM", "write:1", {}, EMPTY, BEFORE),
    ("SIGTERM in the middle of the answer", "SIGTERM", "write:" + MIDDLE,
     {"FAULT_SHORT": "1"}, EMPTY, BEFORE),
    ("SIGINT before the close", "SIGINT", "close:1", {}, EMPTY, BEFORE),
    ("SIGHUP before the rename", "SIGHUP", "rename:1", {}, EMPTY, BEFORE),
    ("SIGXCPU in the middle of the answer", "SIGXCPU", "write:" + MIDDLE,
     {"FAULT_SHORT": "1"}, EMPTY, BEFORE),
    ("SIGTERM in the middle of an answer written directly", "SIGTERM", "write:" + MIDDLE,
     dict(NO_TEMPORARY, FAULT_SHORT="1"), EMPTY, None),
]
CASES += [(what, dict(injected, FAULT_KILL=str(int(getattr(signal, sig))), FAULT_KILL_AT=at),
           (), (early, late), None) for what, sig, at, injected, early, late in KILLS]


def sanitizer_runtime(program):
    """The AddressSanitizer runtime the program loads, which must be preloaded first; None
    for a program built without it."""
    try:
        listing = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    except OSError:
        return None
    found = re.search(r"^\s*libasan\.so\S*\s+=>\s+(\S+)", listing, re.M)
    return found.group(1) if found else None


def output_state(path):
    """(bytes, modification time in ns), or None when there is no file."""
    try:
        info = os.stat(path)
    except FileNotFoundError:
        return None
    with open(path, "rb") as f:
        return f.read(), info.st_mtime_ns


def lines_of(err):
    """The lines of standard error; None stands for a last one without its line end."""
    parts = err.split(b"\n")
    return parts[:-1] + ([] if parts[-1] == b"" else [None])


def fault_env(injected, expected, runtime, inject):
    """The environment of a run: this one's without other FAULT_ variables, the injected ones
    (a MIDDLE call numbered from the answer's length) and the preload list."""
    middle = str(len(expected) // 2 + 1)
    env = {k: v for k, v in os.environ.items() if not k.startswith("FAULT_")}
    env.update({k: v.replace(MIDDLE, middle) for k, v in injected.items()})
    env["LD_PRELOAD"] = ":".join(([runtime] if runtime else []) + [inject])
    return env


def no_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # SIGXCPU's default leaves a core file


def execute(deliverable, case, bin_dir, inject, runtime):
    what, injected, closed, outcome, message = case
    name, problem = deliverable["name"], deliverable["problem"]
    with open(suite.example_input(problem), "rb") as f:
        data = f.read()
    with open(suite.expected_answer(name), "rb") as f:
        expected = f.read()
    env = fault_env(injected, expected, runtime, inject)

    def prepare():
        no_core()
        for fd in closed:
            os.close(fd)

    work = tempfile.mkdtemp(prefix="faults-")
    try:
        in_path = os.path.join(work, problem + ".in")
        out_path = os.path.join(work, problem + ".out")
        with open(in_path, "wb") as f:
            f.write(data)
        with open(out_path, "wb") as f:
            f.write(SENTINEL)
        os.utime(out_path, (SENTINEL_TIME, SENTINEL_TIME))
        before = output_state(out_path)
        try:
            done = subprocess.run([os.path.join(bin_dir, name)], cwd=work, env=env,
                                  stdin=subprocess.DEVNULL, capture_output=True,
                                  preexec_fn=prepare, timeout=TIME_LIMIT)
            status, err = done.returncode, done.stderr
        except subprocess.TimeoutExpired:
            return ["did not end within %d s" % TIME_LIMIT], "timeout", b"", None
        after = output_state(out_path)
        others = sorted(set(os.listdir(work)) - {problem + ".in", problem + ".out"})
    finally:
        shutil.rmtree(work, ignore_errors=True)

    faults = []
    if others:
        faults.append("files left beside the output: %s" % " ".join(others))
    run = (status, err, before, after, expected)
    if deliverable["binding"] == "late_output" and "FAULT_NOTEMP" in injected:
        outcome, message = OUTPUT_FAILED, LATE_CREATE_FAILED
    if isinstance(outcome, tuple):
        outcome = outcome[1 if deliverable["binding"] == "late_output" else 0]
        if outcome is not None and outcome != ANSWER:
            faults += judge_killed(deliverable, injected, outcome, run)
            return faults, status, err, after
    if outcome == ANSWER:
        faults += judge_answer(deliverable, closed, run)
    else:
        faults += judge_failed(deliverable, outcome, message, run)
    return faults, status, err, after


def judge_answer(deliverable, closed, run):
    status, err, _, after, expected = run
    faults = []
    if status != 0:
        faults.append("status %s, expected 0" % status)
    if after is None or after[0] != expected:
        faults.append("the output is not the expected answer")
    err_lines = lines_of(err)
    trace_lines = deliverable["trace_lines"]
    if 2 not in closed and (len(err_lines) != trace_lines or None in err_lines):
        faults.append("standard error holds other than the %d trace lines" % trace_lines)
    return faults


def judge_failed(deliverable, outcome, message, run):
    status, err, before, after, _ = run
    name, problem = deliverable["name"], deliverable["problem"]
    faults = []
    if status != 2:
        faults.append("status %s, expected 2" % status)
    line = ("%s: %s\n" % (name, message.format(problem=problem))).encode()
    traced = 0 if outcome == INPUT_FAILED else deliverable["trace_lines"]
    if not err.endswith(line) or len(lines_of(err)) != traced + 1:
        faults.append("standard error is not %s%r" % (
            "%d trace lines and then " % traced if traced else "", line.decode()))
    if outcome == INPUT_FAILED or deliverable["binding"] == "late_output":
        faults += untouched(before, after)
    elif outcome == OUTPUT_FAILED:
        if after is None or after[0] != b"":
            faults.append("the output is not empty: %s" % (
                "removed" if after is None else repr(after[0][:80])))
    elif after is not None:
        faults.append("the output, which cannot be truncated, was not removed: %r" %
                      after[0][:80])
    return faults


def untouched(before, after):
    if after == before:
        return []
    return ["the output was touched: %s" % (
        "removed" if after is None else "now %r" % after[0][:80]
        if after[0] != before[0] else "its time changed")]


def judge_killed(deliverable, injected, state, run):
    """A run ended by the signal it sent itself: that signal as its end, nothing on standard
    error but trace lines, and the output in the state the row names."""
    status, err, before, after, _ = run
    sig = int(injected["FAULT_KILL"])
    faults = []
    if status != -sig:
        faults.append("status %s, expected the end by signal %d" % (status, sig))
    err_lines = lines_of(err)
    if len(err_lines) > deliverable["trace_lines"] or None in err_lines:
        faults.append("standard error holds more than trace lines")
    if state == BEFORE:
        faults += untouched(before, after)
    elif after is None or after[0] != b"":
        faults.append("the output is not empty: %s" % (
            "removed" if after is None else repr(after[0][:80])))
    return faults


def stopped(pid):
    """Whether the process is stopped (by SIGSTOP); False once it has ended."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"
    except (OSError, IndexError):
        return False


def other_instance(deliverable, bin_dir):
    """A second valid instance of the deliverable's problem and its answer, one that differs
    from the example's answer where a few seeds find one."""
    problem = deliverable["problem"]
    module = archive.load(problem)
    with open(suite.expected_answer(deliverable["name"]), "rb") as f:
        expected = f.read()
    for seed in range(1, 9):
        data = module.generate(random.Random(seed), 12 + seed, next(iter(module.KINDS)))
        with tempfile.TemporaryDirectory(prefix="faults-") as work:
            with open(os.path.join(work, problem + ".in"), "wb") as f:
                f.write(data)
            done = subprocess.run([os.path.join(bin_dir, deliverable["name"])], cwd=work,
                                  capture_output=True, timeout=TIME_LIMIT)
            if done.returncode != 0:
                continue
            with open(os.path.join(work, problem + ".out"), "rb") as f:
                answer = f.read()
        if answer != expected:
            return data, answer
    return data, answer


def two_runs(deliverable, bin_dir, inject, runtime):
    """Two runs at once in one folder: the first stopped in the middle of writing its answer
    (one byte per write), the second run whole on another instance, then the first continued.
    The last to end leaves its whole answer: the first's."""
    name, problem = deliverable["name"], deliverable["problem"]
    with open(suite.example_input(problem), "rb") as f:
        data = f.read()
    with open(suite.expected_answer(name), "rb") as f:
        expected = f.read()
    other, other_answer = other_instance(deliverable, bin_dir)
    injected = {"FAULT_SHORT": "1", "FAULT_KILL": str(int(signal.SIGSTOP)),
                "FAULT_KILL_AT": "write:" + MIDDLE}
    work = tempfile.mkdtemp(prefix="faults-")
    faults = []
    try:
        in_path = os.path.join(work, problem + ".in")
        with open(in_path, "wb") as f:
            f.write(data)
        first = subprocess.Popen([os.path.join(bin_dir, name)], cwd=work,
                                 env=fault_env(injected, expected, runtime, inject),
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        try:
            waited = 0
            while not stopped(first.pid) and first.poll() is None and waited < TIME_LIMIT * 20:
                time.sleep(0.05)
                waited += 1
            if not stopped(first.pid):
                return ["the first run did not stop in the middle of its answer"]
            with open(in_path + ".new", "wb") as f:
                f.write(other)
            os.replace(in_path + ".new", in_path)
            second = subprocess.run([os.path.join(bin_dir, name)], cwd=work,
                                    capture_output=True, timeout=TIME_LIMIT)
            if second.returncode != 0:
                faults.append("the second run ended with status %d" % second.returncode)
        finally:
            first.send_signal(signal.SIGCONT)
            status = first.wait(timeout=TIME_LIMIT)
        if status != 0:
            faults.append("the first run ended with status %d" % status)
        after = output_state(os.path.join(work, problem + ".out"))
        if after is None or after[0] != expected:
            faults.append("the output is not the first run's whole answer but %s" % (
                "absent" if after is None else "the second's" if after[0] == other_answer
                else repr(after[0][:120])))
        others = sorted(set(os.listdir(work)) - {problem + ".in", problem + ".out"})
        if others:
            faults.append("files left beside the output: %s" % " ".join(others))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--inject", required=True, help="the preload library")
    parser.add_argument("--jobs", type=int, default=min(4, suite.usable_cpus()))
    parser.add_argument("deliverables", nargs="*", help="default: every deliverable")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    inject = os.path.abspath(args.inject)
    try:
        chosen = [suite.deliverable(n) for n in args.deliverables] or suite.deliverables()
    except suite.UnknownName as error:
        print("faults: %s" % error)
        return 2
    missing = [d["name"] for d in chosen if not os.path.exists(os.path.join(bin_dir, d["name"]))]
    if missing or not os.path.exists(inject):
        print("faults: not built: %s" % " ".join(missing + ([] if os.path.exists(inject)
                                                             else [inject])))
        return 2
    runtime = sanitizer_runtime(os.path.join(bin_dir, chosen[0]["name"]))
    jobs = [(d, case) for d in chosen for case in CASES]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda job: execute(job[0], job[1], bin_dir, inject, runtime),
                                jobs))
        together = list(pool.map(lambda d: two_runs(d, bin_dir, inject, runtime), chosen))
    failed = 0
    for deliverable, faults in zip(chosen, together):
        if faults:
            failed += 1
            print("FAIL [%s] two runs at once in one folder: %s" % (deliverable["name"],
                                                                    "; ".join(faults)))
    for (deliverable, case), (faults, status, err, after) in zip(jobs, results):
        if not faults:
            continue
        failed += 1
        print("FAIL [%s] %s (%s): %s" % (deliverable["name"], case[0],
                                         " ".join("%s=%s" % kv for kv in case[1].items()) or
                                         "closed %s" % list(case[2]), "; ".join(faults)))
        print("    status %s, standard error %r, output %s" % (
            status, err[:400], "absent" if after is None else repr(after[0][:200])))
    print("%d deliverables%s" % (len(chosen), ", preloaded after " + runtime if runtime else ""))
    print("%d passed, %d failed" % (len(jobs) + len(chosen) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
