// sequence_b: the sequence problem by explicit enumeration, for n up to 7.
//
// Computes: for n from 1 to 7, the sum, modulo 1000000007, of the base-(n + 1) values of the
//           sequences of length 1 to n over 1 to n that are neither strictly increasing nor
//           strictly decreasing; 0 for n of 0 or less and for n above 7.
// Reads:    sequence.in: n, a signed 32-bit number, by stream extraction; writes the sum on
//           one line.
// Method:   a depth-first walk over every sequence of length 0 to n over 1 to n, prefixes
//           before their extensions, adding the value of each that is neither strictly
//           increasing nor strictly decreasing to a 64-bit total, reduced once at the end.
// Cost:     sum over L = 0..n of n^L sequences, each scored in O(L): 960800 for n = 7;
//           memory one sequence of at most 7 terms.
// Rejects:  an n that cannot be read (missing, malformed, beyond 32 bits), naming it.
#include <cassert>
#include <cstdint>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int64_t modulus = 1000000007;

// For n = 7 the exact total stays far below the 64-bit range, so it is reduced only once.
struct Enumeration {
    int64_t total = 0;
};

void score_sequence(Enumeration& run, const std::vector<int32_t>& s, int32_t n) {
    bool increasing = true;
    bool decreasing = true;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (!(s[i - 1] < s[i])) increasing = false;
        if (!(s[i - 1] > s[i])) decreasing = false;
    }
    if (increasing || decreasing) return;
    int64_t v = 0;
    for (int32_t term : s) v = v * (n + 1) + term;
    run.total += v;
}

void enumerate_sequences(Enumeration& run, int32_t depth, int32_t n,
                         std::vector<int32_t>& sequence) {
    assert(n <= 7 && sequence.size() == static_cast<std::size_t>(depth));
    score_sequence(run, sequence, n);
    if (depth == n) return;
    if (n <= 0) return;
    // The room for every term was reserved: the walk never reallocates.
    assert(sequence.size() < sequence.capacity());
    for (int32_t t = 1; t <= n; ++t) {
        sequence.push_back(t);
        enumerate_sequences(run, depth + 1, n, sequence);
        sequence.pop_back();
    }
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "sequence.in");
    const int32_t n = in.expect_int32("n");
    if (n > 7) {
        out.put_int(0).line_end();
        return;
    }
    Enumeration run;
    std::vector<int32_t> sequence;
    sequence.reserve(8);
    enumerate_sequences(run, 0, n, sequence);
    out.put_int(run.total % modulus).line_end();
}

}  // namespace

int main() {
    return frame::run({"sequence_b", "sequence", frame::Binding::standard_streams, solve});
}
