"""Problem "student": items in groups, each group one unbroken block, ordered by ratio.

Checker: the second line lists every item once with each group's items together; the total
is the cost of that order in the deliverable's arithmetic (its trait "width": 64-bit values,
or 32-bit values with 64-bit totals); where the ratio relation is a consistent ordering on the
instance (values not negative, no product wrapping), the order respects it; records whose
length and weight are both 0 come after the others of their list, in input order. The trait
"lenient": true, a number that cannot be read counts as 0, and so does every later one;
false, it rejects the instance. "separator": between, single blanks between the item
numbers; after, each followed by a blank. The limit max_items bounds the counts' sum."""

import functools
import itertools
import math
import operator

from archive import (INT32, INT64, Extractor, Verdict, accept, judge_status, lines_of,
                     not_judged, refuse, wrap)
import archive
import shrinking
import suite

PROBLEM = "student"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {"width": (32, 64), "lenient": bool,
                                      "separator": ("between", "after")}
SIZE = "the number of items"
KINDS = {
    "random": "lengths and weights 1 to 100 (32-bit products: both solvers agree)",
    "ties": "few distinct ratios, many equal ones",
    "zeros": "lengths and weights 0 to 3, empty groups, zero-zero records",
    "wrap": "values near the 32-bit limit: 32-bit products and sums wrap",
    "wide": "64-bit values: width 64 only (a 32-bit reading rejects them)",
    "singles": "every group a single item, values 1 to 100 (the walk over many groups)",
    "onegroup": "all items in one group, values 1 to 100 (one long sort)",
    "close": "ratios closer than a float tells apart, equal ratios written differently, zeros,"
             " values either side of the limits of exact 32-bit products and exact keys",
    "closewide": "the same at the limits of exact 64-bit products: width 64 only",
    "nearone": "one group, lengths and weights 2^30 + 0 to 1023: ratios closer than a float"
               " tells apart, most of them distinct: width 64 only",
    "nearsingles": "the same values, every group a single item",
    "nearblocks": "the same values in groups of 1000 items",
    "groups": "groups of group_size items (0: one group), lengths and weights base + 1 to "
              "base + spread, drawn from `distinct` pairs (0: every item its own)",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 4 * 10**6 for kind in KINDS}
LARGEST["groups"] = 10**7  # 64 MB and more of close values
# The shape parameters of the kind "groups" (tools/gen --param NAME=VALUE; the first value is
# the default, a number may lie anywhere between the least and the greatest): a base of 2^30
# and a small spread give ratios closer than a float tells apart, with 32-bit values still.
FAMILIES = {"groups": {"group_size": [1000, 0, 1, 10, 100000],
                       "base": [0, 1000, 2**20, 2**30],
                       "spread": [100, 1, 3, 1000, 2**20, 2**30 - 1],
                       "distinct": [0, 1, 2, 16, 1000]}}


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


def _wide(entry):
    return _traits(entry["name"])["width"] == 64


# For some deliverables only: the near kinds' products need 64 bits to order exactly (in 32
# bits they wrap, and student_b takes its merge sort, as on the kind "wrap").
KIND_FOR = {"wide": _wide, "closewide": _wide, "nearone": _wide, "nearsingles": _wide,
            "nearblocks": _wide}
WIDTHS = {32: INT32, 64: INT64}
# The sizes the cross-check takes: 2000 items reach the radix sort of student/ratio_order.hpp.
SIZES = [0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 17, 20, 30, 50, 100, 300, 2000]

# The largest length and weight of an instance of the kinds "close" and "closewide": the
# product of the two on either side of a limit of the solvers' fast path (2^22 for exact keys,
# 2^31 - 1 and 2^63 - 1 for exact products, 2^53 for exact doubles).
CLOSE_TOPS = [(2048, 2048), (2048, 2049), (46340, 46340), (46341, 46340), (65536, 32767),
              (65536, 32768), (2**31 - 1, 1)]
CLOSE_WIDE_TOPS = [(3037000499, 3037000499), (3037000500, 3037000499), (2**53, 1023),
                   (2**53, 1024), (2**53 + 1, 1), (2**62, 1)]


