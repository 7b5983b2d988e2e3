"""Problem "article": a cycle through vertex 1 of an undirected graph, grown from a triangle.

Reading (all three solvers alike): vertex_count and edge_count, then edge_count pairs, read as
32-bit integers by stream extraction. Rejected (status 1): a number that cannot be read or
the input ending before the last pair, vertex_count above the limit max_vertex, a negative
edge_count, a vertex number outside 1..max_vertex, an edge joining a vertex to itself, and a
vertex 1 with two or more neighbour entries (an edge given twice counts twice) no two of
which are adjacent: no triangle passes through vertex 1.

Checker, for an answered instance:
  short answer   vertex 1 with 0 neighbour entries: "1" and "1"; with 1 entry x: "2" and "1 x",
                 without a trailing blank;
  cycle          otherwise line 2 lists vertices, each followed by one blank, starting at 1,
                 none twice, each adjacent to the next and the last to 1, line 1 their count;
                 the cycle holds the starting triangle 1, L[i], L[j] (the first pair i > j of
                 neighbour entries of vertex 1, i then j ascending, that are adjacent), since
                 growth never drops a vertex, and no more than vertex_count vertices (growth
                 stops there); with vertex_count at most 3 it is that triangle, 1 -> L[i] -> L[j];
  greedy growth  the trait "growth" greedy: a vertex is only ever put right after a cycle
                 vertex, so the triangle keeps its direction (L[i] before L[j]); and growth
                 stops only at vertex_count vertices or when no vertex off the cycle is
                 adjacent to both a cycle vertex numbered at most vertex_count and its
                 successor.
A deliverable of growth "any" may stop early where a step cannot go on (the search finds
nothing, a chain repair runs off its chain, a step leaves a pair that is no edge, whose answer
is then the last genuine cycle): on its merits only the cycle rules judge it, and which cycle
its rule ends with is left not judged; against its reference answer (tools/check --answer)
it must be that cycle, byte for byte."""

import functools
import re

from archive import Extractor, INT32, accept, judge_status, lines_of, not_judged, refuse
import shrinking
import suite

PROBLEM = "article"
DELIVERABLES = suite.names(PROBLEM)
# growth: how the checker judges on the merits (greedy: the direction and the stop); step: the
# rule of a step, what first offers the vertex to add (a breadth-first search from the anchor,
# the anchor's last neighbour off the cycle then a search, or greedy insertion alone).
TRAITS: dict[str, suite.TraitSpec] = {"growth": ("any", "greedy"),
                                      "step": ("search", "neighbour", "insertion")}
# Within every deliverable's limit: the generator's largest vertex number.
MAX_VERTEX = min(suite.limits(d)["max_vertex"] for d in DELIVERABLES)
SIZE = "the number of vertices (up to max_vertex)"
KINDS = {
    "random": "a few neighbours per vertex, a triangle at vertex 1",
    "dense": "half to all of the pairs joined; complete graphs now and then",
    "sparse": "a forest with a few chords, often disconnected",
    "duplicates": "edges given twice or more, in either direction, at vertex 1 too",
    "disconnected": "vertex 1 in a small component, the rest elsewhere",
    "degree01": "vertex 1 with no neighbour or one: the short answer",
    "chain": "circulant graphs and near-cycles, where simple insertion fails and the repair runs",
    "beyond": "vertex numbers above vertex_count (up to max_vertex), or vertex_count 3 or less",
    "above": "most vertices numbered above vertex_count (up to max_vertex): on the cycle, never "
             "anchors",
    "bench": "about 0.38 of the pairs: 1023 vertices and about 200,000 edges at size 1023",
    "notriangle": "vertex 1 with two neighbour entries or more, none adjacent: rejected",
    "loops": "an edge joining a vertex to itself: rejected",
    "outside": "vertex numbers or counts beyond the limits, or the input ending early: rejected",
}
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: MAX_VERTEX for kind in KINDS}  # beyond it the vertex count stays MAX_VERTEX
KIND_FOR = {"notriangle": lambda entry: False, "loops": lambda entry: False,
            "outside": lambda entry: False}


