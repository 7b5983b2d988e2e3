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
- the same where the output cannot be truncated either: the early output removed, the late
  one untouched.
No run may leave another file in its directory (a temporary answer). A failing run prints
what was injected, the status, standard error and the output.
"""

import argparse
import concurrent.futures
import errno
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import suite  # noqa: E402  (the deliverables, their bindings and examples)

SENTINEL = b"an answer from an earlier run\n"
SENTINEL_TIME = 1_000_000_000  # seconds
TIME_LIMIT = 60
MIDDLE = "middle"  # FAULT_AT of the write in the middle of the answer, one byte per write

ANSWER = "answer"                # status 0, the expected answer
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


def execute(deliverable, case, bin_dir, inject, runtime):
    what, injected, closed, outcome, message = case
    name, problem, binding = deliverable["name"], deliverable["problem"], deliverable["binding"]
    with open(suite.example_input(problem), "rb") as f:
        data = f.read()
    with open(suite.expected_answer(name), "rb") as f:
        expected = f.read()
    trace_lines = deliverable["trace_lines"]
    env = {k: v for k, v in os.environ.items() if not k.startswith("FAULT_")}
    env.update({k: str(len(expected) // 2 + 1) if v == MIDDLE else v
                for k, v in injected.items()})
    env["LD_PRELOAD"] = ":".join(([runtime] if runtime else []) + [inject])

    def close_streams():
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
                                  preexec_fn=close_streams, timeout=TIME_LIMIT)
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
    err_lines = lines_of(err)
    if outcome == ANSWER:
        if status != 0:
            faults.append("status %s, expected 0" % status)
        if after is None or after[0] != expected:
            faults.append("the output is not the expected answer")
        if 2 not in closed and (len(err_lines) != trace_lines or None in err_lines):
            faults.append("standard error holds other than the %d trace lines" % trace_lines)
        return faults, status, err, after

    if status != 2:
        faults.append("status %s, expected 2" % status)
    line = ("%s: %s\n" % (name, message.format(problem=problem))).encode()
    traced = 0 if outcome == INPUT_FAILED else trace_lines
    if not err.endswith(line) or len(err_lines) != traced + 1:
        faults.append("standard error is not %s%r" % (
            "%d trace lines and then " % traced if traced else "", line.decode()))
    if outcome == INPUT_FAILED or binding == "late_output":
        if after != before:
            faults.append("the output was touched: %s" % (
                "removed" if after is None else "now %r" % after[0][:80]
                if after[0] != before[0] else "its time changed"))
    elif outcome == OUTPUT_FAILED:
        if after is None or after[0] != b"":
            faults.append("the output is not empty: %s" % (
                "removed" if after is None else repr(after[0][:80])))
    elif after is not None:
        faults.append("the output, which cannot be truncated, was not removed: %r" %
                      after[0][:80])
    return faults, status, err, after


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
    failed = 0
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
    print("%d passed, %d failed" % (len(jobs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
