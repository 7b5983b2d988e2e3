"""Problem "compression": a least-weight list of prefixes covering every string exactly once.

A prefix of L characters weighs 2^(40 - L). Checker, for an answered instance: the entries
are prefixes of the strings, at least one character long, and cover every string exactly once;
their weight is the written total; that total is the least possible, by a dynamic programme
over the compacted prefix tree of the sorted strings; the entries are the ones the
deliverable's tie rule picks among the least covers, in the deliverable's order. Its traits
say how:
    tie        keep: a tie keeps the entries below the prefix; take: a tie takes the prefix
    order      ascending: ascending byte order; tree: the branches of every prefix in the
               reverse order of their first appearance in the input
    marker     true: "$" is the end marker appended to every string and weighs 2^62 wherever
               it stands (the strings a and a$b give the one entry a$b), and so does the root
    empty      nothing: n = 0 gives 0 and no entries, a negative n is rejected; root: n of 0
               or less gives 2^62 and one empty entry
    short      empty_entry: an input that ends before n strings adds one empty string, which
               gives an empty entry (549755813888) and takes in every string that starts with
               a zero byte; reject: such an input is rejected
    long       covered: a string above 40 bytes is rejected only where no shorter string
               covers it; reject: a string longer than the limit max_length is rejected
    zero_byte  byte: a zero byte is a byte like any other; reject: a string holding one is
               rejected
Limits: max_count bounds n, entry_capacity the entries of the answer.
Rejected instances (see verify) must end with status 1 and no answer.
"""

from bisect import bisect_left, bisect_right
from fractions import Fraction
from functools import lru_cache

from archive import Extractor, INT32, SPACE, accept, judge_status, lines_of, refuse
import archive
import shrinking
import suite

PROBLEM = "compression"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {
    "tie": ("keep", "take"),
    "order": ("ascending", "tree"),
    "marker": bool,
    "empty": ("nothing", "root"),
    "short": ("empty_entry", "reject"),
    "long": ("covered", "reject"),
    "zero_byte": ("byte", "reject"),
}
SIZE = "the number of strings"
KINDS = {
    "shared": "strings of at most 40 bytes with long shared prefixes (the large benchmark)",
    "within": "like shared, drawn from at most 100000 distinct strings: inside every "
              "entry_capacity",
    "ties": "full sets of extensions whose weights tie with the prefix above them",
    "prefixes": "strings that are prefixes of others, and duplicates",
    "forty": "strings of exactly 40 bytes, ties at the deepest levels",
    "dollar": 'strings holding "$": at the start, inside, alone, a beside a$b',
    "bytes": "different first bytes and bytes above 127 (unsigned order)",
    "long": "strings above 40 bytes, each covered by a shorter one (long strings covered)",
    "toolong": "a string above 40 bytes that no shorter one covers: both reject",
    "short": "the input ends before n strings (a short input taken with an empty entry)",
    "empty": "n of 0 or less",
    "distinct": 'distinct strings of 4 printable bytes (no "$"), in scattered order',
    "wide": 'distinct strings over a wide alphabet (up to the 248 byte values that are not '
            'white space, zero or "$"), their lengths drawn from a range',
    "alphabet": "strings over `alphabet` byte values (none white space, \"$\" or 0) of "
                "length - spread to length bytes, a shared `prefix`, `duplicates` percent "
                "repeated, from at most `distinct` ones (0: any number)",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 4 * 10**6 for kind in KINDS} | {"wide": 10**7, "alphabet": 10**7}
# The shape parameters of the kind "alphabet" (tools/gen --param NAME=VALUE; the first value
# is the default, a number may lie anywhere between the least and the greatest): 248 is every
# byte value a string may hold on every deliverable.
FAMILIES = {"alphabet": {"alphabet": [248, 2, 4, 16, 64],
                         "length": [40, 1, 4, 12, 20],
                         "spread": [0, 3, 39],
                         "prefix": [0, 8, 30],
                         "duplicates": [0, 50, 90],
                         "distinct": [0, 1000, 100000]}}
STRING_BYTES = bytes(b for b in range(1, 256) if b not in b" \t\n\v\f\r$")


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


