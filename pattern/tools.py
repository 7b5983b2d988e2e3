"""Problem "pattern": the rotations of a text that a pattern with the star wildcard matches.

Checker: an instance with fewer than two tokens fails the check "s.length()" and must be
rejected with status 1 and an empty output; any other instance is answered with the count and
a line end. Where the brute force costs at most SMALL word operations (about two seconds:
texts of a few thousand bytes with any pattern, longer texts with short patterns) the count
must equal that of a brute-force matcher: every rotation run through a bit-parallel
simulation of the pattern, in which the star is the only wildcard ("?", "[" and every other
byte match themselves); a pattern without a star is compared with every rotation directly
on texts up to 20000 bytes. Larger instances are judged only by the rules that fix the count
without a search: 0 to n, n for a pattern of stars only, 0 when the pattern has more
non-star bytes than the text or no star and another length.
"""

from archive import Agreement, accept, judge_status, lines_of, not_judged, refuse
import archive
import shrinking
import suite

PROBLEM = "pattern"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {}  # its one deliverable has no siblings to tell apart
SIZE = "the length of the text"
KINDS = {
    "random": "a pattern cut from a rotation (often with one byte changed) or made at random",
    "stars": "a pattern made only of stars",
    "nostar": "a pattern without a star: a rotation, a changed one, or another length",
    "edges": "leading, trailing and repeated stars around pieces of a rotation",
    "periodic": "a periodic text whose rotations repeat, so several positions spell one string",
    "long": "segments longer than the text or the window, a pattern longer than the text",
    "overlap": "segments that overlap in the rotation they were cut from",
    "short": "fewer than two tokens: the check s.length() fails",
    "segment": "one long segment between two stars: the first half of a random two-letter text",
    "lengths": "a text of one letter and segments of every length 1 to K, K(K+1)/2 <= n/2",
    "equal": "many equal short segments over a word repeated with one byte changed",
    "powers": "a power of a short word and a pattern that repeats a block cut from it",
    "letters": "many one-letter segments over a random two-letter text",
    "nearpower": "a word repeated with one byte changed and segments of growing lengths",
    "nearperiodic": "a word of 1 to 64 bytes repeated with a few bytes changed and many short "
                    "segments cut from a rotation, a few of them changed",
    "segments": "a word of `period` letters repeated (0: random text) with `changes` bytes "
                "changed; per_thousand segments of `segment` bytes per 1000 text bytes",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 10**8 for kind in KINDS}
# The shape parameters of the kind "segments" (tools/gen --param NAME=VALUE; the first value is
# the default, a number may lie anywhere between the least and the greatest): periods either
# side of what a detector of periodic runs may look for, and many short segments.
FAMILIES = {"segments": {"period": [9, 0, 1, 2, 7, 8, 10, 16, 17, 64, 1000],
                         "changes": [1, 0, 16],
                         "alphabet": [2, 1, 4, 26],
                         "segment": [1, 2, 3, 8, 100],
                         "per_thousand": [150, 1, 10, 300],
                         "cut": ["text", "random"]}}
KIND_FOR = {"short": lambda entry: False}
SMALL = 4 * 10**8  # word operations the brute-force matcher may spend on one instance
ALPHABETS = [b"ab", b"abc", b"a", b"ab?*", b"a[b]?", b"x\x80\xff", b"aA", b"abcdefgh"]


def random_text(rng, n, alphabet):
    table = bytes(alphabet[i % len(alphabet)] for i in range(256))
    return rng.randbytes(n).translate(table)


def stars(rng, many):
    return b"*" * (rng.randint(1, 3) if many else 1)


def cut(rng, w, q, many_stars=False, lead=None, trail=None):
    """A pattern that matches w: q pieces of w in order, stars for what lies between."""
    n = len(w)
    starts = sorted(rng.randrange(n) for _ in range(q))
    pieces, end = [], 0
    for i, start in enumerate(starts):
        start = max(start, end)
        room = (starts[i + 1] if i + 1 < q else n) - start
        if room <= 0:
            continue
        length = min(room, rng.choice([1, 1, 2, 3, 5, 8, rng.randint(1, room)]))
        if not pieces:
            first = start
        pieces.append(w[start:start + length])
        end = start + length
    if not pieces:
        return stars(rng, many_stars)
    lead = first > 0 or (rng.random() < 0.5 if lead is None else lead)
    trail = end < n or (rng.random() < 0.5 if trail is None else trail)
    pattern = stars(rng, many_stars) if lead else b""
    for i, piece in enumerate(pieces):
        pattern += (stars(rng, many_stars) if i else b"") + piece
    return pattern + (stars(rng, many_stars) if trail else b"")


