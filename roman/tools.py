"""Problem "roman": the greatest Roman numeral length over a range of years with eras.

Each deliverable's traits say how it reads and counts. Two readings of "roman.in" ("reading"):
  token  the first token, split at its first "-" (both halves the whole token without one),
      each half read as "%d" without its last two characters, a last "C" alone making the year
      count before AD 1 (bc_base - v), any other ending AD (v + 753); a half without a number,
      digits or a year number beyond 32 bits: rejected.
  line  the first line (line feed and a carriage return before it excluded, cut after the
      limit longest_line of characters), cut at fixed offsets around the first "-", the
      number rule with its hexadecimal switches, AD only for the exact era "AD", otherwise
      bc_base - v; digits or a year number beyond 32 bits: rejected.
"bc_base" is 754 or 753: the year number of a year v before AD 1 is bc_base - v.

Checker: the answer is compared with the greatest length over the range, found by writing
each year's Roman numeral and counting its characters ("numeral"):
  per_digit  every decimal place its own letters (I V X, X L C, C D M, then the barred forms
      for the thousands and up), so 4000 is two characters;
  thousands  the usual numeral below 1000, one M per thousand;
  single_pass  each of M CM D CD C XC L XL X IX V IV I written at most once, in this order,
      whenever what is left is at least its value; the rest dropped.
The range ("range"): half_open from..to-1, closed from..to, ends the two ends only (even when
reversed). Year numbers up to 0 write no numeral (length 0).

Ranges wider than PER_YEAR years are judged by an argument instead of every year:
  per-digit  the range is split into aligned decimal blocks (a fixed head, k free places); a
      free place reaches at most 4 characters (8), so a block's best is its head's numeral
      plus 4k;
  thousands as M  a year at least 2000 below the top has at least two M fewer than the top's
      thousand block minus one, which holds an 888 (12 characters below 1000): the last 2000
      years of the range decide;
  single pass  from 3109, the sum of the thirteen values, on, every value is written, which
      is the most any year can reach (19).
The trace lines of the deliverables that write them (the manifest's trace_lines; the token
reading's halves and year numbers) are judged by check_diag."""

import functools
import re

from archive import INT32, NOT_SPACE_CLASS, SPACE_CLASS, accept, judge_status, refuse
import shrinking
import suite

PROBLEM = "roman"
DELIVERABLES = suite.names(PROBLEM)
TRAITS: dict[str, suite.TraitSpec] = {
    "reading": ("token", "line"),
    "bc_base": (753, 754),
    "numeral": ("per_digit", "thousands", "single_pass"),
    "range": ("half_open", "closed", "ends"),
}
SIZE = "the range spans up to twelve times this many years"
KINDS = {
    "plain": "a range such as 44BC-14AD, up to a few thousand years: every solver reads it alike",
    "era": "the BC/AD boundary, 753BC and the years before it, reversed ranges, one year, no '-'",
    "wide": "ranges of millions to 2^32 years, up to 2147483647BC-2147482894AD",
    "edge32": "ends at the 32-bit edges of the year numbers and their digits",
    "beyond32": "a year number or digits just beyond 32 bits: every solver rejects it",
    "blanks": "blanks, tabs, a carriage return, lower-case eras, long lines, text after the line",
    "hex": "hexadecimal year texts after $, x, X, 0x, 0X: for the line solvers",
}


def _traits(deliverable):
    return suite.traits(PROBLEM, deliverable, TRAITS)


KIND_FOR = {"beyond32": lambda entry: False,
            "hex": lambda entry: _traits(entry["name"])["reading"] == "line"}
PER_YEAR = 1_000_000  # widest range judged year by year

TOP = INT32[1]
MOST_AD = TOP - 753  # 2147482894AD is year number 2^31 - 1
# The largest --size of each kind: a larger one is refused (tools/gen, status 2).
LARGEST = {
    "plain": (TOP - 5000) // 12,  # the range ends by year number 2^31 - 1
    "era": TOP - 754,
    "wide": TOP,
    "edge32": MOST_AD // 12,
    "beyond32": TOP,
    "blanks": (TOP - 3000) // 12,
    "hex": (MOST_AD - 16) // 16,  # the first year's hexadecimal digits stay within 32 bits
}


# ---- Reading ------------------------------------------------------------------------------

class Broken(Exception):
    pass


def in32(value):
    return INT32[0] <= value <= INT32[1]


def scan_d(text):
    """The "%d" conversion: white space, an optional sign, decimal digits."""
    m = re.match(SPACE_CLASS + rb"*([+-]?[0-9]+)", text)
    if not m:
        return None
    return int(m.group(1))


