#!/usr/bin/env python3
"""The shrinkers of every problem and the loop that keeps their candidates: every candidate is
smaller than its instance (in tools/shrinking.py's order); the loop never runs a candidate the
verifier refuses for the deliverable, keeps to its bound of runs, and on a planted fault (a
predicate standing in for a failing program) ends at the smallest instance that has the
fault. Needs no build.

    tests/shrink_test.py"""

import itertools
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "tools"))
import archive  # noqa: E402
import shrinking  # noqa: E402
import suite  # noqa: E402

SIZES = [0, 1, 2, 5, 12]
LARGE = 1 << 16  # an instance above this many bytes: its first candidates are looked at


def tokens(data, count):
    found = shrinking.ints(data.split()[:count])
    return found if found is not None and len(found) == count else None


def student_first_long(data):
    groups, broken = archive.load("student").read_instance(data, "student_a")
    return broken is None and any(len(g) >= 2 and g[0][1] >= 1000 for g in groups)


def pattern_two_stars(data):
    parts = data.split()
    return len(parts) >= 2 and parts[0].count(b"*") >= 2 and b"ab" in parts[1]


def compression_prefix_next(data):
    inst = archive.load("compression").analyse(data)
    return any(b.startswith(a) and a != b for a, b in zip(inst.strings, inst.strings[1:]))


def splitter_large(data):
    values = tokens(data, 2)
    return values is not None and values[1] >= 1000


def blot_three(data):
    tokens = data.split()
    size = tokens[:2] if len(tokens) >= 2 else None
    return size is not None and all(t.isdigit() for t in size) and any(
        b"111" in row[:int(size[1])] for row in tokens[2:2 + int(size[0])])


def article_far_edge(data):
    values = shrinking.ints(data.split())
    return values is not None and len(values) >= 4 and any(
        a >= 5 and b >= 5 for a, b in zip(values[2::2], values[3::2]))


def lan_tie(data):
    values = shrinking.ints(data.split())
    if values is None or len(values) < 2:
        return False
    ports = values[2:2 + values[1]]
    return any(ports.count(p) >= 2 for p in ports if p >= 5)


def roman_before(data):
    found = re.match(rb"([0-9]+)BC", data)
    return found is not None and int(found.group(1)) >= 300


def number_at_least(index, low, odd=False):
    def fault(data):
        values = tokens(data, index + 1)
        return values is not None and values[index] >= low and (not odd or values[index] % 2)
    return fault


# (problem, deliverable, the instance to start from, the fault, the smallest instance with it)
PLANTED = [
    ("student", "student_a", b"3\n2 3 1\n5000 7 40 3 99 8\n9 1 1 1 4 2\n", student_first_long,
     b"1\n2\n1000 0\n0 0\n"),
    ("pattern", "pattern", b"*x*b*** zzabqabz\n", pattern_two_stars, b"** ab\n"),
    ("compression", "compression_a", b"5\nzzq bca\nbcaxy q\nbc\n", compression_prefix_next,
     b"2\na\naa\n"),
    ("splitter", "splitter", b"3 987654\n5 0 7\n13 1000 3\n", splitter_large,
     b"1 1000\n1\n1\n"),
    ("blot", "blot_a", b"3 5\n01101\n11110\n10111\n", blot_three, b"1 3\n111"),
    ("article", "article_a", b"8 5\n1 2\n2 3\n3 1\n8 6\n7 5\n", article_far_edge,
     b"0 1\n5 6\n"),
    ("lan", "lan_a", b"40\n6\n3 9 12 9 1 12\n", lan_tie, b"0\n2\n5 5\n"),
    ("roman", "roman_a", b"753BC-14AD\n", roman_before, b"300BC"),
    ("sum", "sum", b"  98765 rest\n", number_at_least(0, 1000, odd=True), b"1001\n"),
    ("sequence", "sequence_a", b"9223372036854775807\n", number_at_least(0, 2**31),
     b"2147483648\n"),
    ("avia2", "avia2", b"+4096\n", number_at_least(0, 100), b"100\n"),
    ("frustum", "frustum", b"77 2147483647\n", number_at_least(1, 10**6), b"1 1000000\n"),
]