def mutate(rng, pattern, alphabet):
    places = [i for i, c in enumerate(pattern) if c != 42]
    if not places:
        return pattern
    i = rng.choice(places)
    return pattern[:i] + bytes([rng.choice(alphabet)]) + pattern[i + 1:]


def near_periodic(rng, n):
    """Short segments that follow one rotation of a text of a period up to 64 with a few
    bytes changed: the placements of most rotations keep their residues modulo the period
    apart, and whether they fit is decided only near the window's end."""
    alphabet = rng.choice([b"ab", b"abc"])
    word = random_text(rng, rng.randint(1, min(64, n)), alphabet)
    text = bytearray((word * (n // len(word) + 1))[:n])
    for _ in range(rng.randint(1, 4)):
        text[rng.randrange(n)] = rng.choice(alphabet)
    text = bytes(text)
    r = rng.randrange(n)
    w = text[r:] + text[:r]
    longest, gap = rng.randint(1, 4), rng.randint(0, 3)
    segments, cursor = [], rng.randint(0, gap)
    while True:
        length = rng.randint(1, longest)
        if cursor + length > n:
            break
        segments.append(bytearray(w[cursor:cursor + length]))
        cursor += length + rng.randint(0, gap)
    if not segments:
        segments.append(bytearray(w[:1]))
    for _ in range(rng.randint(0, 6)):
        segment = rng.choice(segments)
        segment[rng.randrange(len(segment))] = rng.choice(alphabet)
    middle = b"*".join(bytes(segment) for segment in segments)
    return rng.choice([b"", b"*", b"*", b"*"]) + middle + rng.choice([b"", b"*", b"*", b"*"]), text


def stress(rng, n, kind):
    """The instances that stress the counting: long segments, many segments, repeats."""
    if kind == "segment":
        text = random_text(rng, n, b"ab")
        return b"*" + text[:n // 2] + b"*", text
    if kind == "lengths":
        letter = rng.choice(b"ab")
        k = 1
        while (k + 1) * (k + 2) // 2 <= n // 2:
            k += 1
        lengths = list(range(1, k + 1))
        if rng.random() < 0.5:
            rng.shuffle(lengths)
        pattern = b"*".join(bytes([letter]) * length for length in lengths)
        return b"*" + pattern + b"*", bytes([letter]) * n
    if kind in ("equal", "nearpower"):
        word = random_text(rng, rng.randint(1, 3), b"ab")
        text = bytearray((word * (n // len(word) + 1))[:n])
        defect = rng.randrange(n)
        text[defect] = ord("b") if text[defect] == ord("a") else ord("a")
        text = bytes(text)
        r = rng.randrange(n)
        w = text[r:] + text[:r]
        if kind == "equal":
            piece = w[:rng.randint(1, 3)]
            times = max(1, n // (2 * len(piece)))
            middle = b"*".join([piece] * times)
        else:
            pieces, total, length = [], 0, 1
            while total + length <= n // 2:
                pieces.append(w[total:total + length])
                total += length
                length += 1
            middle = b"*".join(pieces) if pieces else w[:1]
        return rng.choice([b"", b"*"]) + middle + rng.choice([b"", b"*"]), text
    if kind == "powers":
        word = random_text(rng, rng.randint(1, 8), b"ab")
        text = word * max(1, n // len(word))
        r = rng.randrange(len(text))
        w = text[r:] + text[:r]
        block = cut(rng, w[:rng.randint(1, min(len(w), 3 * len(word)))], rng.randint(1, 4))
        block = block.strip(b"*") or w[:1]
        times = max(1, len(text) // (2 * len(block)))
        return b"*" + b"*".join([block] * times) + b"*", text
    if kind == "nearperiodic":
        return near_periodic(rng, n)
    # letters
    text = random_text(rng, n, b"ab")
    q = max(1, n // 8)
    return b"*" + b"*".join(bytes([rng.choice(b"ab")]) for _ in range(q)) + b"*", text


def generate_family(rng, size, kind, params):
    """A text of size bytes over the first `alphabet` letters, periodic with one word of
    `period` letters (0: random) where `changes` bytes are changed; between stars, segments
    of `segment` bytes, per_thousand of them per 1000 text bytes (at most half the text in
    all), cut in order from one rotation of the text (so that it matches) or random."""
    n, letters = max(1, size), b"abcdefghijklmnopqrstuvwxyz"[:params["alphabet"]]
    period = params["period"] or n
    word = random_text(rng, min(period, n), letters)
    text = bytearray((word * (n // len(word) + 1))[:n])
    for _ in range(params["changes"]):
        at = rng.randrange(n)
        text[at] = letters[(letters.index(text[at]) + 1) % len(letters)]
    text = bytes(text)
    length = min(params["segment"], n)
    count = max(1, min(n * params["per_thousand"] // 1000, n // (2 * length)))
    r = rng.randrange(n)
    w = text[r:] + text[:r]
    stride = n // count
    if params["cut"] == "text":
        pieces = [w[i * stride:i * stride + length] for i in range(count)]
    else:
        pieces = [random_text(rng, length, letters) for _ in range(count)]
    return b"*" + b"*".join(pieces) + b"*\n" + text + b"\n"


def generate(rng, size, kind):
    if kind in FAMILIES:
        return generate_family(rng, size, kind, archive.family_params(FAMILIES, kind, {}))
    n = max(1, size)
    if kind in ("segment", "lengths", "equal", "powers", "letters", "nearpower", "nearperiodic"):
        pattern, text = stress(rng, n, kind)
        return pattern + b"\n" + text + b"\n"
    alphabet = rng.choice(ALPHABETS)
    if kind == "periodic":
        period = rng.randint(1, min(6, n))
        text = random_text(rng, period, alphabet) * max(1, n // period)
    else:
        text = random_text(rng, n, alphabet)
    n = len(text)
    r = rng.randrange(n)
    w = text[r:] + text[:r]
    q = rng.randint(8, 12) if n >= 1000 else rng.randint(1, min(5, n))
    if kind == "short":
        token = rng.choice([b"", b"*", cut(rng, w, q)])
        return rng.choice([b"", b" ", b"\n"]) + token + rng.choice([b"", b"\n", b" \t\n"])
    if kind in ("random", "periodic"):
        if kind == "random" and rng.random() < 0.3:
            pattern = b"".join(rng.choice([b"*", bytes([rng.choice(alphabet)])])
                               for _ in range(rng.randint(1, 8)))
        else:
            pattern = cut(rng, w, q)
        if rng.random() < 0.4:
            pattern = mutate(rng, pattern, alphabet)
    elif kind == "stars":
        pattern = b"*" * rng.randint(1, 4)
    elif kind == "nostar":
        pattern = rng.choice([w, mutate(rng, w, alphabet), w[:-1] or w + w, w + w[:1]])
    elif kind == "edges":
        pattern = cut(rng, w, q, many_stars=True, lead=rng.random() < 0.7,
                      trail=rng.random() < 0.7)
    elif kind == "long":
        extra = bytes([rng.choice(alphabet)])
        pattern = rng.choice([w + extra, b"*" + extra + w, w + extra + b"*", b"*" + w + w + b"*",
                              w + b"*" + w, extra + b"*" + w[:-1] + b"*" + extra])
    else:  # overlap
        i = rng.randrange(n)
        j = rng.randint(i + 1, n)
        k = rng.randint(i, j - 1)
        l = rng.randint(max(k + 1, j), n)
        a, b = w[i:j], w[k:l]
        pattern = rng.choice([a + b"*" + b, b"*" + a + b"*" + b + b"*", a + b"*" + b + b"*",
                              b"*" + a + b"*" + b, w[:j] + b"*" + w[k:]])
    separator = rng.choice([b"\n", b" ", b"\t", b"\r\n", b" \v\f "])
    return pattern + separator + text + rng.choice([b"\n", b"", b"\n trailing words\n"])


def read_instance(data, max_text):
    """(pattern, text) as the solver reads them, or the rule the instance breaks: a text
    longer than max_text (2n + 1 positions must fit in 32 bits)."""
    tokens = data.split(None, 2)[:2]
    if len(tokens) < 2:
        return None, 'fewer than two tokens: the check "s.length()" fails'
    if len(tokens[1]) > max_text:
        return None, "a text longer than %d bytes" % max_text
    return tokens, None


def verify(data):
    return {d: read_instance(data, suite.limits(d)["max_text"])[1] for d in DELIVERABLES}


def brute_force_count(pattern, text):
    """Counts the rotations that the pattern matches, each by simulating the pattern over it:
    bit i of the state says that the pattern read so far matches the rotation's first i
    bytes; a byte keeps the states whose next byte equals it, a star opens every later one."""
    n = len(text)
    doubled = text + text
    if b"*" not in pattern:
        return sum(doubled[r:r + n] == pattern for r in range(n))
    every = (1 << (n + 1)) - 1
    window = (1 << n) - 1
    masks = {}
    for c in set(pattern) - {42}:
        table = bytearray(b"0" * 256)
        table[c] = ord("1")
        masks[c] = int(doubled.translate(table)[::-1], 2)  # bit i: byte i of the doubled text
    count = 0
    for r in range(n):
        here = {c: (m >> r) & window for c, m in masks.items()}
        state = 1
        for c in pattern:
            if c == 42:
                state = every & ~((state & -state) - 1)
            else:
                state = (state & here[c]) << 1
            if not state:
                break
        count += state >> n & 1
    return count


def check(deliverable, data, out, status):
    tokens, broken = read_instance(data, suite.limits(deliverable)["max_text"])
    verdict = judge_status(deliverable, broken, status, out)
    if verdict is not None:
        return verdict
    lines = lines_of(out)
    if lines is None or len(lines) != 1 or not lines[0].isdigit() or \
            lines[0] != str(int(lines[0])).encode():
        return refuse("format", "one line with the count and a line end expected")
    count = int(lines[0])
    pattern, text = tokens
    n = len(text)
    if n * (len(pattern) + len(set(pattern))) * (n // 64 + 1) <= SMALL or \
            (b"*" not in pattern and n <= 20000):
        expected = brute_force_count(pattern, text)
        if count != expected:
            return refuse("brute-force count",
                          "written %d, the matcher counts %d" % (count, expected))
        return accept("brute-force count")
    fixed = None
    if set(pattern) == {42}:
        fixed = n
    elif len(pattern) - pattern.count(b"*") > n or (b"*" not in pattern and len(pattern) != n):
        fixed = 0
    if fixed is not None and count != fixed:
        return refuse("fixed count",
                      "written %d, this pattern fixes the count at %d" % (count, fixed))
    if count > n:
        return refuse("range", "written %d, more than the %d rotations" % (count, n))
    if fixed is not None:
        return accept("fixed count")
    return not_judged("the range 0 to n", "the count itself: the instance is too large for the "
                      "matcher")


AGREE: list[Agreement] = []

WRONG = [
    ("pattern", b"abab abab\n", b"1\n", 0, "equal rotations counted once"),
    ("pattern", b"a*b*c cab\n", b"0\n", 0, "a wrong count"),
    ("pattern", b"a? ab\n", b"1\n", 0, "the question mark taken as a wildcard"),
    ("pattern", b"[ab] a\n", b"1\n", 0, "brackets taken as a class"),
    ("pattern", b"ab*b ab\n", b"1\n", 0, "overlapping segments placed"),
    ("pattern", b"*abc ab\n", b"2\n", 0, "a last segment longer than the window"),
    ("pattern", b"** aaa\n", b"3", 0, "no line end"),
    ("pattern", b"** aaa\n", b"03\n", 0, "a padded count"),
    ("pattern", b"*\n", b"0\n", 0, "one token answered"),
    ("pattern", b"a a\n", b"", 1, "a valid instance rejected"),
    ("pattern", b"", b"0\n", 1, "an answer left behind by a rejection"),
    ("pattern", b"*" + b"a" * 200001 + b"* " + b"a" * 200000 + b"\n", b"5\n", 0,
     "a large instance whose count is fixed at 0"),
    ("pattern", b"*** " + b"ab" * 500000 + b"\n", b"999999\n", 0, "stars only on a large text"),
]

# Answers check() cannot judge on their merits and must say so.
UNJUDGED = [
    ("pattern", b"a*b*a " + b"ab" * 100000 + b"\n", b"5\n", 0,
     "a count within 0 to n on a text too large for the matcher"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Bytes dropped from the text, then from the pattern (halves first), bytes made smaller
    (every copy of a byte in both at once first, so that the pattern still meets the text),
    the two written plainly; the plain text steps for fewer than two tokens."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    tokens = data.split(None, 2)[:2]
    if len(tokens) < 2:
        yield from shrinking.text_candidates(data)
        return
    pattern, text = tokens
    for kept in shrinking.without_chunks(text, 1):
        yield pattern + b" " + bytes(kept) + b"\n"
    for kept in shrinking.without_chunks(pattern, 1):
        yield bytes(kept) + b" " + text + b"\n"
    alphabet = set(pattern + text) | {ord("a")}
    for c in sorted(set(pattern + text), reverse=True):
        for d in sorted(alphabet):
            if d < c:
                yield pattern.replace(bytes([c]), bytes([d])) + b" " + \
                    text.replace(bytes([c]), bytes([d])) + b"\n"
    for lowered in shrinking.bytes_lowered(text, alphabet):
        yield pattern + b" " + lowered + b"\n"
    for lowered in shrinking.bytes_lowered(pattern, alphabet):
        yield lowered + b" " + text + b"\n"
    yield pattern + b" " + text + b"\n"
