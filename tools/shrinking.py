"""Shrinking a failing instance: smaller candidates in each problem's own terms, and the one
greedy loop that keeps a candidate while the same kind of failure persists.

Order: an instance is smaller than another when it is shorter, or as long and before it byte
by byte ("5" before "9", "-1" before "-5", "0" before "1"). Every candidate a problem's
`shrink(data)` yields is smaller than `data` in this order (`candidates` holds its
generators to that), so a chain of kept candidates always ends; the loop bounds its runs as
well.

A problem's shrink offers, big steps first: the instance with half of its items (groups,
strings, rows, columns, edges, hubs, parties, bytes of a text) dropped, then a quarter, down
to single items, every header count kept consistent with what is left; then each number
lowered (to 0, to 1, then down by halves of its value, of a quarter, ... of 1, so that a
failure that needs a value above some threshold is brought down to that threshold); then the
instance written out plainly (single blanks, line feeds). Where its structure cannot be read
(a damaged or oddly laid out instance) it falls back on plain text steps (`text_candidates`):
lines, tokens and bytes dropped, numbers lowered in place.

Rule for the verifier: a candidate may break a rule of the deliverable (a count lowered below
its bound, an edge joined to itself); the loop asks `valid(candidate)` first and drops such a
candidate without running anything (it counts as no attempt)."""

import hashlib
import re
import time
from typing import Callable, Iterable, Iterator, List, NamedTuple, Optional, Sequence, Set, \
    Tuple, TypeVar

T = TypeVar("T")
WHITE = re.compile(rb"[ \t\n\v\f\r]+")
NUMBER = re.compile(rb"[+-]?[0-9]+")
WHOLE_NUMBER = re.compile(rb"[+-]?[0-9]+\Z")


def smaller(a: bytes, b: bytes) -> bool:
    """True when `a` comes before `b` in the shrinking order: shorter, or as long and before it
    byte by byte."""
    return (len(a), a) < (len(b), b)


def key(data: bytes) -> bytes:
    """A short key of an instance, to remember it by (large instances are not kept)."""
    return hashlib.blake2b(data, digest_size=16).digest()


def candidates(data: bytes, *sources: Iterable[bytes]) -> Iterator[bytes]:
    """The candidates of the sources in turn, each once, only those smaller than `data`."""
    seen = {key(data)}
    for source in sources:
        for candidate in source:
            if smaller(candidate, data) and key(candidate) not in seen:
                seen.add(key(candidate))
                yield candidate


def lowered(value: int) -> Iterator[int]:
    """Values nearer to 0 than `value`, big steps first: 0, 1 (or -1), then `value` brought
    toward 0 by half of itself, a quarter, ... and by every power of two below it, down to 1
    (so that a threshold is found and a parity can be kept); a negative value also as its
    magnitude."""
    if value == 0:
        return
    sign = 1 if value > 0 else -1
    size = abs(value)
    steps = {size >> k for k in range(1, size.bit_length())}
    steps |= {1 << k for k in range(size.bit_length()) if 1 << k < size}
    seen = {value}
    for step in [0, sign] + ([size] if sign < 0 else []) + \
            [sign * (size - d) for d in sorted(steps, reverse=True)]:
        if step not in seen:
            seen.add(step)
            yield step


def chunks(n: int, least: int = 0) -> Iterator[Tuple[int, int]]:
    """The runs [start, stop) to take out of n items, at least `least` left: all of them
    (where none need stay), then each half, each quarter, ... each single item."""
    if n > least == 0:
        yield 0, n
    size = (n + 1) // 2 if n > 1 else 0
    while size >= 1:
        if n - size >= least:
            for start in range(0, n, size):
                yield start, min(n, start + size)
        size = size // 2 if size > 1 else 0


def without_chunks(items: Sequence[T], least: int = 0) -> Iterator[List[T]]:
    """The list with a run of items taken out (see chunks)."""
    for start, stop in chunks(len(items), least):
        yield list(items[:start]) + list(items[stop:])