def instances(module):
    for kind in module.KINDS:
        for size in SIZES:
            size = min(size, module.LARGEST[kind])
            yield kind, size, module.generate(random.Random(size), size, kind)


def smaller_only(problem):
    """Every candidate of instances of every kind comes before the instance."""
    module = archive.load(problem)
    found = []
    for kind, size, data in instances(module):
        shown = itertools.islice(module.shrink(data), 200) if len(data) > LARGE else \
            module.shrink(data)
        for candidate in shown:
            if not shrinking.smaller(candidate, data):
                found.append("%s kind %s size %d: the candidate %r is not smaller than %r" % (
                    problem, kind, size, candidate[:80], data[:80]))
                break
    return found


def planted(row):
    problem, deliverable, data, fault, smallest = row
    module = archive.load(problem)
    found = []

    def valid(candidate):
        return module.verify(candidate)[deliverable] is None

    def still_fails(candidate):
        if not valid(candidate):
            found.append("%s: the candidate %r was run, yet the verifier refuses it" % (
                problem, candidate))
        return fault(candidate)

    if not fault(data) or not valid(data):
        return ["%s: the instance %r to start from lacks the fault or is invalid" % (problem,
                                                                                  data)]
    result = shrinking.shrink(module.shrink, data, still_fails, valid)
    if result.data != smallest or not result.minimal:
        found.append("%s: shrunk %r to %r (a local minimum: %s), expected %r" % (
            problem, data, result.data, result.minimal, smallest))
    return found


# (what, the values, what lowered(value) gives, in order)
LOWERED = [("a positive value: 0, 1, then down by halves and powers of two", 10,
            [0, 1, 2, 5, 6, 8, 9]),
           ("a negative value: also its magnitude", -6, [0, -1, 6, -2, -3, -4, -5]),
           ("1: only 0", 1, [0]), ("0: nothing", 0, [])]
# (what, the list, the lists without_chunks gives, in order)
CHUNKS = [("all, halves, single items", [1, 2, 3, 4],
           [[], [3, 4], [1, 2], [2, 3, 4], [1, 3, 4], [1, 2, 4], [1, 2, 3]]),
          ("one item", [7], [[]])]


def pieces():
    found = []
    for what, value, want in LOWERED:
        if list(shrinking.lowered(value)) != want:
            found.append("lowered, %s: %r, expected %r" % (what, list(shrinking.lowered(value)),
                                                          want))
    for what, items, want in CHUNKS:
        if list(shrinking.without_chunks(items)) != want:
            found.append("without_chunks, %s: %r" % (what, list(shrinking.without_chunks(items))))
    ties = list(shrinking.each_lowered([4, -9, 4]))
    apart = next(i for i, t in enumerate(ties) if t[0] != t[2])
    if ties[:3] != [[0, 0, 0], [2, -4, 2], [0, -9, 0]] or apart < ties.index([2, -9, 2]):
        found.append("each_lowered: not all at once, then equal values together, then each "
                     "alone: %r" % ties)
    # The loop keeps to its bound: a fault that every candidate has never ends by itself.
    bounded = shrinking.shrink(lambda d: [d[:-1]], b"x" * 50, lambda d: True, runs=7)
    if bounded != (b"x" * 43, 7, 7, False):
        found.append("the bound of runs: %r" % (bounded,))
    return found


def main():
    findings, count = [], 0
    for problem in suite.problems():
        count += 1
        findings += smaller_only(problem)
    for row in PLANTED:
        count += 1
        findings += planted(row)
    count += 1
    findings += pieces()
    missing = sorted(set(suite.problems()) - {row[0] for row in PLANTED})
    if missing:
        findings.append("no planted fault for %s" % " ".join(missing))
    for finding in findings:
        print("FAIL " + finding)
    print("%d passed, %d failed" % (count - len(findings), len(findings)))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
