#!/usr/bin/env python3
"""What ends a run from outside, on every deliverable with its problem's shipped example:
pipes whose reader has gone, a file-size limit with its signal at its default action, and
FIFOs as the output.

    outside.py --bin-dir <dir> --inject <libfault_inject.so> [--jobs N] [deliverable ...]

Each row below is run by every deliverable in a fresh folder whose output holds a sentinel
answer with an old modification time. Every run must end by itself (never by SIGPIPE or
SIGXFSZ, never hanging) with the status the row gives; a failure writes exactly the one line
"<deliverable>: <message>" to standard error where standard error can take it, after the
trace lines; the output is as the row says, and no other file is left in the folder. The
preload library (faults/inject.cpp) stops a run at its first write where a row must act
between the opening of the output and the writing of the answer.
"""

import argparse
import concurrent.futures
import errno
import os
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import suite  # noqa: E402  (the deliverables, their bindings and examples)
sys.path.insert(0, os.path.join(ROOT, "tests", "faults"))
import faults as fault_test  # noqa: E402  (a stopped process; the sanitizer's runtime)

SENTINEL = b"an answer from an earlier run\n"
SENTINEL_TIME = 1_000_000_000
TIME_LIMIT = 60
# Held while a process is started, and while a FIFO's reader is open in this process that
# must be gone at a given moment: a child being started beside it would hold a copy of it
# until it execs.
STARTING = threading.Lock()

# What the output holds after a run.
ANSWER = "the answer"        # the expected answer
UNTOUCHED = "untouched"      # the sentinel, its time unchanged
FAILED = "failed"            # empty (created at start) or untouched (created late)
NOT_A_FILE = "not a file"    # a FIFO or a link to one: nothing to look at


# (what, how the folder and the run are set up, status, message or None, output after it);
# a message with {problem}; status "answer or 2" where it depends on trace lines (below).
ROWS = [
    ("standard error is a pipe whose reader has gone", "stderr gone", "traced", None, None),
    ("the input is a directory and standard error a pipe whose reader has gone",
     "stderr gone, input a directory", 2, None, UNTOUCHED),
    ("the output is a link to standard output, a pipe whose reader has gone", "out gone", 2,
     "{problem}.out: cannot write: " + os.strerror(errno.EPIPE), NOT_A_FILE),
    ("the output is a FIFO that no process reads", "fifo unread", 2,
     "{problem}.out: cannot create: no process reads this pipe", NOT_A_FILE),
    ("the output is a FIFO whose reader goes after it was opened", "fifo reader goes", 2,
     "{problem}.out: cannot write: " + os.strerror(errno.EPIPE), NOT_A_FILE),
    ("the output is a FIFO with a reader", "fifo read", 0, None, NOT_A_FILE),
    ("a file-size limit below the answer's size, SIGXFSZ at its default", "fsize", 2,
     "{problem}.out: cannot write: " + os.strerror(errno.EFBIG), FAILED),
]


class Run:
    """One run's folder, its output's path, and what the row sets up around the program."""

    def __init__(self, deliverable, setup, expected):
        self.deliverable = deliverable
        self.setup = setup
        self.expected = expected
        self.problem = deliverable["problem"]
        self.work = tempfile.mkdtemp(prefix="outside-")
        self.in_path = os.path.join(self.work, self.problem + ".in")
        self.out_path = os.path.join(self.work, self.problem + ".out")
        self.read_back = None  # what a FIFO's reader got
        self.reader = None

    def lay_out(self, example):
        if "input a directory" in self.setup:
            os.mkdir(self.in_path)
        else:
            with open(self.in_path, "wb") as f:
                f.write(example)
        if self.setup.startswith("fifo"):
            os.mkfifo(self.out_path)
        elif self.setup == "out gone":
            os.symlink("/dev/stdout", self.out_path)
        else:
            with open(self.out_path, "wb") as f:
                f.write(SENTINEL)
            os.utime(self.out_path, (SENTINEL_TIME, SENTINEL_TIME))

    def start_reader(self):
        """A reader of the FIFO, there before the program starts (its open made here, without
        waiting for a writer), reading until the program has written and closed it. On Linux
        poll() reports a FIFO's end only once a writer has come and gone."""
        fd = os.open(self.out_path, os.O_RDONLY | os.O_NONBLOCK)

        def read_all():
            got = []
            deadline = time.monotonic() + TIME_LIMIT
            try:
                while time.monotonic() < deadline:
                    if not select.select([fd], [], [], 1.0)[0]:
                        continue
                    try:
                        piece = os.read(fd, 1 << 16)
                    except BlockingIOError:
                        continue
                    if not piece:
                        break
                    got.append(piece)
            finally:
                os.close(fd)
            self.read_back = b"".join(got)
        self.reader = threading.Thread(target=read_all, daemon=True)
        self.reader.start()

    def limits(self):
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        if self.setup == "fsize":  # SIGXFSZ stays at its default: subprocess restores it
            size = max(0, len(self.expected) - 1)
            resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))

    def others(self):
        return sorted(set(os.listdir(self.work)) - {self.problem + ".in", self.problem + ".out"})


