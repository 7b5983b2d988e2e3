"""Problem "sum": positive integers with sum n whose reciprocals add up to 1, or "Epic fail".

Checker: the answer is "Epic fail" exactly when n has no such multiset: every n of at most 0,
and for 1 <= n <= 100 an exact search in rational arithmetic decides; every n above 100 has
one (twice an answer for (n - 9) / 2 plus 3 and 6, or twice an answer for n / 2 - 1 plus 2,
leads down to a value between 46 and 100, all of which have answers). Otherwise the count
line matches the terms, the terms are positive, ascending, sum to n and their reciprocals sum
to exactly 1 (fractions). The manual fixes which answer is written: up to 100 the
lexicographically smallest non-decreasing one (the first an ascending search finds, found
here by a search of its own), above 100 the halving it describes (an odd n: the answer for
(n - 9) / 2 doubled, with 3 and 6; an even n: the answer for n / 2 - 1 doubled, with 2); any
other valid multiset is a wrong answer."""

import math
from fractions import Fraction
from typing import Optional

from archive import Agreement, INT32, accept, judge_rejection, lines_of, read_numbers, refuse
import shrinking
import suite

PROBLEM = "sum"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {}  # its one deliverable has no siblings to tell apart
SIZE = "n, or the largest n drawn"
KINDS = {
    "exact": "n = size",
    "random": "n drawn from 1 to size",
    "epic": "the n without an answer: 0, negative, 2 3 5 6 7 8 12 13 14 15 19 21 23",
    "boundary": "where the search hands over to the reductions: 99 to 103, 46 to 50 and the "
                "values that reduce onto them",
    "large": "n near the 32-bit limit, or size times a large factor",
    "spacing": "the number with leading blanks, a plus sign or text after it",
    "malformed": "empty, not a number, beyond 32 bits: rejected",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 2**31 - 1 for kind in KINDS}  # n is 32-bit
KIND_FOR = {"malformed": lambda entry: False}
SIZES = list(range(0, 31)) + [46, 50, 77, 99, 100, 101, 102, 1000, 10**6, 2**31 - 1]
NO_ANSWER = [2, 3, 5, 6, 7, 8, 12, 13, 14, 15, 19, 21, 23]


def generate(rng, size, kind):
    if kind == "exact":
        n = size
    elif kind == "random":
        n = rng.randint(1, max(1, size))
    elif kind == "epic":
        n = rng.choice(NO_ANSWER + [0, -1, -rng.randint(1, 2**31), -(2**31)])
    elif kind == "boundary":
        base = rng.choice([46, 47, 48, 49, 50, 99, 100])
        n = rng.choice([base, 2 * base + 9, 2 * (base + 1), 2 * (2 * base + 9) + 9,
                        99, 100, 101, 102, 103, 201, 202, 203, 204])
    elif kind == "large":
        n = rng.choice([2**31 - 1 - rng.randint(0, 1000), min(2**31 - 1, max(1, size) * 9973),
                        2**30, 2**31 - 2])
    elif kind == "spacing":
        n = rng.randint(1, max(1, size))
        text = rng.choice([" \t\n%d\n", "+%d\n", "%d", "%d 5 6\n", "%dabc\n", "\r\n%d\r\n"])
        return (text % n).encode()
    else:
        return rng.choice([b"", b"\n  \n", b"x\n", b"-\n", b"+\n", b"2147483648\n",
                           b"-2147483649\n", b"99999999999999999999\n", b"abc 5\n"])
    return ("%d\n" % n).encode()


def read_instance(data):
    values, broken = read_numbers(data, ["n"], *INT32)
    return (values[0], None) if values else (None, broken)


def verify(data):
    broken = read_instance(data)[1]
    return {d: broken for d in DELIVERABLES}


_decided: dict[int, Optional[list[int]]] = {}


def has_answer(n):
    """Whether a multiset of positive integers sums to n with reciprocals summing to 1."""
    return n > 100 or defined_answer(n) is not None


