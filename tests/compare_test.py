#!/usr/bin/env python3
"""tools/compare on every problem's shipped example and on generated instances of every kind:
it ends with status 0 (the manifests account for every difference), groups the deliverables
that end alike, and names the traits that part the siblings where the manuals say they part.

    tests/compare_test.py --bin-dir build/default/bin"""

import argparse
import concurrent.futures
import os
import random
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402
import suite  # noqa: E402

COMPARE = os.path.join(ROOT, "tools", "compare")

# (problem, the instance, texts the comparison must print)
NAMED = [
    ("student", b"1\n2\n2 3\n2000000000 1000000000\n",
     ["student_a / student_b: answers differently from line 1", "trait width: 64 (student_a) "
      "/ 32 (student_b)"]),
    ("article", b"5 6\n5 3\n1 3\n1 2\n2 3\n3 4\n5 1\n",
     ["article_a, article_c / article_b", "trait step: insertion, search (article_a, "
      "article_c) / neighbour (article_b)"]),
    ("roman", b"1AD-$2AD\n", ["outside its rules"]),
    ("blot", b"2 3 111\n111\n", ["blot_a / blot_b: ends otherwise (status 0 / 1)",
                                 "trait reading: tokens (blot_a) / lines (blot_b)"]),
    ("sum", b"30\n", ["one outcome"]),
]


def compare(work, bin_dir, problem, data):
    folder = tempfile.mkdtemp(dir=work)
    with open(os.path.join(folder, problem + ".in"), "wb") as f:
        f.write(data)
    done = archive.run_command([sys.executable, COMPARE, problem, folder, "--bin-dir",
                                bin_dir], folder, 120)
    return done, done.stdout.decode(errors="replace")


def instances():
    for problem in suite.problems():
        with open(suite.example_input(problem), "rb") as f:
            yield problem, "the example", f.read()
        module = archive.load(problem)
        for i, kind in enumerate(module.KINDS):
            size = min(12, module.LARGEST[kind])
            yield problem, "kind %s" % kind, module.generate(random.Random(i), size, kind)


def judge(work, bin_dir, problem, what, data):
    done, text = compare(work, bin_dir, problem, data)
    if done.status != 0:
        return ["%s, %s: status %s\n%s%s" % (problem, what, done.status, text,
                                             done.stderr.decode(errors="replace"))]
    return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin-dir", required=True)
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    work = tempfile.mkdtemp(prefix="compare-")
    findings, count = [], 0
    try:
        for problem, data, texts in NAMED:
            count += 1
            done, text = compare(work, bin_dir, problem, data)
            missing = [t for t in texts if t not in text]
            if done.status != 0 or missing:
                findings.append("%s %r: status %s, missing %r in\n%s" % (
                    problem, data, done.status, missing, text))
        with concurrent.futures.ThreadPoolExecutor(suite.usable_cpus()) as pool:
            jobs = [pool.submit(judge, work, bin_dir, *job) for job in instances()]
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
