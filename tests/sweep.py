#!/usr/bin/env python3
"""The robustness sweep: every deliverable of a problem against bad input and broken files.

    sweep.py --bin-dir <dir> --build release|sanitize [--jobs N] [--mutants K] <problem>...

The deliverables, their bindings and trace lines come from the problem's manifest; the
inputs from the problem's case table and shipped example:
every input truncated at a spread of positions and mutated (digits duplicated, signs
inserted, numbers replaced by 0, -1, 2147483648, 9223372036854775808 and 2000000000, tokens
deleted or doubled, line ends turned into carriage returns, a number replaced by a huge
count with nothing after it), plus fixed inputs (none, a directory, empty, white space, a
NUL byte, the bytes 0x80 to 0xFF) and unwritable outputs (a link to /dev/full, a directory,
a file-size limit below the answer). In the release build every input that a deliverable
answers (the case inputs and the problem's first benchmark instance) is run again under
address-space limits of 16, 32 and 64 MiB: the same answer, byte for byte, or status 1 and
the one line "<deliverable>: not enough memory for this instance" (the output then as after
any rejection, or left alone when the memory ran out while the input was being read); never
a signal or a loader failure. (The sanitizers reserve far more address space than that, so
the sanitize build skips these runs.)

Each run happens in a fresh directory, with an output budget (a 64 MiB file-size limit,
SIGXFSZ ignored), and in the release build a 1 GiB address-space limit; in the sanitize
build an allocation above 1 GiB is a sanitizer report. Every run must end by itself within
10 s (release) or 60 s (sanitize), with no signal and no sanitizer report, with status 0, 1
or 2; on status 0 an output that ends with a line end and nothing on standard error but the
trace lines the manifest gives; on a failure exactly one line "<deliverable>: <message>"
after those, and no partial answer: an input that cannot be read leaves the output alone;
otherwise the solvers that create the output at start leave it empty, the others (binding
late_output) leave it as it was, content and time, a failed write included. No run leaves
another file beside the output. A write failure is never status 0.
Failing inputs are saved in <bin-dir>/../sweep-findings/.
"""

import argparse
import concurrent.futures
import hashlib
import os
import random
import re
import resource
import shutil
import signal
import stat
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import run_cases  # noqa: E402  (the case-table reader)
import archive  # noqa: E402  (the program runner; run_cases put tools/ on the path)
import suite  # noqa: E402  (the manifests)

MIB = 1 << 20
OUTPUT_BUDGET = 64 * MIB
ADDRESS_SPACE = 1024 * MIB
MEMORY_LEVELS = [16 * MIB, 32 * MIB, 64 * MIB]  # the address-space runs, release build only
OUT_OF_MEMORY = b"not enough memory for this instance"
TIME_LIMIT = {"release": 10, "sanitize": 60}
SANITIZER_OPTIONS = {
    "ASAN_OPTIONS": "exitcode=86:halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:"
                    "max_allocation_size_mb=1024",
    "UBSAN_OPTIONS": "exitcode=86:halt_on_error=1:print_stacktrace=1",
}
SANITIZER_REPORT = re.compile(rb"ERROR: (Address|Leak|Memory)Sanitizer|runtime error:|"
                              rb"failed to allocate|SUMMARY: \w+Sanitizer")
BEFORE = b"an answer from an earlier run\n"
BEFORE_TIME = 1_000_000_000  # the earlier answer's modification time, seconds
REPLACEMENTS = [b"0", b"-1", b"2147483648", b"9223372036854775808", b"2000000000"]
HUGE_COUNTS = [b"2000000000", b"2147483647"]
NUMBER = re.compile(rb"[+-]?\d+")
TOKEN = re.compile(archive.NOT_SPACE_CLASS + b"+")
MUTATE_LIMIT = 1 << 16  # larger inputs are only truncated
# Runs write up to the output budget; memory-backed directories keep that off the disk.
WORK_ROOT = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
FIXED_INPUTS = [("empty file", b""), ("white space only", b" \t\r\n \n\v\f"),
                ("a NUL byte", b"\0"), ("bytes 0x80 to 0xFF", bytes(range(0x80, 0x100)))]


def deliverables_of(problem):
    """[(deliverable, binding)] from the problem's manifest."""
    return [(d["name"], d["binding"]) for d in suite.deliverables(problem)]


def replace_span(data, span, new):
    return data[:span[0]] + new + data[span[1]:]


