"""Problem "student": items in groups, each group one unbroken block, ordered by ratio.

Checker: the second line lists every item once with each group's items together; the total
is the cost of that order in the deliverable's arithmetic (64-bit for student_a; 32-bit values
with 64-bit totals for student_b); where the ratio relation is a consistent ordering on the
instance (values not negative, no product wrapping), the order respects it; records whose
length and weight are both 0 come after the others of their list, in input order."""

from archive import INT32, Extractor, accept, judge_status, lines_of, refuse, wrap
import suite

DELIVERABLES = suite.names("student")
SIZE = "the number of items"
KINDS = {
    "random": "lengths and weights 1 to 100 (32-bit products: both solvers agree)",
    "ties": "few distinct ratios, many equal ones",
    "zeros": "lengths and weights 0 to 3, empty groups, zero-zero records",
    "wrap": "values near the 32-bit limit: student_b's products and sums wrap",
    "wide": "64-bit values: student_a only (student_b rejects them)",
}
MAX_ITEMS = 2**31 - 1
KIND_FOR = {"wide": ["student_a"]}  # kinds meant for some deliverables only


def generate(rng, size, kind):
    items = size
    groups = rng.randint(1, max(1, items)) if items else rng.randint(0, 2)
    counts = [0] * groups
    for _ in range(items):
        counts[rng.randrange(groups)] += 1
    if kind == "zeros":
        counts += [0] * rng.randint(0, 2)
        rng.shuffle(counts)

    def value():
        if kind == "random":
            return rng.randint(1, 100)
        if kind == "ties":
            return rng.choice([1, 2, 3, 6])
        if kind == "zeros":
            return rng.randint(0, 3)
        if kind == "wrap":
            return rng.choice([2**31 - 1, 2**31 - 2, 2**30, 46341, 65536, 1, 0])
        return rng.choice([2**62, 2**63 - 1, 2**40 + 7, 3, 0])

    if kind == "ties":
        pairs = [(k * a, k * b) for a, b in [(1, 1), (1, 2), (2, 1)] for k in [1, 2, 3]]
        chosen = [rng.choice(pairs) for _ in range(items)]
        lengths, weights = [p[0] for p in chosen], [p[1] for p in chosen]
    else:
        lengths = [value() for _ in range(items)]
        weights = [value() for _ in range(items)]
    text = "%d\n%s\n%s\n%s\n" % (len(counts), " ".join(map(str, counts)),
                                " ".join(map(str, lengths)), " ".join(map(str, weights)))
    return text.encode()


def read_instance(data, deliverable):
    """The groups as the deliverable reads them, [[(number, length, weight)]], or the rule
    that the instance breaks for it."""
    e = Extractor(data)
    lenient = deliverable == "student_a"
    low, high = (-(2**63), 2**63 - 1) if lenient else INT32

    def number(what, low=low, high=high):
        # student_a keeps the failed state: a number that cannot be read counts as 0.
        return (e.read(low, high) or 0) if lenient else e.expect(what, low, high)

    try:
        n = number("n", *INT32)
        if n < 0:
            return None, "a negative number of groups"
        counts = []
        for i in range(n):
            if e.failed:
                break  # every later count reads as 0
            c = number("a count", *INT32)
            if c < 0:
                return None, "a negative count"
            counts.append(c)
            if sum(counts) > MAX_ITEMS:
                return None, "more than 2147483647 items"
        groups, k = [], 0
        for c in counts:
            group = []
            for _ in range(c):
                k += 1
                group.append([k, number("a length"), 0])
            groups.append(group)
        for group in groups:
            for item in group:
                item[2] = number("a weight")
        return [[tuple(i) for i in g] for g in groups], None
    except ValueError as error:
        return None, str(error)


def verify(data):
    return {d: read_instance(data, d)[1] for d in DELIVERABLES}


