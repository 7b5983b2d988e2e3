// sequence_a: the sequence problem by a closed form, for any 64-bit n.
//
// Computes: the sum, modulo 1000000007, of the base-(n + 1) values of all sequences of length
//           1 to n over 1 to n that are neither strictly increasing nor strictly decreasing;
//           a negative n gets the value its recursions give (n = -1 yields 5).
// Reads:    sequence.in: n, a signed 64-bit number, by stream extraction; writes the sum on
//           one line.
// Method:   the sum over all sequences, minus the strictly decreasing and the strictly
//           increasing ones, plus the n sequences of length 1 that both of those contain; each
//           sum from modular powers and geometric sums by recursive halving, in 128 bits.
// Cost:     O(log^2 n) multiplications, recursion depth O(log n); constant memory.
// Rejects:  an n that cannot be read (missing, malformed, beyond 64 bits), naming it.
#include <cassert>
#include <cstdint>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// All intermediate values are 128-bit: the largest product, an unreduced 64-bit value times
// itself, stays below 2^126, and n + 2, n - 1 and n * (n + 1) / 2 stay exact at both ends of
// the 64-bit range. So every 64-bit n gets the exact value of these steps, never a wrapped one.
__extension__ using Wide = __int128;

// Reductions are the signed remainder (the sign of the dividend), and the recursions give
// negative counts and exponents their own meaning, kept as users know them.
constexpr Wide P = 1000000007;

[[maybe_unused]] bool reduced(Wide v) {
    return v > -P && v < P;
}

// What may be multiplied by a reduced value or by itself: a 64-bit value, a step beyond.
[[maybe_unused]] bool within_64_bits(Wide v) {
    return v >= -(Wide{1} << 64) && v <= Wide{1} << 64;
}

Wide power_mod(Wide x, Wide e) {
    assert(within_64_bits(x));
    if (e == 0) return 1;
    const Wide t = power_mod(x, e / 2);
    assert(reduced(t));
    const Wide g = t * t % P;
    return e % 2 != 0 ? x * g % P : g;
}

Wide inverse_mod(Wide x) {
    return power_mod(x, 1000000005);
}

// Sum of x^0 .. x^(k-1); k itself below 2.
Wide geometric_sum(Wide x, Wide k) {
    assert(within_64_bits(x) && within_64_bits(k));
    if (k < 2) return k;
    if (k % 2 != 0) return (x * geometric_sum(x, k - 1) + 1) % P;
    const Wide w = x * x % P;
    return (x + 1) * geometric_sum(w, k / 2) % P;
}

// Sum over i = 1..k of i * x^(i-1); k itself below 2.
Wide weighted_geometric_sum(Wide x, Wide k) {
    assert(reduced(x) && within_64_bits(k));
    if (k < 2) return k;
    if (k % 2 != 0) return (geometric_sum(x, k) + x * weighted_geometric_sum(x, k - 1)) % P;
    const Wide m = k / 2;
    const Wide u = weighted_geometric_sum(x, m);
    const Wide w = geometric_sum(x, m);
    const Wide s = power_mod(x, m);
    const Wide t = w * s % P;
    return (m * t + u * s + u) % P;
}

Wide sum_all_sequences(Wide n) {
    const Wide a = n + 1;
    const Wide c = a * n % P;
    const Wide u = geometric_sum(c, n);
    const Wide e = geometric_sum(n, n);
    const Wide g = (a * u - e + P) % P;
    const Wide h = a * g % P;
    return h * inverse_mod(2) % P;
}

Wide sum_decreasing_sequences(Wide n) {
    const Wide v = power_mod(2, n - 1);
    const Wide f = inverse_mod(2) * (n + 2) % P;
    const Wide g = weighted_geometric_sum(f, n);
    return g * v % P;
}

// Where n + 2 is a multiple of the modulus (n = 1000000005, 2000000012, ...), n + 2 has no
// inverse and the closed form collapses to 0. The true sum, over x = 1..n of
// x * 2^(x-1) * (n + 2)^(n-x), keeps only the term x = n modulo P there: n * 2^(n-1).
Wide sum_increasing_sequences(Wide n) {
    if (n >= 1 && (n + 2) % P == 0) return n % P * power_mod(2, n - 1) % P;
    const Wide b = power_mod(n + 2, n - 1);
    const Wide d = 2 * inverse_mod(n + 2) % P;
    const Wide e = weighted_geometric_sum(d, n);
    return b * e % P;
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "sequence.in");
    const Wide n = in.expect_int64("n");
    const Wide a = sum_all_sequences(n);
    const Wide b = sum_decreasing_sequences(n);
    const Wide c = sum_increasing_sequences(n);
    const Wide d = n * (n + 1) / 2;  // the sequences of length 1, exact and unreduced
    assert(reduced(a) && reduced(b) && reduced(c) && d >= 0);
    const Wide answer = (a - b - c + d + 2000000014) % P;
    assert(reduced(answer));
    out.put_int(static_cast<int64_t>(answer)).line_end();
}

}  // namespace

int main() {
    return frame::run({"sequence_a", "sequence", frame::Binding::standard_streams, solve});
}
