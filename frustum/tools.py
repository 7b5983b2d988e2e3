"""Problem "frustum": the largest volume of a frustum with slant length L and top diameter W.

Checker: the volume pi/3 * L sin(t) * (r^2 + r R + R^2), r = W / 2, R = r + L cos(t), is
maximised over the angle t in [0, pi/2] by golden-section search (it has one maximum there);
the written value must agree with it to 1e-9 relative and be written with exactly 10 decimals.
The solver's self-check on its root is one-sided and its tolerance 1e-9 is absolute: for wide
tops the rounding of the cubic at its root alone exceeds it. A rejection (status 1) of a valid
instance is accepted only where a bound on that rounding reaches 1e-9; anywhere else it is a
fault. For W = 0 (a cone) 0 is itself a root, so the count of roots in [0, 1] may come out
as 2 and a rejection by that self-check is accepted too.

An instance needs L >= 1 and W >= 0; others are rejected."""

import math
import re

from archive import INT32, accept, judge_rejection, lines_of, read_numbers, refuse
import suite

DELIVERABLES = suite.names("frustum")
SIZE = "the largest L and W drawn"
KINDS = {
    "random": "L and W drawn from 1 to size",
    "narrow": "a narrow top: W from 1 to 3, L up to size",
    "wide": "a wide top: L from 1 to 3, W up to size (large sizes reach the self-check)",
    "ratio": "W a fixed multiple of L, up to size (L = 2, W = 1 has the root 0.75)",
    "corner": "L and W at 1 and at the 32-bit limit",
    "spacing": "the two numbers on one line, on two, with a plus sign or text after them",
    "cone": "W = 0: 0 is itself a root of the cubic, so the count of roots in [0, 1] may be 2",
    "nonpositive": "L of 0 or below, or W below 0",
    "malformed": "empty, one number only, not a number, beyond 32 bits: rejected",
}
KIND_FOR = {"nonpositive": [], "malformed": []}
SIZES = [0, 1, 2, 3, 5, 10, 30, 100, 1000, 10**5, 10**6, 10**7, 10**8, 10**9, 2**31 - 1]
TOP = 2**31 - 1


