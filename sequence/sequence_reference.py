"""The answer of the sequence problem computed another way, for the case table.

For n >= 1, modulo P = 1000000007: the values of all sequences of length 1 to n over 1 to n,
minus the strictly increasing and the strictly decreasing ones, plus the n sequences of
length 1 (which both subtracted sums hold). Each sum is a linear recurrence over one more
length or one more term, raised to the n-th step by a 3x3 matrix power: no division, no
geometric closed form, so no value of n needs a special case.

  all:        over lengths L, with c = n(n+1)/2 the digit sum of one place and b = n + 1,
              sum c * n^(L-1) * (b^0 + ... + b^(L-1))
  increasing: over x = 1..n, x * 2^(x-1) * (n+2)^(n-x)  (x is followed by any subset above it)
  decreasing: over x = 1..n, x * 2^(n-x) * (n+2)^(x-1)  (x is followed by any subset below it)
"""

P = 1000000007


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) % P for j in range(3)] for i in range(3)]


def _power(m, e):
    r = [[int(i == j) for j in range(3)] for i in range(3)]
    while e:
        if e & 1:
            r = _mul(r, m)
        m = _mul(m, m)
        e >>= 1
    return r


def _apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) % P for i in range(3)]


def _all(n):
    # state (sum so far, n^(L-1) * (b^0 + ... + b^(L-1)), n^L) from L = 0 to L = n
    c, nb = n * (n + 1) // 2 % P, n * (n + 1) % P
    step = [[1, c * nb % P, c], [0, nb, 1], [0, 0, n % P]]
    return _apply(_power(step, n), [0, 0, 1])[0]


def _weighted(n, grow, weight):
    # S_k = sum over x = 1..k of x * weight^(x-1) * grow^(k-x); state (S_k, k * weight^k, weight^k)
    step = [[grow, 1, 1], [0, weight, weight], [0, 0, weight]]
    return _apply(_power(step, n), [0, 0, 1])[0]


def answer(n):
    if n <= 0:
        return 0
    q = (n + 2) % P
    increasing = _weighted(n, q, 2)
    decreasing = _weighted(n, 2, q)
    return (_all(n) - increasing - decreasing + n * (n + 1) // 2) % P


def line(n):
    """The answer file for n."""
    return "%d\n" % answer(n)
