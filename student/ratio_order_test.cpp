// student's RatioOrder against the frame's merge sort with the solvers' own comparison.
//
// For both deliverables' settings (64-bit values and products, the limit 2^63 - 1, and 32-bit
// ones, 2^31 - 1, each with its wrapping product): RatioOrder::order must accept a list
// exactly when no value is negative, none is above 2^53 and the largest length times the
// largest weight is within the limit (checked at both sides of each bound), and where it
// accepts, give the order that student::order_records gives: the records other than the idle
// ones merge sorted by the wrapping relation, then the idle ones in input order. The lists
// reach every way it sorts: ranks up to 16 records, std::sort below 1024, the radix sort from
// 1024 on (with one record whose key stands out in a single digit, first, last or anywhere,
// so that one pass has one outlier to place); ratios closer than a float tells apart, in
// either order, whose runs of equal keys the check must settle; equal ratios written
// differently; ratios 0 and infinity and idle records. Runs of equal keys on both sides of
// the lengths where exact keys take over from the relation's check and where their radix sort
// takes over from std::sort, at the ends of the ratios' range (2^53, 2^-53) and of the
// products' bound, where neighbouring ratios differ by 1 / (b * d) and the exact keys by 2 or
// 3 units: a key two bits short fails there. Where the largest product is at most 2^22 equal
// keys are equal ratios and the check is skipped: the relation is then not asked at all; above
// it it is asked for the short runs of equal keys only. One RatioOrder serves every list, as
// in the solvers, which keep it from group to group.
#include "student/ratio_order.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frame/merge_sort.hpp"
#include "frame/tests/check.hpp"
#include "student/order.hpp"

