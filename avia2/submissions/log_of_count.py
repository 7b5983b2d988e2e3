"""avia2, judged as `avia2`: b from a logarithm, which has no value for N of 0 or less.

Wrong: b, the least positive integer with 2^b at least N, is taken as ceil(log2(N)) (at
least 1). That is right for every N from 1 up, powers of two included, but log2 is not
defined at 0 or below: for N = 0 or a negative N the program ends with a ValueError instead
of writing the answer `1` (no pairs, still one label), a runtime error.
"""
import math
import re
import sys


def label(distance):
    """1 plus the position of the lowest set bit of the distance between two points."""
    return (distance & -distance).bit_length()


def main():
    with open("avia2.in", "rb") as f:
        data = f.read()
    m = re.match(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)", data)
    if m is None or not -2**31 <= int(m.group(1)) <= 2**30:
        sys.stderr.write("avia2: avia2.in: the point count N cannot be read\n")
        return 1
    n = int(m.group(1))
    b = max(1, math.ceil(math.log2(n)))
    # The line for point i holds the labels of distances 1 to n - 1 - i: a prefix of one
    # text, cut at the end of each label.
    text = " ".join(str(label(d)) for d in range(1, n))
    ends = [0] * n
    at = 0
    for d in range(1, n):
        at += len(str(label(d))) + (1 if d > 1 else 0)
        ends[d] = at
    with open("avia2.out", "w") as out:
        out.write("%d\n" % b)
        for i in range(n - 1):
            out.write(text[:ends[n - 1 - i]])
            out.write("\n")
    return 0


sys.exit(main())
