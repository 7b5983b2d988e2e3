// Checks the numeral lengths and the range maxima of problem "roman" against plain scans.
//
// The solvers answer ranges of up to 2^32 year numbers without visiting each one; here every
// range maximum is compared with a scan over every year number, on ranges around the places
// where the answers change (0, powers of ten, thousands, 3109, the ends of the 32-bit range)
// and on many random ones, both in order and reversed. Also pins the lengths of a few years
// and shows that counting the thousands at once equals counting them one by one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include "roman/roman.hpp"

namespace {

int failures = 0;

void expect(bool holds, const char* what, int64_t a, int64_t b, int64_t got, int64_t want) {
    if (holds) return;
    if (++failures <= 20)
        std::printf("FAIL %s [%lld, %lld]: got %lld, expected %lld\n", what,
                    static_cast<long long>(a), static_cast<long long>(b),
                    static_cast<long long>(got), static_cast<long long>(want));
}

// The thousands taken one M at a time, as the numeral is written.
int32_t greedy_one_by_one(int32_t y) {
    if (y <= 0) return 0;
    int32_t length = 0;
    for (const roman::NumeralValue& n : roman::numeral_values) {
        while (y >= n.value) {
            y -= n.value;
            length += n.weight;
        }
    }
    return length;
}

template <class Length>
int32_t scan(int64_t lo, int64_t hi, Length length) {
    int32_t best = 0;
    for (int64_t i = lo; i <= hi; ++i) best = std::max(best, length(static_cast<int32_t>(i)));
    return best;
}

void compare(int64_t lo, int64_t hi) {
    int32_t want = scan(lo, hi, roman::numeral_length);
    int32_t got = roman::max_numeral_length(lo, hi);
    expect(got == want, "max_numeral_length", lo, hi, got, want);
    want = scan(lo, hi, roman::greedy_length);
    got = roman::max_greedy_length(lo, hi);
    expect(got == want, "max_greedy_length", lo, hi, got, want);
    want = scan(lo, hi, roman::single_pass_length);
    got = roman::max_single_pass_length(lo, hi);
    expect(got == want, "max_single_pass_length", lo, hi, got, want);
}

void check_lengths() {
    struct Known {
        int32_t y, digits, greedy, single;
    };
    const Known known[] = {
        {0, 0, 0, 0},
        {-1, 0, 0, 0},
        {-3888, 0, 0, 0},
        {1, 1, 1, 1},
        {3, 3, 3, 1},
        {8, 4, 4, 2},
        {388, 11, 11, 13},
        {753, 7, 7, 7},
        {754, 6, 6, 8},
        {3888, 15, 15, 19},
        {4000, 2, 4, 19},
        {3109, 6, 6, 19},
        {2147483647, 24, 2147483 + 7, 19},
    };
    for (const Known& k : known) {
        expect(roman::numeral_length(k.y) == k.digits, "numeral_length", k.y, k.y,
               roman::numeral_length(k.y), k.digits);
        expect(roman::greedy_length(k.y) == k.greedy, "greedy_length", k.y, k.y,
               roman::greedy_length(k.y), k.greedy);
        expect(roman::single_pass_length(k.y) == k.single, "single_pass_length", k.y, k.y,
               roman::single_pass_length(k.y), k.single);
    }
    for (int32_t y = -10; y <= 200000; ++y)
        expect(roman::greedy_length(y) == greedy_one_by_one(y), "greedy thousands", y, y,
               roman::greedy_length(y), greedy_one_by_one(y));
    for (int32_t y : {std::numeric_limits<int32_t>::max(), 1999999999, 1000000000, 987654321})
        expect(roman::greedy_length(y) == greedy_one_by_one(y), "greedy thousands", y, y,
               roman::greedy_length(y), greedy_one_by_one(y));
}

void check_ranges() {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    std::vector<int64_t> points = {low, low + 1, -1000, -1,   0,        1,
                                   2,   3108,    3109,  3110, high - 1, high};
    for (int64_t p = 10; p <= high; p *= 10)
        for (int64_t d = 1; d <= 9; ++d) points.push_back(std::min(high, p * d));
    for (int64_t p : {1000, 4000, 999000, 2147483000}) points.push_back(p);

    std::mt19937_64 random(20240611);
    auto near = [&](int64_t p) {
        std::uniform_int_distribution<int64_t> offset(-1200, 1200);
        return std::clamp(p + offset(random), low, high);
    };
    // Ranges from near one boundary point to near another close enough to scan.
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (int round = 0; round < 40; ++round) {
            int64_t a = near(points[i]);
            int64_t b = near(points[i]);
            compare(std::min(a, b), std::max(a, b));
            compare(std::max(a, b), std::min(a, b));
        }
        compare(points[i], points[i]);
    }
    // Random ranges anywhere, of every width up to a few hundred thousand.
    std::uniform_int_distribution<int64_t> anywhere(low, high);
    std::uniform_int_distribution<int> exponent(0, 18);
    for (int round = 0; round < 3000; ++round) {
        int64_t width = static_cast<int64_t>(random() % (uint64_t{1} << exponent(random)));
        int64_t lo = round % 3 == 0 ? anywhere(random) % 100000 : anywhere(random);
        int64_t hi = std::min(high, lo + width);
        compare(lo, hi);
    }
    // A few wide ranges from below 0, scanned in full.
    compare(low, low + 1000000);
    compare(-5, 3000000);
    compare(high - 3000000, high);
}

}  // namespace

int main() {
    check_lengths();
    check_ranges();
    if (failures != 0) {
        std::printf("%d failures\n", failures);
        return 1;
    }
    std::printf("range maxima agree with plain scans\n");
    return 0;
}
