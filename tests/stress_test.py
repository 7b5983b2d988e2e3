#!/usr/bin/env python3
"""tools/stress as a user runs it: wrong programs written here (a deliverable wrapped so that
it fails when the instance has some feature) are found within seconds and shrunk to the
smallest instance with the feature, with the failure's verdict; the same seed makes the same
search; --save writes the instance where tools/judge takes it (--regressions), and the
program fails on it there again; --json says the same for machines; a right program passes
(status 0); usage errors end with status 2; Ctrl-C ends a search with one line and 130.

    tests/stress_test.py --bin-dir build/default/bin"""

import argparse
import concurrent.futures
import json
import os
import signal
import subprocess
import time
import re
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402
import suite  # noqa: E402

STRESS = os.path.join(ROOT, "tools", "stress")
JUDGE = os.path.join(ROOT, "tools", "judge")

# The wrapper: runs the deliverable (argv[1]) on the instance, then spoils the run where the
# condition holds of the instance's bytes, `data`: "append" adds a line to the answer (WA),
# "crash" ends with status 3 (RE). With --stdio it reads the instance on standard input and
# writes the answer to standard output.
WRAPPER = r'''import os, re, subprocess, sys
program, problem, stdio, action = sys.argv[1:5]
if stdio == "stdio":
    os.mkdir("run")
    os.chdir("run")
    with open(problem + ".in", "wb") as f:
        f.write(sys.stdin.buffer.read())
data = open(problem + ".in", "rb").read()
status = subprocess.run([program]).returncode
numbers = [int(t) for t in re.findall(rb"-?[0-9]+", data)]
if %s:
    if action == "crash":
        sys.exit(3)
    with open(problem + ".out", "ab") as f:
        f.write(b"1\n")
if stdio == "stdio" and os.path.exists(problem + ".out"):
    sys.stdout.buffer.write(open(problem + ".out", "rb").read())
sys.exit(status)
'''

# (what, deliverable, the condition, action, stdio, the verdict, the instance shrunk to)
WRONG = [
    ("an odd n from 50 on", "sum", "numbers and numbers[0] >= 50 and numbers[0] % 2",
     "append", False, "WA", b"51\n"),
    ("a tie of port counts", "lan_a", "len(numbers) > 3 and numbers[1] >= 2 and "
     "len(set(numbers[2:2 + numbers[1]])) < len(numbers[2:2 + numbers[1]])", "crash", False,
     "RE", b"0\n2\n0 0\n"),
    ("a length of 1000 or more, read on standard input", "student_a",
     "numbers and any(v >= 1000 for v in numbers[1 + numbers[0]:]"
     "[:sum(numbers[1:1 + numbers[0]])])",
     "append", True, "WA", b"1\n1\n1000\n0\n"),
    ("a picture with three inked cells in a row", "blot_b",
     "len(numbers) > 1 and any(b'111' in row[:numbers[1]] for row in "
     "data.split()[2:2 + numbers[0]])", "append", False, "WA", b"1 3\n111"),
]


def stress(work, args):
    """tools/stress in `work`, its folders kept after a failure made there too."""
    return archive.run_command([sys.executable, STRESS] + args, work, 300,
                               env=dict(os.environ, TMPDIR=work))


def wrapper(work, row, bin_dir):
    what, deliverable, condition, action, stdio, _, _ = row
    script = os.path.join(work, "wrong.py")
    with open(script, "w", encoding="utf-8") as f:
        f.write(WRAPPER % condition)
    problem = archive.problem_of(deliverable)
    return [sys.executable, script, os.path.join(bin_dir, deliverable), problem,
            "stdio" if stdio else "files", action]


def shrunk_instance(text):
    """The failing instance that tools/stress kept, from the path it printed."""
    found = re.search(r"the failing instance, (\S+):", text)
    return archive.read_file(found.group(1), "the kept instance") if found else None


def wrong_row(work, row, bin_dir):
    what, deliverable, _, _, stdio, verdict, smallest = row
    folder = tempfile.mkdtemp(dir=work)
    command = wrapper(folder, row, bin_dir)
    save = os.path.join(folder, "regressions")
    common = ["--as", deliverable, "--seconds", "20", "--bin-dir", bin_dir] + (
        ["--stdio"] if stdio else [])
    report = os.path.join(folder, "report.json")
    done = stress(folder, [deliverable, "--seed", "7", "--save", save, "--json", report] +
                  common + ["--"] + command)
    text = done.stdout.decode(errors="replace")
    got = shrunk_instance(text)
    found = []
    if done.status != 1 or got != smallest or "verdict: %s:" % verdict not in text:
        return ["%s: status %s, shrunk to %r, expected %r with %s\n%s%s" % (
            what, done.status, got, smallest, verdict, text, done.stderr.decode())]
    with open(report, encoding="utf-8") as f:
        summary = json.load(f)
    if (summary["failed"], summary["verdict"], summary["bytes"], summary["minimal"]) != (
            True, verdict, len(smallest), True) or not summary["saved"]:
        found.append("%s: --json wrote %r" % (what, summary))
    again = re.search(r"search again: (.*)", text).group(1)
    if "--seed 7" not in again:
        found.append("%s: the command to search again lacks the seed: %s" % (what, again))
    if row is WRONG[0]:  # the same seed, the same search: its instance, its shrinking
        twice = stress(folder, [deliverable, "--seed", "7"] + common + ["--"] + command)
        lines = twice.stdout.decode(errors="replace").split("\n")
        if shrunk_instance(twice.stdout.decode(errors="replace")) != smallest or \
                text.split("\n")[:3] != lines[:3]:
            found.append("%s: the same seed searched otherwise:\n%s\n%s%s" % (
                what, text, "\n".join(lines), twice.stderr.decode(errors="replace")))
    return found + judged_again(folder, row, command, save)