class Graph:
    def __init__(self, vertex_count, edges):
        self.vertex_count = vertex_count
        self.edges = edges
        self.adjacent = {}
        self.entries_of_1 = []  # neighbours[1] in input order
        for a, b in edges:
            self.adjacent.setdefault(a, set()).add(b)
            self.adjacent.setdefault(b, set()).add(a)
            if a == 1:
                self.entries_of_1.append(b)
            if b == 1:
                self.entries_of_1.append(a)

    def joined(self, a, b):
        return b in self.adjacent.get(a, ())

    def triangle(self):
        """The first adjacent pair (L[i], L[j]), i > j, of vertex 1's entries, or None."""
        entries = self.entries_of_1
        for i in range(1, len(entries)):
            for j in range(i):
                if self.joined(entries[i], entries[j]):
                    return entries[i], entries[j]
        return None


@functools.lru_cache(maxsize=64)
def read_instance(data, max_vertex=MAX_VERTEX):
    """(Graph, None) or (None, the rule the instance breaks), for vertex numbers and a
    vertex_count up to max_vertex."""
    e = Extractor(data)

    def number(what):
        return e.expect(what, *INT32)

    try:
        vertex_count = number("vertex_count")
        if vertex_count > max_vertex:
            return None, "vertex_count %d is above %d" % (vertex_count, max_vertex)
        edge_count = number("edge_count")
        if edge_count < 0:
            return None, "a negative edge_count"
        edges = []
        for k in range(1, edge_count + 1):
            a, b = number("edge %d" % k), number("edge %d" % k)
            if not (1 <= a <= max_vertex and 1 <= b <= max_vertex):
                return None, "edge %d: a vertex number outside 1..%d" % (k, max_vertex)
            if a == b:
                return None, "edge %d joins vertex %d to itself" % (k, a)
            edges.append((a, b))
    except ValueError as error:
        return None, str(error)
    graph = Graph(vertex_count, edges)
    if len(graph.entries_of_1) >= 2 and graph.triangle() is None:
        return None, "no triangle passes through vertex 1"
    return graph, None


def verify(data):
    return {d: read_instance(data, suite.limits(d)["max_vertex"])[1] for d in DELIVERABLES}


