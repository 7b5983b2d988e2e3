"""Problem "blot": the number of blots (maximal groups of "1" cells joined through shared
sides) of a picture and the size of the largest.

Checker: the picture as the deliverable reads it (its trait "reading": "tokens", n, m and the
rows as whitespace-delimited tokens; "lines", n and m as runs of bytes above code 32, the rest
of m's line skipped, then one row per line, a carriage return before the line feed not a
cell), counted independently: the inked runs of every row joined by union-find to the runs
they overlap in the row above, rows without contact above or below counted in bulk. The
answer line must be the two numbers, a single blank between them. Rejections are judged by
each deliverable's reading and limits: the tokens reading rejects a negative or unreadable
size, a missing or short row; the lines reading takes an unreadable size as a file error
(status 2) and rejects a missing or short row; its limits (max_columns, max_labels: a label
for every stretch of ink whose first cell has no ink above it) reject larger pictures
(status 1); a deliverable whose binding creates the output late leaves no "blot.out" after a
failed run."""

import re

from archive import (INT32, LOW_CLASS, NOT_LOW_CLASS, SPACE_CLASS, accept, judge_status,
                     refuse)
import archive
import shrinking
import suite

PROBLEM = "blot"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {"reading": ("tokens", "lines")}
SIZE = "the side of the picture (rows and columns grow with it)"
KINDS = {
    "random": "about 30% ink at random: many small blots; size x size from 50 up",
    "dense": "50% to 70% ink: large winding blots, U shapes, merges from the right",
    "shapes": "tiles of U shapes, rings, right-merges, corner contacts and combs, often touching",
    "merges": "combs whose teeth a row below joins, from the left and from the right; stairs",
    "checker": "a checkerboard: only corner contacts, the most labels a picture can need",
    "blanks": "blank cells of every byte but \"1\" and white space; rows longer than m",
    "edges": "n or m of 0, one row, one column, all ink, no ink",
    "layout": "the readings part: blanks inside row lines, CRLF, text after m, bytes below 32",
    "wide": "more columns than any deliverable's max_columns: for those without the limit",
    "column": "one column of size x size rows, half of them ink at random: a blot per run",
    "narrow": "size x size cells in rows of 2 to 64 columns, about 30% ink at random",
    "strokes": "size x size cells in rows of 1 to 64 columns: long vertical strokes, runs of "
               "equal rows, sometimes one row repeated throughout (such as 101)",
    "shaped": "size x size cells in rows of `width` (0: square): noise of `density` percent"
              " ink, columns or rows inked every `period`, a checkerboard, or combs",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 10000 for kind in KINDS}  # size x size cells: 100 million at most
LARGEST["wide"] = 10**7  # one or two rows
# The shape parameters of the kind "shaped" (tools/gen --param NAME=VALUE; the first value is
# the default, a number may lie anywhere between the least and the greatest). A width of 1 or
# 3 with columns every 2 makes the narrow pictures of a single column or of "101".
FAMILIES = {"shaped": {"width": [0, 1, 3, 64, 4096, 1000000],
                       "stroke": ["noise", "columns", "rows", "checker", "combs"],
                       "density": [30, 0, 10, 50, 70, 100],
                       "period": [2, 1, 3, 8, 64]}}


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


KIND_FOR = {"layout": lambda entry: _traits(entry["name"])["reading"] == "lines",
            "wide": lambda entry: "max_columns" not in entry["limits"]}
SIZES = [0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 20, 30, 50, 80]
WHOLE = re.compile(rb"[+-]?[0-9]+")
BLANK = bytes(48 if b > 48 else b for b in range(256))  # "1" and the bytes above "0" to "0"
WORD = re.compile(LOW_CLASS + b"*(" + NOT_LOW_CLASS + b"*)")
WHITE = re.compile(SPACE_CLASS)
RUN = re.compile(rb"1+")
INK = bytes(49 if b == 49 else 48 for b in range(256))  # "1" stays, every other byte "0"


def _ink(density):
    """A table turning random bytes into cells: "1" with the given probability, else "0"."""
    cut = round(density * 256)
    return bytes(49 if b < cut else 48 for b in range(256))


