"""Problem "avia2": label every pair of N points so that the pairs of each label form a
bipartite graph, with as few labels b as possible, and write b and the triangular table.

Checker: the first line is b; for N of 1 or less it is 1 and the only line (the deliverable's
rule: no pairs, yet one label). Otherwise line i + 2 holds the N - 1 - i labels of the pairs
(i, j), j > i, single blanks between them; every label lies in 1..b; the pairs of each label
have no odd cycle (two-colouring by union-find with parity); and b is the least count: b
labels whose classes are bipartite give every point one of 2^b colour vectors, distinct for
the two ends of any pair, so N <= 2^b, and b = ceil(log2 N) is reached. That is judged up to
N = JUDGED, each fault with its own reason. At every N the table must then be the one the
manual defines (a bipartite labelling of another kind is a wrong answer): the label of
(i, j) is 1 plus the lowest bit in which i and j differ, which is the lowest set bit of
j - i, so line i + 2 is the first N - 1 - i terms of 1 2 1 3 1 2 1 4 ..., compared byte for
byte in time linear in the answer."""

import re

from archive import Agreement, INT32, accept, judge_rejection, lines_of, read_numbers, refuse
import shrinking
import suite

PROBLEM = "avia2"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {}  # its one deliverable has no siblings to tell apart
SIZE = "N, the number of points"
KINDS = {
    "exact": "N = size",
    "power": "N at the power of two nearest size, or one off it",
    "small": "N below 2: 1, 0, negative, the 32-bit minimum",
    "random": "N drawn from 2 to size",
    "spacing": "the number with leading blanks, a plus sign or text after it",
    "malformed": "empty, not a number, beyond 32 bits: rejected",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: suite.limits(DELIVERABLES[0])["largest_n"] for kind in KINDS}
KIND_FOR = {"malformed": lambda entry: False}
SIZES = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 100, 127, 128,
         129, 200, 255, 256, 257, 300]
JUDGED = 1500


def generate(rng, size, kind):
    if kind == "exact":
        n = size
    elif kind == "power":
        n = 1 << max(0, size.bit_length() - 1) if size else 1
        n = max(0, n + rng.choice([-1, 0, 0, 1]))
    elif kind == "small":
        n = rng.choice([1, 0, -1, -rng.randint(2, 2**31), -(2**31)])
    elif kind == "random":
        n = rng.randint(2, max(2, size))
    elif kind == "spacing":
        n = size
        text = rng.choice([" \t\n%d\n", "+%d\n", "%d", "%d 5 6\n", "%dabc\n", "\r\n%d\r\n"])
        return (text % n).encode()
    else:
        return rng.choice([b"", b"\n  \n", b"x\n", b"-\n", b"2147483648\n", b"-2147483649\n",
                           b"abc 5\n"])
    return ("%d\n" % n).encode()


def read_instance(data, largest_n):
    """N, or the rule the instance breaks: beyond largest_n no 32-bit b covers N."""
    values, broken = read_numbers(data, ["N"], *INT32)
    if broken is not None:
        return None, broken
    if values[0] > largest_n:
        return None, "N above %d: no 32-bit count of labels covers it" % largest_n
    return values[0], None


def verify(data):
    return {d: read_instance(data, suite.limits(d)["largest_n"])[1] for d in DELIVERABLES}


def least_labels(n):
    """ceil(log2 n) for n >= 2: the least b with 2^b >= n."""
    return (n - 1).bit_length()


def odd_cycle(n, b, rows):
    """The first label whose pairs hold an odd cycle, or None."""
    parent = [list(range(n)) for _ in range(b + 1)]
    parity = [[0] * n for _ in range(b + 1)]

    def find(up, odd, x):
        path = []
        while up[x] != x:
            path.append(x)
            x = up[x]
        # Compress: each point on the path now hangs from the root with its full parity.
        total = 0
        for y in reversed(path):
            total ^= odd[y]
            odd[y] = total
            up[y] = x
        return x

    for i, row in enumerate(rows):
        for j, label in enumerate(row, start=i + 1):
            up, odd = parent[label], parity[label]
            x, y = find(up, odd, i), find(up, odd, j)
            if x == y:
                if odd[i] == odd[j]:
                    return label
            else:
                up[x] = y
                odd[x] = odd[i] ^ odd[j] ^ 1
    return None


def ruler_table(n, out):
    """Judges the table of a large N against the rule's labels, line by line."""
    lines = lines_of(out)
    if lines is None or len(lines) != n:
        return refuse("format", "%d lines, each with a line end, expected" % n)
    terms = [str(((d & -d).bit_length())).encode() for d in range(1, n)]
    ruler = b" ".join(terms)
    ends, at = [0], -1  # ends[t]: the bytes of the first t terms
    for term in terms:
        at += len(term) + 1
        ends.append(at)
    view = memoryview(ruler)
    for i, line in enumerate(lines[1:]):
        if line != view[: ends[n - 1 - i]]:
            return refuse("rule", "line %d is not the labels 1 + the lowest differing bit of "
                          "(%d, %d .. %d)" % (i + 2, i, i + 1, n - 1))
    return accept("b least; the labels as defined, 1 + the lowest differing bit")