namespace {

// One deliverable's values and its comparison, x before y when x.l * y.w < y.l * x.w in
// wrapping arithmetic of its width.
template <class Int>
struct Width {
    using Value = Int;
    static constexpr uint64_t limit = static_cast<uint64_t>(std::numeric_limits<Int>::max());
    static bool before(Int xl, Int xw, Int yl, Int yw) {
        using Unsigned = std::make_unsigned_t<Int>;
        const auto a = static_cast<Int>(static_cast<Unsigned>(xl) * static_cast<Unsigned>(yw));
        const auto b = static_cast<Int>(static_cast<Unsigned>(yl) * static_cast<Unsigned>(xw));
        return a < b;
    }
};
using Wide = Width<int64_t>;    // student_a
using Narrow = Width<int32_t>;  // student_b

template <class Int>
struct Record {
    Int length = 0;
    Int weight = 0;
    uint32_t position = 0;
};

// The positions of the records in an order.
struct Order {
    std::vector<uint32_t> positions;
    bool operator==(const Order&) const = default;
};

std::string show(const Order& order) {
    std::string text;
    for (std::size_t k = 0; k < order.positions.size() && k < 40; ++k) {
        text += std::to_string(order.positions[k]);
        text += ' ';
    }
    if (order.positions.size() > 40) text += "...";
    return text;
}

// Products of two 64-bit values, exact.
__extension__ typedef unsigned __int128 Wide128;

// Step 1's test, written out.
template <class W>
bool consistent(const std::vector<Record<typename W::Value>>& records) {
    Wide128 length = 0;
    Wide128 weight = 0;
    for (const auto& r : records) {
        if (r.length < 0 || r.weight < 0) return false;
        length = std::max<Wide128>(length, static_cast<uint64_t>(r.length));
        weight = std::max<Wide128>(weight, static_cast<uint64_t>(r.weight));
    }
    const Wide128 exact = uint64_t{1} << 53;
    return length <= exact && weight <= exact && length * weight <= W::limit;
}

// The merge-sort path's order: the positions as student::order_records leaves them.
template <class W>
Order plain_order(const std::vector<Record<typename W::Value>>& records) {
    using R = Record<typename W::Value>;
    std::vector<R> sorted = records;
    std::vector<R> spare;
    student::order_records(std::span<R>(sorted), spare, [](const R& x, const R& y) {
        return W::before(x.length, x.weight, y.length, y.weight);
    });
    Order order;
    for (const R& r : sorted) order.positions.push_back(r.position);
    return order;
}

int64_t lists_ordered = 0;
int64_t lists_refused = 0;

// Orders `values` (length, weight pairs) with `ratio` and compares; returns how often the
// relation was asked, or -1 where the list was refused.
template <class W>
int64_t check_list(const std::string& name,
                   const std::vector<std::pair<typename W::Value, typename W::Value>>& values,
                   student::RatioOrder& ratio) {
    std::vector<Record<typename W::Value>> records;
    records.reserve(values.size());
    for (const auto& [l, w] : values)
        records.push_back({l, w, static_cast<uint32_t>(records.size())});
    int64_t asked = 0;
    const bool keyed = ratio.order(
        records.size(), W::limit, [&](std::size_t i) { return records[i].length; },
        [&](std::size_t i) { return records[i].weight; },
        [&](std::size_t i, std::size_t j) {
            ++asked;
            return W::before(records[i].length, records[i].weight, records[j].length,
                             records[j].weight);
        });
    const std::string context = name + ", " + std::to_string(records.size()) + " records, " +
                                (W::limit > UINT32_MAX ? "64" : "32") + "-bit";
    EXPECT_EQ(context + ": accepted", keyed, consistent<W>(records));
    if (!keyed) {
        ++lists_refused;
        return -1;
    }
    ++lists_ordered;
    Order got;
    for (std::size_t k = 0; k < ratio.size(); ++k)
        got.positions.push_back(static_cast<uint32_t>(ratio[k]));
    EXPECT_EQ(context, got, plain_order<W>(records));
    return asked;
}

template <class Int>
using Values = std::vector<std::pair<Int, Int>>;

// Lists of `n` records of many kinds, for one width.
template <class W>
Values<typename W::Value> random_list(std::size_t n, int kind, std::mt19937_64& random) {
    using Int = typename W::Value;
    const auto below = [&](uint64_t bound) { return static_cast<Int>(random() % bound); };
    Values<Int> values;
    const bool wide = W::limit > UINT32_MAX;
    // Close ratios: lengths near r * w for one r, weights in [w0, 2 w0), so that neighbours
    // differ by less than a float tells apart; the products stay within the limit.
    const uint64_t w0 = wide ? (uint64_t{1} << 16) : 64;
    const uint64_t r =
        wide ? (uint64_t{1} << 20) + random() % 1000 : (uint64_t{1} << 17) + random() % 1000;
    const bool reciprocal = random() % 3 == 0;  // the ratios w / l instead
    for (std::size_t i = 0; i < n; ++i) {
        Int l = 0;
        Int w = 0;
        switch (kind) {
            case 0:  // small values: many equal ratios, zeros, idle records
                l = below(4);
                w = below(4);
                break;
            case 1:  // values to 1000
                l = below(1001);
                w = below(1001);
                break;
            case 2: {  // close ratios, above 2^22: the runs of equal keys must be settled
                const uint64_t weight = w0 + random() % w0;
                w = static_cast<Int>(weight);
                l = static_cast<Int>(r * weight + random() % 3 - 1);
                if (reciprocal) std::swap(l, w);
                break;
            }
            case 3: {  // equal ratios written differently, and ratios one apart from them
                const uint64_t k = 1 + random() % 40;
                l = static_cast<Int>(k * 3 + (random() % 8 == 0));
                w = static_cast<Int>(k * 7);
                break;
            }
            default: {  // 4096 / 4095 and its neighbours: keys that meet at products near 2^24
                const uint64_t a = 4000 + random() % 96;
                l = static_cast<Int>(a + 1 - random() % 2);
                w = static_cast<Int>(a);
                break;
            }
        }
        values.emplace_back(l, w);
    }
    return values;
}

void check_sizes(student::RatioOrder& ratio, std::mt19937_64& random) {
    const std::size_t sizes[] = {0,   1,   2,   3,    15,   16,   17,  100,
                                 127, 128, 129, 1023, 1024, 1025, 3000};
    for (std::size_t n : sizes) {
        for (int kind = 0; kind < 5; ++kind) {
            for (int round = 0; round < 2; ++round) {
                const std::string name = "kind " + std::to_string(kind);
                check_list<Wide>(name, random_list<Wide>(n, kind, random), ratio);
                check_list<Narrow>(name, random_list<Narrow>(n, kind, random), ratio);
            }
        }
    }
}

// Lists whose keys share every radix digit but one record's, which stands out in one digit
// alone (the low, middle or high 11 bits of the key): the pass on that digit has a single
// outlier to place, at the start, the end or anywhere of the list, and the other passes
// have none. The others are the ratio 3/2 written many ways.
template <class W>
void check_outliers(student::RatioOrder& ratio, std::mt19937_64& random) {
    using Int = typename W::Value;
    // 3/2 + 2^-15, 3/2 + 2^-10 and 1: keys that differ from that of 3/2 in bits 8, 13 and 22.
    const std::pair<Int, Int> outliers[] = {{49153, 32768}, {1537, 1024}, {7, 7}};
    const uint32_t base_key = student::RatioOrder::record_key(3, 2);
    for (int digit = 0; digit < 3; ++digit) {
        const auto [ol, ow] = outliers[digit];
        const uint32_t differ =
            base_key ^
            student::RatioOrder::record_key(static_cast<uint64_t>(ol), static_cast<uint64_t>(ow));
        EXPECT_EQ(
            "the outlier's key differs in digit " + std::to_string(digit) + " alone",
            (31 - std::countl_zero(differ)) / 11 == digit && std::countr_zero(differ) / 11 == digit,
            true);
        for (std::size_t n : {130, 1024, 1025, 2500}) {
            for (std::size_t at :
                 {std::size_t{0}, n / 2, n - 1, static_cast<std::size_t>(random() % n)}) {
                Values<Int> values;
                for (std::size_t i = 0; i < n; ++i) {
                    const auto k = static_cast<Int>(1 + random() % 50);
                    values.emplace_back(static_cast<Int>(3 * k), static_cast<Int>(2 * k));
                }
                values[at] = {ol, ow};
                check_list<W>("outlier in digit " + std::to_string(digit), values, ratio);
                // And a few more records of the outlier's ratio.
                for (int extra = 0; extra < 5; ++extra) values[random() % n] = {ol, ow};
                check_list<W>("outliers in digit " + std::to_string(digit), values, ratio);
            }
        }
    }
}

// Step 1's bounds, each at its value and one past it.
void check_bounds(student::RatioOrder& ratio, std::mt19937_64& random) {
    constexpr int64_t exact = int64_t{1} << 53;
    // 2^63 - 1 = (7 * 7 * 73 * 127 * 337) * (92737 * 649657): the largest product at the limit.
    constexpr int64_t limit_length = 153092023;
    constexpr int64_t limit_weight = 60247241209;
    static_assert(static_cast<Wide128>(limit_length) * limit_weight == INT64_MAX);
    const std::vector<Values<int64_t>> wide = {
        {{exact, 1}, {1, 3}, {5, 2}},
        {{exact + 1, 1}, {1, 3}},
        {{1, exact}, {3, 1}, {0, 0}},
        {{1, exact + 1}, {3, 1}},
        {{exact, 0}, {3, 1}, {0, 5}},
        {{limit_length, 1}, {1, limit_weight}, {7, 3}, {limit_length, limit_weight}},
        {{limit_length + 1, 1}, {1, limit_weight}, {7, 3}},
        {{limit_length, 1}, {1, limit_weight + 1}, {7, 3}},
        {{int64_t{1} << 31, int64_t{1} << 31}, {(int64_t{1} << 31) - 1, (int64_t{1} << 31) + 1}},
        {{-1, 3}, {1, 1}},
        {{1, 3}, {1, -1}},
        {{INT64_MIN, 0}, {1, 1}},
    };
    for (const auto& values : wide) check_list<Wide>("a bound", values, ratio);
    // 2^31 - 1 is prime: the products at the 32-bit limit are 1 * (2^31 - 1).
    constexpr int32_t max32 = INT32_MAX;
    const std::vector<Values<int32_t>> narrow = {
        {{1, max32}, {1, 5}, {0, 7}, {1, max32}},
        {{max32, 1}, {3, 1}, {max32, 0}, {0, 1}},
        {{2, max32}, {1, 7}},
        {{max32, 2}, {5, 1}},
        {{46340, 46341}, {46339, 46340}, {46338, 46339}},
        {{46341, 46341}, {46340, 46339}},
        {{46341, 1}, {1, 46341}, {46340, 46341}},
        {{1 << 15, 1 << 16}, {(1 << 16) - 1, 1 << 15}},
        {{-1, 0}, {1, 1}},
        {{0, -5}, {1, 1}},
    };
    for (const auto& values : narrow) check_list<Narrow>("a bound", values, ratio);
    // Values around the bounds among random ones, in lists of every sorting method's size.
    for (std::size_t n : {5, 300, 2000}) {
        for (int64_t top : {exact - 1, exact, exact + 1}) {
            Values<int64_t> values;
            for (std::size_t i = 0; i < n; ++i)
                values.emplace_back(static_cast<int64_t>(random() % 500),
                                    static_cast<int64_t>(random() % 2));
            values[random() % n].first = top;
            check_list<Wide>("a length near 2^53", values, ratio);
        }
    }
}

// Where the largest product is at most 2^22, equal keys are equal ratios and the relation is
// not asked; one past it, it is asked for the short runs of equal keys (below
// RatioOrder::exact_run_from records) and not for the long ones, which exact keys order.
void check_exact_keys(student::RatioOrder& ratio) {
    for (std::size_t n : {8, 200, 1500}) {
        for (int64_t length : {int64_t{1} << 11, (int64_t{1} << 11) + 1}) {
            Values<int64_t> values;  // the ratios 1/3 and 2/6, 1 and 2/2, ...; at most 2^11 * 2^11
            for (std::size_t i = 0; i < n; ++i) {
                const int64_t k = 1 + static_cast<int64_t>(i % 5);
                values.emplace_back(k, 3 * k);
                values.emplace_back(k, k);
            }
            values.emplace_back(length, 1);
            values.emplace_back(1, int64_t{1} << 11);
            const bool exact = length * (int64_t{1} << 11) <= (int64_t{1} << 22);
            const bool short_runs = n < student::RatioOrder::exact_run_from;
            const int64_t asked = check_list<Wide>("equal keys", values, ratio);
            EXPECT_EQ("the relation asked for equal keys, " + std::to_string(n) +
                          " records a ratio, largest product " + std::to_string(length << 11),
                      asked > 0, !exact && short_runs);
        }
    }
}

// Runs of equal keys on either side of the lengths where exact keys take over from the
// relation and where their radix sort takes over from std::sort, at the ends of the ratios'
// range and of the products' bound: `make(values, random)` adds a record or a few, all of
// them within a float's precision of one another, equal ratios among them written differently.
template <class W, class Make>
void check_runs_of(const std::string& name, Make make, student::RatioOrder& ratio,
                   std::mt19937_64& random) {
    const std::size_t exact_from = student::RatioOrder::exact_run_from;
    const std::size_t radix_from = student::RatioOrder::radix_from;
    for (std::size_t n : {exact_from - 1, exact_from, exact_from + 1, std::size_t{300},
                          radix_from - 1, radix_from, radix_from + 1, std::size_t{5000}}) {
        Values<typename W::Value> values;
        while (values.size() < n) make(values, random);
        values.resize(n);
        check_list<W>(name, values, ratio);
        // And the run among records of other keys, before and after it.
        for (int other = 0; other < 40; ++other)
            values.push_back({static_cast<typename W::Value>(1 + random() % 9),
                              static_cast<typename W::Value>(1 + random() % 9)});
        std::shuffle(values.begin(), values.end(), random);
        check_list<W>(name + ", among others", values, ratio);
    }
}

// The two neighbours c/d of a/b (gcd 1) with |b * c - a * d| = 1, c <= a and d <= b: the
// closest ratios that values up to a and b can write, or none where d would be 0.
template <class Int>
void add_neighbours(Values<Int>& values, int64_t a, int64_t b) {
    int64_t r0 = a, r1 = b % a, s0 = 0, s1 = 1;  // s * b = r (mod a)
    while (r1 != 0) {
        const int64_t q = r0 / r1;
        r0 = std::exchange(r1, r0 - q * r1);
        s0 = std::exchange(s1, s0 - q * s1);
    }
    if (r0 != 1) return;  // not in lowest terms
    const int64_t c = (s0 % a + a) % a;
    const int64_t d = static_cast<int64_t>((static_cast<Wide128>(b) * c - 1) / a);
    if (c == 0 || d == 0) return;
    values.push_back({static_cast<Int>(a), static_cast<Int>(b)});
    values.push_back({static_cast<Int>(c), static_cast<Int>(d)});
    values.push_back({static_cast<Int>(a - c), static_cast<Int>(b - d)});
}

void check_long_runs(student::RatioOrder& ratio, std::mt19937_64& random) {
    using R = std::mt19937_64;
    const auto near = [](R& r, int64_t base, int spread) {
        return base + static_cast<int64_t>(r() % static_cast<uint64_t>(spread));
    };
    // 2^30 + r over 2^30 + r': ratios on both sides of 1, whose keys 1 and just below hold
    // both, and equal ones (2^30 + r) / (2^30 + r) among them.
    check_runs_of<Wide>(
        "ratios around 1",
        [&](Values<int64_t>& values, R& r) {
            values.emplace_back(near(r, int64_t{1} << 30, 64), near(r, int64_t{1} << 30, 64));
        },
        ratio, random);
    // Neighbouring ratios just above 1/2, where a key's float has its least significand,
    // whose products reach 2^63: (2^31 - i) / (2^32 - j) with j > 2i, and the ratios that
    // differ from them by 1 / (b * d). Exact keys tell these apart by 2 or 3 units.
    check_runs_of<Wide>(
        "neighbours of products near 2^63",
        [&](Values<int64_t>& values, R& r) {
            const int64_t i = near(r, 1, 100);
            add_neighbours(values, (int64_t{1} << 31) - i,
                           (int64_t{1} << 32) - 2 * i - near(r, 1, 9));
        },
        ratio, random);
    // The largest and smallest ratios, near 2^53 and 2^-53.
    check_runs_of<Wide>(
        "ratios near 2^53",
        [&](Values<int64_t>& values, R& r) {
            values.emplace_back((int64_t{1} << 53) - near(r, 0, 1000), 1);
        },
        ratio, random);
    check_runs_of<Wide>(
        "ratios near 2^-53",
        [&](Values<int64_t>& values, R& r) {
            const int64_t k = 1 + near(r, 0, 2);
            values.emplace_back(k, ((int64_t{1} << 53) - near(r, 0, 1000)) / 2 * k);
        },
        ratio, random);
    // The same in 32 bits: products near 2^31.
    check_runs_of<Narrow>(
        "32-bit neighbours of products near 2^31",
        [&](Values<int32_t>& values, R& r) {
            const int64_t i = near(r, 1, 100);
            add_neighbours(values, (int64_t{1} << 15) - i,
                           (int64_t{1} << 16) - 2 * i - near(r, 1, 9));
        },
        ratio, random);
}

// RatioOrder::run_key against its definition: floor(l * 2^t / w) by a 128-bit division, less
// the run's base, for records of every magnitude (so every shift t), quotients that are whole
// numbers (w a power of 2, l a multiple of w) and those a unit either side of one, and records
// whose estimate's floor is one off either way, which the remainder must correct.
void check_run_keys(std::mt19937_64& random) {
    const auto plain = [](uint64_t l, uint64_t w) {
        const uint32_t key = student::RatioOrder::record_key(l, w);
        const int shift = 64 - (static_cast<int>(key >> 23) - 127);
        const Wide128 base = (Wide128{(key & 0x7fffff) | 0x800000} << 41) - (Wide128{1} << 43);
        return static_cast<uint64_t>((Wide128{l} << shift) / w - base);
    };
    int64_t mismatches = 0;
    for (int round = 0; round < 200000; ++round) {
        const int length_bits = 1 + static_cast<int>(random() % 53);
        const int weight_bits = 1 + static_cast<int>(random() % 53);
        uint64_t w = 1 + (random() >> (64 - weight_bits));
        uint64_t l = 1 + (random() >> (64 - length_bits));
        switch (round % 4) {
            case 1:  // w a power of 2: l * 2^t / w is a whole number
                w = uint64_t{1} << (weight_bits - 1);
                break;
            case 2: {  // l a multiple of w, or one either side of it
                const uint64_t k = 1 + (random() >> (64 - std::max(1, 53 - weight_bits)));
                l = std::max<uint64_t>(1, std::min(k * w + random() % 3 - 1, uint64_t{1} << 53));
                break;
            }
            default:
                break;
        }
        const uint32_t key = student::RatioOrder::record_key(l, w);
        if (student::RatioOrder::run_key(key, l, w) != plain(l, w) && ++mismatches <= 5)
            EXPECT_EQ("run_key of " + std::to_string(l) + " / " + std::to_string(w),
                      student::RatioOrder::run_key(key, l, w), plain(l, w));
    }
    EXPECT_EQ("run_key mismatches", mismatches, int64_t{0});
    // Records whose estimate lies just below a whole quotient: its floor is one short.
    const std::pair<uint64_t, uint64_t> one_short[] = {
        {38345598663, 2956850056758451}, {228511528, 5839556388664338},
        {6641, 5594724130819399},        {1369912628460931, 5119049885763587},
        {21, 2589134982006501},          {2387149178949, 2181340162745403},
        {170, 6036374128564121}};
    for (const auto& [l, w] : one_short)
        EXPECT_EQ("run_key of " + std::to_string(l) + " / " + std::to_string(w),
                  student::RatioOrder::run_key(student::RatioOrder::record_key(l, w), l, w),
                  plain(l, w));
}

}  // namespace

int main() {
    std::mt19937_64 random(20240715);
    student::RatioOrder ratio;  // one for every list, as in the solvers
    check_bounds(ratio, random);
    check_exact_keys(ratio);
    check_run_keys(random);
    check_long_runs(ratio, random);
    check_sizes(ratio, random);
    check_outliers<Wide>(ratio, random);
    check_outliers<Narrow>(ratio, random);
    ratio.release_buffer();
    check_sizes(ratio, random);
    std::printf("%lld lists ordered, %lld refused\n", static_cast<long long>(lists_ordered),
                static_cast<long long>(lists_refused));
    return check::finish("student.ratio_order");
}