KIND_FOR = {"long": lambda entry: _traits(entry["name"])["long"] == "covered",
            "toolong": lambda entry: False,
            "short": lambda entry: _traits(entry["name"])["short"] == "empty_entry",
            "empty": lambda entry: _traits(entry["name"])["empty"] == "root"}
WEIGHED = 40  # the longest prefix of integral weight, 2^(40 - L)
MARKER = b"$"
HEAVY = 1 << 62
EMPTY_B = b"4611686018427387904\n1\n\n"


def lcp(a, b):
    """The length of the longest common prefix of two byte strings."""
    k = min(len(a), len(b))
    x = int.from_bytes(a[:k], "big") ^ int.from_bytes(b[:k], "big")
    return k if x == 0 else k - 1 - (x.bit_length() - 1) // 8


def weight_plain(s, depth):
    return 1 << (40 - depth) if depth <= 40 else Fraction(1, 1 << (depth - 40))


def weight_marked(s, depth):
    """The root and every prefix that ends with the marker weigh 2^62."""
    if depth == 0 or s[depth - 1] == MARKER[0]:
        return HEAVY
    return weight_plain(s, depth)


def least_cover(leaves, weight, take_on_tie, marker=None, root_weight=None):
    """The least total weight of prefixes covering each of `leaves` (sorted, distinct, none a
    prefix of another) exactly once, and the cover that the tie rule picks, in leaf order.

    Walks the leaves in order with a stack of the open branching prefixes (depths of common
    prefixes of neighbours); a prefix takes its own weight when that is below the sum of its
    branches (or equal, with take_on_tie). A prefix with one branch matters only where the
    weights along the path do not rise towards the root, which only the marker breaks."""
    entries = []  # (leaf index, depth) of the chosen prefixes, in leaf order
    stack = [[0, 0, 0, 0]]  # depth, first leaf, first entry, sum of the closed branches

    def take(v, best):
        return v < best or (take_on_tie and v == best)

    def close(node, parent_depth):
        depth, first, mark, branches = node
        leaf = leaves[first]
        best = weight(leaf, depth) if branches is None else branches
        if branches is not None and take(weight(leaf, depth), best):
            entries[mark:] = [(first, depth)]
            best = weight(leaf, depth)
        if marker is not None and leaf.find(marker, parent_depth, depth - 1) >= 0:
            chain = range(depth - 1, parent_depth, -1)
        else:
            chain = range(depth - 1, max(parent_depth, depth - 2), -1)
        for t in chain:
            if take(weight(leaf, t), best):
                entries[mark:] = [(first, t)]
                best = weight(leaf, t)
        return best

    for i, leaf in enumerate(leaves):
        common = lcp(leaves[i - 1], leaf) if i else 0
        while stack[-1][0] > common:
            node = stack.pop()
            best = close(node, max(stack[-1][0], common))
            if stack[-1][0] < common:
                stack.append([common, node[1], node[2], 0])
            stack[-1][3] += best
        stack.append([len(leaf), i, len(entries), None])
        entries.append((i, len(leaf)))
    while len(stack) > 1:
        node = stack.pop()
        stack[-1][3] += close(node, stack[-1][0])
    total = stack[0][3]
    if root_weight is not None and leaves and take(root_weight, total):
        return root_weight, [b""]
    return total, [leaves[i][:d] for i, d in entries]


def show(s, limit=24):
    text = repr(s[:limit])[1:]
    return text if len(s) <= limit else text[:-1] + "..." + text[-1]