def check(deliverable, data, out, status):
    n, broken = read_instance(data, suite.limits(deliverable)["largest_n"])
    if broken is not None:
        return judge_rejection(deliverable, broken, status, out)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    if n <= 1:
        if out != b"1\n":
            return refuse("N below 2", "the single line 1 expected")
        return accept("N below 2: the single line 1")
    least = least_labels(n)
    if out is None or not out.startswith(b"%d\n" % least):
        return refuse("least count", "the first line must be b = %d, the least count" % least)
    if n > JUDGED:
        return ruler_table(n, out)
    lines = lines_of(out)
    if lines is None or len(lines) != n:
        return refuse("format", "%d lines, each with a line end, expected" % n)
    rows = []
    for i, line in enumerate(lines[1:]):
        try:
            row = [int(t) for t in line.split(b" ")]
        except ValueError:
            return refuse("format", "line %d: labels separated by single blanks expected" % (
                i + 2))
        if line != " ".join(map(str, row)).encode():
            return refuse("format", "line %d: labels not written plainly" % (i + 2))
        if len(row) != n - 1 - i:
            return refuse("format", "line %d holds %d labels, %d expected" % (
                i + 2, len(row), n - 1 - i))
        if not all(1 <= x <= least for x in row):
            return refuse("labels", "line %d: a label outside 1..%d" % (i + 2, least))
        rows.append(row)
    label = odd_cycle(n, least, rows)
    if label is not None:
        return refuse("bipartite", "the pairs of label %d hold an odd cycle" % label)
    return ruler_table(n, out)  # the manual defines every label, not only a bipartite one


AGREE: list[Agreement] = []


def _large_table(n, at, change):
    """The answer for N = n with line `at` + 2 changed by `change` (bytes -> bytes)."""
    ruler = b" ".join(b"%d" % (d & -d).bit_length() for d in range(1, n))
    ends = [0] + [m.start() for m in re.finditer(b" ", ruler)] + [len(ruler)]
    lines = [ruler[:ends[n - 1 - i]] for i in range(n - 1)]
    lines[at] = change(lines[at])
    return b"%d\n" % least_labels(n) + b"\n".join(lines) + b"\n"

WRONG = [
    ("avia2", b"3\n", b"1\n1 1\n1\n", 0, "one label on a triangle: an odd cycle"),
    ("avia2", b"3\n", b"3\n1 2\n1\n", 0, "b not the least count"),
    ("avia2", b"3\n", b"2\n2 1\n1\n", 0,
     "a bipartite labelling with b least, but not the labels the manual defines"),
    ("avia2", b"3\n", b"2\n1 3\n1\n", 0, "a label above b"),
    ("avia2", b"3\n", b"2\n1 0\n1\n", 0, "a label 0"),
    ("avia2", b"5\n", b"3\n1 2 1 3\n2 1 2\n1 2\n1\n", 0,
     "odd cycles in one label: 0 1 3 for label 1, 1 2 4 for label 2"),
    ("avia2", b"4\n", b"2\n1 2 1\n1 2\n", 0, "the last line missing"),
    ("avia2", b"4\n", b"2\n1 2 1 \n1 2\n1\n", 0, "a trailing blank"),
    ("avia2", b"4\n", b"2\n1 2\n1 2 1\n1\n", 0, "lines of the wrong lengths"),
    ("avia2", b"0\n", b"0\n", 0, "b = 0 for N = 0, not the deliverable's 1"),
    ("avia2", b"1\n", b"1\n\n", 0, "an empty table line for N = 1"),
    ("avia2", b"2\n", b"1\n", 0, "the pair of N = 2 not written"),
    ("avia2", b"-5\n", b"", 1, "a negative N rejected"),
    ("avia2", b"", b"1\n", 0, "an empty instance answered"),
    ("avia2", b"2000\n", b"11\n", 0, "a large N with the table missing"),
    ("avia2", b"2000\n", _large_table(2000, 1500, lambda line: line[:12] + b"3" + line[13:]),
     0, "a large N with one label off the rule"),
    ("avia2", b"2000\n", _large_table(2000, 3, lambda line: line + b" "), 0,
     "a large N with a trailing blank on one line"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """the number lowered (to 0, to 1, then down by halves, quarters, ... of the value), written
    alone on a line; the plain text steps for an input that is no number."""
    return shrinking.candidates(data, shrinking.numbers_shrunk(data, 1))
