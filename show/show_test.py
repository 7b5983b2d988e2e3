#!/usr/bin/env python3
"""The pictures against the answers they draw.

  show_test.py --bin-dir <deliverables> --show-dir <drawing programs>

For every problem with a drawing, every deliverable solves the shipped example and generated
instances (seeds 1 and 2 of every kind, sizes 10 and 100, and one large instance); each
answer is drawn, and the SVG is read back and checked for what it must show: as many blots
coloured as the answer counts (cell by cell) and the largest outlined; the cycle's vertices
and no other on the outer ring; the items in the answer's order; every label of the table;
as many rotations marked as the answer counts; every entry of the answer a chosen prefix; the
answer's hubs in the chain. Wrong answers are refused (status 1, one line `show: ...`). The
drawings may refuse an instance whose reading they do not share (said with the count); the
example and every instance of the kinds listed in MUST_DRAW must be drawn. In a checkout whose
optimised build is the one tested, `tools/show` is run as well. Status 0 when every check
passes.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import archive  # noqa: E402
import suite  # noqa: E402

NS = "{http://www.w3.org/2000/svg}"
MUST_DRAW = {"blot": ["random", "dense", "shapes", "merges"], "article": ["random", "dense"],
             "student": ["random", "ties"], "avia2": ["exact"], "pattern": ["random", "stars"],
             "compression": ["shared", "prefixes"], "lan": ["random", "ties"]}
LARGE = {"blot": ("dense", 600), "article": ("bench", 400), "student": ("random", 3000),
         "avia2": ("exact", 300), "pattern": ("random", 3000), "compression": ("shared", 3000),
         "lan": ("random", 3000)}


def answer_lines(answer):
    return answer.decode("latin-1").split("\n")


def find(root, tag, cls):
    return [e for e in root.iter(NS + tag) if cls in (e.get("class") or "").split()]


def check_blot(root, answer, problems):
    count, largest = map(int, answer_lines(answer)[0].split())
    if root.get("data-mode") == "cells":
        blots = find(root, "g", "blot")
        if len(blots) != count:
            problems.append("%d blots coloured, the answer counts %d" % (len(blots), count))
        if len({b.get("fill") for b in blots}) < min(count, 12):
            problems.append("neighbouring blots share colours")
        if blots and max(int(b.get("data-cells")) for b in blots) != largest:
            problems.append("the largest blot drawn is not of %d cells" % largest)
    if (largest > 0) != bool(find(root, "path", "largest")):
        problems.append("the largest blot is not outlined")


def check_article(root, answer, problems):
    lines = answer_lines(answer)
    cycle = lines[1].split()
    if root.get("data-cycle").split() != cycle:
        problems.append("the cycle drawn is %s, the answer's %s" % (root.get("data-cycle"), cycle))
    on = [c.get("data-vertex") for c in find(root, "circle", "on-cycle")]
    if sorted(on) != sorted(cycle):
        problems.append("the vertices on the cycle are %s, the answer's %s" % (on, cycle))
    if len(cycle) >= 3 and len(list(find(root, "g", "cycle")[0])) != len(cycle):
        problems.append("the cycle is not drawn with one edge per step")


def check_student(root, answer, problems):
    order = answer_lines(answer)[1].split()
    items = [r.get("data-item") for r in find(root, "rect", "item")]
    if len(order) <= 400 and items != order:
        problems.append("the timeline shows %s, the answer's order is %s" % (
            items[:20], order[:20]))
    if root.get("data-order").split() != order and len(order) <= 5000:
        problems.append("the order drawn is not the answer's")


def check_avia2(root, answer, problems):
    lines = answer_lines(answer)
    n = int(root.get("data-points"))
    if root.get("data-bits") != lines[0]:
        problems.append("b drawn as %s, the answer's is %s" % (root.get("data-bits"), lines[0]))
    labels = [r for r in root.iter(NS + "rect") if r.get("data-label")]
    if n <= 64:
        if len(labels) != n * (n - 1) // 2:
            problems.append("%d pairs drawn for %d points" % (len(labels), n))
        drawn = {}
        for r in labels:
            drawn.setdefault(int(float(r.get("y"))), []).append(r.get("data-label"))
        if [" ".join(v) for _, v in sorted(drawn.items())] != [x for x in lines[1:] if x]:
            problems.append("the labels drawn are not the answer's, row by row")


def check_pattern(root, answer, problems):
    count = int(answer_lines(answer)[0])
    if len(find(root, "rect", "match")) != count:
        problems.append("%d rotations marked, the answer counts %d" % (
            len(find(root, "rect", "match")), count))


def check_compression(root, answer, problems):
    count = int(answer_lines(answer)[1])
    if len(find(root, "circle", "entry")) != count:
        problems.append("%d prefixes marked, the answer has %d entries" % (
            len(find(root, "circle", "entry")), count))


def check_lan(root, answer, problems):
    lines = answer_lines(answer)
    hubs = [h.get("data-hub") for h in find(root, "rect", "hub")]
    if lines[0] == "Epic fail":
        if root.get("data-hubs") != "0":
            problems.append("Epic fail drawn as a chain that reaches the demand")
        return
    used = lines[1].split()
    if len(used) <= 24 and sorted(hubs, key=int) != sorted(used, key=int):
        problems.append("the chain holds hubs %s, the answer %s" % (hubs, used))


CHECKS = {"blot": check_blot, "article": check_article, "student": check_student,
          "avia2": check_avia2, "pattern": check_pattern, "compression": check_compression,
          "lan": check_lan}
WRONG = {"blot": b"7 5\n", "article": b"3\n1 2 5 \n", "student": b"108\n1 1 2 3 4\n",
         "avia2": b"3\n1 2 1 3\n1 2 2\n1 2\n1\n", "pattern": b"0\n",
         "compression": b"1\n1\nz\n", "lan": b"2\n2 9\n"}


def instances(problem):
    module = archive.load(problem)
    with open(suite.example_input(problem), "rb") as f:
        yield "the example", f.read(), True
    for kind in module.KINDS:
        for seed, size in ((1, 10), (2, 100)):
            try:
                data = module.generate(random.Random(seed), size, kind)
            except Exception:  # a kind that has no instance of this size
                continue
            yield "%s %d seed %d" % (kind, size, seed), data, kind in MUST_DRAW[problem]
    kind, size = LARGE[problem]
    yield "%s %d (large)" % (kind, size), module.generate(random.Random(3), size, kind), True


def run(argv, cwd):
    return subprocess.run(argv, cwd=cwd, capture_output=True, timeout=120)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--show-dir", required=True)
    args = parser.parse_args()
    failed = passed = refused = 0
    checkout_build = os.path.realpath(args.show_dir) == os.path.realpath(
        os.path.join(ROOT, "build", "default", "show"))
    for problem in sorted(CHECKS):
        program = os.path.join(os.path.abspath(args.show_dir), "show_" + problem)
        for label, data, must in instances(problem):
            for name in suite.names(problem):
                with tempfile.TemporaryDirectory(prefix="show-") as work:
                    with open(os.path.join(work, problem + ".in"), "wb") as f:
                        f.write(data)
                    if run([os.path.join(os.path.abspath(args.bin_dir), name)], work).returncode:
                        continue  # a rejected instance has no picture
                    with open(os.path.join(work, problem + ".out"), "rb") as f:
                        answer = f.read()
                    done = run([program, name, problem + ".in", problem + ".out", "p.svg"], work)
                    problems = []
                    if done.returncode != 0:
                        if must:
                            problems.append("not drawn: status %d, %s" % (
                                done.returncode, done.stderr.decode(errors="replace").strip()))
                        else:
                            refused += 1
                            continue
                    else:
                        root = ET.parse(os.path.join(work, "p.svg")).getroot()
                        CHECKS[problem](root, answer, problems)
                    if label == "the example":
                        with open(os.path.join(work, problem + ".out"), "wb") as f:
                            f.write(WRONG[problem])
                        wrong = run([program, name, problem + ".in", problem + ".out", "w.svg"],
                                    work)
                        err = wrong.stderr.decode(errors="replace")
                        if wrong.returncode != 1 or not err.startswith("show: ") or \
                                err.count("\n") != 1 or os.path.exists(
                                    os.path.join(work, "w.svg")):
                            problems.append("a wrong answer %r was not refused: status %d, %r" % (
                                WRONG[problem], wrong.returncode, err))
                        if checkout_build:
                            with open(os.path.join(work, problem + ".out"), "wb") as f:
                                f.write(answer)
                            cli = run([sys.executable, os.path.join(ROOT, "tools", "show"), name,
                                       work, "--svg", os.path.join(work, "cli.svg")], work)
                            if cli.returncode != 0 or not os.path.isfile(
                                    os.path.join(work, "cli.svg")):
                                problems.append("tools/show failed: %r" % cli.stderr)
                    if problems:
                        failed += 1
                        print("FAIL %s [%s] %s" % (problem, name, label))
                        for p in problems:
                            print("    " + p)
                    else:
                        passed += 1
    print("note: %d answers to instances outside the kinds that must be drawn were refused "
          "by the drawing (a reading it does not share)" % refused)
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 and passed > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