class Instance:
    def __init__(self, data):
        e = Extractor(data)
        self.n = e.read(*INT32)
        self.why = e.why
        n = self.n or 0
        self.strings = data[e.pos:].split(None, n)[:n] if n > 0 else []
        self.short = len(self.strings) < n
        self.leaves = {}  # by the traits marker and short
        self.found = {}  # broken() and cover() by deliverable

    def position(self, s):
        return self.strings.index(s) + 1

    def broken(self, deliverable):
        """The rule the instance breaks for the deliverable, or None."""
        if ("broken", deliverable) not in self.found:
            self.found["broken", deliverable] = self._broken(deliverable)
        return self.found["broken", deliverable]

    def _broken(self, deliverable):
        if self.n is None:
            return "n cannot be read (%s)" % self.why
        traits, limits = _traits(deliverable), suite.limits(deliverable)
        if self.n < 0 and traits["empty"] == "nothing":
            return "a negative n"
        if "max_count" in limits and self.n > limits["max_count"]:
            return "n above %d" % limits["max_count"]
        if self.n <= 0:
            return None
        if self.short and traits["short"] == "reject":
            return "the input ends after %d of the %d strings" % (len(self.strings), self.n)
        fault = self._string_fault(traits, limits)
        if fault:
            return fault
        if traits["long"] == "covered":
            for s in self.leaves_of(deliverable):
                if len(s) > WEIGHED:
                    return "string %d (%s) holds %d characters, more than 40, and no " \
                           "shorter string covers it" % (self.position(s), show(s), len(s))
        if "entry_capacity" in limits:
            count = len(self.cover(deliverable)[1])
            if count > limits["entry_capacity"]:
                return "the answer needs %d entries, more than %d" % (
                    count, limits["entry_capacity"])
        return None

    def _string_fault(self, traits, limits):
        """A string the deliverable refuses by its length or a zero byte, or None."""
        longest = limits["max_length"] if traits["long"] == "reject" else None
        zero = traits["zero_byte"] == "reject"
        for i, s in enumerate(self.strings):
            if longest is not None and len(s) > longest:
                return "string %d (%s) holds %d characters, more than %d" % (
                    i + 1, show(s), len(s), longest)
            if zero and b"\0" in s:
                return "string %d (%s) holds a zero byte" % (i + 1, show(s))
        return None

    def leaves_of(self, deliverable):
        """The strings the cover must cover, sorted, none a prefix of another: with the
        marker, every string with "$" appended; otherwise the distinct strings without those
        that a shorter one covers (and, for a short input taken with an empty entry, without
        the strings that entry takes in)."""
        traits = _traits(deliverable)
        key = (traits["marker"], self.short and traits["short"] == "empty_entry")
        if key not in self.leaves:
            if traits["marker"]:
                marked = sorted(set(s + MARKER for s in self.strings))
                found = [m for i, m in enumerate(marked)
                         if not (i + 1 < len(marked) and marked[i + 1].startswith(m))]
            else:
                distinct = sorted(set(self.strings))
                if key[1]:  # the empty string added for the missing ones takes these in
                    distinct = [s for s in distinct if s[:1] != b"\0"]
                found = []
                for s in distinct:
                    if not (found and s.startswith(found[-1])):
                        found.append(s)
            self.leaves[key] = found
        return self.leaves[key]

    def cover(self, deliverable):
        """(the least total, the entries the deliverable's tie rule picks)."""
        if ("cover", deliverable) not in self.found:
            self.found["cover", deliverable] = self._cover(deliverable)
        return self.found["cover", deliverable]

    def _cover(self, deliverable):
        traits = _traits(deliverable)
        if traits["marker"]:
            return least_cover(self.leaves_of(deliverable), weight_marked,
                               take_on_tie=traits["tie"] == "take", marker=MARKER,
                               root_weight=HEAVY)
        return least_cover(self.leaves_of(deliverable), weight_plain,
                           take_on_tie=traits["tie"] == "take")


@lru_cache(maxsize=4)
def analyse(data):
    return Instance(data)


def verify(data):
    inst = analyse(data)
    return {d: inst.broken(d) for d in DELIVERABLES}


def cover_fault(leaves, entries):
    """None when every leaf has exactly one entry that is a prefix of it and every entry is a
    prefix of some leaf; otherwise what is wrong."""
    ordered = sorted(entries)
    for a, b in zip(ordered, ordered[1:]):
        if b.startswith(a):
            return "the entries %s and %s cover the same strings" % (show(a), show(b))
    for e in ordered:
        i = bisect_left(leaves, e)
        if i == len(leaves) or not leaves[i].startswith(e):
            return "the entry %s is a prefix of no string that needs one" % show(e)
    for leaf in leaves:
        i = bisect_right(ordered, leaf) - 1
        if i < 0 or not leaf.startswith(ordered[i]):
            return "the string %s is not covered" % show(leaf)
    return None