def generate(rng, size, kind):
    size = max(1, min(size, TOP))
    if kind == "random":
        pair = rng.randint(1, size), rng.randint(1, size)
    elif kind == "narrow":
        pair = rng.randint(max(1, size // 2), size), rng.randint(1, 3)
    elif kind == "wide":
        pair = rng.randint(1, 3), rng.randint(max(1, size // 2), size)
    elif kind == "ratio":
        k = rng.randint(1, max(1, size // 20))
        pair = rng.choice([(2 * k, k), (k, k), (k, 2 * k), (10 * k, k), (k, 10 * k)])
    elif kind == "corner":
        pair = rng.choice([(1, 1), (1, TOP), (TOP, 1), (TOP, TOP), (TOP - 1, TOP), (1, size)])
    elif kind == "spacing":
        l, w = rng.randint(1, size), rng.randint(1, size)
        text = rng.choice(["%d\n%d\n", " %d\t%d", "+%d +%d\n", "%d %d 7\n", "%d %dx\n"])
        return (text % (l, w)).encode()
    elif kind == "nonpositive":
        pair = rng.choice([(0, 1), (0, 0), (-1, 5), (5, -1), (-TOP - 1, -TOP - 1)])
    elif kind == "cone":
        pair = rng.randint(1, size), 0
    else:
        return rng.choice([b"", b"5\n", b"5 x\n", b"x 5\n", b"2147483648 1\n",
                           b"1 -2147483649\n", b"\n\n"])
    return ("%d %d\n" % pair).encode()


def read_instance(data):
    values, broken = read_numbers(data, ["L", "W"], *INT32)
    if broken is not None:
        return None, broken
    if values[0] <= 0:
        return None, "L must be at least 1"
    if values[1] < 0:
        return None, "W must not be negative"
    return values, None


def verify(data):
    return {"frustum": read_instance(data)[1]}


def volume(l, w, angle):
    r = w * 0.5
    bottom = r + l * math.cos(angle)
    return math.pi / 3 * l * math.sin(angle) * (r * r + r * bottom + bottom * bottom)


def largest_volume(l, w):
    """(the largest volume, the angle where it lies), by golden-section search."""
    lo, hi = 0.0, math.pi / 2
    g = (math.sqrt(5) - 1) / 2
    a, b = hi - g * (hi - lo), lo + g * (hi - lo)
    fa, fb = volume(l, w, a), volume(l, w, b)
    for _ in range(160):
        if fa < fb:
            lo, a, fa = a, b, fb
            b = lo + g * (hi - lo)
            fb = volume(l, w, b)
        else:
            hi, b, fb = b, a, fa
            a = hi - g * (hi - lo)
            fa = volume(l, w, a)
    return max((fa, a), (fb, b), (volume(l, w, math.pi / 2), math.pi / 2))


def root_rounding(l, w, angle):
    """A bound on the value of the stationarity cubic x^3 + b x^2 + c x + d at the double
    nearest its root x = cos(angle): one spacing of doubles times the slope, plus the
    rounding of its evaluation by Horner's rule."""
    r = w * 0.5
    b, c, d = 2 * r / l, (3 * r * r - 2.0 * l * l) / (3.0 * l * l), -r / l
    x = math.cos(angle)
    slope = abs(3 * x * x + 2 * b * x + c)
    magnitude = abs(x) ** 3 + abs(b) * x * x + abs(c) * abs(x) + abs(d)
    eps = 2.0**-52
    return 2 * slope * math.ulp(x) + 12 * eps * magnitude


FIXED = re.compile(rb"\d+\.\d{10}")


def check(deliverable, data, out, status):
    values, broken = read_instance(data)
    if broken is not None:
        return judge_rejection(broken, status, out)
    l, w = values
    best, angle = largest_volume(l, w)
    if status == 1 and w == 0:
        return accept("self-check cnt == 1 on a cone: 0 is a root beside the one in (0, 1)")
    if status == 1:
        bound = root_rounding(l, w, angle)
        if bound >= 1e-9:
            return accept("self-check on a wide top: the rounding at the root may reach "
                          "%.2g" % bound)
        return refuse("self-check", "rejected, yet the rounding at the root stays below "
                      "%.2g" % bound)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    lines = lines_of(out)
    if lines is None or len(lines) != 1 or not FIXED.fullmatch(lines[0]):
        return refuse("format", "one line, a number with exactly 10 decimals, expected")
    written = float(lines[0])
    if abs(written - best) > 1e-9 * best:
        return refuse("volume", "written %s, the largest volume is %.10f" % (
            lines[0].decode(), best))
    return accept("volume within 1e-9 of the maximum over the angle")


AGREE = []

WRONG = [
    ("frustum", b"2 1\n", b"7.2728887800\n", 0, "a volume off by more than 1e-9"),
    ("frustum", b"2 1\n", b"7.272888772\n", 0, "9 decimals"),
    ("frustum", b"2 1\n", b"7.27288877180\n", 0, "11 decimals"),
    ("frustum", b"2 1\n", b"7.2728887718", 0, "no line end"),
    ("frustum", b"1 1\n", b"1.7141155472 \n", 0, "a trailing blank"),
    ("frustum", b"1 100\n", b"7853.9816339745\n", 0, "the volume at the right angle, not the "
     "maximum"),
    ("frustum", b"100 1\n", b"", 1, "a narrow top rejected by the self-check"),
    ("frustum", b"2 1\n", b"", 1, "an ordinary instance rejected"),
    ("frustum", b"5\n", b"0.0000000000\n", 0, "a missing W answered"),
    ("frustum", b"2 1\n", b"-7.2728887718\n", 0, "a sign"),
    ("frustum", b"6 0\n", b"0.0000000000\n", 0, "a cone answered with the volume at 0"),
    ("frustum", b"0 5\n", b"0.0000000000\n", 0, "L = 0 answered"),
    ("frustum", b"5 -1\n", b"", 0, "a negative W not rejected"),
]