def defined_answer(n):
    """The terms the manual defines for n (ascending), or None where it has none: up to 100
    the lexicographically smallest, above it the halving onto a value from 46 to 100."""
    if n < 1:
        return None
    if n > 100:
        if n % 2:
            terms, added = defined_answer((n - 9) // 2), [3, 6]
        else:
            terms, added = defined_answer(n // 2 - 1), [2]
        assert terms is not None  # every value from 46 to 100 has an answer
        return sorted([2 * t for t in terms] + added)
    if n not in _decided:
        _decided[n] = _search(Fraction(1), n, 1)
    return _decided[n]


def _search(rest, left, smallest):
    """The first non-decreasing terms from `smallest` on, each tried in ascending order,
    with sum `left` and reciprocals `rest`; None if there are none."""
    if rest == 0:
        return [] if left == 0 else None
    if left <= 0:
        return None
    low = max(smallest, -(-rest.denominator // rest.numerator))
    # Every later term is at least t, so the reciprocals still to come are at most left / t^2.
    high = min(left, math.isqrt(int(left / rest)))
    for t in range(low, high + 1):
        found = _search(rest - Fraction(1, t), left - t, t)
        if found is not None:
            return [t] + found
    return None


def check(deliverable, data, out, status):
    n, broken = read_instance(data)
    if broken is not None:
        return judge_rejection(deliverable, broken, status, out)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    answerable = has_answer(n)
    if out == b"Epic fail\n":
        if answerable:
            return refuse("epic fail", "n = %d has an answer" % n)
        return accept("epic fail: n = %d has no answer" % n)
    if not answerable:
        return refuse("epic fail", "n = %d has no answer, yet terms were written" % n)
    lines = lines_of(out)
    if lines is None or len(lines) != 2:
        return refuse("format", "two lines, each with a line end, expected")
    try:
        count = int(lines[0])
        terms = [int(t) for t in lines[1].split(b" ")]
    except ValueError:
        return refuse("format", "numbers separated by single blanks expected")
    if lines[0] != str(count).encode() or lines[1] != " ".join(map(str, terms)).encode():
        return refuse("format", "numbers not written plainly or not single-blank separated")
    if count != len(terms):
        return refuse("count", "the first line says %d terms, the second holds %d" % (
            count, len(terms)))
    if any(t <= 0 for t in terms):
        return refuse("terms", "a term is not positive")
    if terms != sorted(terms):
        return refuse("order", "the terms are not in ascending order")
    if sum(terms) != n:
        return refuse("sum", "the terms sum to %d, not %d" % (sum(terms), n))
    reciprocals = sum(Fraction(1, t) for t in terms)
    if reciprocals != 1:
        return refuse("reciprocals", "the reciprocals sum to %s, not 1" % reciprocals)
    defined = defined_answer(n)
    how = "the smallest" if n <= 100 else "the halving's"
    if terms != defined:
        return refuse("defined answer", "a valid answer, but not %s: %s" % (
            how, " ".join(map(str, defined))))
    return accept("terms: positive, ascending, sum n, reciprocals exactly 1, %s answer" % how)


AGREE: list[Agreement] = []

WRONG = [
    ("sum", b"24\n", b"Epic fail\n", 0, "Epic fail where an answer exists"),
    ("sum", b"101\n", b"Epic fail\n", 0, "Epic fail above the search's range"),
    ("sum", b"2\n", b"1\n2\n", 0, "an answer for a value that has none"),
    ("sum", b"0\n", b"0\n\n", 0, "an empty answer for n = 0 instead of Epic fail"),
    ("sum", b"10\n", b"3\n2 3 5\n", 0, "sum right, reciprocals not 1"),
    ("sum", b"11\n", b"3\n2 3 7\n", 0, "a wrong sum"),
    ("sum", b"11\n", b"3\n6 3 2\n", 0, "terms not ascending"),
    ("sum", b"11\n", b"2\n2 3 6\n", 0, "a count that does not match"),
    ("sum", b"11\n", b"3\n2 3 6 \n", 0, "a trailing blank"),
    ("sum", b"11\n", b"3\n2  3 6\n", 0, "a double blank"),
    ("sum", b"11\n", b"3\n2 3 6", 0, "no line end after the terms"),
    ("sum", b"4\n", b"4\n-3 2 2 3\n", 0, "a negative term (sum and reciprocals still right)"),
    ("sum", b"1\n", b"2\n0 1\n", 0, "a term 0"),
    ("sum", b"11\n", b"", 1, "a valid instance rejected"),
    ("sum", b"x\n", b"Epic fail\n", 0, "a number that is not one answered"),
    ("sum", b"2147483648\n", b"Epic fail\n", 0, "a value beyond 32 bits answered"),
    ("sum", b"30\n", b"5\n4 4 4 6 12\n", 0, "a valid answer, not the smallest (2 3 10 15)"),
    ("sum", b"101\n", b"6\n2 3 24 24 24 24\n", 0,
     "the smallest answer above 100, not the halving's (46's answer doubled, 3 and 6)"),
]

# Runs judged against the deliverable's reference answer:
# (deliverable, input, output, reference answer, accepted, why)
AGAINST = [
    ("sum", b"30\n", b"5\n4 4 4 6 12\n", b"4\n2 3 10 15\n", False, "another valid answer"),
    ("sum", b"30\n", b"4\n2 3 10 15\n", b"4\n2 3 10 15\n", True, "its own answer"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """the number lowered (to 0, to 1, then down by halves, quarters, ... of the value), written
    alone on a line; the plain text steps for an input that is no number."""
    return shrinking.candidates(data, shrinking.numbers_shrunk(data, 1))