def broken_pipe():
    """A pipe's write end whose read end is closed."""
    read_end, write_end = os.pipe()
    os.close(read_end)
    return write_end


def run_program(run, program, env):
    """(status, standard error) of the run, with standard error or output set up as the row
    says; None for standard error where it is a pipe whose reader has gone."""
    if run.setup == "fifo read":
        run.start_reader()
    with STARTING:
        stderr, stdout, gone = subprocess.PIPE, subprocess.DEVNULL, None
        if run.setup.startswith("stderr gone"):
            gone = stderr = broken_pipe()
        elif run.setup == "out gone":
            gone = stdout = broken_pipe()
        reader = None
        if run.setup == "fifo reader goes":  # a reader there at the open, gone at the write
            reader = os.open(run.out_path, os.O_RDONLY | os.O_NONBLOCK)
            env = dict(env, FAULT_KILL=str(int(signal.SIGSTOP)), FAULT_KILL_AT="write:1")
        try:
            process = subprocess.Popen([program], cwd=run.work, env=env,
                                       stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                       preexec_fn=run.limits)
        finally:
            if gone is not None:
                os.close(gone)
        if reader is not None:
            deadline = time.monotonic() + TIME_LIMIT
            while not fault_test.stopped(process.pid) and process.poll() is None and \
                    time.monotonic() < deadline:
                time.sleep(0.01)
            os.close(reader)
            process.send_signal(signal.SIGCONT)
    try:
        _, err = process.communicate(timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return "timeout", b""
    if run.reader is not None:
        run.reader.join(TIME_LIMIT)
    return process.returncode, err or b""


def output_state(path):
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        return None
    if not os.path.isfile(path) or os.path.islink(path):
        return NOT_A_FILE
    with open(path, "rb") as f:
        return f.read(), info.st_mtime_ns


def execute(deliverable, row, bin_dir, env):
    what, setup, status, message, output = row
    name, problem = deliverable["name"], deliverable["problem"]
    with open(suite.example_input(problem), "rb") as f:
        example = f.read()
    with open(suite.expected_answer(name), "rb") as f:
        expected = f.read()
    run = Run(deliverable, setup, expected)
    try:
        run.lay_out(example)
        got, err = run_program(run, os.path.join(bin_dir, name), env)
        after, others = output_state(run.out_path), run.others()
    finally:
        shutil.rmtree(run.work, ignore_errors=True)
    traced = deliverable["trace_lines"]
    if status == "traced":  # trace lines that cannot be written are a failed write
        status, output = (2, FAILED) if traced else (0, ANSWER)
    late = deliverable["binding"] == "late_output"
    faults = []
    if got != status:
        faults.append("status %s, expected %s" % (got, status))
    if message is not None:
        if "cannot create" in message:  # before any trace line
            traced = 0
        line = "%s: %s\n" % (name, message.format(problem=problem))
        if err.split(b"\n")[traced:] != [line[:-1].encode(), b""]:
            faults.append("standard error is not %d trace lines and %r" % (traced, line))
    if output == ANSWER and after != NOT_A_FILE and (after is None or after[0] != expected):
        faults.append("the output is not the expected answer")
    if output == UNTOUCHED or (output == FAILED and late):
        if after is None or after == NOT_A_FILE or after != (SENTINEL, SENTINEL_TIME * 10**9):
            faults.append("the output was touched")
    elif output == FAILED and (after is None or after == NOT_A_FILE or after[0] != b""):
        faults.append("the output is not empty")
    if setup == "fifo read" and run.read_back != expected:
        faults.append("the FIFO's reader got %r, not the answer" % (run.read_back,))
    if others:
        faults.append("files left beside the output: %s" % " ".join(others))
    return faults, got, err


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--inject", required=True, help="the preload library")
    parser.add_argument("--jobs", type=int, default=min(4, suite.usable_cpus()))
    parser.add_argument("deliverables", nargs="*", help="default: every deliverable")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    try:
        chosen = [suite.deliverable(n) for n in args.deliverables] or suite.deliverables()
    except suite.UnknownName as error:
        print("outside: %s" % error)
        return 2
    # Under AddressSanitizer the library is preloaded after the sanitizer's runtime.
    runtime = fault_test.sanitizer_runtime(os.path.join(bin_dir, chosen[0]["name"]))
    env = {k: v for k, v in os.environ.items() if not k.startswith("FAULT_")}
    env["LD_PRELOAD"] = ":".join(([runtime] if runtime else []) + [os.path.abspath(args.inject)])
    jobs = [(d, row) for d in chosen for row in ROWS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda job: execute(job[0], job[1], bin_dir, env), jobs))
    failed = 0
    for (deliverable, row), (found, status, err) in zip(jobs, results):
        if found:
            failed += 1
            print("FAIL [%s] %s: %s\n    status %s, standard error %r" % (
                deliverable["name"], row[0], "; ".join(found), status, err[:300]))
    print("%d passed, %d failed" % (len(jobs) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
