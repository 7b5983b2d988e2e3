"""Problem "lan": the fewest hubs, largest first, whose chained ports reach the demand m (the
first hub counts all its ports, every further one its ports minus 2), or "Epic fail".

Checker: the written hubs are distinct hubs of the instance, their chained total reaches m,
they are hubs of the largest port counts, and no smaller count of largest hubs reaches m;
"Epic fail" only where the deliverable's rule finds no answer. Then each deliverable's own
rules, its traits: "reading" (tokens: stream extraction, a number that cannot be read
rejects; line: m and k, the rest of k's line skipped, a missing number reads as 0, a token
that is not wholly a decimal integer is a file error, status 2), "fail" (prefix: "Epic fail"
when no prefix of the largest hubs reaches m; total: when the total over all hubs is below
m), "ties" (highest: the higher number first among equal port counts; exchange: the hubs an
exchange sort puts first), "order" (taken: in the order taken, by descending port count;
ascending: by ascending number), "separator" (between: single blanks between the numbers;
after: each number followed by a blank). The limit table_size bounds k. Totals are exact
(both solvers keep them in 64 bits)."""

import itertools
import re

from archive import Extractor, INT32, SPACE, accept, judge_status, lines_of, refuse
import archive
import shrinking
import suite

PROBLEM = "lan"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {
    "reading": ("tokens", "line"),
    "fail": ("prefix", "total"),
    "ties": ("highest", "exchange"),
    "order": ("taken", "ascending"),
    "separator": ("between", "after"),
}
SIZE = "the number of hubs k"
KINDS = {
    "random": "port counts 0 to 1000, k = size (beyond a table_size rejected there)",
    "ties": "few distinct port counts, m cutting inside a run of equal ones",
    "twovalues": "port counts of two values only, k = size (beyond a table_size rejected "
                 "there): long runs of equal counts",
    "weak": "port counts below 2, negative ones included: the prefix scan and the total's test",
    "extreme": "32-bit extremes of m and the port counts: totals beyond 32 bits; negative k",
    "overtable": "more hubs than any deliverable's table_size: for those without the limit",
    "layout": "the readings part: port counts on the line of k, fewer than announced, "
              "CRLF, tabs, signs, text behind",
    "ports": "k = size port counts 0 to `top` (from `values` drawn ones; 0: any), the demand "
             "at `demand` thousandths of the best chained total (above 1000: Epic fail); for "
             "the deliverables without a table_size",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 10**7 for kind in KINDS}
# The shape parameters of the kind "ports" (tools/gen --param NAME=VALUE; the first value is
# the default, a number may lie anywhere between the least and the greatest).
FAMILIES = {"ports": {"values": [0, 2, 16, 1000],
                      "top": [1000, 2, 3, 65536, 2**20],
                      "demand": [500, 1, 999, 1000, 1001]}}


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


def _table():
    """The smallest table_size of the deliverables (None: none has one), which a valid
    instance of every deliverable keeps within."""
    sizes = [suite.limits(d)["table_size"] for d in DELIVERABLES if "table_size" in
             suite.limits(d)]
    return min(sizes) if sizes else None


KIND_FOR = {"overtable": lambda entry: "table_size" not in entry["limits"],
            "ports": lambda entry: "table_size" not in entry["limits"],
            "layout": lambda entry: _traits(entry["name"])["reading"] == "line"}
WHOLE = re.compile(rb"[+-]?[0-9]+")


def _demand(rng, ports):
    """A demand near the totals of the prefixes of the largest hubs, so that every count and
    both ways to "Epic fail" occur."""
    if not ports:
        return rng.randint(-5, 5)
    ordered = sorted(ports, reverse=True)
    totals = list(itertools.accumulate(ordered[1:], lambda t, p: t + p - 2, initial=ordered[0]))
    best, last = max(totals), totals[-1]
    r = rng.random()
    if r < 0.1:
        m = best + 1
    elif r < 0.2 and last < best:
        m = rng.randint(last + 1, best)  # a prefix reaches m, the total over all falls short
    else:
        m = totals[rng.randrange(len(totals))] + rng.choice((-1, 0, 0, 1))
    return max(INT32[0], min(INT32[1], m))


