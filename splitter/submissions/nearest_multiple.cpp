// splitter, judged as `splitter`: every share rounded to its nearest multiple of the step.
//
// Wrong: it takes, for each party on its own, the multiple of its step nearest to its ideal
// share (the lower one on a tie) and writes their sum. That is the naive reading of the
// problem: the total closest to L may need a share rounded away from its nearest multiple.
// In the shipped example the nearest multiples of 10, 20, 30 and 40 are 7, 18, 27 and 44,
// 96 in all, where 7 + 24 + 36 + 33 reaches 100 exactly.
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
    int64_t up;      // equal to down where the share is an exact multiple of the step
    bool nearer_up;  // the ideal share lies closer to up than to down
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
        // The ideal share is l * r / sum: up is nearer when twice its distance to down,
        // in units of 1 / sum, is more than the step.
        bool nearer_up = !exact && 2 * (l * r - down * sum) > s * sum;
        parties.push_back({down, exact ? down : down + s, nearer_up});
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
    int64_t best = 0;
    for (const Options& p : parties) {
        best += p.nearer_up ? p.up : p.down;
    }
    std::ofstream out("splitter.out");
    out << best << "\n";
    return 0;
}
