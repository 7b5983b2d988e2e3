// student's PairOrder against the frame's merge sort with the solvers' own comparison.
//
// For both deliverables' widths (wrapping 64-bit and 32-bit products): PairOrder::order must
// accept a list exactly when it holds at least `from` records, at most `most_pairs` pairs
// besides the idle one, and the relation on those pairs is a strict weak ordering (checked here
// on every triple, written out); where it accepts, it must give the order student::order_records
// gives. The pairs are drawn from small values (a ratio order), from values near the 32- and
// 64-bit limits (products that wrap, often cyclic), with negative values, ratios written
// differently, idle records, lists of one pair and of most_pairs - 1 to most_pairs + 1 pairs,
// and lists on either side of `from`. One PairOrder serves every list, as in the solvers.
#include "student/pair_order.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/tests/check.hpp"
#include "student/order.hpp"

namespace {

template <class Int>
bool before(Int xl, Int xw, Int yl, Int yw) {
    using Unsigned = std::make_unsigned_t<Int>;
    const auto a = static_cast<Int>(static_cast<Unsigned>(xl) * static_cast<Unsigned>(yw));
    const auto b = static_cast<Int>(static_cast<Unsigned>(yl) * static_cast<Unsigned>(xw));
    return a < b;
}

template <class Int>
struct Record {
    Int length = 0;
    Int weight = 0;
    uint32_t position = 0;
};

template <class Int>
using Pairs = std::vector<std::pair<Int, Int>>;

// Whether the relation is a strict weak ordering on `pairs` (distinct, none idle): transitive,
// and so is being neither before nor after.
template <class Int>
bool strict_weak(const Pairs<Int>& pairs) {
    const auto less = [](const auto& x, const auto& y) {
        return before(x.first, x.second, y.first, y.second);
    };
    const auto apart = [&](const auto& x, const auto& y) { return !less(x, y) && !less(y, x); };
    for (const auto& a : pairs)
        for (const auto& b : pairs)
            for (const auto& c : pairs) {
                if (less(a, b) && less(b, c) && !less(a, c)) return false;
                if (apart(a, b) && apart(b, c) && !apart(a, c)) return false;
            }
    return true;
}

int64_t lists_ordered = 0;
int64_t lists_refused = 0;

template <class Int>
void check_list(const std::string& name, const std::vector<Record<Int>>& records,
                student::PairOrder& pairs) {
    Pairs<Int> distinct;
    for (const auto& r : records)
        if ((r.length != 0 || r.weight != 0) &&
            std::find(distinct.begin(), distinct.end(), std::pair{r.length, r.weight}) ==
                distinct.end())
            distinct.emplace_back(r.length, r.weight);
    const bool expected = records.size() >= student::PairOrder::from &&
                          distinct.size() <= student::PairOrder::most_pairs &&
                          strict_weak(distinct);
    const bool got = pairs.order(
        records.size(), [&](std::size_t i) { return records[i].length; },
        [&](std::size_t i) { return records[i].weight; },
        [&](std::size_t i, std::size_t j) {
            return before(records[i].length, records[i].weight, records[j].length,
                          records[j].weight);
        });
    const std::string context = name + ", " + std::to_string(records.size()) + " records, " +
                                std::to_string(distinct.size()) + " pairs, " +
                                std::to_string(8 * sizeof(Int)) + "-bit";
    EXPECT_EQ(context + ": accepted", got, expected);
    if (!got) {
        ++lists_refused;
        return;
    }
    ++lists_ordered;
    std::vector<Record<Int>> sorted = records;
    std::vector<Record<Int>> spare;
    student::order_records(std::span<Record<Int>>(sorted), spare, [](const auto& x, const auto& y) {
        return before(x.length, x.weight, y.length, y.weight);
    });
    std::size_t wrong = 0;
    EXPECT_EQ(context + ": size", pairs.size(), sorted.size());
    for (std::size_t k = 0; k < sorted.size() && k < pairs.size(); ++k)
        wrong += pairs[k] != sorted[k].position;
    EXPECT_EQ(context + ": records out of place", wrong, std::size_t{0});
}

// A value from one of the pools: small, near the width's limits, or negative.
template <class Int>
Int draw(std::mt19937_64& random, int pool) {
    constexpr Int top = std::numeric_limits<Int>::max();
    switch (pool) {
        case 0:
            return static_cast<Int>(random() % 7);
        case 1:
            return static_cast<Int>(top - static_cast<Int>(random() % 5));
        case 2:
            return static_cast<Int>((top >> 1) + static_cast<Int>(random() % 1000));
        case 3:
            return static_cast<Int>(static_cast<Int>(random() % 9) - 4);
        default:
            return static_cast<Int>(random() % 100000);
    }
}

template <class Int>
void check_lists(student::PairOrder& pairs, std::mt19937_64& random) {
    const std::size_t counts[] = {0, 1, 2, 255, 256, 257, 1000, 5000};
    const std::size_t pair_counts[] = {1, 2, 3, 16, 63, 64, 65, 200};
    const char* pools[] = {"small", "near the limit", "near half the limit", "negative",
                           "moderate"};
    for (int round = 0; round < 6; ++round)
        for (std::size_t count : counts)
            for (std::size_t wanted : pair_counts)
                for (int pool = 0; pool < 5; ++pool) {
                    Pairs<Int> chosen;
                    for (std::size_t p = 0; p < wanted; ++p) {
                        Int l = draw<Int>(random, pool);
                        Int w = draw<Int>(random, pool);
                        // Some ratios written twice: the same ratio in other numbers.
                        if (p > 0 && pool == 0 && random() % 4 == 0) {
                            l = static_cast<Int>(chosen[0].first * 2);
                            w = static_cast<Int>(chosen[0].second * 2);
                        }
                        chosen.emplace_back(l, w);
                    }
                    const bool idle = random() % 3 == 0;
                    std::vector<Record<Int>> records;
                    for (std::size_t i = 0; i < count; ++i) {
                        auto [l, w] = chosen[random() % chosen.size()];
                        if (idle && random() % 10 == 0) l = w = 0;
                        records.push_back({l, w, static_cast<uint32_t>(i)});
                    }
                    check_list<Int>(std::string(pools[pool]) + (idle ? ", idle ones" : ""), records,
                                    pairs);
                }
}

}  // namespace

int main() {
    std::mt19937_64 random(20240911);
    student::PairOrder pairs;  // one for every list, as in the solvers
    check_lists<int64_t>(pairs, random);
    check_lists<int32_t>(pairs, random);
    EXPECT_EQ("some lists ordered", lists_ordered > 100, true);
    EXPECT_EQ("some lists refused", lists_refused > 100, true);
    std::printf("%lld lists ordered, %lld refused\n", static_cast<long long>(lists_ordered),
                static_cast<long long>(lists_refused));
    return check::finish("student.pair_order");
}