def _ports(rng, kind, k):
    if kind in ("random", "overtable"):
        return rng.choices(range(1001 if kind == "random" else 51), k=k)
    if kind == "twovalues":
        top = rng.choice((10, 10**6))
        pair = (rng.randint(0, top), rng.randint(0, top))
        return [pair[rng.random() < 0.5] for _ in range(k)]
    if kind == "ties":
        base = rng.randint(2, 12)
        return [base + rng.choice((0, 0, 0, 1, 2)) for _ in range(k)]
    if kind == "weak":
        return [rng.choice((-3, -2, -1, 0, 1, 1, 2, 2, 3, 4, 5)) for _ in range(k)]
    extremes = (2**31 - 1, 2**31 - 2, -(2**31), -(2**31) + 1, 0, 1, 2, 3, 2**30)
    return [rng.choice(extremes) for _ in range(k)]


def _within_table(k):
    table = _table()
    return k if table is None else min(k, table)


def _layout(rng, size):
    k = _within_table(size)
    ports = [rng.randint(0, 9) for _ in range(k)]
    m = _demand(rng, ports)
    listed = " ".join(map(str, ports))
    variant = rng.randrange(5) if k else rng.choice((0, 2, 3))
    if variant == 0:  # the tokens reading reads these, the line reading skips them
        decoy = " ".join(str(rng.randint(0, 9)) for _ in range(rng.randint(1, k + 1)))
        return ("%d %d %s\n%s\n" % (m, k, decoy, listed)).encode()
    if variant == 1:  # the line reading takes the missing ones as 0, the tokens one rejects
        cut = rng.randint(0, k - 1)
        return ("%d %d\n%s" % (m, k, " ".join(map(str, ports[:cut])))).encode()
    if variant == 2:
        return ("%d\r\n%d\r\n%s\r\n" % (m, k, "\t".join(map(str, ports)))).encode()
    if variant == 3:
        signed = " ".join("+%d" % p for p in ports)
        return ("+%d +%d\n%s\n" % (m, k, signed)).encode()
    return ("%d %d\n%s and then some text\n" % (m, k, listed)).encode()


def generate_family(rng, size, kind, params):
    """size port counts up to params["top"], from params["values"] drawn ones (0: any), and a
    demand at params["demand"] thousandths of the best total of a prefix of the largest."""
    top = params["top"]
    if params["values"]:
        ports = rng.choices([rng.randint(0, top) for _ in range(params["values"])], k=size)
    else:
        ports = rng.choices(range(top + 1), k=size)
    best = 0
    if ports:
        ordered = sorted(ports, reverse=True)
        best = max(itertools.accumulate(ordered[1:], lambda t, p: t + p - 2,
                                        initial=ordered[0]))
    m = best * params["demand"] // 1000 + (1 if params["demand"] > 1000 else 0)
    m = max(INT32[0], min(INT32[1], m))
    return ("%d %d\n%s\n" % (m, size, " ".join(map(str, ports)))).encode()


def generate(rng, size, kind):
    if kind in FAMILIES:
        return generate_family(rng, size, kind, archive.family_params(FAMILIES, kind, {}))
    if kind == "layout":
        return _layout(rng, size)
    if kind == "extreme" and size == 0:
        k = rng.choice((0, -1, -(2**31)))
        return ("%d %d\n" % (rng.choice((0, 2**31 - 1, -(2**31))), k)).encode()
    if kind == "overtable":
        k = max([suite.limits(d).get("table_size", 0) for d in DELIVERABLES]) + 1 + size
    else:
        k = size if kind in ("random", "twovalues") else _within_table(size)
    ports = _ports(rng, kind, k)
    m = _demand(rng, ports)
    if kind == "extreme" and rng.random() < 0.3:
        m = rng.choice((2**31 - 1, -(2**31), 0, 2**31 - 2))
    return ("%d %d\n%s\n" % (m, k, " ".join(map(str, ports)))).encode()