def generate_family(rng, size, kind, params):
    """Items in groups of params["group_size"] (the last one shorter; 0: one group), each
    length and weight base + 1 to base + spread, from `distinct` drawn pairs (0: any)."""
    items, group = size, params["group_size"] or max(1, size)
    counts = [group] * (items // group) + ([items % group] if items % group else [])
    low, high = params["base"] + 1, params["base"] + params["spread"]
    if params["distinct"]:
        pairs = [(rng.randint(low, high), rng.randint(low, high))
                 for _ in range(params["distinct"])]
        chosen = rng.choices(pairs, k=items)
        lengths, weights = [p[0] for p in chosen], [p[1] for p in chosen]
    else:
        lengths = [rng.randint(low, high) for _ in range(items)]
        weights = [rng.randint(low, high) for _ in range(items)]
    return ("%d\n%s\n%s\n%s\n" % (len(counts), " ".join(map(str, counts)),
                                  " ".join(map(str, lengths)),
                                  " ".join(map(str, weights)))).encode()


def generate(rng, size, kind):
    if kind in FAMILIES:
        return generate_family(rng, size, kind, archive.family_params(FAMILIES, kind, {}))
    items = size
    layout = kind
    if kind in ("close", "closewide"):  # the items' sorts and the groups' sort, by turns
        layout = rng.choice(["singles", "onegroup", "random"])
    if layout in ("singles", "nearsingles"):
        counts = [1] * items
    elif layout in ("onegroup", "nearone"):
        counts = [items]
    elif layout == "nearblocks":
        counts = [1000] * (items // 1000) + ([items % 1000] if items % 1000 else [])
    else:
        groups = rng.randint(1, max(1, items)) if items else rng.randint(0, 2)
        counts = [0] * groups
        for _ in range(items):
            counts[rng.randrange(groups)] += 1
    if kind == "zeros":
        counts += [0] * rng.randint(0, 2)
        rng.shuffle(counts)

    def value():
        if kind in ("random", "singles", "onegroup"):
            return rng.randint(1, 100)
        if kind == "ties":
            return rng.choice([1, 2, 3, 6])
        if kind == "zeros":
            return rng.randint(0, 3)
        if kind == "wrap":
            return rng.choice([2**31 - 1, 2**31 - 2, 2**30, 46341, 65536, 1, 0])
        return rng.choice([2**62, 2**63 - 1, 2**40 + 7, 3, 0])

    if kind in ("close", "closewide"):
        lengths, weights = close_values(rng, items, CLOSE_WIDE_TOPS if kind == "closewide"
                                        else CLOSE_TOPS)
    elif kind.startswith("near"):
        lengths, weights = near_values(rng, items)
    elif kind == "ties":
        pairs = [(k * a, k * b) for a, b in [(1, 1), (1, 2), (2, 1)] for k in [1, 2, 3]]
        chosen = [rng.choice(pairs) for _ in range(items)]
        lengths, weights = [p[0] for p in chosen], [p[1] for p in chosen]
    else:
        lengths = [value() for _ in range(items)]
        weights = [value() for _ in range(items)]
    text = "%d\n%s\n%s\n%s\n" % (len(counts), " ".join(map(str, counts)),
                                " ".join(map(str, lengths)), " ".join(map(str, weights)))
    return text.encode()


def near_values(rng, items):
    """Lengths and weights 2^30 plus 0 to 1023: every ratio within 2^-20 of 1, where a float
    holds a few dozen values, so nearly all items share their float with thousands of others
    while their ratios differ (equal ones among them, too)."""
    base = 2**30
    return ([base + rng.getrandbits(10) for _ in range(items)],
            [base + rng.getrandbits(10) for _ in range(items)])


def close_values(rng, items, tops):
    """Lengths and weights up to one of `tops`, in pairs that a float key cannot tell apart
    (p/q beside (p+1)/(q+1)), equal ratios in different numbers, zeros, the tops themselves;
    a negative value in some instances, which leaves the fast path to the merge sort."""
    top_l, top_w = rng.choice(tops)
    negative = rng.random() < 0.2
    pairs = []
    while len(pairs) < items:
        p, q = rng.randint(1, top_l), rng.randint(1, top_w)
        if rng.random() < 0.3:
            p, q = max(1, top_l - rng.randint(0, 3)), max(1, top_w - rng.randint(0, 3))
        pick = rng.random()
        if pick < 0.35:
            pairs += [(p, q), (p - 1, q - 1)] + ([(p + 1, q + 1)] if p < top_l and q < top_w
                                                else [])
        elif pick < 0.55:
            g = math.gcd(p, q)
            a, b = p // g, q // g
            most = min(top_l // a, top_w // b)
            pairs += [(k * a, k * b) for k in rng.sample(range(1, most + 1), min(3, most))]
        elif pick < 0.65:
            pairs += [(0, q), (p, 0), (0, 0)]
        elif pick < 0.72:
            pairs += [(top_l, top_w), (top_l, 1), (1, top_w)]
        elif pick < 0.75 and negative:
            pairs.append((-p, q) if rng.random() < 0.5 else (p, -q))
        else:
            pairs.append((p, q))
    pairs = pairs[:items]
    rng.shuffle(pairs)
    return [x for x, _ in pairs], [y for _, y in pairs]


def read_instance(data, deliverable):
    """The groups as the deliverable reads them, [[(number, length, weight)]], or the rule
    that the instance breaks for it."""
    groups, broken = columns_of(data, deliverable)
    if broken is not None:
        return None, broken
    counts, lengths, weights = groups
    found, k = [], 0
    for c in counts:
        found.append([(k + i + 1, lengths[k + i], weights[k + i]) for i in range(c)])
        k += c
    return found, None


def read_columns(data, width, lenient, max_items):
    """(counts, lengths, weights), the items' values in input order, as a deliverable of the
    width and leniency reads them; or (None, the rule that the instance breaks for it).
    Numbers are read in bulk, so that millions of items take seconds."""
    e = Extractor(data)
    low, high = WIDTHS[width]

    def many(count, what, low=low, high=high):
        # A lenient reading keeps the failed state: a number that cannot be read counts as 0,
        # and so does every later one.
        values = e.read_many(count, low, high)
        if len(values) < count:
            if not lenient:
                raise ValueError("%s cannot be read (%s)" % (what, e.why))
            values += [0] * (count - len(values))
        return values

    try:
        n = many(1, "n", *INT32)[0]
        if n < 0:
            return None, "a negative number of groups"
        read = e.read_many(n, *INT32)
        if len(read) < n:
            if not lenient:
                raise ValueError("a count cannot be read (%s)" % e.why)
            read.append(0)  # the failing count; every later one reads as 0 too
        counts, total = [], 0
        for c in read:
            if c < 0:
                return None, "a negative count"
            counts.append(c)
            total += c
            if total > max_items:
                return None, "more than %d items" % max_items
        lengths = many(total, "a length")
        weights = many(total, "a weight")
        return (counts, lengths, weights), None
    except ValueError as error:
        return None, str(error)


def columns_of(data, deliverable):
    traits = _traits(deliverable)
    return read_columns(data, traits["width"], traits["lenient"],
                        suite.limits(deliverable)["max_items"])


def verify(data):
    return {d: columns_of(data, d)[1] for d in DELIVERABLES}


def check(deliverable, data, out, status):
    """Judges in time linear in the items (plus the integer parsing): each record is looked up
    by its number, the written order is walked once, group by group."""
    columns, broken = columns_of(data, deliverable)
    verdict = judge_status(deliverable, broken, status, out)
    if verdict is not None:
        return verdict
    counts, lengths, weights = columns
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
    if _traits(deliverable)["separator"] == "between":
        shown = " ".join(map(str, order)).encode()
    else:
        shown = "".join("%d " % x for x in order).encode()
    if lines[1] != shown:
        return refuse("format", "separators of the second line")
    runs = _runs(counts, len(lengths), order)
    if isinstance(runs, Verdict):
        return runs

    # Wrapping to 64 bits commutes with sums and products: the exact total, wrapped once.
    times = itertools.accumulate(lengths[x - 1] for x in order)
    cost = wrap(sum(map(operator.mul, times, (weights[x - 1] for x in order))), 64)
    if total != cost:
        return refuse("total", "written %d, the order costs %d" % (total, cost))
    return _judge_order(_traits(deliverable)["width"], counts, lengths, weights, order, runs)


def _runs(counts, items, order):
    """The written order as runs (group, start, end), each group's items together; or the
    refusal where it lists an item twice or not at all, or splits a group."""
    group_of = []  # by item number - 1
    for g, c in enumerate(counts):
        group_of.extend([g] * c)
    seen = bytearray(items + 1)
    for number in order:
        if not 1 <= number <= items or seen[number]:
            return refuse("permutation", "the second line does not list every item once")
        seen[number] = 1
    if len(order) != items:
        return refuse("permutation", "the second line does not list every item once")
    runs = []
    start = 0
    for i in range(1, items + 1):
        if i == items or group_of[order[i] - 1] != group_of[order[start] - 1]:
            runs.append((group_of[order[start] - 1], start, i))
            start = i
    if len(runs) != len(set(g for g, _, _ in runs)):
        return refuse("groups", "a group's items do not stand together")
    return runs


# Where the relation may wrap, a list is judged pair by pair, up to this many pairs in all.
PAIR_BUDGET = 200000


def _judge_order(bits, counts, lengths, weights, order, runs):
    """The groups and the items of each group in ratio order, in `bits`-bit arithmetic, where
    the relation orders consistently; the idle records last, in input order. Where the
    products may wrap, a list is judged pair by pair (see _pairwise) while the budget
    lasts, and left not judged past it or where the wrapped relation has no order."""
    sums, k = [], 0
    for c in counts:
        sums.append((sum(lengths[k:k + c]), sum(weights[k:k + c])))
        k += c
    budget = [PAIR_BUDGET]
    # Groups without items write nothing, so only the written ones can be judged.
    lists = [("group order", [(wrap(sums[g][0], bits), wrap(sums[g][1], bits), g)
                              for g, _, _ in runs])]
    lists += [("item order", [(wrap(lengths[x - 1], bits), wrap(weights[x - 1], bits), x)
                              for x in order[start:end]]) for g, start, end in runs]
    unjudged = None
    for rule, records in lists:
        problem, left = _respects(records, bits, budget)
        if problem:
            return refuse(rule, problem)
        unjudged = unjudged or left
    width = "" if bits == 64 else ", 32-bit arithmetic"
    if unjudged:
        return not_judged("total, groups together, idle records last" + width, unjudged)
    return accept("ratio order" + width)


def _respects(records, bits, budget):
    """Records (length, weight, position) in the written order, wrapped to the deliverable's
    width: the others in ratio order, then those with length and weight 0 in input order.
    The relation is consistent where no value is negative and no product of a length and a
    weight leaves the signed range; elsewhere it is judged pair by pair.
    (what is wrong or None, what was left not judged or None)."""
    idle_from = len(records)
    while idle_from and records[idle_from - 1][0] == 0 and records[idle_from - 1][1] == 0:
        idle_from -= 1
    for x in records[:idle_from]:
        if x[0] == 0 and x[1] == 0:
            return "a record of length and weight 0 stands before another", None
    idle = records[idle_from:]
    if any(x[2] > y[2] for x, y in zip(idle, idle[1:])):
        return "records of length and weight 0 are not in input order", None
    active = records[:idle_from]
    top_length = max((x[0] for x in active), default=0)
    top_weight = max((x[1] for x in active), default=0)
    if min((min(x[0], x[1]) for x in active), default=0) >= 0 and \
            top_length * top_weight < 2**(bits - 1):
        for x, y in zip(active, active[1:]):
            if y[0] * x[1] < x[0] * y[1]:
                return "the ratio order is broken", None
        return None, None
    pairs = len(active) * (len(active) - 1) // 2
    if pairs > budget[0]:
        return None, "the order of %d records: the relation may wrap" % len(active)
    budget[0] -= pairs
    return _pairwise(active, bits)


def _pairwise(active, bits):
    """The order of records under the wrapped relation, judged pair by pair: x before y when
    wrap(x.length * y.weight) < wrap(y.length * x.weight). An arrangement in which no later
    record is less than an earlier one and records neither less than the other keep input
    order is the one every stable sort makes (a merge compares a record with one of a later
    input range, and each answer then agrees with it), so it is the answer; where the
    written order is none such but the stable sort's own is, the written one is wrong; where
    neither is, the relation has no order and the sort's algorithm decides."""
    def less(x, y):
        return wrap(x[0] * y[1], bits) < wrap(y[0] * x[1], bits)

    def fault(records):
        for i, x in enumerate(records):
            for y in records[i + 1:]:
                if less(y, x) or (not less(x, y) and y[2] < x[2]):
                    return (x, y)
        return None

    found = fault(active)
    if found is None:
        return None, None
    if fault(sorted(active, key=functools.cmp_to_key(
            lambda x, y: -1 if less(x, y) else 1 if less(y, x) else x[2] - y[2]))) is None:
        x, y = found
        return ("the records %d and %d are out of order under the wrapped relation" % (
            x[2], y[2]), None)
    return None, "the order: the wrapped relation orders these records in no consistent way"


def consistent_relation(deliverable, data):
    """Instances on which the deliverable's ratio relation orders consistently: values not
    negative, no product of two values or group sums beyond 64 bits. There the stable order
    is unique, and the exact reference (the benchmark's baseline) must give the same bytes."""
    columns, broken = columns_of(data, deliverable)
    if broken is not None:
        return False
    counts, lengths, weights = columns
    if min(lengths, default=0) < 0 or min(weights, default=0) < 0:
        return False
    top = max([sum(lengths), sum(weights), 0])
    return top * top < 2**63


def _agree_domain(data):
    """Instances every deliverable reads alike, in 32 bits, whose arithmetic 32 bits hold."""
    columns, broken = read_columns(data, 32, False, min(
        suite.limits(d)["max_items"] for d in DELIVERABLES))
    if broken or columns is None:
        return False
    counts, lengths, weights = columns
    groups, k = [], 0
    for c in counts:
        groups.append([(k + i + 1, lengths[k + i], weights[k + i]) for i in range(c)])
        k += c
    records = [(x[1], x[2]) for g in groups for x in g]
    records += [(sum(x[1] for x in g), sum(x[2] for x in g)) for g in groups]
    if any(l == 0 and w == 0 for l, w in records) or any(not g for g in groups):
        return False
    top = max((v for r in records for v in r), default=0)
    return all(v >= 0 for r in records for v in r) and top * top < 2**31


def _same_total(a, b):
    return a.split(b"\n")[0] == b.split(b"\n")[0]


AGREE = [(DELIVERABLES[0], other, _agree_domain, _same_total,
          "the total where 32-bit arithmetic is exact") for other in DELIVERABLES[1:]]

WRONG = [
    ("student_a", b"1\n2\n2 1\n1 3\n", b"7\n2 1\n", 0, "a wrong total"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"11\n1 2\n", 0, "the costlier order, total right for it"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"6\n2 1 \n", 0, "a trailing blank in student_a"),
    ("student_b", b"1\n2\n2 1\n1 3\n", b"6\n2 1\n", 0, "no trailing blank in student_b"),
    ("student_a", b"2\n2 1\n1 10 2\n1 1 1\n", b"13\n1 3 2\n", 0, "a group split"),
    ("student_a", b"1\n2\n2 1\n1 3\n", b"6\n2\n", 0, "an item missing"),
    ("student_a", b"4\n1 1 0 1\n1 3 2\n1 1 1\n", b"11\n1 2 3\n", 0,
     "an empty group held a later one back"),
    ("student_b", b"-1\n", b"", 0, "a negative n answered"),
    ("student_b", b"1\n1\n3\n5\n", b"", 1, "a valid instance rejected"),
    ("student_a", b"1\n2\n3037000500 1\n1 3037000500\n", b"6074001001\n2 1\n", 0,
     "the order a product within 64 bits gives, where the wrapped one puts item 1 first"),
    ("student_b", b"1\n2\n46341 1\n1 46341\n", b"92683\n2 1 \n", 0,
     "the order a product within 32 bits gives, where the wrapped one puts item 1 first"),
]

# Answers check() cannot judge on their merits and must say so.
UNJUDGED = [
    ("student_b", b"1\n3\n28391 95139 69158\n55328 3807 29058\n", b"7640223862\n1 2 3 \n", 0,
     "an order under 32-bit products that make the relation cyclic"),
]

# Runs judged against the deliverable's reference answer:
# (deliverable, input, output, reference answer, accepted, why)
AGAINST = [
    ("student_b", b"1\n3\n28391 95139 69158\n55328 3807 29058\n", b"7640223862\n1 2 3 \n",
     b"7640223862\n1 3 2 \n", False, "an order under a cyclic relation other than the sort's"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Groups dropped, items dropped from a group (its count kept right), lengths and weights
    lowered (equal values together first), the instance written plainly; the plain text
    steps for an instance whose groups cannot be read."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    values = shrinking.ints(data.split())
    if not values or values[0] < 0 or len(values) < 1 + values[0]:
        yield from shrinking.text_candidates(data)
        return
    counts = values[1:1 + values[0]]
    total = sum(counts)
    if min(counts, default=0) < 0 or len(values) < 1 + len(counts) + 2 * total:
        yield from shrinking.text_candidates(data)
        return
    lengths = values[1 + len(counts):1 + len(counts) + total]
    weights = values[1 + len(counts) + total:1 + len(counts) + 2 * total]
    pairs = iter(zip(lengths, weights))
    groups = [[next(pairs) for _ in range(c)] for c in counts]
    for shrunk in shrinking.groups_shrunk(groups):
        yield _student_text(shrunk)
    flat = lengths + weights
    for lowered in shrinking.each_lowered(flat):
        pairs = iter(zip(lowered[:total], lowered[total:]))
        yield _student_text([[next(pairs) for _ in range(c)] for c in counts])
    yield _student_text(groups)


def _student_text(groups):
    items = [item for group in groups for item in group]
    return shrinking.numbers_text([len(groups)], [len(g) for g in groups],
                                  [length for length, _ in items], [w for _, w in items])
