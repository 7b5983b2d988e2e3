"""Problem "sequence": the sum, modulo 1000000007, of the base-(n + 1) values of the sequences
of length 1 to n over 1 to n that are neither strictly increasing nor strictly decreasing.

Checker, for n >= 0: brute-force enumeration of every sequence for n up to 6; above, a
dynamic programme over the terms, run by 3 x 3 matrix powers modulo P (the sum over all
sequences by length, the sum over strictly increasing ones by the largest term appended, the
sum over strictly decreasing ones by the smallest term appended); it uses no inverse, so it
holds for every n, also where n + 2 is a multiple of P. The two methods agree for n <= 6.
Deliverable rules, by their traits and limits: "width", 32 or 64, the bits n is read in (a
wider n is rejected); a limit max_n is a cut-off, above which the deliverable writes 0;
"negative": none, a negative n writes 0 as there are no sequences; recursions, its answer
follows its recursions on negative counts (n = -1 gives 5), which the checker evaluates in
exact arithmetic. Beyond 3037000499, where 64-bit products would wrap, a deliverable must
write the exact answer or reject the instance."""

import itertools

from archive import INT32, INT64, accept, judge_rejection, lines_of, read_numbers, refuse
import shrinking
import suite

PROBLEM = "sequence"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {"width": (32, 64), "negative": ("none", "recursions")}
SIZE = "n, or where n is drawn from"
P = 1000000007
EXACT_LIMIT = 3037000499  # the largest n for which n * (n + 1) fits in 64 bits
KINDS = {
    "exact": "n = size",
    "small": "n from 0 to 7, where the solvers must agree",
    "large": "n drawn from size to the 32-bit limit",
    "modular": "n at multiples of P and one or two below them (n + 2 a multiple of P)",
    "limit": "n near 3037000499, the end of exact 64-bit arithmetic (width 64 only)",
    "beyond": "n above 3037000499 up to the 64-bit limit (width 64 only)",
    "negative": "negative n within 32 bits",
    "wide": "n beyond 32 bits, negative or positive (width 64 only)",
    "spacing": "the number with leading blanks, a plus sign or text after it",
    "malformed": "empty, not a number, beyond 64 bits: rejected",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 2**63 - 1 for kind in KINDS}  # n is read in at most 64 bits
LARGEST["negative"] = 2**31  # -size stays within 32 bits


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


def _wide(entry):
    return _traits(entry["name"])["width"] == 64


KIND_FOR = {"limit": _wide, "beyond": _wide, "wide": _wide, "malformed": lambda entry: False}
WIDTHS = {32: INT32, 64: INT64}
SIZES = list(range(0, 13)) + [16, 20, 50, 100, 1000, 10**6, 10**9, 2**31 - 1]


def generate(rng, size, kind):
    if kind == "exact":
        n = size
    elif kind == "small":
        n = size % 8 if rng.random() < 0.5 else rng.randint(0, 7)
    elif kind == "large":
        n = rng.randint(min(size, 2**31 - 1), 2**31 - 1)
    elif kind == "modular":
        n = rng.randint(1, 3) * P - rng.randint(0, 2)
        n = rng.choice([n, P - 2, P - 1, P, P + 1])
    elif kind == "limit":
        n = EXACT_LIMIT - rng.randint(0, 3)
        n = rng.choice([n, 2**31 - 1, 2**31, 2**32])
    elif kind == "beyond":
        n = rng.choice([EXACT_LIMIT + 1, EXACT_LIMIT + rng.randint(2, 10**6), 2**63 - 1,
                        rng.randint(EXACT_LIMIT, 2**63 - 1)])
    elif kind == "negative":
        n = rng.choice([-1, -2, -rng.randint(1, max(1, size)), -(2**31)])
    elif kind == "wide":
        n = rng.choice([-(2**31) - 1, -EXACT_LIMIT, -rng.randint(2**31, 2**63), 2**31,
                        -(2**63), rng.randint(2**31, EXACT_LIMIT)])
    elif kind == "spacing":
        n = size % 9
        text = rng.choice([" \t\n%d\n", "+%d\n", "%d", "%d 5 6\n", "%dabc\n", "\r\n%d\r\n"])
        return (text % n).encode()
    else:
        return rng.choice([b"", b"\n  \n", b"x\n", b"-\n", b"+ 5\n", b"9223372036854775808\n",
                           b"-9223372036854775809\n", b"abc 5\n"])
    return ("%d\n" % n).encode()


def read_instance(data, deliverable):
    values, broken = read_numbers(data, ["n"], *WIDTHS[_traits(deliverable)["width"]])
    return (values[0], None) if values else (None, broken)


def verify(data):
    return {d: read_instance(data, d)[1] for d in DELIVERABLES}


_enumerated = {}


def enumerated(n):
    """The answer by visiting every sequence (n up to about 6)."""
    if n not in _enumerated:
        base, total = n + 1, 0
        for length in range(2, n + 1):
            for s in itertools.product(range(1, n + 1), repeat=length):
                steps = list(zip(s, s[1:]))
                if all(x < y for x, y in steps) or all(x > y for x, y in steps):
                    continue
                value = 0
                for t in s:
                    value = value * base + t
                total += value
        _enumerated[n] = total % P
    return _enumerated[n]


def _apply_power(m, k, v):
    """m to the power k, times the column v, modulo P."""
    def mul(x, y):
        return [[sum(x[i][l] * y[l][j] for l in range(3)) % P for j in range(3)]
                for i in range(3)]

    r = [[int(i == j) for j in range(3)] for i in range(3)]
    while k:
        if k & 1:
            r = mul(r, m)
        m, k = mul(m, m), k >> 1
    return [sum(r[i][j] * v[j] for j in range(3)) % P for i in range(3)]