def year_of(v, before_ad, bc_base, which):
    y = bc_base - v if before_ad else v + 753
    if not in32(y):
        raise Broken("the %s year number %d is beyond 32 bits" % (which, y))
    return y


@functools.lru_cache(maxsize=4096)
def token_reading(data, bc_base=754):
    """(left_part, right_part, years or None, broken or None) as the token reading reads."""
    m = re.match(SPACE_CLASS + b"*(" + NOT_SPACE_CLASS + b"*)", data)
    interval = m.group(1)
    dash = interval.find(b"-")
    left, right = (interval, interval) if dash < 0 else (interval[:dash], interval[dash + 1:])
    years = []
    try:
        for which, half in (("first", left), ("second", right)):
            v = scan_d(half if len(half) < 2 else half[:-2])
            if v is None:
                raise Broken("the %s year %r holds no number" % (which, half.decode("latin-1")))
            if not in32(v):
                raise Broken("the digits of the %s year are beyond 32 bits" % which)
            years.append(year_of(v, half.endswith(b"C"), bc_base, which))
    except Broken as error:
        return left, right, None, str(error)
    return left, right, tuple(years), None


def extract(t, start, count):
    """The cut rule: a 1-based start below 1 counts as 1, counts are clamped to the text."""
    if not t:
        return b""
    start = max(start, 1)
    if start > len(t):
        return b""
    return t[start - 1: start - 1 + max(count, 0)]


def read_number(t, which):
    """Blanks, a sign, decimal digits or hexadecimal ones after $ x X 0x 0X, up to the first
    other character; the sign counts only when the digits reach the end of the text."""
    m = re.match(rb" *([+-]?)(\$|[xX]|0[xX])?", t)
    sign, switch = m.group(1), m.group(2)
    digits = rb"[0-9A-Fa-f]*" if switch else rb"[0-9]*"
    d = re.match(digits, t[m.end():]).group(0)
    magnitude = int(d, 16 if switch else 10) if d else 0
    reaches_end = m.end() + len(d) == len(t)
    v = -magnitude if sign == b"-" and reaches_end else magnitude
    if not in32(v):
        raise Broken("the digits of the %s year are beyond 32 bits" % which)
    return v


def first_line(data, longest):
    end = data.find(b"\n")
    if end < 0:
        return data[:longest]
    line = data[:end]
    if line.endswith(b"\r"):
        line = line[:-1]
    return line[:longest]


@functools.lru_cache(maxsize=4096)
def line_reading(data, bc_base, longest):
    """(years or None, broken or None) as the line reading reads its first `longest`
    characters, before AD 1 as bc_base - v."""
    line = first_line(data, longest)
    dash_pos = line.find(b"-") + 1
    n = len(line)
    try:
        v = read_number(extract(line, 1, dash_pos - 3), "first")
        first = year_of(v, extract(line, dash_pos - 2, 2) != b"AD", bc_base, "first")
        v = read_number(extract(line, dash_pos + 1, n - 2), "second")
        second = year_of(v, extract(line, n - 1, 2) != b"AD", bc_base, "second")
    except Broken as error:
        return None, str(error)
    return (first, second), None


def reading(deliverable, data):
    """(years or None, broken or None) as the deliverable reads the instance."""
    traits = _traits(deliverable)
    if traits["reading"] == "token":
        return token_reading(data, traits["bc_base"])[2:]
    return line_reading(data, traits["bc_base"], suite.limits(deliverable)["longest_line"])


def verify(data):
    return {d: reading(d, data)[1] for d in DELIVERABLES}


# ---- Numerals -----------------------------------------------------------------------------

BAR = "\u0304"
PATTERN = ["", "1", "11", "111", "15", "5", "51", "511", "5111", "1X"]