def mutants(seed, rng, count):
    """(what, bytes) variants of one input."""
    out = []
    n = len(seed)
    cuts = sorted({n * k // 8 for k in range(8)} | {max(n - 1, 0)} |
                  {rng.randrange(n) for _ in range(2) if n})
    out += [("truncated at byte %d" % c, seed[:c]) for c in cuts if c < n]
    if n > MUTATE_LIMIT:
        return out
    numbers = [m.span() for m in NUMBER.finditer(seed)]
    tokens = [m.span() for m in TOKEN.finditer(seed)]
    chosen = numbers[:2] + rng.sample(numbers[2:], min(2, len(numbers[2:])))
    for span in chosen:
        for value in REPLACEMENTS:
            out.append(("number at byte %d replaced by %s" % (span[0], value.decode()),
                        replace_span(seed, span, value)))
    for span in numbers[:4]:
        for value in HUGE_COUNTS:
            out.append(("huge count %s at byte %d, nothing after it" % (value.decode(), span[0]),
                        seed[:span[0]] + value + b"\n"))
    out.append(("line ends turned into carriage returns", seed.replace(b"\n", b"\r")))
    out.append(("line ends turned into CR LF", seed.replace(b"\n", b"\r\n")))
    for _ in range(count):
        kind = rng.randrange(5)
        if kind == 0 and numbers:
            start, end = rng.choice(numbers)
            i = rng.randrange(start, end)
            times = rng.choice([1, 9, 18])
            if seed[i:i + 1].isdigit():
                out.append(("digit at byte %d repeated" % i,
                            seed[:i] + seed[i:i + 1] * times + seed[i:]))
        elif kind == 1 and numbers:
            start, _ = rng.choice(numbers)
            sign = rng.choice([b"-", b"+", b"--", b"+-"])
            out.append(("sign %s inserted at byte %d" % (sign.decode(), start),
                        seed[:start] + sign + seed[start:]))
        elif kind == 2 and tokens:
            span = rng.choice(tokens)
            out.append(("token at byte %d deleted" % span[0], replace_span(seed, span, b"")))
        elif kind == 3 and tokens:
            span = rng.choice(tokens)
            token = seed[span[0]:span[1]]
            out.append(("token at byte %d doubled" % span[0],
                        replace_span(seed, span, token + b" " + token)))
        elif kind == 4 and b"\n" in seed:
            ends = [m.start() for m in re.finditer(b"\n", seed)]
            i = rng.choice(ends)
            out.append(("line end at byte %d turned into a carriage return" % i,
                        seed[:i] + b"\r" + seed[i + 1:]))
    return out


class Run:
    """One run of one deliverable: its input (bytes, "none" or "dir"), what stands at the
    output path beforehand (None, BEFORE as a file, "full" or "dir"), the file-size limit,
    and for an address-space run its limit and the answer (size, digest) given without it."""

    def __init__(self, deliverable, binding, what, data, before=None, out_path=None,
                 fsize=OUTPUT_BUDGET, expect_status=None, address_space=None, answer=None):
        self.deliverable, self.binding, self.what, self.data = deliverable, binding, what, data
        self.before, self.out_path, self.fsize = before, out_path, fsize
        self.expect_status = expect_status
        self.address_space, self.answer = address_space, answer


def output_state(path):
    """What stands at the output path, seen with lstat: (kind, bytes, mtime in ns)."""
    try:
        info = os.lstat(path)
    except FileNotFoundError:
        return ("absent", None, None)
    if stat.S_ISLNK(info.st_mode):
        return ("link", os.readlink(path).encode(), info.st_mtime_ns)
    if stat.S_ISDIR(info.st_mode):
        return ("dir", b" ".join(e.encode() for e in os.listdir(path)), info.st_mtime_ns)
    if not stat.S_ISREG(info.st_mode):
        return ("other", None, info.st_mtime_ns)
    with open(path, "rb") as f:
        return ("file", f.read(OUTPUT_BUDGET + 1), info.st_mtime_ns)


def execute(run, bin_dir, build):
    problem = run_cases.problem_of(run.deliverable)
    program = os.path.join(bin_dir, run.deliverable)
    env = dict(os.environ, **SANITIZER_OPTIONS) if build == "sanitize" else dict(os.environ)

    def limits():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (run.fsize, run.fsize))
        if build == "release":
            limit = run.address_space or ADDRESS_SPACE
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    work = tempfile.mkdtemp(prefix="sweep-", dir=WORK_ROOT)
    done = None
    try:
        in_path, out_path = run_cases.lay_out(work, problem, run.data, run.before, run.out_path)
        if run.before is not None and run.out_path is None:
            os.utime(out_path, (BEFORE_TIME, BEFORE_TIME))
        before = output_state(out_path)
        done = archive.run_command([program], work, TIME_LIMIT[build], env=env, limits=limits)
        status = "timeout" if done.hung else done.status
        after = output_state(out_path)
        answer = None
        if status == 0 and after[0] == "file":
            answer = (len(after[1]), hashlib.sha256(after[1]).hexdigest())
        faults = judge(run, problem, status, done.stderr, before, after)
        if done.hung:
            faults = [done.outcome()]
        others = sorted(set(os.listdir(work)) - {os.path.basename(in_path),
                                                  os.path.basename(out_path)})
        if others and not done.hung:
            faults.append("files left beside the output: %s" % " ".join(others))
        return faults, status, done.stderr, answer
    finally:
        if done is None or not done.hung:  # a run that did not end keeps its folder
            shutil.rmtree(work, ignore_errors=True)


