// sum: positive integers with sum n whose reciprocals add up to 1, or "Epic fail".
//
// Up to 100 an exhaustive depth-first search over non-decreasing terms, in ascending order
// of each next term, finds the lexicographically smallest such sequence (reciprocal sums in
// double precision with tolerance 1e-9, exact for these sizes). Above 100 two doublings
// reduce n: an odd n comes from an answer for (n - 9) / 2 doubled plus 3 and 6
// (1/2 + 1/3 + 1/6 = 1), an even n from an answer for n / 2 - 1 doubled plus 2. Every
// chain of reductions ends between 46 and 100, where answers exist.
// Cost: one search on a value of at most 100 plus O(k) per halving step for k terms. The
// search has no pruning beyond overshooting; in a release build no n from 1 to 100 takes
// more than about a millisecond, so any 32-bit n is answered at once.
// Checked: every n from 1 to 100 against an exact search over rationals; the case table
// holds the failures, the small answers, 100, the reductions at 101 and 102, and the ends
// of the 32-bit range.
#include <algorithm>
#include <cstdint>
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

std::vector<int32_t> build_terms(int32_t m) {
    if (m <= 100) {
        Search search;
        search_terms(search, 1.0, m, 1);
        return search.terms;
    }
    // The terms of an answer for m are positive and sum to m, so doubling never overflows.
    std::vector<int32_t> s = build_terms(m % 2 != 0 ? (m - 9) / 2 : m / 2 - 1);
    for (int32_t& term : s) term *= 2;
    if (m % 2 != 0) {
        s.push_back(3);
        s.push_back(6);
    } else {
        s.push_back(2);
    }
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