def each_lowered(values: Sequence[int]) -> Iterator[List[int]]:
    """The list with values lowered (see lowered): first all of them at once (to 0, then
    halved), then every copy of a repeated value at once (so that equal values stay equal: a
    tie survives), then each value alone."""
    values = list(values)
    if len(values) > 1:
        yield [0] * len(values)
        yield [abs(v) // 2 * (1 if v > 0 else -1) for v in values]
    repeated = sorted({v for v in values if v and values.count(v) > 1}, key=abs, reverse=True)
    for v in repeated:
        for w in lowered(v):
            yield [w if x == v else x for x in values]
    for i, v in enumerate(values):
        for w in lowered(v):
            yield values[:i] + [w] + values[i + 1:]


def ints(tokens: Sequence[bytes]) -> Optional[List[int]]:
    """The tokens as integers written plainly (an optional sign, digits), or None."""
    if not all(WHOLE_NUMBER.match(t) for t in tokens):
        return None
    return [int(t) for t in tokens]


def numbers_text(*rows: Sequence[int]) -> bytes:
    """Rows of numbers, single blanks between them, each row ended by a line feed."""
    return b"".join(b" ".join(b"%d" % v for v in row) + b"\n" for row in rows)


def text_candidates(data: bytes) -> Iterator[bytes]:
    """Plain text steps for an instance whose structure is not read: lines dropped (halves
    first), tokens dropped, every run of white space made one byte, numbers lowered in
    place, single bytes dropped (for short instances), the end cut."""
    lines = data.split(b"\n")
    for kept in without_chunks(lines, 1):
        yield b"\n".join(kept)
    pieces = re.split(rb"([^ \t\n\v\f\r]+)", data)  # blanks, token, blanks, ..., blanks
    count = len(pieces) // 2
    for left in without_chunks(range(count)):
        chosen = set(left)
        yield pieces[0] + b"".join((pieces[2 * i + 1] if i in chosen else b"") + pieces[2 * i + 2]
                                   for i in range(count))
    yield WHITE.sub(lambda m: m.group(0)[:1], data)
    for m in NUMBER.finditer(data):
        for w in lowered(int(m.group(0))):
            yield data[:m.start()] + b"%d" % w + data[m.end():]
    if len(data) <= 256:
        for i in range(len(data)):
            yield data[:i] + data[i + 1:]
    for cut in range(len(data) // 2, len(data)):
        yield data[:cut]


def numbers_shrunk(data: bytes, count: int) -> Iterator[bytes]:
    """For an instance of `count` numbers: each lowered (equal ones together first), then the
    numbers alone on one line, what follows them dropped; the plain text steps where the
    first `count` tokens are not plain numbers."""
    found = ints(data.split()[:count])
    if found is None or len(found) < count:
        yield from text_candidates(data)
        return
    for lowered in each_lowered(found):
        yield numbers_text(lowered)
    yield numbers_text(found)


def groups_shrunk(groups: Sequence[Sequence[T]]) -> Iterator[List[List[T]]]:
    """A list of groups with groups dropped (halves first), then with items dropped from
    each group in turn."""
    lists = [list(g) for g in groups]
    yield from without_chunks(lists)
    for i, group in enumerate(lists):
        for kept in without_chunks(group):
            yield lists[:i] + [kept] + lists[i + 1:]


def bytes_lowered(text: bytes, alphabet: Iterable[int]) -> Iterator[bytes]:
    """`text` with smaller bytes: every copy of a byte replaced by a smaller one of
    `alphabet` at once (the text's alphabet made smaller), then each byte alone."""
    table = sorted(set(alphabet))
    used = sorted(set(text), reverse=True)
    for c in used:
        for d in table:
            if d < c:
                yield text.replace(bytes([c]), bytes([d]))
    for i, c in enumerate(text):
        for d in table:
            if d < c:
                yield text[:i] + bytes([d]) + text[i + 1:]
                break


class Shrunk(NamedTuple):
    """The end of a shrinking: the smallest failing instance found, the candidates run, the
    candidates kept, and whether it ended at a local minimum (no candidate of it fails)
    rather than on its bounds."""

    data: bytes
    runs: int
    steps: int
    minimal: bool


def shrink(shrinker: Callable[[bytes], Iterable[bytes]], data: bytes,
           still_fails: Callable[[bytes], bool], valid: Callable[[bytes], bool] = lambda d: True,
           runs: int = 5000, seconds: float = 60.0) -> Shrunk:
    """Greedy shrinking: the first candidate of the current instance that is valid and still
    fails becomes the current instance, until no candidate fails (a local minimum), `runs`
    candidates were run, or `seconds` passed. After a success the candidates of the new
    instance are taken from the place of the one that succeeded on, and those before it only
    once the end is reached: a step that worked (a value lowered, an item dropped) is
    tried again at once, and the steps before it, which failed on an instance much like this
    one, are not run again for every small gain. A candidate is run once: its outcome is
    kept."""
    deadline = time.monotonic() + seconds
    tried: Set[bytes] = set()  # the keys of the candidates run or dropped
    current, count, steps, start = data, 0, 0, 0
    while True:
        found = None
        for wrapped in (False, True):  # from `start` to the end, then from 0 up to `start`
            for place, candidate in enumerate(candidates(current, shrinker(current))):
                if wrapped == (place >= start):
                    if wrapped:
                        break
                    continue
                name = key(candidate)
                if name in tried:
                    continue  # it was run (or dropped) and did not fail
                tried.add(name)
                if not valid(candidate):
                    continue
                if count >= runs or time.monotonic() > deadline:
                    return Shrunk(current, count, steps, False)
                count += 1
                if still_fails(candidate):
                    found = candidate
                    start = place
                    break
            if found is not None or start == 0:
                break
        if found is None:
            return Shrunk(current, count, steps, True)
        current, steps = found, steps + 1
