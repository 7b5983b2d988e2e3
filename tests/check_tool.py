#!/usr/bin/env python3
"""tools/check as a user runs it: one status per verdict (0 accepted, 1 wrong answer, 3 not
judged, 2 a usage error or an unreadable file), the verdict's word on standard output, and a
late deliverable's rejection judged in a folder where a sibling's answer lies from before;
tools/check --answer against a reference answer; tools/verify's three answers (accepts it,
outside, may reject it).

    tests/check_tool.py --bin-dir build/default/bin"""

import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402

CHECK = os.path.join(ROOT, "tools", "check")
VERIFY = os.path.join(ROOT, "tools", "verify")
BIG_PATTERN = b"a*b*a " + b"ab" * 100000 + b"\n"

# (what, deliverable, input, output or None for no file, the run's status, extra arguments,
#  tools/check's status, a word its standard output holds)
ROWS = [
    ("an accepted answer", "sum", b"11\n", b"3\n2 3 6\n", 0, [], 0, "accepted"),
    ("a wrong answer", "sum", b"11\n", b"3\n2 4 5\n", 0, [], 1, "REJECTED"),
    ("a count beyond the matcher", "pattern", BIG_PATTERN, b"5\n", 0, [], 3, "not judged"),
    ("an order under a cyclic wrapped relation", "student_b",
     b"1\n3\n28391 95139 69158\n55328 3807 29058\n", b"7640223862\n1 2 3 \n", 0, [], 3,
     "not judged"),
    ("a late rejection with an older answer in place", "blot_b", b"2 3\n111\n11\n",
     b"1 3\n", 1, [], 0, "accepted"),
    ("a rejection at start leaving an answer", "blot_a", b"-1 3\n111\n", b"0 0\n", 1, [], 1,
     "REJECTED"),
    ("no output after status 0", "sum", b"6\n", None, 0, [], 1, "REJECTED"),
    ("a not judged answer with a wrong standard error: the wrong one counts", "pattern",
     BIG_PATTERN, b"5\n", 0, ["--diag", "err"], 1, "not judged"),
    ("an unknown deliverable", "sum_z", b"6\n", b"1 2 3\n", 0, [], 2, ""),
]


# tools/check --answer: (what, deliverable, input or None for none at all, output, reference
#  answer or None for none (a rejection), the run's status, tools/check's status, a word)
ANSWER_ROWS = [
    ("the reference answer, the input never read", "article_a", None, b"4\n1 4 3 2 \n",
     b"4\n1 4 3 2 \n", 0, 0, "accepted"),
    ("another genuine cycle than the reference's", "article_a", None, b"3\n1 4 2 \n",
     b"4\n1 4 3 2 \n", 0, 1, "REJECTED"),
    ("a failure where the reference answers", "sum", b"30\n", b"", b"4\n2 3 10 15\n", 2, 1,
     "REJECTED"),
    ("a rejection where the reference rejects too", "sum", b"x\n", None, None, 1, 0,
     "accepted"),
    ("an answer where the reference rejects", "sum", b"x\n", b"Epic fail\n", None, 0, 1,
     "REJECTED"),
]


def run_answer(work, row):
    what, deliverable, data, out, answer, status, want, word = row
    folder = tempfile.mkdtemp(dir=work)
    for name, content in (("in", data), ("out", out), ("ref", answer)):
        if content is not None:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(content)
    done = archive.run_command([sys.executable, CHECK, deliverable, "in", "out", str(status),
                                "--answer", "ref"], folder, 60)
    text = done.stdout.decode(errors="replace")
    if done.status != want or word not in text:
        return ["--answer, %s: status %s, expected %d; printed %r%r" % (
            what, done.status, want, text, done.stderr)]
    return []


# tools/verify: (problem, input, status, a text its standard output holds)
VERIFY_ROWS = [
    ("frustum", b"2 1\n", 0, "frustum: accepts it"),
    ("frustum", b"0 1\n", 1, "frustum: outside: L must be at least 1"),
    ("frustum", b"7 0\n", 3, "frustum: may reject it: cnt == 1 on a cone"),
    ("frustum", b"4 95931288\n", 3, "frustum: may reject it: a wide top"),
]


def run_verify(work, row):
    problem, data, want, text = row
    folder = tempfile.mkdtemp(dir=work)
    with open(os.path.join(folder, "in"), "wb") as f:
        f.write(data)
    done = archive.run_command([sys.executable, VERIFY, problem, "in"], folder, 60)
    if done.status != want or text.encode() not in done.stdout:
        return ["verify %s %r: status %s, expected %d; printed %r" % (problem, data,
                                                                      done.status, want,
                                                                      done.stdout)]
    return []


def run_row(work, row):
    what, deliverable, data, out, status, extra, want, word = row
    folder = tempfile.mkdtemp(dir=work)
    with open(os.path.join(folder, "in"), "wb") as f:
        f.write(data)
    if out is not None:
        with open(os.path.join(folder, "out"), "wb") as f:
            f.write(out)
    with open(os.path.join(folder, "err"), "wb") as f:
        f.write(b"a stray line\n")
    done = archive.run_command([sys.executable, CHECK, deliverable, "in", "out", str(status)]
                               + extra, folder, 60)
    text = done.stdout.decode(errors="replace")
    if done.status != want or word not in text:
        return ["%s: status %s, expected %d; printed %r%r" % (what, done.status, want, text,
                                                             done.stderr)]
    return []


def run_siblings(work, bin_dir):
    """blot_a answers an instance in a folder, then blot_b rejects the same instance there (it
    reads lines, and both rows stand on one): blot_a's answer stays, and blot_b's rejection is
    accepted with it in place."""
    folder = tempfile.mkdtemp(dir=work)
    path = os.path.join(folder, "blot.in")
    with open(path, "wb") as f:
        f.write(b"2 3\n111 111\n")
    findings = []
    for deliverable, status in (("blot_a", 0), ("blot_b", 1)):
        done = archive.run_command([os.path.join(bin_dir, deliverable)], folder, 60)
        if done.status != status:
            return ["%s: %s, expected status %d" % (deliverable, done.outcome(), status)]
        checked = archive.run_command([sys.executable, CHECK, deliverable, path,
                                       os.path.join(folder, "blot.out"), str(status)],
                                      folder, 60)
        if checked.status != 0:
            findings.append("%s after blot_a: %r" % (deliverable, checked.stdout))
    return findings


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    work = tempfile.mkdtemp(prefix="check-tool-")
    try:
        findings = []
        for row in ROWS:
            findings += run_row(work, row)
        for row in ANSWER_ROWS:
            findings += run_answer(work, row)
        for row in VERIFY_ROWS:
            findings += run_verify(work, row)
        findings += run_siblings(work, os.path.abspath(args.bin_dir))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for finding in findings:
        print("FAIL " + finding)
    total = len(ROWS) + len(ANSWER_ROWS) + len(VERIFY_ROWS) + 1
    print("%d passed, %d failed" % (total - len(findings), len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