def _random_rows(rng, n, m, density):
    cells = rng.randbytes(n * m).translate(_ink(density))
    return [cells[i * m:(i + 1) * m] for i in range(n)]


def _shape(size, rng):
    if size > 50:
        return size, size
    return rng.randint(1, size), rng.randint(1, size)


TILES = [
    ["101", "101", "111"],  # U: two arms labelled apart meet below
    ["111", "101", "111"],  # ring
    ["001", "011", "110"],  # parts meeting from the right
    ["10", "01"],  # a corner contact only
    ["111", "101", "101"],
    ["011", "110"],
    ["10101", "11111"],  # comb
    ["0001", "0011", "0110", "1100"],  # stairs down to the left
    ["1"],
    ["11", "11"],
]


def _band(rng, m):
    """One band of tiles side by side, some touching, some apart."""
    parts = []
    tiles = []
    width = 0
    while width < m:
        tile = rng.choice(TILES)
        tiles.append(tile)
        width += len(tile[0]) + rng.choice((0, 0, 1))
        parts.append(width)
    height = max(len(t) for t in tiles)
    rows = []
    for r in range(height):
        line, at = [], 0
        for tile, end in zip(tiles, parts):
            cell = tile[r] if r < len(tile) else "0" * len(tile[0])
            line.append(cell + "0" * (end - at - len(cell)))
            at = end
        rows.append("".join(line)[:m].encode())
    return rows


def _shapes(rng, n, m):
    pool = [_band(rng, m) for _ in range(32)] if n * m > 250000 else None
    rows = []
    while len(rows) < n:
        rows += rng.choice(pool) if pool else _band(rng, m)
        if rng.random() < 0.5:
            rows.append(b"0" * m)
    return rows[:n]


