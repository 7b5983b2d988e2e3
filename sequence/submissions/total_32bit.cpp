// sequence, judged as `sequence_b`: the enumeration, with the total kept in 32 bits.
//
// Wrong: every sequence that neither strictly rises nor strictly falls is added to a 32-bit
// total (wrapping modulo 2^32), reduced modulo 1000000007 at the end as the deliverable does
// with its 64-bit total. Up to n = 6 the total stays below 2^32 (3279692766 at n = 6) and the
// answer is right; at n = 7 it is 1004849170080, the wrapped total gives a wrong answer.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Adds, for every sequence of `length` terms from 1 to n that begins with `prefix`, its
// value in base n + 1 unless it strictly rises or strictly falls.
void walk(int32_t n, int32_t length, std::vector<int32_t>& prefix, uint32_t& total) {
    if (static_cast<int32_t>(prefix.size()) == length) {
        bool rises = true;
        bool falls = true;
        uint64_t value = 0;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (i > 0) {
                rises = rises && prefix[i - 1] < prefix[i];
                falls = falls && prefix[i - 1] > prefix[i];
            }
            value = value * static_cast<uint64_t>(n + 1) + static_cast<uint64_t>(prefix[i]);
        }
        if (!rises && !falls) {
            total += static_cast<uint32_t>(value);  // wraps modulo 2^32
        }
        return;
    }
    for (int32_t d = 1; d <= n; ++d) {
        prefix.push_back(d);
        walk(n, length, prefix, total);
        prefix.pop_back();
    }
}

}  // namespace

int main() {
    std::ifstream in("sequence.in");
    int32_t n = 0;
    if (!(in >> n)) {
        std::cerr << "sequence_b: sequence.in: n cannot be read\n";
        return 1;
    }
    uint32_t total = 0;
    if (n >= 1 && n <= 7) {
        std::vector<int32_t> prefix;
        for (int32_t length = 1; length <= n; ++length) {
            walk(n, length, prefix, total);
        }
    }
    std::ofstream out("sequence.out");
    out << total % 1000000007u << "\n";
    return 0;
}