def check(deliverable, data, out, status):
    graph, broken = read_instance(data, suite.limits(deliverable)["max_vertex"])
    verdict = judge_status(deliverable, broken, status, out)
    if verdict is not None:
        return verdict
    lines = lines_of(out)
    if lines is None or len(lines) != 2:
        return refuse("format", "two lines, each with a line end, expected")
    if not re.fullmatch(rb"[1-9][0-9]*", lines[0]):
        return refuse("format", "line 1 is not a plain number")

    entries = graph.entries_of_1
    if len(entries) <= 1:
        expect = b"1" + b"".join(b" %d" % x for x in entries)
        if lines != [b"%d" % (len(entries) + 1), expect]:
            return refuse("short answer", "%r, expected %r" % (out, b"%d\n%s\n" % (
                len(entries) + 1, expect)))
        return accept("short answer")

    if not re.fullmatch(rb"([0-9]+ )+", lines[1]):
        return refuse("format", "line 2: every vertex followed by one blank")
    cycle = [int(t) for t in lines[1].split()]
    length = int(lines[0])
    if length != len(cycle):
        return refuse("length", "line 1 says %d, line 2 lists %d vertices" % (length, len(cycle)))
    if cycle[0] != 1:
        return refuse("cycle", "the cycle does not start at vertex 1")
    if len(set(cycle)) != len(cycle):
        return refuse("cycle", "a vertex stands twice")
    for u, v in zip(cycle, cycle[1:] + cycle[:1]):
        if not graph.joined(u, v):
            return refuse("cycle", "%d and %d are consecutive but not adjacent" % (u, v))

    first, second = graph.triangle()
    if first not in cycle or second not in cycle:
        return refuse("triangle", "the starting triangle 1 %d %d is not kept" % (first, second))
    if len(cycle) > max(3, graph.vertex_count):
        return refuse("growth", "more than vertex_count vertices")
    if graph.vertex_count <= 3 and cycle != [1, first, second]:
        return refuse("triangle", "vertex_count %d: the starting triangle 1 %d %d expected" % (
            graph.vertex_count, first, second))
    if suite.traits(PROBLEM, deliverable, TRAITS)["growth"] != "greedy":
        return not_judged("genuine cycle through 1 with the starting triangle",
                          "which cycle %s's growth rule ends with: only its reference answer "
                          "decides that (tools/check --answer)" % deliverable)

    if cycle.index(first) > cycle.index(second):
        return refuse("greedy", "the starting triangle 1 %d %d lost its direction" % (
            first, second))
    if len(cycle) < graph.vertex_count:
        on = set(cycle)
        for k, after in zip(cycle, cycle[1:] + cycle[:1]):
            if k > graph.vertex_count:
                continue  # never an anchor
            fits = (graph.adjacent[k] & graph.adjacent[after]) - on
            if fits:
                return refuse("greedy stop", "vertex %d still fits between %d and %d" % (
                    min(fits), k, after))
    return accept("genuine cycle, greedy: triangle direction and stop")


# ---- Generating ---------------------------------------------------------------------------

def _text(vertex_count, edges):
    return ("%d %d\n" % (vertex_count, len(edges)) +
            "".join("%d %d\n" % e for e in edges)).encode()


def _random_edges(rng, vertices, p):
    vertices = list(vertices)
    edges = []
    for i, a in enumerate(vertices):
        for b in vertices[i + 1:]:
            if rng.random() < p:
                edges.append((a, b))
    return edges


def _sparse_edges(rng, vertices, chords):
    """A random forest over the vertices and a few chords."""
    vertices = list(vertices)
    rng.shuffle(vertices)
    edges = [(v, vertices[rng.randrange(i)]) for i, v in enumerate(vertices) if i and
             rng.random() < 0.9]
    for _ in range(chords):
        a, b = rng.sample(vertices, 2) if len(vertices) >= 2 else (1, 1)
        if a != b:
            edges.append((a, b))
    return edges


def _with_triangle(rng, n, edges):
    """Adds a triangle 1 a b, unless one is there (the edges of vertex 1 come first)."""
    if n < 3:
        return edges
    a, b = rng.sample(range(2, n + 1), 2)
    return edges + [(1, a), (1, b), (a, b)]


def _finish(rng, edges, shuffle=True):
    edges = [(b, a) if rng.random() < 0.5 else (a, b) for a, b in edges]
    if shuffle:
        rng.shuffle(edges)
    return edges