def tree_order_fault(strings, entries):
    """None when the entries stand in tree order: where two neighbours part, the branch that
    first appears later in the input comes first."""
    marked = [s + MARKER for s in strings]
    pairs, wanted = [], {}
    for a, b in zip(entries, entries[1:]):
        k = lcp(a, b) + 1
        pairs.append((a, b, a[:k], b[:k]))
        wanted.setdefault(k, set()).update((a[:k], b[:k]))
    first = {}
    for k, prefixes in wanted.items():
        for j, s in enumerate(marked):
            p = s[:k]
            if p in prefixes and p not in first:
                first[p] = j
    for a, b, pa, pb in pairs:
        if first[pa] < first[pb]:
            return "%s stands before %s, yet its branch appears first in the input" % (
                show(a), show(b))
    return None


def plain_int(text):
    try:
        value = int(text)
    except ValueError:
        return None
    return value if str(value).encode() == text else None


def check(deliverable, data, out, status):
    inst = analyse(data)
    verdict = judge_status(deliverable, inst.broken(deliverable), status, out)
    if verdict is not None:
        return verdict
    traits = _traits(deliverable)
    if inst.n <= 0 and traits["empty"] == "root":
        if out != EMPTY_B:
            return refuse("empty instance", "n of 0 or less gives 4611686018427387904, 1 and "
                                            "one empty entry")
        return accept("empty instance")
    lines = lines_of(out)
    if lines is None or len(lines) < 2:
        return refuse("format", "a total and a count, each with a line end, expected")
    total, count = plain_int(lines[0]), plain_int(lines[1])
    if total is None or count is None:
        return refuse("format", "the total and the count must be plain decimal integers")
    entries = lines[2:]
    if count != len(entries):
        return refuse("format", "count %d, %d entries written" % (count, len(entries)))
    rules = []
    extra = 0
    if inst.short and traits["short"] == "empty_entry":
        if not entries or entries[0] != b"":
            return refuse("short input", "an input that ends before n strings adds an "
                                         "empty entry first")
        entries, extra = entries[1:], 1 << 39
        rules.append("the empty entry of a short input")
    if traits["marker"]:
        if any(MARKER in s for s in inst.strings):
            rules.append('"$" weighed as the end marker')
    elif b"" in entries:
        return refuse("cover", "an entry of no characters")
    verdict = _judge_cover(deliverable, inst, entries, total, extra)
    if verdict is not None:
        return verdict
    return accept(", ".join(["cover", "weight", "least total"] + rules + [
        "a tie keeps the entries below" if traits["tie"] == "keep" else "a tie takes the prefix",
        "ascending order" if traits["order"] == "ascending" else "tree order"]))


def _judge_cover(deliverable, inst, entries, total, extra):
    """The entries against the least cover the deliverable's rules pick, in its order: None
    when they are that cover, otherwise the refusal."""
    traits = _traits(deliverable)
    weight = weight_marked if traits["marker"] else weight_plain
    fault = cover_fault(inst.leaves_of(deliverable), entries)
    if fault:
        return refuse("cover", fault)
    written = sum(weight(e, len(e)) for e in entries) + extra
    if written != total:
        return refuse("weight", "the entries weigh %s, the total says %d" % (written, total))
    least, chosen = inst.cover(deliverable)
    if total != least + extra:
        return refuse("least weight",
                      "written %d, the least cover weighs %d" % (total, least + extra))
    if set(entries) != set(chosen):
        odd = sorted(set(entries) ^ set(chosen))[0]
        keep = "keeps the entries below" if traits["tie"] == "keep" else "takes the prefix"
        return refuse("tie rule", "at a tie %s %s: %s %s" % (
            deliverable, keep, show(odd), "is not chosen" if odd in entries else "is missing"))
    if traits["order"] == "ascending":
        if entries != sorted(entries):
            return refuse("order", "the entries are not in ascending byte order")
    else:
        fault = tree_order_fault(inst.strings, entries)
        if fault:
            return refuse("order", "tree order, later branch first: " + fault)
    return None


def _agree_domain(data):
    inst = analyse(data)
    return inst.n is not None and inst.n >= 1 and \
        not any(inst.broken(d) for d in DELIVERABLES) and \
        not any(MARKER in s for s in inst.strings)


def _same_total(a, b):
    return a.split(b"\n", 1)[0] == b.split(b"\n", 1)[0]


AGREE = [(DELIVERABLES[0], other, _agree_domain, _same_total,
          'the total (n of 1 or more, every string present, at most 40 bytes, no "$")')
         for other in DELIVERABLES[1:]]


# ---- the generator

