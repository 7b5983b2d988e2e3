"""sequence, judged as `sequence_b`: the right number, but not a line.

Wrong: the answer is written without the line feed that ends the answer's one line, as
`print(..., end="")` leaves it. The number itself is right for every n, so only the form
fails: an answer that is not text of lines ending in a line feed is a presentation error.
"""
import itertools
import re
import sys

P = 1000000007


def value(seq, base):
    v = 0
    for d in seq:
        v = v * base + d
    return v


def answer(n):
    if n <= 0 or n > 7:
        return 0  # no sequence at all; above 7 the enumeration is not made
    base = n + 1
    every = 0
    for length in range(1, n + 1):
        # Each position holds every digit n^(length-1) times: digits 1..n add n(n+1)/2.
        for pos in range(length):
            every += n * (n + 1) // 2 * n ** (length - 1) * base ** pos
    rising = sum(value(c, base) for k in range(1, n + 1)
                 for c in itertools.combinations(range(1, n + 1), k))
    falling = sum(value(c[::-1], base) for k in range(1, n + 1)
                  for c in itertools.combinations(range(1, n + 1), k))
    single = n * (n + 1) // 2  # length 1: in both the rising and the falling ones
    return (every - rising - falling + single) % P


def main():
    with open("sequence.in", "rb") as f:
        data = f.read()
    m = re.match(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)", data)
    if m is None or not -2**31 <= int(m.group(1)) < 2**31:
        sys.stderr.write("sequence_b: sequence.in: n cannot be read\n")
        return 1
    with open("sequence.out", "w") as f:
        f.write(str(answer(int(m.group(1)))))
    return 0


sys.exit(main())