def _circulant(rng, n):
    """A cycle with a jump or two, vertex labels scrambled, vertex 1 kept on a triangle."""
    jumps = rng.sample(range(2, max(3, n // 2)), min(rng.randint(1, 2), max(1, n // 2 - 2)))
    label = list(range(1, n + 1))
    rng.shuffle(label)
    edges = {tuple(sorted((label[i], label[(i + j) % n]))) for i in range(n)
             for j in [1] + jumps if label[i] != label[(i + j) % n]}
    return sorted(edges)


def generate(rng, size, kind):
    n = max(1, min(size, MAX_VERTEX))
    if kind == "beyond":
        n = max(n, 3)
    if kind in ("random", "duplicates", "beyond"):
        degree = rng.uniform(1.5, 8)
        edges = _with_triangle(rng, n, _random_edges(rng, range(1, n + 1), min(1, degree / n)))
        if kind == "duplicates":
            edges += [rng.choice(edges) for _ in range(rng.randint(0, len(edges)))]
            edges += [e for e in edges if 1 in e][: rng.randint(0, 3)]
        if kind == "beyond":
            top = rng.randint(n, MAX_VERTEX)
            far = rng.sample(range(n + 1, top + 1), min(top - n, rng.randint(0, 5)))
            edges += [(rng.randint(1, n), v) for v in far] + [(1, v) for v in far[:1]]
            n = rng.choice([n, rng.randint(-3, min(n, 3))])
        return _text(n, _finish(rng, edges))
    if kind == "above":
        return _above(rng, n)
    if kind in ("dense", "bench"):
        if kind == "bench":
            p = 200000 / (MAX_VERTEX * (MAX_VERTEX - 1) / 2)
        else:
            p = 1.0 if rng.random() < 0.25 else rng.uniform(0.5, 1.0)
        edges = _with_triangle(rng, n, _random_edges(rng, range(1, n + 1), p))
        return _text(n, _finish(rng, edges))
    if kind == "sparse":
        edges = _with_triangle(rng, n, _sparse_edges(rng, range(1, n + 1), rng.randint(0, n // 4)))
        return _text(n, _finish(rng, edges))
    if kind == "disconnected":
        n = max(n, 4)
        cut = rng.randint(3, max(3, n // 3))
        small = _with_triangle(rng, cut, _random_edges(rng, range(1, cut + 1), rng.uniform(0.2, 1)))
        rest = _random_edges(rng, range(cut + 1, n + 1), rng.uniform(0.1, 0.8))
        return _text(n, _finish(rng, small + rest))
    if kind == "degree01":
        edges = _random_edges(rng, range(2, n + 1), rng.uniform(0.1, 0.9))
        if n >= 2 and rng.random() < 0.6:
            edges.append((1, rng.randint(2, n)))
        return _text(n, _finish(rng, edges))
    if kind == "chain":
        n = max(n, 5)
        if rng.random() < 0.5:
            edges = _circulant(rng, n)
        else:
            edges = _sparse_edges(rng, range(1, n + 1), rng.randint(n // 2, 2 * n))
        edges = _with_triangle(rng, n, edges) if rng.random() < 0.5 or not _has_triangle(
            n, edges) else edges
        return _text(n, _finish(rng, edges, shuffle=rng.random() < 0.8))
    if kind == "notriangle":
        n = max(n, 3)
        others = list(range(2, n + 1))
        rng.shuffle(others)
        friends = others[: rng.randint(2, max(2, len(others) // 2))]
        rest = [e for e in _random_edges(rng, range(2, n + 1), 0.3)
                if not (e[0] in friends and e[1] in friends)]
        edges = [(1, f) for f in friends] + rest
        if rng.random() < 0.3:
            edges = [(1, friends[0]), (1, friends[0])] + [e for e in rest if 1 not in e]
        return _text(n, _finish(rng, edges))
    if kind == "loops":
        n = max(n, 3)
        edges = _with_triangle(rng, n, _random_edges(rng, range(1, n + 1), 0.3))
        v = rng.choice([1, rng.randint(1, n)])
        edges.insert(rng.randint(0, len(edges)), (v, v))
        return _text(n, _finish(rng, edges, shuffle=False))
    return _outside(rng, n)


def _outside(rng, n):
    """An instance every deliverable rejects: a count or a vertex number beyond the limits,
    a negative edge count, the input ending early, a token that is no number."""
    n = max(n, 3)
    edges = _finish(rng, _with_triangle(rng, n, _random_edges(rng, range(1, n + 1), 0.3)))
    fault = rng.randrange(6)
    if fault == 0:
        return _text(rng.choice([MAX_VERTEX + 1, 2**31 - 1]), edges)
    if fault == 1:
        return ("%d %d\n" % (n, -rng.randint(1, 5))).encode()
    if fault == 2:
        edges[rng.randrange(len(edges))] = (rng.choice([0, -1, MAX_VERTEX + 1, 2**31 - 1]), 1)
        return _text(n, edges)
    if fault == 3:  # the last number missing
        text = _text(n, edges).rstrip(b"\n")
        return text[: text.rfind(b" ")]
    if fault == 4:
        return _text(n, edges).replace(b"\n", b" x\n", 1)
    return b"%d %d\n" % (n, 2**31) + _text(n, edges).split(b"\n", 1)[1]


def _above(rng, n):
    """A random graph on about n vertices, most of them numbered above a vertex_count of 3 to
    a dozen: the scan sees vertex 1 and a few others only."""
    count = max(4, n)
    vertex_count = rng.randint(3, min(12, count))
    low = [v for v in range(2, vertex_count + 1) if rng.random() < 0.6]
    high = rng.sample(range(vertex_count + 1, MAX_VERTEX + 1),
                      min(count, MAX_VERTEX - vertex_count))
    labels = [1] + low + high[: max(2, count - len(low) - 1)]
    degree = rng.uniform(2, 6)
    edges = _random_edges(rng, labels, min(1, degree / len(labels)))
    a, b = rng.sample(labels[1:], 2)
    edges += [(1, a), (1, b), (a, b)]
    return _text(vertex_count, _finish(rng, edges))


def _has_triangle(n, edges):
    return read_instance(_text(n, edges))[1] is None and Graph(n, edges).triangle() is not None


# ---- Agreement ----------------------------------------------------------------------------

def _determined(data):
    """Instances on which the three write the same bytes: the short answer, or the triangle
    alone when vertex_count is at most 3."""
    graph = read_instance(data)[0]
    return graph is not None and (len(graph.entries_of_1) <= 1 or graph.vertex_count <= 3)


def _complete(data):
    """Complete graphs on 1..vertex_count (edges given twice allowed): every step can insert."""
    graph = read_instance(data)[0]
    if graph is None or graph.vertex_count < 3:
        return False
    n = graph.vertex_count
    return all(set(graph.adjacent.get(v, ())) == set(range(1, n + 1)) - {v}
               for v in range(1, n + 1)) and len(graph.adjacent) == n


def _first_line(a, b):
    return a.split(b"\n")[0] == b.split(b"\n")[0]


SMALL = "the short answer and vertex_count <= 3"
AGREE = [
    ("article_a", "article_b", _determined, lambda a, b: a == b, SMALL),
    ("article_a", "article_c", _determined, lambda a, b: a == b, SMALL),
    ("article_a", "article_b", _complete, _first_line, "the length on complete graphs"),
    ("article_a", "article_c", _complete, _first_line, "the length on complete graphs"),
]

K4 = b"4 6\n1 2\n1 3\n1 4\n2 3\n2 4\n3 4\n"
STOPS = b"5 8\n4 5\n3 5\n2 5\n2 4\n1 2\n1 5\n1 3\n2 3\n"  # greedy growth stops at 4 vertices
WRONG = [
    ("article_a", K4, b"4\n1 3 4 2\n", 0, "no blank after the last vertex"),
    ("article_a", K4, b"3\n1 3 4 2 \n", 0, "line 1 not the length"),
    ("article_a", K4, b"4\n3 4 2 1 \n", 0, "not starting at vertex 1"),
    ("article_a", K4, b"4\n1 3 4 3 \n", 0, "a vertex twice"),
    ("article_b", K4, b"3\n1 3 4 \n", 0, "the starting triangle's vertex 2 dropped"),
    ("article_b", b"5 7\n5 1\n5 2\n3 4\n3 5\n2 3\n1 3\n4 5\n", b"5\n1 5 2 3 4 \n", 0,
     "4 and 1 are not adjacent"),
    ("article_a", b"4 10\n1 2\n1 3\n1 4\n1 5\n2 3\n2 4\n2 5\n3 4\n3 5\n4 5\n",
     b"5\n1 3 4 5 2 \n", 0, "growth past vertex_count"),
    ("article_a", b"3 3\n1 2\n2 3\n3 1\n", b"3\n1 2 3 \n", 0, "the triangle the other way round"),
    ("article_a", b"1 0\n", b"1\n1 \n", 0, "a blank in the short answer"),
    ("article_b", b"2 1\n1 2\n", b"2\n1 2 \n", 0, "a blank in the short answer"),
    ("article_c", b"3 1\n1 3\n", b"2\n1 2\n", 0, "the short answer with a non-neighbour"),
    ("article_c", STOPS, b"3\n1 5 2 \n", 0, "a greedy stop while 3 fits between 5 and 2"),
    ("article_c", K4, b"4\n1 2 4 3 \n", 0, "the greedy cycle with its triangle reversed"),
    ("article_a", b"3 2\n1 1\n1 2\n", b"3\n1 \n", 0, "a loop answered"),
    ("article_a", b"%d 0\n" % (suite.limits("article_a")["max_vertex"] + 1), b"1\n1\n", 0,
     "vertex_count above max_vertex answered"),
    ("article_b", b"3 2\n1 2\n", b"2\n1 2\n", 0, "an input ending early answered"),
    ("article_c", b"4 2\n1 2\n1 3\n", b"1\n1\n", 0, "no triangle at vertex 1, answered"),
    ("article_b", b"3 2\n1 2\n1 2\n", b"2\n1 2\n", 0, "an edge given twice is two entries"),
    ("article_a", K4, b"", 1, "a valid instance rejected"),
]

# Runs judged against the deliverable's reference answer:
# (deliverable, input, output, reference answer, accepted, why)
AGAINST = [
    ("article_a", b"4 5\n1 2\n1 4\n2 4\n4 3\n3 2\n", b"3\n1 4 2 \n", b"4\n1 4 3 2 \n", False,
     "a genuine cycle with the starting triangle, but not the one article_a's growth ends with"),
    ("article_b", b"4 5\n1 2\n1 4\n2 4\n4 3\n3 2\n", b"4\n1 4 3 2\n", b"4\n1 4 3 2 \n", False,
     "the blank after the last vertex missing"),
    ("article_b", b"4 5\n1 2\n1 4\n2 4\n4 3\n3 2\n", b"4\n1 4 3 2 \n", b"4\n1 4 3 2 \n",
     True, "its own answer"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """Edges dropped (halves first; edge_count follows), vertices dropped with their edges
    (the vertices numbered above one renumbered down, vertex_count one less: also a number
    no edge uses, which closes the gap), vertex_count
    lowered, an edge's ends swapped to put the smaller first, the edges written one a line;
    the plain text steps for an instance whose edges cannot be read."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    values = shrinking.ints(data.split())
    if values is None or len(values) < 2 or values[1] < 0 or len(values) < 2 + 2 * values[1]:
        yield from shrinking.text_candidates(data)
        return
    vertices, count = values[0], values[1]
    edges = list(zip(values[2:2 + 2 * count:2], values[3:3 + 2 * count:2]))

    def text(vertices, edges):
        return shrinking.numbers_text([vertices, len(edges)], *edges)

    for kept in shrinking.without_chunks(edges):
        yield text(vertices, kept)
    for k in range(max([vertices] + [v for edge in edges for v in edge]), 0, -1):
        renumbered = [tuple(v - (v > k) for v in edge) for edge in edges if k not in edge]
        yield text(vertices - (k <= vertices), renumbered)
    for lowered in shrinking.lowered(vertices):
        yield text(lowered, edges)
    for i, (a, b) in enumerate(edges):
        if a > b:
            yield text(vertices, edges[:i] + [(b, a)] + edges[i + 1:])
    yield text(vertices, edges)
