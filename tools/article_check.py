#!/usr/bin/env python3
"""Judges an answer of problem "article" on its merits: article_check.py <in> <out>.

A cycle answer (length 3 or more) must start at vertex 1, hold every vertex once, and join
consecutive vertices, the last and the first included, by edges of the graph; line 1 gives
its length and every vertex of line 2 is followed by one blank. The short answer (length 1
or 2) belongs to a vertex 1 with at most one neighbour entry: "1" alone, or "1" and that
entry. The instance itself is taken as the solvers accept it. Exits 0 when the answer holds,
1 with the reason otherwise.
"""

import sys


def judge(instance, answer):
    tokens = instance.split()
    vertex_count, edge_count = int(tokens[0]), int(tokens[1])
    pairs = [int(t) for t in tokens[2 : 2 + 2 * edge_count]]
    edges = set()
    first_entries = []
    for a, b in zip(pairs[::2], pairs[1::2]):
        edges.add((a, b))
        edges.add((b, a))
        if a == 1:
            first_entries.append(b)
        if b == 1:
            first_entries.append(a)

    lines = answer.split("\n")
    if len(lines) != 3 or lines[2] != "":
        return "the answer is not two lines"
    length = int(lines[0])
    if length <= 2:
        want = " ".join(str(v) for v in [1] + first_entries)
        if len(first_entries) != length - 1 or lines[1] != want:
            return "a short answer for a vertex 1 with entries %s" % first_entries
        return None
    if length > max(vertex_count, 3):
        return "a cycle longer than the vertex count"
    if not lines[1].endswith(" ") or "  " in lines[1]:
        return "line 2 is not every vertex followed by one blank"
    cycle = [int(t) for t in lines[1].split()]
    if len(cycle) != length:
        return "line 1 says %d vertices, line 2 holds %d" % (length, len(cycle))
    if cycle[0] != 1:
        return "the cycle does not start at vertex 1"
    if len(set(cycle)) != length:
        return "a vertex appears twice"
    for x, y in zip(cycle, cycle[1:] + cycle[:1]):
        if (x, y) not in edges:
            return "%d and %d are consecutive but not adjacent" % (x, y)
    return None


def main():
    with open(sys.argv[1]) as f:
        instance = f.read()
    with open(sys.argv[2]) as f:
        answer = f.read()
    reason = judge(instance, answer)
    if reason:
        print("article answer rejected:", reason)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
