// avia2: the lowest-differing-bit labelling of the pairs of N points.
//
// Computes: the label of every pair (i, j), 0 <= i < j < N, 1 plus the lowest bit position in
//           which i and j differ, and b, the number of labels used (1 for N up to 2).
// Reads:    avia2.in: N, a signed 32-bit number by stream extraction; writes b, then for
//           i = 0 .. N - 2 the labels of (i, i + 1) .. (i, N - 1) on one line, separated by
//           single blanks.
// Method:   the label of (i, j) depends only on j - i, so every line is a prefix of one ruler
//           sequence 1 2 1 3 1 2 1 4 ..., written as copies of a prepared block of its first
//           2^10 - 1 terms, each copy followed by the one larger label that closes it.
// Cost:     O(N^2) output bytes, at close to the speed of writing them; memory the block.
// Rejects:  an N that cannot be read (missing, malformed, beyond 32 bits), naming it; N above
//           1073741824.
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int32_t largest_n = int32_t{1} << 30;  // 2^b must stay in the 32-bit range
constexpr int32_t block_bits = 10;
constexpr uint32_t block_span = uint32_t{1} << block_bits;  // terms per copy, with its closer

// Below that bit i and j agree, so j - i has its lowest set bit exactly there: the label of
// (i, j) is that of (0, j - i).
int32_t lowest_differing_bit(int32_t i, int32_t j) {
    return std::countr_zero(static_cast<uint32_t>(i ^ j)) + 1;
}

int32_t label_count(int32_t n) {
    int32_t b = 1;
    if (n <= 2) return b;
    b = 2;
    while ((int64_t{1} << b) < n) ++b;
    assert(b <= 30);
    return b;
}

// The terms 1 .. block_span - 1 of the ruler sequence, separated by blanks, and where the
// text of its first t terms ends. The sequence is this block repeated, each copy followed by
// one label larger than any in the block.
struct RulerBlock {
    std::string text;
    std::vector<uint32_t> end_of;  // end_of[t]: bytes of the first t terms

    RulerBlock() {
        end_of.push_back(0);
        for (uint32_t d = 1; d < block_span; ++d) {
            if (d > 1) text += ' ';
            text += std::to_string(lowest_differing_bit(0, static_cast<int32_t>(d)));
            end_of.push_back(static_cast<uint32_t>(text.size()));
        }
        assert(end_of.size() == block_span);
    }
};

// The first `terms` labels of the ruler sequence, the labels of pairs (i, i + 1 .. N - 1).
void write_line(const RulerBlock& block, uint32_t terms, frame::Writer& out) {
    uint32_t done = 0;
    while (terms - done >= block_span) {
        if (done > 0) out.put(' ');
        out.put(block.text).put(' ');
        done += block_span;
        assert(lowest_differing_bit(0, static_cast<int32_t>(done)) > block_bits);
        out.put_int(lowest_differing_bit(0, static_cast<int32_t>(done)));
    }
    if (const uint32_t rest = terms - done; rest > 0) {
        assert(rest < block.end_of.size());
        if (done > 0) out.put(' ');
        out.put(std::string_view(block.text).substr(0, block.end_of[rest]));
    }
    out.line_end();
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "avia2.in");
    const int32_t n = in.expect_int32("the point count N");
    if (n > largest_n)
        frame::reject("avia2.in: the point count N is " + std::to_string(n) +
                      ", more than 1073741824");
    out.put_int(label_count(n)).line_end();
    if (n < 2) return;
    // The table is streamed through the writer and never held whole.
    const RulerBlock block;
    for (int32_t i = 0; i + 1 < n; ++i) write_line(block, static_cast<uint32_t>(n - 1 - i), out);
}

}  // namespace

int main() {
    return frame::run({"avia2", "avia2", frame::Binding::standard_streams, solve});
}
