#!/usr/bin/env python3
"""The wrong submissions of a problem judged: each must fail exactly as its manifest says.

tests/submissions_test.py <problem> [--bin-dir DIR] [--submissions-dir DIR] [--cache DIR]
    [--only FILE]

Every entry of the manifest's "submissions" names a program of <problem>/submissions/ (a
.cpp built into <submissions-dir>/<problem>/<name>, or a .py run with python3), the
deliverable it is judged as, and its verdict. It is judged on the problem's small test set
under the problem's limits, as tools/judge judges it, in the set's order, and its verdict
is that of its first failing test, as a judge reports it (AC when none fails; a test not
judged is no failure). The verdict must be the entry's. The judging of a submission stops at
its first failure: a slow one would otherwise cost its time limit on every large test, and
a program with one fault often has others on larger tests (a quadratic method that also
times out there); the entry names the fault the set shows first. The tests run --jobs at a
time, in rounds: the first failure of the first round that holds one is the first failure of
the set. Status 0 when every submission gets its verdict, 1 otherwise.

Each WA submission is also stressed: tools/stress with the seed STRESS_SEED and a budget of
STRESS_SECONDS must find an instance on which it gives a wrong answer and shrink it to at
most the entry's "shrunk" bytes.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import judging  # noqa: E402
import suite  # noqa: E402

FAILING = ("WA", "PE", "TLE", "MLE", "RE")
STRESS_SEED = 2
STRESS_SECONDS = 60


def command(problem, entry, submissions_dir):
    """The command that runs a submission, or None where its program was not built."""
    source = os.path.join(suite.folder(problem), "submissions", entry["file"])
    stem, suffix = os.path.splitext(entry["file"])
    if suffix == ".py":
        return [sys.executable, source]
    program = os.path.join(submissions_dir, problem, stem)
    return [program] if os.path.isfile(program) else None


def judge(argv, problem, entry, tests, work, jobs):
    """The results of the tests in order, up to the first round that holds a failure."""
    limits = judging.default_limits(problem)
    rounds = [tests[i:i + jobs] for i in range(0, len(tests), jobs)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for tests_of_round in rounds:
            results += list(pool.map(lambda t: judging.run_test(
                argv, problem, entry["as"], t.input, t.answer, limits, work=work,
                name=t.name), tests_of_round))
            if any(r.verdict in FAILING for r in results):
                break
    return results


def faults_of(entry, results):
    """What is wrong with the results for the entry's verdict: [] when it holds, else the
    first failure (None where there is none but one was expected)."""
    failed = [r for r in results if r.verdict in FAILING][:1]
    if entry["verdict"] == "AC":
        return failed
    if not failed:
        return [None]
    return [] if failed[0].verdict == entry["verdict"] else failed


def report(entry, results, faults):
    counts = {}
    for r in results:
        counts[r.verdict] = counts.get(r.verdict, 0) + 1
    shown = "  ".join("%s %d" % (v, counts[v]) for v in judging.VERDICTS if v in counts)
    first = next((r for r in results if r.verdict in FAILING), None)
    state = "FAIL" if faults else "ok"
    print("%s %s as %s: expected %s, got %s (%s)" % (
        state, entry["file"], entry["as"], entry["verdict"], first.verdict if first else "AC",
        shown))
    if first and not faults:
        print("    %s: %s" % (first.test, first.reason))
    for r in faults:
        if r is None:
            print("    no test fails: the set does not show the fault")
        else:
            print("    %s %s: %s\n        %s" % (r.verdict, r.test, r.reason, r.command))
            tail = r.stderr_tail.decode(errors="replace").strip()
            if tail:
                print("        standard error: %s" % tail[-300:].replace("\n", " | "))


def stress(problem, entry, argv, bin_dir, work):
    """Stresses a WA submission: [] when a wrong answer is found and shrunk to at most the
    entry's size, else what went wrong, with the tool's report."""
    scratch = tempfile.mkdtemp(prefix="stress-", dir=work)  # where it keeps what it found
    tool = [sys.executable, os.path.join(ROOT, "tools", "stress"), problem, "--as", entry["as"],
            "--seed", str(STRESS_SEED), "--seconds", str(STRESS_SECONDS)]
    tool += ["--bin-dir", bin_dir] if bin_dir else []
    done = subprocess.run(tool + ["--"] + argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          env=dict(os.environ, TMPDIR=scratch), timeout=5 * STRESS_SECONDS)
    text = done.stdout.decode(errors="replace")
    found = re.search(r"^the failing instance, (.+):$", text, re.M)
    verdict = re.search(r"^verdict: (\S+):", text, re.M)
    if done.returncode != 1 or not found or not verdict or verdict.group(1) != "WA":
        return ["stress found no wrong answer (status %d)" % done.returncode, text]
    size = os.path.getsize(found.group(1))
    if size > entry["shrunk"]:
        return ["stress shrank its wrong answer to %d bytes, more than %d" % (
            size, entry["shrunk"]), text]
    print("    stress: a wrong answer shrunk to %d bytes (at most %d)" % (size, entry["shrunk"]))
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("problem")
    parser.add_argument("--bin-dir", help="where the deliverables' programs are")
    parser.add_argument("--submissions-dir", default=os.path.join(ROOT, "build", "default",
                                                                  "submissions"))
    parser.add_argument("--cache", help="where made test sets are kept")
    parser.add_argument("--only", help="judge this submission file alone")
    parser.add_argument("--jobs", type=int, default=suite.usable_cpus(),
                        help="tests at a time (default: the CPUs this process may use)")
    args = parser.parse_args()
    for key in ("bin_dir", "submissions_dir", "cache"):  # the runs are made in other folders
        if getattr(args, key):
            setattr(args, key, os.path.abspath(getattr(args, key)))
    entries = [e for e in suite.manifest(args.problem).get("submissions", [])
               if args.only in (None, e["file"])]
    if not entries:
        print("%s: no submissions%s" % (args.problem, " named %s" % args.only
                                         if args.only else ""))
        return 1
    jobs = args.jobs
    failed = 0
    work = tempfile.mkdtemp(prefix="submissions-")
    try:
        for entry in entries:
            argv = command(args.problem, entry, args.submissions_dir)
            if argv is None:
                print("FAIL %s: not built in %s" % (entry["file"], args.submissions_dir))
                failed += 1
                continue
            tests = judging.test_set(args.problem, entry["as"], "small", args.bin_dir,
                                     args.cache, jobs=jobs)
            results = judge(argv, args.problem, entry, tests, work, jobs)
            faults = faults_of(entry, results)
            report(entry, results, faults)
            stressed = stress(args.problem, entry, argv, args.bin_dir, work) \
                if entry["verdict"] == "WA" else []
            for line in stressed:
                print("    " + line.replace("\n", "\n    ").rstrip())
            failed += bool(faults or stressed)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("%s: %d submissions, %d without their verdict" % (args.problem, len(entries),
                                                             failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