def random_string(rng, alphabet, low, high):
    return bytes(rng.choice(alphabet) for _ in range(rng.randint(low, high)))


@lru_cache(maxsize=None)
def table_for(alphabet):
    return bytes(alphabet[i % len(alphabet)] for i in range(256))


def random_text(rng, length, alphabet):
    return rng.randbytes(length).translate(table_for(alphabet))


def pieces(rng, heads, n, longest, alphabet):
    """n strings, each a random head followed by a random tail of 0 to `longest` bytes."""
    picks = rng.choices(heads, k=n)
    lengths = rng.choices(range(longest + 1), k=n)
    tails = random_text(rng, sum(lengths), alphabet)
    strings, at = [], 0
    for head, length in zip(picks, lengths):
        strings.append(head + tails[at:at + length])
        at += length
    return strings


def shared(rng, n):
    """n strings of at most 40 bytes: few roots, stems on them, short tails over two letters."""
    roots = [random_text(rng, rng.randint(5, 20), b"abcdefgh")
             for _ in range(rng.randint(1, max(1, n // 1000)))]
    stems = pieces(rng, roots, max(1, n // rng.choice([2, 10, 50])), 10, b"abcd")
    return pieces(rng, stems, n, 10, rng.choice([b"ab", b"abc"]))


def full_set(prefix, depth, alphabet=b"ab"):
    """Every extension of `depth` letters: together they weigh exactly what the prefix does."""
    out = [prefix]
    for _ in range(depth):
        out = [s + bytes([c]) for s in out for c in alphabet]
    return out


def tied(rng, n, low, high):
    strings = []
    while len(strings) < n:
        prefix = random_string(rng, b"abc", low, high)
        group = full_set(prefix, rng.randint(1, 3))
        if rng.random() < 0.3:
            group.pop(rng.randrange(len(group)))  # one short of the tie
        if rng.random() < 0.3:
            group.append(prefix + b"c")  # one more than the tie
        if rng.random() < 0.3:
            s = rng.choice(group)
            group.remove(s)
            group += full_set(s, 1)  # a tie one level down, still a tie above
        strings += group
    rng.shuffle(strings)
    return strings[:n]


def distinct_short(rng, n):
    """n distinct 4-byte strings over the 93 printable bytes other than "$": i -> (i * a + b)
    mod 93^4 is one to one for a prime to 93 (3 * 31), written in base 93."""
    digits = bytes(c for c in range(33, 127) if c != ord("$"))
    base = len(digits)
    m = base ** 4
    n = min(n, m)
    a = rng.randrange(1, m)
    while a % 3 == 0 or a % 31 == 0:
        a += 1
    b = rng.randrange(m)
    strings = []
    for i in range(n):
        x = (i * a + b) % m
        strings.append(bytes((digits[x % base], digits[x // base % base],
                              digits[x // base ** 2 % base], digits[x // base ** 3])))
    return strings


# The bytes a string given to both deliverables may hold: not white space, zero or "$".
WIDE = bytes(c for c in range(1, 256) if c not in b" \t\n\r\x0b\x0c$")


def wide(rng, n):
    """n distinct strings (fewer only where repeats outlast the rounds) over an alphabet of 64
    to 248 of the WIDE bytes, of lengths from a range: its upper end long enough for 4n
    strings of that length, its lower one short (down to single bytes)."""
    alphabet = bytes(rng.sample(WIDE, rng.choice([64, 128, 200, 248])))
    need = 1
    while len(alphabet) ** need < 4 * n and need < WEIGHED:
        need += 1
    high = min(WEIGHED, need + rng.choice([0, 0, 2, 8, 30]))
    lengths = range(rng.randint(1, need), high + 1)
    found = {}
    for _ in range(16):
        if len(found) >= n:
            break
        drawn = rng.choices(lengths, k=n - len(found))
        text = random_text(rng, sum(drawn), alphabet)
        at = 0
        for length in drawn:
            found[text[at:at + length]] = None
            at += length
    strings = list(found)[:n]
    rng.shuffle(strings)
    return strings


def strings_of(rng, n, kind):
    if kind == "distinct":
        return distinct_short(rng, n)
    if kind == "wide":
        return wide(rng, n)
    if kind == "shared":
        return shared(rng, n)
    if kind == "within":
        pool = shared(rng, min(n, 100000))
        return rng.choices(pool, k=n)
    if kind == "ties":
        return tied(rng, n, 1, 6)
    if kind == "forty":
        strings = [(s + random_string(rng, b"ab", 40, 40))[:40] for s in tied(rng, n, 34, 38)]
        strings += [s[:40] for s in tied(rng, n // 2, 37, 39)]
        rng.shuffle(strings)
        return strings[:n]
    if kind == "prefixes":
        bases = [random_string(rng, b"ab", 1, 12) for _ in range(max(1, n // 3))]
        strings = []
        while len(strings) < n:
            s = rng.choice(bases)
            strings.append(rng.choice([s, s, s[:rng.randint(1, len(s))], s + b"a"]))
        return strings
    if kind == "dollar":
        strings = []
        while len(strings) < n:
            s = random_string(rng, b"ab$", 1, 5)
            strings += rng.choice([[s], [s], [s, s + b"$" + random_string(rng, b"ab", 0, 3)],
                                   [b"$"], [b"$" + s], [s + b"$"]])
        return strings[:n]
    if kind == "bytes":
        alphabet = bytes([1, 2, 31, 33, 35, 37, 65, 97, 126, 127, 128, 129, 200, 254, 255])
        return [random_string(rng, alphabet, 1, 5) for _ in range(n)]
    if kind == "long":
        bases = [random_string(rng, b"ab", 1, 8) for _ in range(max(1, n // 3))]
        strings = []
        while len(strings) < n:
            s = rng.choice(bases)
            strings += [s, s + random_string(rng, b"abc", 41 - len(s), 70 - len(s))]
        return strings[:n]
    if kind == "toolong":
        strings = strings_of(rng, max(0, n - 1), "prefixes")
        strings.insert(rng.randint(0, len(strings)), b"z" * rng.randint(41, 60))
        return strings
    raise KeyError(kind)


def generate_family(rng, size, kind, params):
    """size strings over `alphabet` byte values, each of length - spread to length bytes (at
    least 1), the first `prefix` of them one of 16 shared words, `duplicates` percent of them
    repeating an earlier string, all drawn from the first `distinct` made (0: no bound, the
    bound that keeps within an entry_capacity); one per line."""
    chosen = bytes(rng.sample(STRING_BYTES, params["alphabet"]))
    table = bytes(chosen[i % len(chosen)] for i in range(256))
    longest = params["length"]
    shortest = max(1, longest - params["spread"])
    words = [rng.randbytes(longest).translate(table) for _ in range(16)]
    block = rng.randbytes(size * longest).translate(table)
    prefix, repeat = min(params["prefix"], longest), params["duplicates"] / 100
    strings = []
    pool = params["distinct"]
    for i in range(size):
        if pool and len(strings) >= pool:
            strings.append(strings[rng.randrange(pool)])
            continue
        if strings and rng.random() < repeat:
            strings.append(strings[rng.randrange(len(strings))])
            continue
        length = rng.randint(shortest, longest)
        own = block[i * longest:i * longest + length]
        strings.append((rng.choice(words)[:prefix] + own)[:length] if prefix else own)
    return b"%d\n" % size + b"\n".join(strings) + b"\n"


def generate(rng, size, kind):
    if kind in FAMILIES:
        return generate_family(rng, size, kind, archive.family_params(FAMILIES, kind, {}))
    separator = rng.choice([b"\n", b" ", b"\t", b"\r\n"])
    if kind == "empty":
        n = rng.choice([0, 0, -1, -7, -2147483648])
        strings = [random_string(rng, b"ab", 1, 4) for _ in range(rng.randint(0, 2))]
    elif kind == "short":
        strings = strings_of(rng, size, rng.choice(["prefixes", "ties", "bytes"]))
        if strings and rng.random() < 0.3:
            strings[rng.randrange(len(strings))] = b"\0" + random_string(rng, b"ab", 0, 50)
        counts = [suite.limits(d)["max_count"] for d in DELIVERABLES
                  if "max_count" in suite.limits(d)]
        n = rng.choice([len(strings) + 1, len(strings) + rng.randint(2, 5)] + counts)
    else:
        strings = strings_of(rng, size, kind)
        n = len(strings)
    return b"%d\n" % n + separator.join(strings) + b"\n"


WRONG = [
    ("compression_a", b"2\nab ac\n", b"549755813888\n1\na\n", 0,
     "compression_a takes the prefix at a tie"),
    ("compression_b", b"2\nab ac\n", b"549755813888\n2\nab\nac\n", 0,
     "compression_b keeps the entries below at a tie"),
    ("compression_a", b"3\nab ac ad\n", b"824633720832\n3\nab\nac\nad\n", 0, "not the least total"),
    ("compression_a", b"3\nab ac ad\n", b"549755813888\n3\nab\nac\nad\n", 0,
     "a total that is not the entries' weight"),
    ("compression_a", b"2\nab cd\n", b"274877906944\n1\nab\n", 0, "a string not covered"),
    ("compression_a", b"2\na ab\n", b"824633720832\n2\na\nab\n", 0, "a string covered twice"),
    ("compression_a", b"1\nab\n", b"549755813888\n1\nb\n", 0, "an entry that is no prefix"),
    ("compression_a", b"2\nab ac\n", b"549755813888\n2\nab\n", 0, "the count disagrees"),
    ("compression_a", b"2\nb a\n", b"1099511627776\n2\nb\na\n", 0, "descending order"),
    ("compression_b", b"2\na b\n", b"1099511627776\n2\na\nb\n", 0, "the older branch first"),
    ("compression_b", b"5\nab ac ba bb bc\n", b"1099511627776\n2\na\nb\n", 0,
     "the older branch first, one level down"),
    ("compression_b", b"2\na a$b\n", b"687194767360\n2\na\na$b\n", 0,
     '"$" inside a string weighed as a character'),
    ("compression_b", b"0\n", b"0\n0\n", 0, "the empty instance answered like compression_a"),
    ("compression_a", b"0\n", EMPTY_B, 0, "the empty instance answered like compression_b"),
    ("compression_a", b"3\nab ac\n", b"549755813888\n2\nab\nac\n", 0,
     "a short input without its empty entry"),
    ("compression_a", b"2\nab ac\n", b"1099511627776\n3\n\nab\nac\n", 0,
     "an empty entry where every string is present"),
    ("compression_a", b"1\n" + b"a" * 41 + b"\n", b"0\n1\n" + b"a" * 41 + b"\n", 0,
     "a string above 40 bytes weighed"),
    ("compression_b", b"2\na " + b"a" * 41 + b"\n", b"549755813888\n1\na\n", 0,
     "compression_b answers a string above 40 bytes"),
    ("compression_b", b"3\nab ac\n", b"549755813888\n1\na\n", 0,
     "compression_b answers a short input"),
    ("compression_a", b"-1\n", b"", 0, "a negative n answered"),
    ("compression_a", b"1\nx\n", b"", 1, "a valid instance rejected"),
    ("compression_a", b"x\n", b"0\n0\n", 1, "an answer left behind by a rejection"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Strings dropped (halves first; n follows, and a short input stays as short), strings
    shortened (the end first, then single bytes), bytes made smaller (every copy of a byte at
    once first), the strings one a line; n lowered where no string follows."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    e = Extractor(data)
    n = e.read(*INT32)
    if n is None:
        yield from shrinking.text_candidates(data)
        return
    strings = data[e.pos:].split(None, n)[:n] if n > 0 else []
    missing = n - len(strings) if n > 0 else 0

    def text(kept, short=missing):
        if not kept and not short:
            return b"%d\n" % min(n, 0)
        return b"%d\n" % (len(kept) + short) + b"".join(s + b"\n" for s in kept)

    for kept in shrinking.without_chunks(strings):
        yield text(kept)
    for short in shrinking.lowered(missing):
        yield text(strings, short)
    for i, s in enumerate(strings):
        for cut in shrinking.without_chunks(s, 1):
            yield text(strings[:i] + [bytes(cut)] + strings[i + 1:])
    alphabet = set(b"".join(strings)) | {ord("a")}
    joined = b"\n".join(strings)
    for lowered in shrinking.bytes_lowered(joined, alphabet - set(SPACE)):
        if lowered.count(b"\n") == joined.count(b"\n"):
            yield text(lowered.split(b"\n"))
    for m in shrinking.lowered(n) if not strings else ():
        yield b"%d\n" % m
    yield text(strings)

