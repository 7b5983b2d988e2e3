"""Problem "splitter": an amount L split among N parties in proportion to their ratios, each
share rounded down or up to a multiple of the party's step; the achievable total closest to
L, the smaller of two equally close ones.

Checker: the shares in exact rational arithmetic, a share that is a multiple of its step
kept as it is, every other one rounded to the multiples of the step just below and above it;
the closest total over every combination of rounding directions (equal partial totals
merged, totals that cannot come closer than the all-down total dropped), for up to 20 shares
to round; above that, by the halves of the roundings with a binary search. A written total
at the closest distance but larger than the best is refused by the tie rule. Rejections:
the five checks by their condition texts, in their order, each made as soon as its values
are read, and a number that cannot be read (missing, not a number, outside 32 bits) before
any later check; a rejection leaves the output empty."""

import bisect

from archive import Agreement, Extractor, INT32, accept, judge_status, refuse
import shrinking
import suite

PROBLEM = "splitter"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {}  # its one deliverable has no siblings to tell apart
# Within every deliverable's limit: the generator's largest number of parties.
MAX_PARTIES = min(suite.limits(d)["max_parties"] for d in DELIVERABLES)
SIZE = "the number of parties N (1 to max_parties)"
KINDS = {
    "random": "N = size (at most max_parties): amounts, ratios and steps of every magnitude",
    "exact": "shares that are multiples of their steps, and whole shares that are not",
    "ties": "two totals equally close to L: the smaller must win",
    "zero": "most ratios 0: those parties contribute exactly 0",
    "bounds": "1 and 1000000000 for L and the steps, ratios 0 and 100: totals beyond 32 bits",
    "format": "numbers as \"%d \" reads them: signs, tabs, CRLF, text after the last step",
    "invalid": "one of the five checks fails, or a number cannot be read",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: MAX_PARTIES for kind in KINDS}  # beyond it N stays MAX_PARTIES
KIND_FOR = {"invalid": lambda entry: False}
SIZES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 16, 20, 30]
BRUTE = 20  # shares to round that every combination of directions is tried for
LIMIT = 1000000000


def _log_int(rng, low, high):
    return max(low, min(high, int(10 ** rng.uniform(0, 9.0001))))


def _ratios(rng, n, zero_share=0.15):
    ratios = [0 if rng.random() < zero_share else rng.randint(1, 100) for _ in range(n)]
    if sum(ratios) == 0:
        ratios[rng.randrange(n)] = rng.randint(1, 100)
    return ratios


def _steps(rng, L, ratios):
    total = sum(ratios)
    steps = []
    for r in ratios:
        share = L * r // total
        way = rng.randrange(4)
        if way == 0:
            steps.append(rng.randint(1, 10))
        elif way == 1:
            steps.append(rng.randint(1, share + 1))
        elif way == 2:
            steps.append(max(1, min(LIMIT, share + rng.randint(-2, 2))))
        else:
            steps.append(_log_int(rng, 1, LIMIT))
    return steps


def _text(n, L, ratios, steps):
    listed = " ".join(map(str, ratios)), " ".join(map(str, steps))
    return ("%d %d\n%s\n%s\n" % (n, L, *listed)).encode()


