// sequence_b: the sequence problem by explicit enumeration, for n up to 7 (0 above).
//
// A depth-first walk visits every sequence of length 0 to n over 1 to n once, prefixes
// before their extensions, and adds the base-(n + 1) value of each sequence that is neither
// strictly increasing nor strictly decreasing to a 64-bit total, reduced once at the end
// (for n = 7 the exact total stays far below the 64-bit range).
// Cost: sum over L = 0..n of n^L sequences, each scored in O(L): 960800 for n = 7.
// Checked: the case table runs it beside the closed-form solver for n = 0..7.
#include <cstdint>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int64_t modulus = 1000000007;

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
    score_sequence(run, sequence, n);
    if (depth == n) return;
    if (n <= 0) return;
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