def judge(run, problem, status, err, before, after):
    """The faults of one run, [] when it behaved."""
    name = run.deliverable
    if status == "timeout":
        return ["did not end within the time limit"]
    if status < 0:
        return ["ended by signal %d" % -status]
    faults = []
    if SANITIZER_REPORT.search(err):
        faults.append("sanitizer report")
    if status not in (0, 1, 2):
        faults.append("exit status %d" % status)
        return faults
    if run.expect_status is not None and status != run.expect_status:
        faults.append("status %d, expected %d" % (status, run.expect_status))
    lines = err.split(b"\n")
    trace = suite.deliverable(name)["trace_lines"]
    if status == 0 and trace == 0:
        if err:
            faults.append("status 0, but standard error is not empty")
    elif not err.endswith(b"\n"):
        faults.append("standard error does not end with a line end")
    elif status == 0:
        if len(lines) - 1 != trace:
            faults.append("standard error holds %d lines, %d expected" % (len(lines) - 1, trace))
    else:
        message = lines[-2]
        if not message.startswith(name.encode() + b": ") or len(lines) - 2 > trace:
            faults.append("standard error is not one line '%s: <message>'" % name)
    if run.answer is not None:
        faults += judge_memory(run, status, err, after)
    faults += judge_output(run, problem, status, err, before, after)
    return faults


def judge_memory(run, status, err, after):
    """An address-space run: the answer given without the limit, or too little memory."""
    if status == 0:
        kind, data, _ = after
        if kind != "file" or (len(data), hashlib.sha256(data).hexdigest()) != run.answer:
            return ["status 0, but not the answer given without the limit"]
        return []
    if status != 1 or not err.endswith(run.deliverable.encode() + b": " + OUT_OF_MEMORY + b"\n"):
        return ["neither the answer nor status 1 '%s: %s'" % (run.deliverable,
                                                              OUT_OF_MEMORY.decode())]
    return []


def judge_output(run, problem, status, err, before, after):
    kind, data, _ = after
    if run.out_path is not None:  # a link to /dev/full or a directory
        if after[:2] != before[:2]:
            return ["the output path was replaced or changed: %s" % kind]
        return ["a write that cannot succeed ended with status 0"] if status == 0 else []
    if status == 0:
        if kind != "file" or not data.endswith(b"\n"):
            return ["status 0, but the output is not a file ending with a line end"]
        if len(data) >= run.fsize:
            return ["status 0, but the output reached the file-size limit"]
        return []
    untouched = after == before
    emptied = kind == "file" and data == b""
    if run.data in ("none", "dir"):  # the input cannot be read: the output stays alone
        return [] if untouched else ["the output was created or touched: %s" % kind]
    last = err.split(b"\n")[-2] if err.endswith(b"\n") else b""
    write_failed = last.startswith(run.deliverable.encode() + b": " + problem.encode() + b".out: ")
    if run.binding == "late_output":
        if untouched:
            return []
        return ["a failed run%s changed the output created late" % (
            " (writing it)" if write_failed else "")]
    if run.address_space is not None and status == 1 and untouched:
        return []  # the memory ran out while the input was being read: the output not created
    return [] if emptied else ["a failed run left a partial or changed answer"]


def show(data, limit=200):
    if isinstance(data, str):
        return data
    text = repr(data[:limit])
    return text + (" ... (%d bytes)" % len(data) if len(data) > limit else "")


def benchmark_instance(problem):
    """The problem's first (smallest) benchmark instance, as its generator makes it."""
    instance = suite.manifest(problem)["bench"]["instances"][0]
    return suite.tools_module(problem).generate(random.Random(instance.get("seed", 1)),
                                                instance["size"], instance["kind"])


