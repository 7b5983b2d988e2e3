// splitter: the achievable total of rounded shares closest to the amount.
//
// Computes: for an amount L split among N parties in proportion to their ratios R, each
//           ideal share L * R[i] / sumR rounded down or up to a multiple of its step S[i] (an
//           exact multiple is not rounded), the total over all choices of rounding
//           directions that lies closest to L; of two equally close totals the smaller.
// Reads:    splitter.in: N and L, the N ratios, then the N steps, as "%d " reads them (white
//           space, an optional sign, decimal digits); writes the total on one line.
// Method:   meet in the middle: the totals of every subset of choices of each half (the
//           second the larger when N is odd), sorted in opposite directions and swept with
//           two indices, which meet both the largest total below L and the smallest from L on.
// Cost:     O(2^(N/2) * N) time; memory at most 2 * 32768 totals of 8 bytes.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it; a
//           failed input check, quoting its condition: "N >= 1 && N <= 30",
//           "L >= 1 && L <= 1000000000", "R[i] >= 0 && R[i] <= 100", "sumR > 0",
//           "S[i] >= 1 && S[i] <= 1000000000", in the order the values are read.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// The two options of one party: `upper` is -1 when the share needs no rounding.
struct RoundingPair {
    int32_t lower = 0;
    int32_t upper = -1;
};

RoundingPair round_share(int64_t L, int32_t ratio, int32_t step, int32_t sumR) {
    const int64_t P = L * ratio;
    const int64_t q = P / sumR;
    // The checks passed: 0 <= ratio <= sumR, so the share lies between 0 and L.
    assert(q >= 0 && q <= L);
    if (q % step == 0 && P % sumR == 0) return {static_cast<int32_t>(q), -1};
    // q <= L <= 1000000000 and step <= 1000000000, so step * (m + 1) <= 2000000000 fits.
    const int32_t m = static_cast<int32_t>(q / step);
    return {step * m, step * (m + 1)};
}

std::vector<RoundingPair> rounding_pairs(int64_t L, std::span<const int32_t> R,
                                         std::span<const int32_t> S, int32_t sumR) {
    frame::check(R.size() == S.size(), "R.size() == S.size()");
    std::vector<RoundingPair> pairs(R.size());
    for (std::size_t i = 0; i < R.size(); ++i) pairs[i] = round_share(L, R[i], S[i], sumR);
    return pairs;
}

// One total per mask, in mask order: bit j chooses `upper` for party j where it has one.
std::vector<int64_t> subset_totals(std::span<const RoundingPair> half) {
    assert(half.size() <= 15);  // a half of at most 30 parties
    std::vector<int64_t> totals(std::size_t{1} << half.size());
    for (std::size_t mask = 0; mask < totals.size(); ++mask) {
        int64_t total = 0;
        for (std::size_t j = 0; j < half.size(); ++j) {
            const RoundingPair& pair = half[j];
            total += ((mask >> j) & 1) != 0 && pair.upper != -1 ? pair.upper : pair.lower;
        }
        totals[mask] = total;
    }
    return totals;
}

int64_t distance(int64_t a, int64_t b) {
    return a < b ? b - a : a - b;
}

// The sweep: a total at or above L can only move closer by a smaller second-half total, one
// below L by a larger first-half total.
int64_t closest_total(std::span<const int64_t> first_totals, std::span<const int64_t> second_totals,
                      int64_t L) {
    assert(std::is_sorted(first_totals.begin(), first_totals.end()));
    assert(std::is_sorted(second_totals.begin(), second_totals.end(), std::greater<int64_t>()));
    int64_t best = int64_t{1} << 40;  // farther from L than any achievable total
    std::size_t k = 0;
    std::size_t j = 0;
    while (k < first_totals.size() && j < second_totals.size()) {
        const int64_t t = first_totals[k] + second_totals[j];
        const int64_t d = distance(t, L);
        const int64_t best_d = distance(best, L);
        if (d < best_d || (d == best_d && t < best)) best = t;
        if (t >= L) {
            ++j;
        } else {
            ++k;
        }
    }
    // Both lists hold at least the total of the empty subset, so some total was met.
    assert(best != int64_t{1} << 40);
    return best;
}

// Numbers are read as "%d " reads them (white space, an optional sign, decimal digits),
// which is the scanner's stream extraction; a number that cannot be read, or lies outside
// the 32-bit range, rejects the instance before any later check.
void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "splitter.in");
    const int32_t N = in.expect_int32("the number of parties");
    const int32_t L = in.expect_int32("the amount");
    frame::check(N >= 1 && N <= 30, "N >= 1 && N <= 30");
    frame::check(L >= 1 && L <= 1000000000, "L >= 1 && L <= 1000000000");

    std::vector<int32_t> R(static_cast<std::size_t>(N));
    std::vector<int32_t> S(static_cast<std::size_t>(N));
    int32_t sumR = 0;
    for (int32_t i = 0; i < N; ++i) {
        R[i] = in.expect_int32("the ratio of party " + std::to_string(i + 1));
        frame::check(R[i] >= 0 && R[i] <= 100, "R[i] >= 0 && R[i] <= 100");
        sumR += R[i];
    }
    frame::check(sumR > 0, "sumR > 0");
    for (int32_t i = 0; i < N; ++i) {
        S[i] = in.expect_int32("the step of party " + std::to_string(i + 1));
        frame::check(S[i] >= 1 && S[i] <= 1000000000, "S[i] >= 1 && S[i] <= 1000000000");
    }

    const std::size_t h = static_cast<std::size_t>(N / 2);
    const std::span<const int32_t> ratios(R);
    const std::span<const int32_t> steps(S);
    const auto first_half = rounding_pairs(L, ratios.first(h), steps.first(h), sumR);
    const auto second_half = rounding_pairs(L, ratios.subspan(h), steps.subspan(h), sumR);
    std::vector<int64_t> first_totals = subset_totals(first_half);
    std::vector<int64_t> second_totals = subset_totals(second_half);
    std::sort(first_totals.begin(), first_totals.end());
    std::sort(second_totals.begin(), second_totals.end(), std::greater<int64_t>());

    out.put_int(closest_total(first_totals, second_totals, L)).line_end();
}

}  // namespace

int main() {
    return frame::run({"splitter", "splitter", frame::Binding::standard_streams, solve});
}
