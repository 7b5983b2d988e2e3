// sum: positive integers with sum n whose reciprocals add up to 1, or "Epic fail".
//
// Computes: for n up to 100 the lexicographically smallest non-decreasing such terms, for
//           larger n the terms its reductions give, or "Epic fail" where there are none (n
//           of 0 or less, and thirteen values from 2 to 23).
// Reads:    sum.in: n, a signed 32-bit number, by stream extraction; writes the number of
//           terms, then the terms in ascending order separated by single blanks.
// Method:   up to 100 an exhaustive depth-first search over non-decreasing terms; above 100
//           two doublings reduce n until it is at most 100.
// Cost:     one search on a value of at most 100 (about a millisecond at most in a release
//           build) and O(k) per reduction for k terms, so any 32-bit n is answered at once;
//           memory the terms.
// Rejects:  an n that cannot be read (missing, malformed, beyond 32 bits), naming it.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr double tolerance = 1e-9;

// The working list of the current branch and the found flag; fresh for every instance.
struct Search {
    std::vector<int32_t> terms;
    bool found = false;
};

// Terms in ascending order of each next term, so the first sequence found is the
// lexicographically smallest. Reciprocal sums are kept in double precision with a tolerance of
// 1e-9, exact enough for these sizes. No pruning beyond overshooting the sum or the
// reciprocals: up to 100 that is fast enough.
void search_terms(Search& search, double remaining, int32_t left, int32_t smallest) {
    if (search.found) return;
    if (remaining < -tolerance || left < 0) return;
    if (remaining < tolerance) {
        if (left == 0) search.found = true;
        return;
    }
    for (int32_t d = smallest; d <= left && !search.found; ++d) {
        search.terms.push_back(d);
        search_terms(search, remaining - 1.0 / d, left - d, d);
        if (!search.found) search.terms.pop_back();
    }
}

[[maybe_unused]] int64_t sum_of(const std::vector<int32_t>& terms) {
    return std::accumulate(terms.begin(), terms.end(), int64_t{0});
}

// Above 100 two doublings reduce m: an odd m comes from an answer for (m - 9) / 2 doubled
// plus 3 and 6 (1/2 + 1/3 + 1/6 = 1), an even m from an answer for m / 2 - 1 doubled plus 2
// (1/2 + 1/2 = 1). Every chain of reductions ends between 46 and 100, where every value has an
// answer.
std::vector<int32_t> build_terms(int32_t m) {
    if (m <= 100) {
        Search search;
        search_terms(search, 1.0, m, 1);
        // A failed branch takes its terms back.
        assert(search.found ? sum_of(search.terms) == m : search.terms.empty());
        return search.terms;
    }
    // The terms of an answer for m are positive and sum to m, so doubling never overflows.
    std::vector<int32_t> s = build_terms(m % 2 != 0 ? (m - 9) / 2 : m / 2 - 1);
    assert(!s.empty());
    for (int32_t& term : s) term *= 2;
    if (m % 2 != 0) {
        s.push_back(3);
        s.push_back(6);
    } else {
        s.push_back(2);
    }
    assert(sum_of(s) == m);
    return s;
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "sum.in");
    const int32_t n = in.expect_int32("n");
    std::vector<int32_t> terms = build_terms(n);
    if (terms.empty()) {
        out.put("Epic fail").line_end();
        return;
    }
    std::sort(terms.begin(), terms.end());
    out.put_int(static_cast<int64_t>(terms.size())).line_end();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) out.put(' ');
        out.put_int(terms[i]);
    }
    out.line_end();
}

}  // namespace

int main() {
    return frame::run({"sum", "sum", frame::Binding::standard_streams, solve});
}