def plan(problem, deliverables, mutant_count):
    """The runs of the sweep, without the ones that need a first answer; and the inputs whose
    answers they give (the case inputs and the benchmark instance)."""
    rng = random.Random(problem)
    seeds = run_cases.inputs_of(problem)
    inputs = {}
    for what, data in FIXED_INPUTS:
        inputs.setdefault(data, what)
    for i, seed in enumerate(seeds):
        inputs.setdefault(seed, "case input %d" % (i + 1))
        for what, data in mutants(seed, rng, mutant_count):
            inputs.setdefault(data, "case input %d, %s" % (i + 1, what))
    runs = []
    for name, binding in deliverables:
        before = BEFORE if binding == "late_output" else None
        for data in ("none", "dir"):
            for old in (None, BEFORE):
                runs.append(Run(name, binding, "input " + ("missing" if data == "none" else
                                                           "is a directory"),
                                data, before=old, expect_status=2))
        for data, what in inputs.items():
            runs.append(Run(name, binding, what, data, before=before))
    instance = benchmark_instance(problem)
    if instance not in inputs:
        for name, binding in deliverables:
            runs.append(Run(name, binding, "the first benchmark instance", instance,
                            before=BEFORE if binding == "late_output" else None))
    return runs, seeds + [instance]


def output_runs(problem, deliverables, answers):
    """Unwritable outputs, for inputs that each deliverable answers: `answers` holds
    (deliverable, case input, answer size) of its status-0 runs on the case inputs."""
    runs = []
    for name, binding in deliverables:
        answered = [(answer[0], data) for d, data, answer in answers if d == name]
        if not answered:
            continue
        size, largest = max(answered, key=lambda a: a[0])
        first = answered[0][1]
        runs.append(Run(name, binding, "output a link to /dev/full", first, out_path="full",
                        expect_status=2))
        runs.append(Run(name, binding, "output a directory", first, out_path="dir",
                        expect_status=2))
        limit = max(1, min(4 * MIB, size // 2))
        runs.append(Run(name, binding, "file-size limit of %d bytes under a %d-byte answer" %
                        (limit, size), largest, fsize=limit, expect_status=2,
                        before=BEFORE if binding == "late_output" else None))
    return runs


def memory_runs(deliverables, answers):
    """Address-space limits under each answered input: `answers` as for output_runs."""
    runs = []
    bindings = dict(deliverables)
    for name, data, answer in answers:
        for limit in MEMORY_LEVELS:
            runs.append(Run(name, bindings[name], "address space of %d MiB, an input answered "
                            "without the limit" % (limit // MIB), data,
                            before=BEFORE if bindings[name] == "late_output" else None,
                            address_space=limit, answer=answer))
    return runs


def save(findings_dir, run, index):
    os.makedirs(findings_dir, exist_ok=True)
    path = os.path.join(findings_dir, "%s-%d.in" % (run.deliverable, index))
    if isinstance(run.data, bytes):
        with open(path, "wb") as f:
            f.write(run.data)
        return path
    return run.data


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--build", choices=sorted(TIME_LIMIT), required=True)
    parser.add_argument("--jobs", type=int, default=max(1, suite.usable_cpus() // 3))
    parser.add_argument("--mutants", type=int, default=12,
                        help="random mutations per case input, besides the fixed ones")
    parser.add_argument("problems", nargs="+")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    findings_dir = os.path.join(os.path.dirname(bin_dir), "sweep-findings")
    failed = total = 0
    for problem in args.problems:
        try:
            deliverables = deliverables_of(problem)
        except suite.UnknownName as error:
            print("sweep: %s" % error)
            return 2
        missing = [d for d, _ in deliverables if not os.path.exists(os.path.join(bin_dir, d))]
        if missing:
            print("sweep: not built: %s" % " ".join(missing))
            return 2
        runs, seeds = plan(problem, deliverables, args.mutants)
        with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(execute, runs, [bin_dir] * len(runs),
                                    [args.build] * len(runs), chunksize=8))
            seed_set = set(seeds)
            answers = [(r.deliverable, r.data, result[3]) for r, result in zip(runs, results)
                       if result[3] is not None and r.data in seed_set]
            more = output_runs(problem, deliverables, answers)
            if args.build == "release":
                more += memory_runs(deliverables, answers)
            results += pool.map(execute, more, [bin_dir] * len(more), [args.build] * len(more))
            runs += more
            for run, (faults, status, err, _) in zip(runs, results):
                total += 1
                if faults:
                    failed += 1
                    print("FAIL [%s] %s: %s" % (run.deliverable, run.what, "; ".join(faults)))
                    print("    input: %s (saved as %s)" % (show(run.data),
                                                            save(findings_dir, run, failed)))
                    print("    status %s, standard error: %s" % (status, show(err, 600)))
        print("%s: %d deliverables, %d runs" % (problem, len(deliverables), len(runs)))
    print("%d runs, %d failed" % (total, failed))
    return 0 if failed == 0 and total > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