def by_terms(n):
    """The answer by a dynamic programme over lengths and terms, any n >= 0."""
    if n <= 0:
        return 0
    base, digits = n + 1, n * (n + 1) // 2
    # (W, C, T): the sum of the values of length L, their count n^L, the running total;
    # a term d appended to a value v gives v * base + d.
    every = _apply_power([[base * n, digits, 0], [0, n, 0], [base * n, digits, 1]],
                         n, [0, 1, 0])[2]
    # (S, D, C) over the terms 1..t: the sum over increasing sequences (the empty one
    # included), t times their count, their count 2^t; term t + 1 is appended or not.
    increasing = _apply_power([[1 + base, 1, 1], [0, 2, 2], [0, 0, 2]], n, [0, 0, 1])[0]
    # The same over the terms n down to t, with E = the next term times the count.
    decreasing = _apply_power([[1 + base, 1, 0], [0, 2, -2], [0, 0, 2]], n, [0, n, 1])[0]
    # Sequences of length 1 are in both of the subtracted sums.
    return (every - increasing - decreasing + digits) % P


def truth(n):
    return enumerated(n) if n <= 6 else by_terms(n)


def _c_div(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def _c_rem(a, b):
    return a - b * _c_div(a, b)


def negative_rule(n):
    """The recursions on a negative count (the trait negative: recursions), exact, with
    truncating division and the remainder taking the sign of the dividend; there the
    recursions stand for themselves, not for a count of sequences, so only they can say what
    the answer is."""
    def red(v):
        return _c_rem(v, P)

    def power(x, e):
        if e == 0:
            return 1
        g = red(power(x, _c_div(e, 2)) ** 2)
        return red(x * g) if _c_rem(e, 2) else g

    # Every geometric sum of a count below 2 is the count itself.
    half = power(2, P - 2)
    a = n + 1
    g = red(a * n - n + P)  # a times one geometric sum, minus the other, plus P
    every = red(red(a * g) * half)
    decreasing = red(n * power(2, n - 1))
    increasing = red(power(n + 2, n - 1) * n)
    singles = _c_div(n * (n + 1), 2)
    return red(every - decreasing - increasing + singles + 2 * P)


def check(deliverable, data, out, status):
    n, broken = read_instance(data, deliverable)
    if broken is not None:
        return judge_rejection(deliverable, broken, status, out)
    if n > EXACT_LIMIT and status == 1:
        return accept("rejected above %d" % EXACT_LIMIT)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    lines = lines_of(out)
    if lines is None or len(lines) != 1:
        return refuse("format", "one line with a line end expected")
    try:
        value = int(lines[0])
    except ValueError:
        return refuse("format", "a number expected")
    if lines[0] != str(value).encode():
        return refuse("format", "the number is not written plainly")
    cut = suite.limits(deliverable).get("max_n")
    if cut is not None and n > cut:
        expected, rule = 0, "%s's cut-off: 0 above %d" % (deliverable, cut)
    elif n < 0 and _traits(deliverable)["negative"] == "recursions":
        expected, rule = negative_rule(n), "%s's recursions on a negative n" % deliverable
    else:
        expected = truth(n)
        rule = ("no sequences" if n <= 0 else "enumeration" if n <= 6
                else "exact sum modulo P by terms")
    if value != expected:
        return refuse(rule, "written %d, expected %d" % (value, expected))
    return accept(rule)


def _small(data):
    """n from 0 up to every cut-off, within every width."""
    values, broken = read_numbers(data, ["n"], *INT32)
    cut = min([suite.limits(d).get("max_n", INT32[1]) for d in DELIVERABLES])
    return broken is None and 0 <= values[0] <= cut


AGREE = [(DELIVERABLES[0], other, _small, lambda a, b: a == b, "n from 0 up to every cut-off")
         for other in DELIVERABLES[1:]]

WRONG = [
    ("sequence_a", b"2\n", b"13\n", 0, "a wrong answer"),
    ("sequence_a", b"7\n", b"849163053\n", 0, "a wrong answer at the enumerating solver's end"),
    ("sequence_a", b"1000000005\n", b"750000006\n", 0,
     "the closed form's answer where n + 2 is a multiple of P (no inverse exists)"),
    ("sequence_a", b"100\n", b"456298256", 0, "no line end"),
    ("sequence_a", b"100\n", b"0456298256\n", 0, "a leading zero"),
    ("sequence_a", b"100\n", b"456298256\n0\n", 0, "an extra line"),
    ("sequence_a", b"8\n", b"0\n", 0, "sequence_b's cut-off applied to sequence_a"),
    ("sequence_b", b"8\n", b"388204537\n", 0, "sequence_b computing above its cut-off"),
    ("sequence_b", b"-1\n", b"5\n", 0, "sequence_a's negative rule in sequence_b"),
    ("sequence_a", b"-1\n", b"0\n", 0, "sequence_a's negative rule not applied"),
    ("sequence_b", b"2147483648\n", b"0\n", 0, "a value beyond 32 bits answered by sequence_b"),
    ("sequence_a", b"3037000500\n", b"1\n", 0, "a wrong answer beyond exact arithmetic"),
    ("sequence_a", b"5\n", b"", 1, "a valid instance rejected"),
    ("sequence_a", b"", b"0\n", 0, "an empty instance answered"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """the number lowered (to 0, to 1, then down by halves, quarters, ... of the value), written
    alone on a line; the plain text steps for an input that is no number."""
    return shrinking.candidates(data, shrinking.numbers_shrunk(data, 1))