def _exact(rng, n):
    ratios = _ratios(rng, n)
    unit = rng.randint(1, LIMIT // (sum(ratios) * 100) or 1)
    L = sum(ratios) * unit * rng.choice((1, 2, 6, 12))
    L = min(L, LIMIT)
    steps = []
    for r in ratios:
        share = L * r / sum(ratios)
        if share == int(share) and share > 0 and rng.random() < 0.7:
            divisors = [d for d in (1, 2, 3, 4, 6, 12, unit, int(share)) if int(share) % d == 0]
            steps.append(rng.choice(divisors))
        else:
            steps.append(rng.randint(1, 12))
    return _text(n, L, ratios, steps)


def _ties(rng, n):
    """Small instances with even steps, searched for one with two totals at the best distance."""
    n = min(n, 12)
    text = None
    for _ in range(200):
        ratios = _ratios(rng, n)
        L = rng.randint(1, 60 * n)
        steps = [rng.choice((2, 4, 6, 8)) for _ in range(n)]
        text = _text(n, L, ratios, steps)
        options = [_options(L, r, s, sum(ratios)) for r, s in zip(ratios, steps)]
        totals = _all_totals(options)
        best = min(abs(t - L) for t in totals)
        if L - best in totals and L + best in totals and best > 0:
            return text
    return text


def _bounds(rng, n):
    if rng.random() < 0.25:
        return _text(n, LIMIT, [1] * n, [LIMIT] * n)
    L = rng.choice((1, 2, LIMIT - 1, LIMIT))
    ratios = [rng.choice((0, 1, 99, 100)) for _ in range(n)]
    if sum(ratios) == 0:
        ratios[0] = 100
    steps = [rng.choice((1, 2, LIMIT - 1, LIMIT, 2**29)) for _ in range(n)]
    return _text(n, L, ratios, steps)


def _format(rng, n):
    L = _log_int(rng, 1, LIMIT)
    ratios = _ratios(rng, n)
    steps = _steps(rng, L, ratios)

    def sep():
        return rng.choice((" ", "\t", "\r\n", "\n\n", " \t "))

    numbers = [n, L] + ratios + steps
    text = "".join(rng.choice(("", "+")) + str(v) + sep() for v in numbers)
    return (text + rng.choice(("", "and more", "x 7", "-"))).encode()


def _invalid(rng, n):
    L = rng.randint(1, 1000)
    ratios = _ratios(rng, n)
    steps = [rng.randint(1, 10) for _ in range(n)]
    way = rng.randrange(11)
    if way == 0:
        return ("%d %d\n" % (rng.choice((0, -1, 31, 2**31 - 1)), L)).encode()
    if way == 1:
        return ("%d %d\n" % (n, rng.choice((0, -5, LIMIT + 1)))).encode()
    if way == 2:
        ratios[rng.randrange(n)] = rng.choice((101, -1, 2**31 - 1))
    elif way == 3:
        ratios = [0] * n
    elif way == 4:
        steps[rng.randrange(n)] = rng.choice((0, -3, LIMIT + 1))
    elif way == 5:
        return b"%d %d\n" % (n, L) + " ".join(map(str, ratios)).encode() + b"\n" + \
            " ".join(map(str, steps[:-1])).encode() + b"\n"
    elif way == 6:
        return b"%d 2147483648\n" % n
    elif way == 7:
        return b"%d %d\n%s x\n" % (n, L, " ".join(map(str, ratios[:-1])).encode())
    elif way == 8:
        return b""
    elif way == 9:
        return b"31 x\n"
    else:
        steps[-1] = 2**32
    return _text(n, L, ratios, steps)


def generate(rng, size, kind):
    n = max(1, min(MAX_PARTIES, size))
    if kind == "exact":
        return _exact(rng, n)
    if kind == "ties":
        return _ties(rng, n)
    if kind == "bounds":
        return _bounds(rng, n)
    if kind == "format":
        return _format(rng, n)
    if kind == "invalid":
        return _invalid(rng, n)
    L = _log_int(rng, 1, LIMIT)
    ratios = _ratios(rng, n, 0.7 if kind == "zero" else 0.15)
    return _text(n, L, ratios, _steps(rng, L, ratios))


def read_instance(data, max_parties):
    """(L, R, S), or the rule the instance breaks: a check's condition text or a number that
    cannot be read, whichever comes first in the order of reading."""
    e = Extractor(data)

    def number(what):
        return e.expect(what, *INT32)

    def holds(condition, text):
        if not condition:
            raise ValueError("check failed: " + text)

    try:
        N, L = number("N"), number("L")
        holds(1 <= N <= max_parties, "N >= 1 && N <= %d" % max_parties)
        holds(1 <= L <= LIMIT, "L >= 1 && L <= 1000000000")
        R, S = [], []
        for i in range(N):
            R.append(number("the ratio of party %d" % (i + 1)))
            holds(0 <= R[-1] <= 100, "R[i] >= 0 && R[i] <= 100")
        holds(sum(R) > 0, "sumR > 0")
        for i in range(N):
            S.append(number("the step of party %d" % (i + 1)))
            holds(1 <= S[-1] <= LIMIT, "S[i] >= 1 && S[i] <= 1000000000")
    except ValueError as error:
        return None, str(error)
    return (L, R, S), None


def verify(data):
    return {d: read_instance(data, suite.limits(d)["max_parties"])[1] for d in DELIVERABLES}


def _options(L, ratio, step, ratio_sum):
    """The totals a party may receive: its share if that is a multiple of its step, else the
    multiples of the step just below and just above the share (exact rationals)."""
    numerator, denominator = L * ratio, ratio_sum
    if numerator % (denominator * step) == 0:
        return (numerator // denominator,)
    below = step * (numerator // (denominator * step))
    return below, below + step


def _all_totals(options):
    totals = {0}
    for choice in options:
        totals = {t + c for t in totals for c in choice}
    return totals


def closest(L, R, S):
    """(best total, how it was found)."""
    options = [_options(L, r, s, sum(R)) for r, s in zip(R, S)]
    base = sum(o[0] for o in options)
    ups = [o[1] - o[0] for o in options if len(o) == 2]
    gap = L - base  # the rounding-up amounts should add up to about this; 0 <= gap

    def better(x, y):
        return x if (abs(x - gap), x) < (abs(y - gap), y) else y

    if len(ups) <= BRUTE:
        extra = {0}
        for up in ups:
            extra |= {x + up for x in extra if x + up <= 2 * gap}
        best = 0
        for x in extra:
            best = better(x, best)
        return base + best, "every combination of rounding directions"
    half = len(ups) // 2
    first = sorted(_all_totals([(0, u) for u in ups[:half]]))
    second = sorted(_all_totals([(0, u) for u in ups[half:]]))
    best = 0
    for x in first:
        i = bisect.bisect_left(second, gap - x)
        for y in second[max(0, i - 1):i + 1]:
            best = better(x + y, best)
    return base + best, "halves of the roundings and binary search (over %d to round)" % BRUTE


def check(deliverable, data, out, status):
    instance, broken = read_instance(data, suite.limits(deliverable)["max_parties"])
    verdict = judge_status(deliverable, broken, status, out)
    if verdict is not None:
        return verdict
    try:
        written = int(out)
    except (TypeError, ValueError):
        return refuse("format", "one number and a line end expected")
    if out != b"%d\n" % written:
        return refuse("format", "one number and a line end expected")
    L = instance[0]
    best, how = closest(*instance)
    if written == best:
        return accept("closest total by " + how + ", the smaller on ties")
    if abs(written - L) == abs(best - L) and written > best:
        return refuse("tie", "%d and %d are equally close to L = %d: the smaller wins" % (
            best, written, L))
    if abs(written - L) <= abs(best - L):
        return refuse("achievable", "%d is no achievable total (best %d, by %s)" % (
            written, best, how))
    return refuse("closest", "%d is farther from L = %d than %d (by %s)" % (written, L, best, how))


AGREE: list[Agreement] = []

THIRTY = b"30 1000000000\n" + b"1 " * 30 + b"\n" + b"1000000000 " * 30 + b"\n"
WRONG = [
    ("splitter", b"1 10\n5\n3\n", b"12\n", 0, "the farther of the two options"),
    ("splitter", b"1 10\n1\n4\n", b"12\n", 0, "the larger of two equally close totals"),
    ("splitter", b"1 10\n3\n5\n", b"15\n", 0, "an exact share rounded up"),
    ("splitter", b"2 10\n1 1\n3 4\n", b"11\n", 0, "not the closest total"),
    ("splitter", b"2 10\n1 2\n3 1\n", b"9\n", 0, "a whole quotient of a fractional share kept"),
    ("splitter", b"1 10\n1\n3\n", b"10\n", 0, "a total no rounding achieves"),
    ("splitter", b"2 10\n1 1\n3 4\n", b"10", 0, "no line end"),
    ("splitter", THIRTY, b"2000000000\n", 0, "thirty shares of 0 or 1000000000: not the closest"),
    ("splitter", b"0 10\n", b"0\n", 0, "N of 0 answered"),
    ("splitter", b"2 10\n0 0\n", b"", 0, "all ratios 0 answered with nothing"),
    ("splitter", b"31 0\n", b"9\n", 1, "a rejection that leaves an answer"),
    ("splitter", b"1 10\n5\n3\n", b"", 1, "a valid instance rejected"),
]



# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Parties dropped (halves first; N follows), the amount, the ratios and the steps lowered
    (equal values together first), the instance written plainly; the plain text steps for
    an instance whose parties cannot be read."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    values = shrinking.ints(data.split())
    n = values[0] if values else -1
    if values is None or not 1 <= n <= MAX_PARTIES or len(values) < 2 + 2 * n:
        yield from shrinking.text_candidates(data)
        return
    amount = values[1]
    parties = list(zip(values[2:2 + n], values[2 + n:2 + 2 * n]))

    def text(amount, parties):
        return shrinking.numbers_text([len(parties), amount], [r for r, _ in parties],
                                      [s for _, s in parties])

    for kept in shrinking.without_chunks(parties, 1):
        yield text(amount, kept)
    for lowered in shrinking.lowered(amount):
        yield text(lowered, parties)
    for lowered in shrinking.each_lowered([r for r, _ in parties] + [s for _, s in parties]):
        yield text(amount, list(zip(lowered[:n], lowered[n:])))
    yield text(amount, parties)