def _merges(rng, n, m):
    """Combs: teeth, then a row that joins them, left to right (the oldest label survives) or
    from a fresh label on the left (every tooth merged into it); stairs down to the left."""
    rows = []
    while len(rows) < n:
        if rng.random() < 0.25:
            width = rng.randint(2, 6)
            for r in range(width):
                line = ("0" * (width - 1 - r) + "11" + "0" * width)[:width + 1]
                rows.append((line * (m // len(line) + 1))[:m].encode())
        else:
            period = rng.choice((2, 2, 3))
            offset = rng.randint(0, period - 1)
            tooth = ("0" * offset + ("1" + "0" * (period - 1)) * (m // period + 2))[:m]
            rows += [tooth.encode()] * rng.randint(1, 4)
            rows.append(b"1" * m)
        rows.append(b"0" * m)
    return rows[:n]


def _checker(n, m):
    even = (b"10" * (m // 2 + 1))[:m]
    odd = (b"01" * (m // 2 + 1))[:m]
    return [even if i % 2 == 0 else odd for i in range(n)]


BLANK_BYTES = bytes(b for b in range(1, 256) if b != 49 and not WHITE.match(bytes([b])))


def _blanks(rng, n, m):
    # Random bytes below the cut are ink, the others stand for blank bytes of every kind.
    cut = 90
    table = bytes(49 if b < cut else BLANK_BYTES[b % len(BLANK_BYTES)] for b in range(256))
    cells = rng.randbytes(n * m).translate(table)
    rows = [cells[i * m:(i + 1) * m] for i in range(n)]
    return [r + bytes(rng.choice(BLANK_BYTES + b"1") for _ in range(rng.choice((0, 0, 2))))
            for r in rows]


def _header(n, m):
    return b"%d %d\n" % (n, m)


def _picture(n, m, rows):
    if n <= 0 or m <= 0:
        return _header(n, m)
    return _header(n, m) + b"\n".join(rows) + b"\n"


def _layout(rng, size):
    n, m = _shape(max(size, 1), rng)
    rows = _random_rows(rng, n, m, 0.4)
    variant = rng.randrange(5)
    if variant == 0:  # blanks and tabs inside row lines: blank cells for the lines reading
        rows = [bytes(rng.choice(b" \t") if c == 48 and rng.random() < 0.5 else c for c in r)
                for r in rows]
        return _picture(n, m, rows)
    if variant == 1:  # CRLF line ends, the last row without a line end
        return b"%d %d\r\n" % (n, m) + b"\r\n".join(rows)
    if variant == 2:  # text after m on its line: a row for the tokens reading
        return b"%d %d %s\n" % (n, m, rows[0]) + b"\n".join(rows) + b"\n"
    if variant == 3:  # bytes below 32 before the sizes, skipped by the lines reading only
        return b"\x01\x02" + _picture(n, m, rows)
    # rows longer than m, with blanks after the m-th cell
    return _header(n, m) + b"\n".join(r + b" 1 x" for r in rows) + b"\n"


def _edges(rng, size):
    variant = rng.randrange(6)
    if variant == 0:
        return _header(0, size)
    if variant == 1:
        return _header(size, 0)
    if variant == 2:
        return _picture(1, max(size, 1), _random_rows(rng, 1, max(size, 1), 0.5))
    if variant == 3:
        return _picture(max(size, 1), 1, _random_rows(rng, max(size, 1), 1, 0.5))
    n, m = _shape(max(size, 1), rng)
    return _picture(n, m, [(b"1" if variant == 4 else b"0") * m] * n)


def _tall_random(rng, n, m, density):
    """n random rows of m cells as row lines, built column by column (tall pictures hold
    millions of rows)."""
    cells = rng.randbytes(n * m).translate(_ink(density))
    lines = bytearray(n * (m + 1))
    for j in range(m):
        lines[j::m + 1] = cells[j::m]
    lines[m::m + 1] = b"\n" * n
    return _header(n, m) + bytes(lines)


def _narrow(rng, size, kind):
    """Tall pictures of few columns, size x size cells in all (one row at least)."""
    cells = max(size * size, 1)
    if kind == "column":
        return _tall_random(rng, cells, 1, 0.5)
    if kind == "narrow":
        m = rng.randint(2, 64)
        return _tall_random(rng, max(cells // m, 1), m, 0.3)
    m = rng.choice((1, 2, 3, 3, 4, 8, 16, 31, 64, rng.randint(1, 64)))
    n = max(cells // m, 1)
    row = bytearray(_random_rows(rng, 1, m, 0.5)[0])
    if rng.random() < 0.25:  # one row throughout
        return _header(n, m) + (bytes(row) + b"\n") * n
    # Each column's ink changes in a row with a small chance: strokes a few hundred rows long.
    parts, made = [], 0
    while made < n:
        for j in range(m):
            if rng.random() < 0.3:
                row[j] ^= 1  # "0" and "1" differ in the lowest bit
        times = min(rng.randint(1, 400), n - made)
        parts.append((bytes(row) + b"\n") * times)
        made += times
    return _header(n, m) + b"".join(parts)


def generate_family(rng, size, kind, params):
    """size x size cells (about) in rows of params["width"] cells, drawn by its stroke."""
    m = params["width"] or size
    n = size * size // m if m else 0
    if n <= 0 or m <= 0:
        return _header(max(n, 0), m)
    period, stroke = params["period"], params["stroke"]
    if stroke == "noise":
        return _picture(n, m, _random_rows(rng, n, m, params["density"] / 100))
    marks = (b"1" + b"0" * (period - 1)) * (m // period + 1)
    line = marks[:m]
    if stroke == "columns":
        rows = [line] * n
    elif stroke == "rows":
        rows = [b"1" * m if i % period == 0 else b"0" * m for i in range(n)]
    elif stroke == "checker":
        odd = (b"10" * (m // 2 + 1))
        rows = [odd[i % 2:i % 2 + m] for i in range(n)]
    else:  # combs: teeth every period columns, joined by a full row below every period rows
        rows = [b"1" * m if i % period == period - 1 else line for i in range(n)]
    return _picture(n, m, rows)


def generate(rng, size, kind):
    if kind in ("column", "narrow", "strokes"):
        return _narrow(rng, size, kind)
    if kind in FAMILIES:
        return generate_family(rng, size, kind, archive.family_params(FAMILIES, kind, {}))
    if kind == "layout":
        return _layout(rng, size)
    if kind == "edges":
        return _edges(rng, size)
    if kind == "wide":
        widest = max([suite.limits(d).get("max_columns", 0) for d in DELIVERABLES])
        n, m = 1 + size % 2, widest + 1 + size
        return _picture(n, m, _random_rows(rng, n, m, 0.02))
    if size == 0:
        k = rng.randint(0, 2)
        return _header(k, 0) if rng.random() < 0.5 else _header(0, k)
    n, m = _shape(size, rng)
    if kind == "random":
        rows = _random_rows(rng, n, m, 0.3)
    elif kind == "dense":
        rows = _random_rows(rng, n, m, rng.uniform(0.5, 0.7))
    elif kind == "shapes":
        rows = _shapes(rng, n, m)
    elif kind == "merges":
        rows = _merges(rng, n, m)
    elif kind == "checker":
        n = m = size
        rows = _checker(n, m)
    else:
        rows = _blanks(rng, n, m)
    return _picture(n, m, rows)


def _whole_int32(token):
    return WHOLE.fullmatch(token) is not None and INT32[0] <= int(token) <= INT32[1]


def _read_tokens(data, limits):
    """The tokens reading: (n, m, rows), the status it must end with, the rule broken (None if
    answered). It holds no limits."""
    tokens = data.split()
    for i, what in enumerate(("the number of rows", "the number of columns")):
        if len(tokens) <= i:
            return None, 1, what + " is missing"
        if not _whole_int32(tokens[i]):
            return None, 1, what + " is not a 32-bit integer"
        if int(tokens[i]) < 0:
            return None, 1, what + " is negative"
    n, m = int(tokens[0]), int(tokens[1])
    if n == 0 or m == 0:
        return (n, m, []), 0, None
    rows = tokens[2:2 + n]
    if len(rows) < n:
        return None, 1, "row %d is missing" % (len(rows) + 1)
    for i, row in enumerate(rows):
        if len(row) < m:
            return None, 1, "row %d holds fewer than m = %d cells" % (i + 1, m)
    return (n, m, [r[:m] for r in rows]), 0, None


def _mask(row):
    return int(row.translate(INK), 2)


def _read_lines(data, limits):
    """The lines reading: (n, m, rows), the status it must end with, the rule broken (None if
    answered), within the deliverable's limits (max_columns, max_labels) where it has them."""
    max_columns = limits.get("max_columns")
    max_labels = limits.get("max_labels")
    pos, sizes = 0, []
    for what in ("the number of rows", "the number of columns"):
        found = WORD.match(data, pos)
        pos = found.end()
        word = found.group(1)
        if word and not _whole_int32(word):
            return None, 2, what + " is not a 32-bit decimal integer"
        sizes.append(int(word) if word else 0)
    n, m = sizes
    end = data.find(b"\n", pos)
    pos = len(data) if end < 0 else end + 1
    if max_columns is not None and m > max_columns:
        return None, 1, "more than %d columns" % max_columns
    if n <= 0 or m <= 0:
        return (n, m, []), 0, None
    rows, labels, above = [], 0, 0
    for i in range(n):
        if pos >= len(data):
            return None, 1, "row %d is missing" % (i + 1)
        end = data.find(b"\n", pos)
        if end < 0:
            line, pos = data[pos:], len(data)
        else:
            stop = end - 1 if end > pos and data[end - 1] == 13 else end
            line, pos = data[pos:stop], end + 1
        if len(line) < m:
            return None, 1, "row %d holds fewer than m = %d cells" % (i + 1, m)
        row = line[:m]
        cells = _mask(row)
        # A label is handed out to an inked cell whose left and upper neighbours are blank.
        labels += (cells & ~(cells >> 1) & ~above).bit_count()
        if max_labels is not None and labels > max_labels:
            return None, 1, "more than %d labels" % max_labels
        rows.append(row)
        above = cells
    return (n, m, rows), 0, None


READINGS = {"tokens": _read_tokens, "lines": _read_lines}


def read_instance(deliverable, data):
    """(n, m, rows) as the deliverable reads the picture, the status it must end with, and
    the rule the instance breaks for it (None when it answers)."""
    return READINGS[_traits(deliverable)["reading"]](data, suite.limits(deliverable))


def verify(data):
    return {d: read_instance(d, data)[2] for d in DELIVERABLES}


def _longest_run(x):
    """The longest run of set bits of x, by doubling: bit b of run[k] is set when bits b to
    b + 2^k - 1 of x all are."""
    if x == 0:
        return 0
    run = [x]
    while True:
        longer = run[-1] & (run[-1] >> (1 << (len(run) - 1)))
        if longer == 0:
            break
        run.append(longer)
    length = 1 << (len(run) - 1)
    cur = run[-1]
    for k in range(len(run) - 2, -1, -1):
        longer = cur & (run[k] >> length)
        if longer:
            cur, length = longer, length + (1 << k)
    return length


def count_blots(rows):
    """(number of blots, size of the largest) of a picture given as rows of cells."""
    masks = [_mask(r) for r in rows]
    blots = largest = 0
    parent, size = [], []

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x

    previous = []  # the runs (start, end, id) of the row above, where it has contact below
    for i, row in enumerate(rows):
        cells = masks[i]
        up = cells & masks[i - 1] if i > 0 else 0
        down = cells & masks[i + 1] if i + 1 < len(rows) else 0
        if cells and not up and not down:  # every run is a blot of its own
            blots += (cells & ~(cells >> 1)).bit_count()
            largest = max(largest, _longest_run(cells))
            previous = []
            continue
        current, k = [], 0
        for run in RUN.finditer(row):
            start, end = run.span()
            me = len(parent)
            parent.append(me)
            size.append(end - start)
            if up:
                while k < len(previous) and previous[k][1] <= start:
                    k += 1
                j = k
                while j < len(previous) and previous[j][0] < end:
                    a, b = find(previous[j][2]), find(me)
                    if a != b:
                        if size[a] < size[b]:
                            a, b = b, a
                        parent[b] = a
                        size[a] += size[b]
                    j += 1
            current.append((start, end, me))
        previous = current
    roots = [x for x in range(len(parent)) if parent[x] == x]
    blots += len(roots)
    largest = max([largest] + [size[x] for x in roots])
    return blots, largest


def check(deliverable, data, out, status):
    instance, must, broken = read_instance(deliverable, data)
    verdict = judge_status(deliverable, broken, status, out, must)
    if verdict is not None:
        return verdict
    found = re.fullmatch(rb"(0|[1-9][0-9]*) (0|[1-9][0-9]*)\n", out or b"")
    if found is None:
        return refuse("format", "two numbers, a single blank between them, and a line end")
    blots, largest = count_blots(instance[2])
    reading = _traits(deliverable)["reading"]
    if int(found.group(1)) != blots:
        return refuse("count", "%s blots written, the picture (read as %s) has %d" % (
            found.group(1).decode(), reading, blots))
    if int(found.group(2)) != largest:
        return refuse("largest", "largest %s written, the picture (read as %s) has %d" % (
            found.group(2).decode(), reading, largest))
    return accept("independent count by runs and union-find, rows read as " + reading)


def _alike(data):
    """Single-token rows of exactly m bytes, each on its own line after the line of n and m,
    within every deliverable's limits: both readings see the same picture."""
    lines = data.split(b"\n")
    head = lines[0].split()
    if len(head) != 2 or not all(_whole_int32(t) for t in head):
        return False
    n, m = int(head[0]), int(head[1])
    if n < 0 or m < 0 or any(read_instance(d, data)[2] is not None for d in DELIVERABLES):
        return False
    if n == 0 or m == 0:
        return True
    rows = [r[:-1] if r.endswith(b"\r") else r for r in lines[1:1 + n]]
    return len(rows) == n and all(len(r) == m and not WHITE.search(r) for r in rows)


AGREE = [(DELIVERABLES[0], other, _alike, lambda a, b: a == b,
          "pictures of single-token rows of exactly m bytes within every deliverable's limits")
         for other in DELIVERABLES[1:]]

WRONG = [
    ("blot_a", b"2 2\n10\n01\n", b"1 2\n", 0, "a corner contact joined"),
    ("blot_a", b"3 3\n101\n101\n111\n", b"2 4\n", 0, "the arms of a U counted apart"),
    ("blot_b", b"3 3\n001\n011\n110\n", b"2 3\n", 0, "a merge from the right missed"),
    ("blot_b", b"3 5\n10101\n10111\n11111\n", b"2 12\n", 0, "a merged label met again counted"),
    ("blot_a", b"3 3\n111\n101\n111\n", b"1 9\n", 0, "the blank centre counted"),
    ("blot_a", b"2 3\n1a1\n0 1\n", b"2 1\n", 0, "a short row answered"),
    ("blot_b", b"1 3\n1 1\n", b"1 2\n", 0, "a blank inside a line taken for ink"),
    ("blot_a", b"2 2 11\n11\n00\n", b"1 2\n", 0, "blot_b's reading in blot_a"),
    ("blot_b", b"2 2 11\n11\n00\n", b"1 4\n", 0, "blot_a's reading in blot_b"),
    ("blot_a", b"1 1\n1\n", b"1 1", 0, "no line end"),
    ("blot_a", b"1 2\n11\n", b"1  2\n", 0, "two blanks"),
    ("blot_b", b"0 %d\n" % (suite.limits("blot_b")["max_columns"] + 1), b"0 0\n", 0,
     "more columns than blot_b holds answered"),
    ("blot_b", b"2 x\n", None, 1, "an unreadable size is a file error in blot_b"),
    ("blot_a", b"2 x\n", b"", 2, "an unreadable size is a rejection in blot_a"),
    ("blot_a", b"-1 3\n111\n", b"0 0\n", 0, "a negative n answered by blot_a"),
    ("blot_b", b"", b"", 1, "an empty input rejected by blot_b"),
    ("blot_a", b"-1 3\n111\n", b"0 0\n", 1, "blot_a's rejection left an answer behind"),
]

# Runs that check() must accept beside the case table: rejections of blot_b, which creates its
# output late, with an older output left in place as it was.
ACCEPT = [
    ("blot_b", b"2 3\n111\n11\n", b"", 1, "an empty older output left in place"),
    ("blot_b", b"2 3\n111\n11\n", b"1 2\n", 1, "blot_a's answer to another instance left"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Rows dropped (halves first; n follows), columns dropped (m follows), rows cut to m
    cells, cells blanked ("1", and any blank byte above "0", to "0": the whole picture, a
    row, a cell), the picture written plainly, a row a line; the picture taken both as the
    tokens reading and as the lines reading takes it, where the two differ, and the lines
    reading's layout (text after m, carriage returns, the last line feed) dropped; the plain
    text steps for an instance whose picture cannot be read."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    pictures = _pictures(data)
    for m, rows in pictures:
        yield from _pictures_shrunk(m, rows)
    if not pictures:
        yield from shrinking.text_candidates(data)
    else:
        yield from _layout_shrunk(data)


def _layout_shrunk(data):
    """The lines reading's own steps: text after m dropped, the last line feed dropped,
    carriage returns dropped."""
    first, _, rest = data.partition(b"\n")
    yield b" ".join(first.split()[:2]) + b"\n" + rest
    if data.endswith(b"\n"):
        yield data[:-1]
    yield data.replace(b"\r", b"")


def _pictures(data):
    """The pictures an instance may hold, [(m, rows)]: as the tokens reading takes them, and
    as the lines reading does (n and m the first line's first two words, the rows the lines
    after it) where that differs."""
    found = []
    tokens = data.split()
    size = shrinking.ints(tokens[:2])
    if size is None or len(size) < 2 or min(size) < 0:
        return found
    n, m = size
    lines = [line[:-1] if line.endswith(b"\r") else line for line in data.split(b"\n")[1:]]
    for rows in (tokens[2:2 + n], lines[:n]):
        if len(rows) == n and all(len(r) >= m for r in rows) and (m, rows) not in found:
            found.append((m, rows))
    return found


def _pictures_shrunk(m, rows):
    def text(rows, m=m):
        return b"%d %d\n" % (len(rows), m) + b"".join(r + b"\n" for r in rows)

    for kept in shrinking.without_chunks(rows):
        yield text(kept)
    for start, stop in shrinking.chunks(m):
        yield text([r[:start] + r[stop:] for r in rows], m - (stop - start))
    yield text([r[:m] for r in rows])
    blank = [r.translate(BLANK) for r in rows]
    yield text(blank)
    for i, r in enumerate(rows):
        yield text(rows[:i] + [blank[i]] + rows[i + 1:])
    for i, r in enumerate(rows):
        for j, c in enumerate(r):
            if c > 48:
                yield text(rows[:i] + [r[:j] + b"0" + r[j + 1:]] + rows[i + 1:])
    yield text(rows)