def _read_tokens(data, limits):
    """One stream of tokens read by stream extraction."""
    e = Extractor(data)
    m = e.read(*INT32)
    k = e.read(*INT32)
    if k is None:
        return None, 1, "%s cannot be read (%s)" % ("the demand m" if m is None else "k", e.why)
    if k <= 0:
        return (m, k, []), 0, None
    if "table_size" in limits and k > limits["table_size"]:
        return None, 1, "more than %d hubs (k = %d)" % (limits["table_size"], k)
    ports = e.read_many(k, *INT32)
    if len(ports) < k:
        return None, 1, "the port count of hub %d cannot be read (%s)" % (len(ports) + 1, e.why)
    return (m, k, ports), 0, None


def _token(data, pos):
    while pos < len(data) and data[pos] in SPACE:
        pos += 1
    end = pos
    while end < len(data) and data[end] not in SPACE:
        end += 1
    return data[pos:end], end


def _read_line(data, limits):
    """m and k, the rest of k's line skipped, then the port counts; a number missing at the
    end reads as 0, a token that is not wholly a signed 32-bit decimal is a file error."""
    pos, values = 0, []

    def number(what):
        nonlocal pos
        token, pos = _token(data, pos)
        if not token:
            return 0
        if not WHOLE.fullmatch(token) or not INT32[0] <= int(token) <= INT32[1]:
            raise ValueError("%s is not a 32-bit integer: %r" % (what, token))
        return int(token)

    try:
        m, k = number("the demand m"), number("the hub count k")
        end = data.find(b"\n", pos)
        pos = len(data) if end < 0 else end + 1
        if "table_size" in limits and k > limits["table_size"]:
            return None, 1, "more than %d hubs (k = %d)" % (limits["table_size"], k)
        for i in range(max(k, 0)):
            values.append(number("the port count of hub %d" % (i + 1)))
    except ValueError as error:
        return None, 2, str(error)
    return (m, k, values), 0, None


def read_instance(deliverable, data):
    """(m, k, ports) as the deliverable reads them, the status it must end with, and the rule
    the instance breaks for it (None when it answers)."""
    reading = {"tokens": _read_tokens, "line": _read_line}[_traits(deliverable)["reading"]]
    return reading(data, suite.limits(deliverable))


def verify(data):
    return {d: read_instance(d, data)[2] for d in DELIVERABLES}


def _first_count(m, ports, ordered=None):
    """The smallest count c of largest hubs whose chained total reaches m, or None."""
    if not ports:
        return None
    ordered = ordered or sorted(ports, reverse=True)
    totals = itertools.accumulate(ordered[1:], lambda t, p: t + p - 2, initial=ordered[0])
    for c, total in enumerate(totals, 1):
        if total >= m:
            return c
    return None


def _exchange_order(ports):
    order = list(range(1, len(ports) + 1))
    for i in range(len(order) - 1):
        for j in range(i + 1, len(order)):
            if ports[order[i] - 1] < ports[order[j] - 1]:
                order[i], order[j] = order[j], order[i]
    return order


def _expected_fail(deliverable, m, k, ports):
    """Why the deliverable must answer "Epic fail", or None when it must give a count."""
    if k <= 0:
        return "k of 0 or less admits no hub"
    rule = _traits(deliverable)["fail"]
    if rule == "prefix" and _first_count(m, ports) is None:
        return "no prefix of the largest hubs reaches m"
    if rule == "total" and sum(ports) - 2 * (k - 1) < m:
        return "the total over all hubs is below m"
    return None