def judged_again(folder, row, command, save):
    """The saved instance, taken by tools/judge as its regressions (--regressions FOLDER,
    here the whole set): the program fails on it with the same verdict."""
    what, deliverable, _, _, stdio, verdict, smallest = row
    problem = archive.problem_of(deliverable)
    files = os.listdir(save)
    if len(files) != 1 or not re.fullmatch(problem + r"-[0-9a-f]{12}\.in", files[0]):
        return ["%s: --save wrote %r" % (what, files)]
    done = archive.run_command(
        [sys.executable, JUDGE, deliverable, "--tests", save, "--regressions", save,
         "--cache", os.path.join(folder, "cache"), "--jobs", "1"] +
        (["--stdio"] if stdio else []) + ["--"] + command, folder, 300,
        env=dict(os.environ, TMPDIR=folder))
    text = done.stdout.decode(errors="replace")
    if done.status != 1 or "%s %s" % (verdict, files[0][:-3]) not in text:
        return ["%s: tools/judge on the saved instance: status %s\n%s%s" % (
            what, done.status, text, done.stderr.decode(errors="replace"))]
    return []


# (what, the arguments (SUM: the deliverable sum's program), the status, a text it prints)
STATUSES = [
    ("a right program passes", ["sum", "--seconds", "2", "--", "SUM"], 0, "none failed"),
    ("no command after --", ["sum", "--"], 2, "no command"),
    ("no --", ["sum", "SUM"], 2, "no command"),
    ("an unknown problem", ["nosuch", "--", "SUM"], 2, "unknown"),
    ("a deliverable of another problem", ["sum", "--as", "lan_a", "--", "SUM"], 2, "not of sum"),
    ("a program that is not there", ["sum", "--", "/nonexistent/program"], 2, "cannot run"),
]


def status_row(work, row, bin_dir):
    what, args, want, word = row
    args = ["--bin-dir", bin_dir] + [os.path.join(bin_dir, "sum") if a == "SUM" else a
                                     for a in args]
    done = stress(work, args)
    text = (done.stdout + done.stderr).decode(errors="replace")
    if done.status != want or word not in text:
        return ["%s: status %s, expected %d with %r:\n%s" % (what, done.status, want, word,
                                                             text)]
    return []


def interrupted(work, bin_dir):
    """Ctrl-C in mid-search: one line, status 130, no folder left behind."""
    folder = tempfile.mkdtemp(dir=work)
    process = subprocess.Popen(
        [sys.executable, STRESS, "sum", "--seconds", "60", "--bin-dir", bin_dir, "--",
         os.path.join(bin_dir, "sum")], cwd=folder, env=dict(os.environ, TMPDIR=folder),
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
        preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
    time.sleep(1.5)
    process.send_signal(signal.SIGINT)
    _, err = process.communicate(timeout=60)
    left = os.listdir(folder)
    # Its own word is that one line; a child caught between fork and exec may add Python's
    # note of an interrupt it ignored, which is not the tool's to silence.
    if process.returncode != 130 or not err.startswith(b"stress: interrupted\n") and \
            b"\nstress: interrupted\n" not in err or left:
        return ["Ctrl-C: status %s, standard error %r, left %r" % (process.returncode, err,
                                                                   left)]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    work = tempfile.mkdtemp(prefix="stress-test-")
    findings, count = [], 0
    try:
        with concurrent.futures.ThreadPoolExecutor(suite.usable_cpus()) as pool:
            jobs = [pool.submit(wrong_row, work, row, bin_dir) for row in WRONG]
            jobs += [pool.submit(status_row, work, row, bin_dir) for row in STATUSES]
            jobs.append(pool.submit(interrupted, work, bin_dir))
            for job in jobs:
                count += 1
                findings += job.result()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for finding in findings:
        print("FAIL " + finding)
    print("%d passed, %d failed" % (count - len(findings), len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
