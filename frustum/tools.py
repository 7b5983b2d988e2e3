"""Problem "frustum": the largest volume of a frustum with slant length L and top diameter W.

Checker: the largest volume pi/3 * L sin(t) * (r^2 + r R + R^2), r = W / 2, R = r + L cos(t),
lies where x = cos(t) is the root in (0, 1] of the stationarity cubic, with integer
coefficients 12 L^2 x^3 + 12 L W x^2 + (3 W^2 - 8 L^2) x - 6 L W (for W = 0, a cone, the
root sqrt(2/3) beside 0). The checker finds that root and the volume there in 70-digit
decimal arithmetic. The solver's volume is fixed to double precision by its method: the root
it takes is within a spacing of doubles of the true one, which moves the volume only to second
order (the volume is stationary there), so its error is that of the last evaluation: sine and
cosine (about half a unit in the last place each), the roundings of R, the three products and
two sums of the quadratic part, the products by L, sin(t) and pi and the division by 3. Those
are about 14 roundings of at most u = 2^-53 relative each if they all line up; being
independent they stay under 6 u on every instance measured (16,000 of all shapes). The answer
must therefore be
  written   one line, a number with exactly 10 decimals: the exact "%.10f" rendering of some
            double (the text equals the rendering of the double nearest to it), and
  close     the rendering of a double within 10 u (relative) of the true maximum.
So a volume off by one unit in any decimal place whose unit is above that bound is refused:
every place down to the tenth decimal for volumes below about 9e4 (where the bound is under
1e-10), and at any size every place down to the fifteenth significant digit. A change in the
sixteenth or seventeenth significant digit is refused too unless it lands exactly on the
rendering of another double within the bound (at most a few, for volumes from about 9e14 up):
no checker that accepts the method's own roundings can tell those from them.
The solver's self-check on its root is one-sided and its tolerance 1e-9 is absolute: for wide
tops the rounding of the cubic at its root alone exceeds it. A rejection (status 1) of a valid
instance is accepted only where a bound on that rounding reaches 1e-9; anywhere else it is a
fault. For W = 0 (a cone) 0 is itself a root, so the count of roots in [0, 1] may come out
as 2 and a rejection by that self-check is accepted too.

An instance needs L >= 1 and W >= 0; others are rejected."""

import decimal
import functools
import math
import re

from archive import (Agreement, INT32, accept, judge_rejection, lines_of, read_file,
                     read_numbers, refuse)
import shrinking
import suite

PROBLEM = "frustum"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {}  # its one deliverable has no siblings to tell apart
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
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {kind: 2**31 - 1 for kind in KINDS}  # L and W are 32-bit
KIND_FOR = {"nonpositive": lambda entry: False, "malformed": lambda entry: False}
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
    broken = read_instance(data)[1]
    return {d: broken for d in DELIVERABLES}


def self_check_may_fail(l, w):
    """Why the solver's self-check may reject the valid instance L, W (where its rounding
    decides, so no rule of the input tells), or None where it never does."""
    if w == 0:
        return "cnt == 1 on a cone: 0 is a root beside the one in (0, 1)"
    bound = root_rounding(l, w, math.acos(float(largest_volume(l, w)[1])))
    if bound >= 1e-9:
        return "a wide top: the rounding of the cubic at the root may reach %.2g, past the " \
               "tolerance 1e-9" % bound
    return None


def may_reject(data):
    """{deliverable: None, or why it may reject this valid instance all the same}."""
    values, broken = read_instance(data)
    why = None if broken is not None else self_check_may_fail(*values)
    return {d: why for d in DELIVERABLES}


def volume(l, w, angle):
    r = w * 0.5
    bottom = r + l * math.cos(angle)
    return math.pi / 3 * l * math.sin(angle) * (r * r + r * bottom + bottom * bottom)


getcontext = decimal.getcontext
PRECISION = 70
PI = decimal.Decimal("3.14159265358979323846264338327950288419716939937510582097494459230781640")
U = decimal.Decimal(2) ** -53
BOUND = 10  # in units of U, relative: see the module's text


@functools.lru_cache(maxsize=256)
def largest_volume(l, w):
    """(the largest volume, the root x = cos(t) where it lies), both decimals of 70 digits:
    the cubic's root in (0, 1] by bisection, then the volume at it."""
    with decimal.localcontext() as ctx:
        ctx.prec = PRECISION
        big_l, big_w = decimal.Decimal(l), decimal.Decimal(w)
        a3, a2 = 12 * big_l * big_l, 12 * big_l * big_w
        a1, a0 = 3 * big_w * big_w - 8 * big_l * big_l, -6 * big_l * big_w
        # g(0) = -6 L W < 0 < g(1) = 4 L^2 + 6 L W + 3 W^2: one root in (0, 1); for a cone
        # g(x) = 4 L^2 x (3 x^2 - 2), whose root in (1/2, 1) is the one wanted.
        lo, hi = (decimal.Decimal("0.5") if w == 0 else decimal.Decimal(0)), decimal.Decimal(1)
        for _ in range(240):
            mid = (lo + hi) / 2
            if ((a3 * mid + a2) * mid + a1) * mid + a0 < 0:
                lo = mid
            else:
                hi = mid
        x = (lo + hi) / 2
        r = big_w / 2
        bottom = r + big_l * x
        return PI / 3 * big_l * (1 - x * x).sqrt() * (r * r + r * bottom + bottom * bottom), x


