// splitter, judged as `splitter`: right totals from a search over every combination.
//
// Wrong: instead of meeting in the middle it tries all 2^N choices of rounding down or up,
// adding the N chosen options afresh for each: N · 2^N steps. Up to about 20 parties that is
// instant and the answer is right; at 30 parties it is some 3 · 10^10 steps, far beyond any
// time limit (meeting in the middle needs about 65536 totals).
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

bool fail(const char* condition) {
    std::cerr << "splitter: check failed: " << condition << "\n";
    return false;
}

struct Options {
    int64_t down;
    int64_t up;  // equal to down where the share is an exact multiple of the step
};

bool read(std::istream& in, std::vector<Options>& parties, int64_t& amount) {
    int32_t n = 0;
    int32_t l = 0;
    if (!(in >> n >> l)) {
        return fail("N and L readable");
    }
    if (n < 1 || n > 30) {
        return fail("N >= 1 && N <= 30");
    }
    if (l < 1 || l > 1000000000) {
        return fail("L >= 1 && L <= 1000000000");
    }
    std::vector<int64_t> ratios(static_cast<size_t>(n));
    int64_t sum = 0;
    for (int64_t& r : ratios) {
        int32_t v = 0;
        if (!(in >> v) || v < 0 || v > 100) {
            return fail("R[i] >= 0 && R[i] <= 100");
        }
        r = v;
        sum += v;
    }
    if (sum <= 0) {
        return fail("sumR > 0");
    }
    for (int64_t r : ratios) {
        int32_t s = 0;
        if (!(in >> s) || s < 1 || s > 1000000000) {
            return fail("S[i] >= 1 && S[i] <= 1000000000");
        }
        int64_t q = l * r / sum;
        int64_t down = q / s * s;
        bool exact = l * r % sum == 0 && q % s == 0;
        parties.push_back({down, exact ? down : down + s});
    }
    amount = l;
    return true;
}

}  // namespace

int main() {
    std::ifstream in("splitter.in");
    std::vector<Options> parties;
    int64_t amount = 0;
    if (!read(in, parties, amount)) {
        return 1;
    }
    int64_t best = -1;
    for (uint64_t mask = 0; mask < (uint64_t{1} << parties.size()); ++mask) {
        int64_t total = 0;
        for (size_t i = 0; i < parties.size(); ++i) {
            total += (mask >> i & 1) != 0 ? parties[i].up : parties[i].down;
        }
        int64_t gap = total > amount ? total - amount : amount - total;
        int64_t best_gap = best > amount ? best - amount : amount - best;
        if (best < 0 || gap < best_gap || (gap == best_gap && total < best)) {
            best = total;
        }
    }
    std::ofstream out("splitter.out");
    out << best << "\n";
    return 0;
}