def check(deliverable, data, out, status):
    groups, broken = read_instance(data, deliverable)
    verdict = judge_status(broken, status, out)
    if verdict is not None:
        return verdict
    lines = lines_of(out)
    if lines is None or len(lines) != 2:
        return refuse("format", "two lines, each with a line end, expected")
    try:
        total = int(lines[0])
        order = [int(t) for t in lines[1].split()]
    except ValueError:
        return refuse("format", "numbers expected")
    if lines[0] != str(total).encode():
        return refuse("format", "the total is not written plainly")
    if deliverable == "student_a":
        shown = " ".join(map(str, order)).encode()
    else:
        shown = "".join("%d " % x for x in order).encode()
    if lines[1] != shown:
        return refuse("format", "separators of the second line")

    bits = 64 if deliverable == "student_a" else 32
    item_of = {item[0]: (g, item) for g, group in enumerate(groups) for item in group}
    if sorted(order) != list(range(1, len(item_of) + 1)):
        return refuse("permutation", "the second line does not list every item once")
    blocks = []
    for number in order:
        g = item_of[number][0]
        if not blocks or blocks[-1] != g:
            blocks.append(g)
    if len(blocks) != len(set(blocks)):
        return refuse("groups", "a group's items do not stand together")

    time = cost = 0
    for number in order:
        _, (_, length, weight) = item_of[number]
        time = wrap(time + length, 64)
        cost = wrap(cost + wrap(time * weight, 64), 64)
    if total != cost:
        return refuse("total", "written %d, the order costs %d" % (total, cost))

    def key(record):
        return wrap(record[0], bits), wrap(record[1], bits)

    consistent = all(0 <= x[1] and 0 <= x[2] for g in groups for x in g)
    sums = [(sum(x[1] for x in g), sum(x[2] for x in g)) for g in groups]
    limit = 2**63 if bits == 64 else 2**31
    values = [v for s in sums for v in s] + [x[i] for g in groups for x in g for i in (1, 2)]
    top = max(values, default=0)
    if top * top >= limit:
        consistent = False

    def respects(records):
        """Records (length, weight, position) in the written order: the others in ratio order,
        then those with length and weight 0 in input order."""
        active = [r for r in records if key(r) != (0, 0)]
        idle = [r for r in records if key(r) == (0, 0)]
        if records[: len(active)] != active:
            return "a record of length and weight 0 stands before another"
        if [r[2] for r in idle] != sorted(r[2] for r in idle):
            return "records of length and weight 0 are not in input order"
        if consistent:
            for x, y in zip(active, active[1:]):
                if y[0] * x[1] < x[0] * y[1]:
                    return "the ratio order is broken"
        return None

    # Groups without items write nothing, so only the written ones can be judged.
    group_records = [(wrap(sums[g][0], bits), wrap(sums[g][1], bits), g) for g in blocks]
    problem = respects(group_records)
    if problem:
        return refuse("group order", problem)
    for g in blocks:
        written = [item_of[x][1] for x in order if item_of[x][0] == g]
        problem = respects([(it[1], it[2], it[0]) for it in written])
        if problem:
            return refuse("item order", problem)
    rule = "ratio order" if consistent else "order not judged: the relation wraps"
    return accept(rule + ("" if bits == 64 else ", 32-bit arithmetic"))


def _agree_domain(data):
    groups, broken = read_instance(data, "student_b")
    if broken or groups is None:
        return False
    records = [(x[1], x[2]) for g in groups for x in g]
    records += [(sum(x[1] for x in g), sum(x[2] for x in g)) for g in groups]
    if any(l == 0 and w == 0 for l, w in records) or any(not g for g in groups):
        return False
    top = max((v for r in records for v in r), default=0)
    return all(v >= 0 for r in records for v in r) and top * top < 2**31


AGREE = [("student_a", "student_b", _agree_domain, lambda a, b: a.split(b"\n")[0] == b.split(b"\n")[0],
          "the total where 32-bit arithmetic is exact")]

WRONG = [
    ("student_a", b"1\n2\n2 1\n1 3\n", b"7\n2 1\n", 0, "a wrong total"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"11\n1 2\n", 0, "the costlier order, total right for it"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"6\n2 1 \n", 0, "a trailing blank in student_a"),
    ("student_b", b"1\n2\n2 1\n1 3\n", b"6\n2 1\n", 0, "no trailing blank in student_b"),
    ("student_a", b"2\n2 1\n1 10 2\n1 1 1\n", b"13\n1 3 2\n", 0, "a group split"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"6\n2\n", 0, "an item missing"),
    ("student_a", b"4\n1 1 0 1\n1 3 2\n1 1 1\n", b"11\n1 2 3\n", 0, "an empty group held a later one back"),
    ("student_b", b"-1\n", b"", 0, "a negative n answered"),
    ("student_b", b"1\n1\n3\n5\n", b"", 1, "a valid instance rejected"),
]