def volume_window(l, w):
    """The least and the greatest 10-decimal text (as decimals) of a double within the bound
    of the true maximum."""
    best = largest_volume(l, w)[0]
    with decimal.localcontext() as ctx:
        ctx.prec = PRECISION
        low, high = best * (1 - BOUND * U), best * (1 + BOUND * U)
    below, above = float(low), float(high)
    if decimal.Decimal(below) < low:
        below = math.nextafter(below, math.inf)
    if decimal.Decimal(above) > high:
        above = math.nextafter(above, -math.inf)
    return decimal.Decimal("%.10f" % below), decimal.Decimal("%.10f" % above)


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
        return judge_rejection(deliverable, broken, status, out)
    l, w = values
    if status == 1:
        why = self_check_may_fail(l, w)
        if why is not None:
            return accept("self-check: " + why)
        bound = root_rounding(l, w, math.acos(float(largest_volume(l, w)[1])))
        return refuse("self-check", "rejected, yet the rounding at the root stays below "
                      "%.2g" % bound)
    if status != 0:
        return refuse("answer", "a valid instance was not answered (status %d)" % status)
    lines = lines_of(out)
    if lines is None or len(lines) != 1 or not FIXED.fullmatch(lines[0]):
        return refuse("format", "one line, a number with exactly 10 decimals, expected")
    text = lines[0].decode()
    if "%.10f" % float(text) != text:
        return refuse("format", "%s is no double written with 10 decimals (the nearest double "
                      "is written %.10f)" % (text, float(text)))
    low, high = volume_window(l, w)
    if not low <= decimal.Decimal(text) <= high:
        return refuse("volume", "written %s, the largest volume is %s (a double within %d "
                      "units of 2^-53 of it is written %s to %s)" % (
                          text, "{:.12e}".format(largest_volume(l, w)[0]), BOUND, low, high))
    return accept("volume within %d units of 2^-53 of the true maximum" % BOUND)


def same_answer(deliverable, data, out_path, answer_path):
    """Against the deliverable's answer from another build: the same line, or the rendering of
    another double as close to the true maximum as the method's roundings allow, so within
    2 * BOUND units of 2^-53 of the reference (a compiler's or a C library's choices may move
    the last bits of a double; nothing else may differ)."""
    out, answer = (read_file(p, w) for p, w in ((out_path, "the output"),
                                                      (answer_path, "the reference answer")))
    if out == answer:
        return accept("the reference answer, byte for byte")
    texts = [lines_of(x) for x in (out, answer)]
    if any(t is None or len(t) != 1 or not FIXED.fullmatch(t[0]) for t in texts):
        return refuse("the reference answer", "%r, the reference writes %r" % (out, answer))
    mine, theirs = (decimal.Decimal(t[0].decode()) for t in texts)
    if "%.10f" % float(mine) != str(mine):
        return refuse("format", "%s is no double written with 10 decimals" % mine)
    with decimal.localcontext() as ctx:
        ctx.prec = PRECISION
        apart = abs(mine - theirs) <= max(mine, theirs) * 2 * BOUND * U
    if not apart:
        return refuse("the reference answer", "written %s, the reference writes %s: more than "
                      "%d units of 2^-53 apart" % (mine, theirs, 2 * BOUND))
    return accept("the reference answer, within %d units of 2^-53" % (2 * BOUND))


def _off_by_one_unit(text):
    """Every text that differs from the answer `text` by one unit, up or down, in one decimal
    place whose unit is above the bound: answers the checker must refuse."""
    value = decimal.Decimal(text)
    step = max(decimal.Decimal(10) ** -10, value * 2 * BOUND * U)
    found = []
    exponent = -10
    while decimal.Decimal(10) ** exponent <= value:
        unit = decimal.Decimal(10) ** exponent
        if unit > step:
            for moved in (value + unit, value - unit):
                if moved > 0:
                    found.append("%.10f" % moved)
        exponent += 1
    return found


AGREE: list[Agreement] = []

# Answers the solver writes, for the wrong answers made from them one unit off in each place.
RIGHT = [
    (b"2 1\n", "7.2728887718"),
    (b"31 10234\n", "2550059829.7862381935"),
    (b"84584 2\n", "243927213312879.4062500000"),
    (b"2147483647 2147483647\n", "16975778118868467966309040128.0000000000"),
]

WRONG = [
    ("frustum", b"2 1\n", b"7.2728887800\n", 0, "a volume off by more than 1e-9"),
    ("frustum", b"31 10234\n", b"2550059830.7862381935\n", 0, "a volume off by one"),
    ("frustum", b"2147483647 2147483647\n", b"16975778118868468000000000000.0000000000\n", 0,
     "the volume rounded to 17 digits, no double"),
    ("frustum", b"84584 2\n", b"243927213312879.4000000000\n", 0, "no double's rendering"),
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
] + [("frustum", data, moved.encode() + b"\n", 0, "%s: one unit off in one place" % text)
     for data, text in RIGHT for moved in _off_by_one_unit(text)]

# Runs judged against the deliverable's reference answer:
# (deliverable, input, output, reference answer, accepted, why)
AGAINST = [
    ("frustum", b"84584 2\n", b"243927213312879.4375000000\n",
     b"243927213312879.4062500000\n", True, "the next double up, within the method's roundings"),
    ("frustum", b"2 1\n", b"7.2728887719\n", b"7.2728887718\n", False, "one unit off in the "
     "tenth decimal, far past the roundings"),
    ("frustum", b"2 1\n", b"7.2728887718 \n", b"7.2728887718\n", False, "a trailing blank"),
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """L and W lowered (to 0, to 1, then down by halves, quarters, ... of the value), the two
    written on one line; the plain text steps for an input that is no number."""
    return shrinking.candidates(data, shrinking.numbers_shrunk(data, 2))