def place_numeral(y):
    """The numeral with every decimal place in its own letters (the barred forms multiply by
    1000), as a list of letters."""
    letters, place = [], 0
    while y:
        one = "IXC"[place % 3] + BAR * (place // 3)
        five = "VLD"[place % 3] + BAR * (place // 3)
        ten = "IXC"[(place + 1) % 3] + BAR * ((place + 1) // 3)
        letters[:0] = [{"1": one, "5": five, "X": ten}[c] for c in PATTERN[y % 10]]
        y //= 10
        place += 1
    return letters


STANDARD = [(1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"),
            (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I")]
HUNDREDS = ["", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"]
TENS = ["", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"]
UNITS = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"]


def per_digit_length(y):
    return len(place_numeral(y)) if y > 0 else 0


def thousands_length(y):
    """One M per thousand (not spelt out: there may be two million), then the usual numeral."""
    if y <= 0:
        return 0
    rest = y % 1000
    return y // 1000 + len(HUNDREDS[rest // 100] + TENS[rest // 10 % 10] + UNITS[rest % 10])


def single_pass_length(y):
    text = ""
    for value, letters in STANDARD:
        if y >= value:
            text += letters
            y -= value
    return len(text)


RULES = {"per-digit": per_digit_length, "thousands as M": thousands_length,
         "single pass": single_pass_length}
NUMERALS = {"per_digit": "per-digit", "thousands": "thousands as M",
            "single_pass": "single pass"}  # the trait's values, by the rules' names


def aligned_blocks(lo, hi):
    """[lo, hi] as blocks head * 10^k .. head * 10^k + 10^k - 1: (head, k)."""
    x = lo
    while x <= hi:
        k = 0
        while x % 10 ** (k + 1) == 0 and x + 10 ** (k + 1) - 1 <= hi:
            k += 1
        yield x // 10 ** k, k
        x += 10 ** k


@functools.lru_cache(maxsize=4096)
def greatest(rule, lo, hi):
    """(the greatest length of `rule` over lo..hi, how it was found)."""
    if hi < 1 or lo > hi:
        return 0, "no year number above 0"
    lo = max(lo, 1)
    length = RULES[rule]
    if hi - lo < PER_YEAR:
        return max(length(y) for y in range(lo, hi + 1)), "every year"
    if rule == "per-digit":
        free = max(per_digit_length(d) for d in range(10))
        return max(per_digit_length(head * 10 ** k) + free * k
                   for head, k in aligned_blocks(lo, hi)), "aligned decimal blocks"
    if rule == "thousands as M":
        return max(length(y) for y in range(max(lo, hi - 1999), hi + 1)), "the last 2000 years"
    assert hi >= 3109
    return single_pass_length(3109), "3109 and up write every value"


def expected(deliverable, years):
    """(answer, the rule applied)."""
    lo, hi = years
    traits = _traits(deliverable)
    rule = NUMERALS[traits["numeral"]]
    if traits["range"] == "ends":
        length = RULES[rule]
        return max(length(lo), length(hi)), "%s lengths of the two ends" % rule
    if traits["range"] == "half_open":
        hi -= 1
    best, how = greatest(rule, lo, hi)
    return best, "%s over %d..%d (%s)" % (rule, lo, hi, how)


# ---- Judging ------------------------------------------------------------------------------

def check(deliverable, data, out, status):
    years, broken = reading(deliverable, data)
    verdict = judge_status(deliverable, broken, status, out)
    if verdict is not None:
        return verdict
    if out is None or not re.fullmatch(rb"(0|-?[1-9][0-9]*)\n", out):
        return refuse("format", "one number without padding and a line end expected")
    best, rule = expected(deliverable, years)
    if int(out) != best:
        return refuse(rule, "written %d, the greatest length is %d" % (int(out), best))
    return accept(rule)


def check_diag(deliverable, data, err, status):
    """The standard error: the trace lines where the manifest gives the deliverable some
    (the token reading's two halves, then the two year numbers, which are missing when the
    reading fails), nothing else on success; after a failure one more line."""
    expect = b""
    traits = _traits(deliverable)
    if suite.deliverable(deliverable)["trace_lines"]:
        if traits["reading"] != "token":
            raise suite.ManifestError("%s: trace lines are those of the token reading, not of "
                                      "the %s reading" % (deliverable, traits["reading"]))
        left, right, years, _ = token_reading(data, traits["bc_base"])
        expect = left + b" " + right + b"\n"
        if years is not None:
            expect += b"%d %d\n" % years
    if status == 0:
        if err != expect:
            return refuse("trace", "standard error %r, expected %r" % (err, expect))
        return accept("trace")
    if not err.startswith(expect) or not re.fullmatch(
            deliverable.encode() + rb": [^\n]*\n", err[len(expect):]):
        return refuse("trace", "standard error %r: the trace, then one message line" % err)
    return accept("trace")


# ---- Generating ---------------------------------------------------------------------------

def year_text(y):
    """A year number as the plain form writes it: BC up to 753, AD from 754."""
    return "%dAD" % (y - 753) if y >= 754 else "%dBC" % (754 - y)


def plain(lo, hi):
    return "%s-%s\n" % (year_text(lo), year_text(hi))


def generate(rng, size, kind):
    for _ in range(1000):
        data = _candidate(rng, size, kind).encode("latin-1")
        meant = [d for d in DELIVERABLES if kind not in KIND_FOR or
                 KIND_FOR[kind](suite.deliverable(d))]
        if all(reading(d, data)[1] is None for d in meant):
            return data
    raise RuntimeError("no instance of kind %s" % kind)


def _candidate(rng, size, kind):
    width = rng.randint(0, size * 12)
    if kind == "plain":
        lo = rng.randint(-1000, 5000)
        return plain(lo, lo + width)
    if kind == "era":
        ends = ["753BC", "752BC", "754BC", "1BC", "1AD", "2AD", "0AD", "0BC", "800BC", "44BC",
                "3246AD", "3247AD", "2012AD", "%dBC" % rng.randint(1, 753 + size)]
        a, b = rng.choice(ends), rng.choice(ends)
        return rng.choice(["%s-%s\n" % (a, b), "%s\n" % a, "%s-%s\n" % (a, a),
                           plain(754 - rng.randint(0, size), 754 + rng.randint(0, size))])
    if kind == "wide":
        if rng.random() < 0.1:
            return "2147483647BC-%dAD\n" % MOST_AD
        # The part above 0 stays wider than PER_YEAR, so the arguments judge it.
        hi = rng.randint(3 * PER_YEAR, TOP)
        return plain(max(754 - TOP, hi - int(10 ** rng.uniform(6.5, 9.6))), hi)
    if kind == "edge32":
        low = 754 - TOP  # 2147483647BC
        return rng.choice([plain(TOP - width, TOP), plain(low, low + width),
                           "%dAD-%dAD\n" % (MOST_AD - width, MOST_AD),
                           "%dBC-%dBC\n" % (TOP, TOP - width), "%dAD\n" % MOST_AD,
                           "0AD-%dAD\n" % MOST_AD])
    if kind == "beyond32":
        return rng.choice(["1AD-%dAD\n" % (MOST_AD + 1 + width), "%dBC-1AD\n" % (TOP + 1 + width),
                           "1AD-%dAD\n" % (10 ** 10 + width), "%dAD\n" % (MOST_AD + 1)])
    if kind == "blanks":
        lo = rng.randint(-100, 3000)
        a, b = year_text(lo), year_text(lo + width)
        forms = ["%s - %s\n", " %s-%s\n", "%s-%s \n", "%s-%s\r\n", "%s -%s\n", "%s-%s\r",
                 "%s-%s\nmore-lines 9AD\n", "%s-%s", "\t%s-%s\n", "%s\t-%s\n"]
        text = rng.choice(forms) % (a, b)
        if rng.random() < 0.3:
            text = text.lower()
        if rng.random() < 0.2:
            text = text.replace("BC", "XC").replace("AD", "AC")
        if rng.random() < 0.2:
            text = "0" * rng.randint(240, 270) + text
        return text
    # hex: every form of the switch, upper and lower case digits
    switch = ["$", "x", "X", "0x", "0X"]
    a = "%s%x%s" % (rng.choice(switch), rng.randint(0, 16 * (size + 1)), rng.choice(["AD", "BC"]))
    # The era letters are hexadecimal digits too: the second value is 256 x + 0xAD or 0xBC,
    # either a few thousand years or millions (judged by the arguments).
    x = rng.randint(2**13, 2**22) if rng.random() < 0.2 else rng.randint(0, min(40, size + 1))
    b = "%s%X%s" % (rng.choice(switch), x, rng.choice(["AD", "BC"]))
    return "%s-%s\n" % (a, b)


# ---- Agreement ----------------------------------------------------------------------------

def _plain_years(data):
    """The year numbers of an instance in the plain form, digits and BC/AD only, on one line
    no longer than any line reading's longest_line, else None."""
    longest = min([suite.limits(d)["longest_line"] for d in DELIVERABLES
                   if "longest_line" in suite.limits(d)], default=len(data))
    if not re.fullmatch(rb"[0-9]+(BC|AD)-[0-9]+(BC|AD)\n?", data) or len(data.strip()) > longest:
        return None
    return token_reading(data)[2]


def _b_f_domain(data):
    years = _plain_years(data)
    return years is not None and years[1] <= 3999


def _d_f_domain(data):
    years = _plain_years(data)
    return years is not None and data.count(b"BC") == 0


def _single_year(data):
    years = token_reading(data)[2]
    return years is not None and years[0] == years[1]


AGREE = [
    ("roman_b", "roman_f", _b_f_domain, lambda a, b: a == b,
     "plain ranges ending by year number 3999, where both numeral rules count alike"),
    ("roman_d", "roman_f", _d_f_domain, lambda a, b: a == b, "plain ranges of AD years"),
    ("roman_b", "roman_c", _single_year, lambda a, b: a == b, "ranges of one year number"),
]

WRONG = [
    ("roman_b", b"753BC-1AD\n", b"10\n", 0, "a wrong greatest length"),
    ("roman_b", b"753BC-1AD\n", b"11", 0, "no line end"),
    ("roman_b", b"753BC-1AD\n", b"011\n", 0, "padding"),
    ("roman_a", b"753BC-752BC\n", b"2\n", 0, "roman_a counting the last year"),
    ("roman_b", b"753BC-752BC\n", b"1\n", 0, "roman_b leaving the last year out"),
    ("roman_c", b"753BC-1AD\n", b"11\n", 0, "roman_c scanning the range"),
    ("roman_c", b"1AD-1BC\n", b"0\n", 0, "roman_c empty on a reversed range"),
    ("roman_b", b"1AD-1BC\n", b"7\n", 0, "a reversed range not empty"),
    ("roman_d", b"753BC-752BC\n", b"2\n", 0, "roman_d with 754 - v"),
    ("roman_f", b"753BC-752BC\n", b"1\n", 0, "roman_f with 753 - v"),
    ("roman_e", b"753BC-1AD\n", b"11\n", 0, "roman_e with the usual numerals"),
    ("roman_f", b"4000AD-4000AD\n", b"9\n", 0, "roman_f with the per-digit thousands"),
    ("roman_b", b"4000AD-4000AD\n", b"11\n", 0, "roman_b with thousands as M"),
    ("roman_f", b"$10AD-$20AD\n", b"12\n", 0, "roman_f reading $20AD as 0, not 8365"),
    ("roman_a", b"$10AD-$20AD\n", b"0\n", 0, "roman_a answering a half without a number"),
    ("roman_f", b"753BC - 1AD\n", b"1\n", 0, "roman_f splitting at the blank"),
    ("roman_b", b"753BC - 1AD\n", b"11\n", 0, "roman_b reading past the first token"),
    ("roman_f", b"44BC\n", b"4\n", 0, "roman_f reading a line without '-' as one year"),
    ("roman_b", b"2147483647BC-2147482894AD\n", b"", 1, "the widest range rejected"),
    ("roman_b", b"2147483647BC-2147482894AD\n", b"39\n", 0, "the widest range: 8 on every place"),
    ("roman_f", b"2147483647BC-2147482894AD\n", b"2147495\n", 0, "thousands as M, top block"),
    ("roman_e", b"1AD-1000000AD\n", b"18\n", 0, "single pass below its greatest"),
    ("roman_b", b"1AD-2147482895AD\n", b"40\n", 0, "a year number of 2^31 answered"),
    ("roman_e", b"1AD-$FFFFFFFFAD\n", b"19\n", 0, "hexadecimal digits beyond 32 bits answered"),
]

WRONG_DIAG = [
    ("roman_a", b"44BC-14AD\n", b"44BC 14AD\n", 0, "the second trace line missing"),
    ("roman_b", b"44BC-14AD\n", b"44BC 14AD\n710 768\n", 0, "a wrong year number"),
    ("roman_c", b"44BC\n", b"44BC\n710 710\n", 0, "one half shown for a token without '-'"),
    ("roman_f", b"44BC-14AD\n", b"44BC 14AD\n710 767\n", 0, "trace lines from a line solver"),
    ("roman_a", b"-5AD\n", b"roman_a: roman.in: the first year: holds no number\n", 1,
     "the first trace line missing before the message"),
    ("roman_b", b"1AD-2147482895AD\n", b"1AD 2147482895AD\n", 1, "no message line"),
]

# Runs that check() must accept beside the case table: rejections of the deliverables that
# create their output late, with an older output left in place as it was.
ACCEPT = [
    (d, b"1AD-2147482895AD\n", older, 1, "an older output left in place")
    for d in suite.names(PROBLEM) if suite.deliverable(d)["binding"] == "late_output"
    for older in (b"", b"old answer\n")
]


# ---- Shrinking: smaller instances that may fail alike (see tools/shrinking.py) -------------

def shrink(data):
    """The first line alone, each run of digits lowered in place (a year toward 0, its era
    and the "-" kept), then bytes dropped (halves of the text first, down to single bytes)."""
    return shrinking.candidates(data, _shrunk(data))


def _shrunk(data):
    end = data.find(b"\n")
    if 0 <= end < len(data) - 1:
        yield data[:end + 1]
    for m in re.finditer(rb"[0-9]+", data):
        for lowered in shrinking.lowered(int(m.group(0))):
            yield data[:m.start()] + b"%d" % lowered + data[m.end():]
    for kept in shrinking.without_chunks(data):
        yield bytes(kept)