def check(deliverable, data, out, status):
    instance, must, broken = read_instance(deliverable, data)
    verdict = judge_status(deliverable, broken, status, out, must)
    if verdict is not None:
        return verdict
    m, k, ports = instance
    fail = _expected_fail(deliverable, m, k, ports)
    if out == b"Epic fail\n":
        if fail is None:
            least = _first_count(m, ports)
            return refuse("Epic fail", "\"Epic fail\" where %d hubs reach m" % least)
        return accept("Epic fail: " + fail)
    lines = lines_of(out)
    if lines is None or len(lines) != 2 or not re.fullmatch(rb"[0-9]+", lines[0]):
        return refuse("format", "\"Epic fail\" or a count and a line of hubs expected")
    if fail is not None:
        return refuse("Epic fail", "a count where \"Epic fail\" is due: " + fail)
    c = int(lines[0])
    try:
        hubs = [int(t) for t in lines[1].split()]
    except ValueError:
        return refuse("format", "hub numbers expected")
    if _traits(deliverable)["separator"] == "between":
        shown = " ".join(map(str, hubs)).encode()
    else:
        shown = "".join("%d " % h for h in hubs).encode()
    if lines[0] != str(c).encode() or lines[1] != shown:
        return refuse("format", "separators or number forms of %s" % deliverable)
    if len(hubs) != c or len(set(hubs)) != c or not all(1 <= h <= k for h in hubs):
        return refuse("hubs", "%d distinct hubs of 1 to %d expected" % (c, k))
    return _judge_hubs(deliverable, m, ports, hubs)


def _judge_hubs(deliverable, m, ports, hubs):
    """The written hubs, distinct and in range: enough of the largest, the fewest, in the
    deliverable's order and by its tie rule."""
    c, k = len(hubs), len(ports)
    taken = [ports[h - 1] for h in hubs]
    if sum(taken) - 2 * (c - 1) < m:
        return refuse("reach", "the written hubs chain to %d, below m = %d" % (
            sum(taken) - 2 * (c - 1), m))
    ordered = sorted(ports, reverse=True)
    if sorted(taken, reverse=True) != ordered[:c]:
        return refuse("largest", "the written hubs are not %d hubs of the largest port counts" % c)
    least = _first_count(m, ports, ordered)
    if c != least:
        return refuse("fewest", "%d of the largest hubs already reach m, %d written" % (least, c))
    traits = _traits(deliverable)
    if traits["ties"] == "highest":
        rank = {h: -h for h in hubs}
    else:
        exchange = _exchange_order(ports)
        rank = {h: i for i, h in enumerate(exchange)}
    if traits["order"] == "taken":
        if hubs != sorted(hubs, key=lambda h: (-ports[h - 1], rank[h])):
            return refuse("order taken", "not by descending port count, %s first" % (
                "the higher number" if traits["ties"] == "highest" else
                "the exchange sort's order"))
    elif hubs != sorted(hubs):
        return refuse("ascending", "%s lists the hubs by ascending number" % deliverable)
    if traits["ties"] == "highest":
        low = taken[-1] if traits["order"] == "taken" else min(taken)
        equal = sorted((i for i in range(1, k + 1) if ports[i - 1] == low), reverse=True)
        chosen = [h for h in hubs if ports[h - 1] == low]
        if sorted(chosen, reverse=True) != equal[: len(chosen)]:
            return refuse("ties", "among equal port counts %s takes the highest numbers" %
                          deliverable)
    elif set(hubs) != set(exchange[:c]):
        return refuse("ties", "not the hubs %s's exchange sort puts first among equal counts" %
                      deliverable)
    return accept("fewest largest hubs; fails by the %s, %s order, ties %s" % (
        "prefixes" if traits["fail"] == "prefix" else "total over all", traits["order"],
        "highest number first" if traits["ties"] == "highest" else "by the exchange sort"))


def _both_solve(data):
    """Every deliverable reads the instance alike and solves it."""
    readings = [read_instance(d, data) for d in DELIVERABLES]
    if any(r[2] is not None or r[0] != readings[0][0] for r in readings):
        return False
    m, k, ports = readings[0][0]
    return all(_expected_fail(d, m, k, ports) is None for d in DELIVERABLES)


AGREE = [(DELIVERABLES[0], other, _both_solve,
          lambda a, b: a.split(b"\n")[0] == b.split(b"\n")[0],
          "the hub count where all read the instance alike and all solve")
         for other in DELIVERABLES[1:]]

OVER_B = suite.limits("lan_b")["table_size"] + 1
WRONG = [
    ("lan_a", b"7 3\n2 5 4\n", b"1\n2\n", 0, "one hub falls short"),
    ("lan_a", b"7 3\n2 5 4\n", b"3\n2 3 1\n", 0, "more hubs than the fewest"),
    ("lan_a", b"6 3\n5 4 3\n", b"2\n1 3\n", 0, "hubs that reach m but are not the largest"),
    ("lan_a", b"7 3\n2 5 4\n", b"2\n3 2\n", 0, "not in the order taken"),
    ("lan_a", b"7 3\n2 5 4\n", b"2\n2 3 \n", 0, "a trailing blank in lan_a"),
    ("lan_a", b"10 3\n6 6 6\n", b"2\n2 1\n", 0, "lan_a must take the highest numbers on ties"),
    ("lan_a", b"10 3\n6 6 6\n", b"2\n2 3\n", 0, "equal port counts lowest number first"),
    ("lan_a", b"5 2\n5 1\n", b"Epic fail\n", 0, "lan_a fails by lan_b's total over all"),
    ("lan_a", b"8 3\n2 5 4\n", b"3\n2 3 1\n", 0, "a count where no prefix reaches m"),
    ("lan_a", b"5 -3\n", b"1\n1\n", 0, "a negative k answered with a hub"),
    ("lan_a", b"2147483647 2\n2147483646 2147483646\n", b"Epic fail\n", 0, "a wrapped total"),
    ("lan_a", b"7 3\n2 5 4\n", b"", 1, "a valid instance rejected"),
    ("lan_a", b"7 3\n2 5\n", b"1\n2\n", 0, "a short input answered"),
    ("lan_b", b"5 2\n5 1\n", b"1\n1 \n", 0, "lan_b answers where its total over all is short"),
    ("lan_b", b"7 3\n2 5 4\n", b"2\n2 3\n", 0, "no trailing blank in lan_b"),
    ("lan_b", b"7 3\n2 5 4\n", b"2\n3 2 \n", 0, "lan_b not in ascending order"),
    ("lan_b", b"10 3\n6 6 6\n", b"2\n2 3 \n", 0, "lan_a's ties in lan_b"),
    ("lan_b", b"11 4\n6 6 6 7\n", b"2\n3 4 \n", 0, "not the exchange sort's order 4, 2, 3, 1"),
    ("lan_b", b"7 3 9 9 9\n2 5 4\n", b"1\n3 \n", 0, "the rest of k's line read"),
    ("lan_b", b"7 3\n2 12abc 4\n", b"", 1, "a token that is not an integer: status 2 due"),
    ("lan_b", b"0 %d\n" % OVER_B + b"3 " * OVER_B + b"\n", b"1\n1 \n", 0,
     "more hubs than its table_size answered"),
]

# Runs that check() must accept beside the case table: rejections of lan_b, which creates its
# output late, with an older output left in place as it was.
ACCEPT = [
    ("lan_b", b"7 3\n2 12abc 4\n", b"", 2, "an empty older output left in place"),
    ("lan_b", b"7 3\n2 12abc 4\n", b"1\n3 \n", 2, "an older answer left in place"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Hubs dropped (halves first; k follows), the demand and the port counts lowered (equal
    counts together first, so that a tie survives), m, k and the ports each on a line of
    their own; the plain text steps for an instance whose hubs cannot be read as tokens."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    values = shrinking.ints(data.split())
    if values is None or len(values) < 2 or values[1] < 0 or len(values) < 2 + values[1]:
        yield from shrinking.text_candidates(data)
        return
    demand, ports = values[0], values[2:2 + values[1]]

    def text(demand, ports):
        return shrinking.numbers_text([demand], [len(ports)], ports)

    for kept in shrinking.without_chunks(ports):
        yield text(demand, kept)
    for lowered in shrinking.lowered(demand):
        yield text(lowered, ports)
    for lowered in shrinking.each_lowered(ports):
        yield text(demand, lowered)
    yield text(demand, ports)
