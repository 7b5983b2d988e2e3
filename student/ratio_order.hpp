// RatioOrder: the order of the ratio relation by keys and a radix sort, where one linear pass
// proves the relation consistent on the records.
//
// The solvers compare x before y when x.length * y.weight < y.length * x.weight in wrapping
// arithmetic of the deliverable's width, which can be inconsistent, so in general only a
// merge sort making an exact sequence of comparisons (frame/merge_sort.hpp) gives their answer:
// the records other than the idle ones (length and weight 0), sorted, then the idle ones in
// input order (student/order.hpp). On a strict weak ordering that sort is stable: its answer is
// then the unique order of the records by the ordering, equal ones in input order. This file
// gives that same order faster, on records where a linear pass proves the relation to be the
// order by the exact ratio:
//
// 1. The test. Every length and weight is at least 0 and at most 2^53, and (largest length) *
//    (largest weight) <= `limit`, the largest signed value of the deliverable's width. Then
//    every product l * w of two records lies in [0, limit], where wrapping arithmetic of that
//    width is exact, so the relation is x.l * y.w < y.l * x.w on the integers. On records
//    other than the idle ones (l > 0 or w > 0) this is the strict weak ordering by the ratio
//    l / w in [0, +infinity], w = 0 reading as +infinity: for w, w' > 0 it is l/w < l'/w'; a
//    record with w = 0 (so l > 0) is never before another (l * w' < l' * 0 = 0 is false) and
//    is after every record with w' > 0 (l' * 0 = 0 < l * w').
// 2. The key. key(x) = the bits of float(double(l) / double(w)), or those of +infinity when
//    w = 0. l and w are at most 2^53, so they convert to double exactly; IEEE division and
//    conversion to float round to nearest, and rounding is monotone, so key is a monotone
//    function of the exact ratio: ratio(x) < ratio(y) implies key(x) <= key(y), equal ratios
//    give equal keys. Finite ratios are at most 2^53, within float's range; the bits of
//    non-negative floats, +infinity included, order as unsigned integers as the floats do.
//    Hence key(x) < key(y) implies ratio(x) < ratio(y).
// 3. The sort. Each record becomes the integer (key, position), an idle one (key all ones,
//    above every ratio's key, at most that of +infinity) included; these are distinct, so
//    sorting them as integers has one result, whatever the method: by ranks for a few, by
//    std::sort for some more, by a stable LSD radix sort on the key for many (the entries
//    start in position order, so stability gives position order among equal keys). Then,
//    within every run of equal keys of a positive, finite ratio, the ratio order of step 5
//    (the runs of keys 0 and +infinity hold one ratio each, 0 and +infinity). The result is
//    ordered by (key, ratio, position), which by 2. is the order by (ratio, position), idle
//    records last in input order: the merge-sort path's answer.
// 4. Step 5 is skipped where equal keys imply equal ratios: when (largest length) *
//    (largest weight) <= 2^22. Two finite ratios x = a/b < y = c/d then have
//    (y - x) / x = (bc - ad) / (ad) >= 1 / (ad) >= 2^-22, while two reals whose keys are
//    equal are within y / x <= (1 + 2^-24)(1 + 2^-53) / ((1 - 2^-24)(1 - 2^-53)) < 1 + 2^-22
//    of each other: each rounding to nearest moves a normal value by at most 2^-53 (double)
//    or 2^-24 (float) of itself, and the ratios here are normal: 0 (key 0, from l = 0) aside,
//    they lie in [2^-22, 2^22]. Ratio 0 has key 0 and every other finite ratio a positive
//    key; +infinity has the largest key and the finite ratios, at most 2^22, smaller ones.
// 5. A run of equal keys. Short runs are checked (no record before the one ahead of it by the
//    relation) and, where one is out of order, merge sorted by the relation, a strict weak
//    ordering on these records. Longer ones, from `exact_run_from` records, get exact keys
//    and a sort by them instead, which asks nothing of the relation and reads each record
//    once. The key's float is f = m * 2^(e - 23), m its 24-bit significand, 2^e <= f < 2^(e+1);
//    every ratio x of the run lies within f * 2^-23 of f (the two roundings of 2.), so
//    2^(e-1) < x < 2^(e+2). With t = 64 - e the exact key is K(x) = floor(x * 2^t) =
//    floor(l * 2^t / w), exact in 128 bits (l * 2^t = x * w * 2^t < 2^66 * 2^53). It is
//    monotone in x, and it tells every two ratios x = a/b < y = c/d of the run apart:
//    (y - x) * 2^t >= x * 2^t / (ad) > 2^63 / (ad) > 1, since ad <= (largest length) *
//    (largest weight) <= 2^63 - 1 by step 1; so K(x) < K(y), and equal ratios have equal K.
//    Sorting the run stably by K, records of equal K (equal ratio) in position order, gives
//    the order by (ratio, position). Within the run, |x * 2^t - m * 2^41| < m * 2^18 < 2^42,
//    so K - (m * 2^41 - 2^43) lies in [0, 2^44): a 44-bit key, sorted by std::sort of
//    (key, index in the run) words below `radix_from` records and by a stable LSD radix sort
//    (four passes of 11 bits, a pass skipped where every key shares its digit) from it on.
//
// Cost: O(k) time for k records from `radix_from` on (three passes of 11 bits, a pass skipped
// where every key shares its digit), O(k log k) below it; plus, where step 4 does not skip
// step 5, a division per record of a long run of equal keys and its sort (linear from
// `radix_from` records on), and the merge sorts of short runs that stand out of order, which
// only ratios closer than float's precision make. 16 bytes per record, and 16 more per record
// of the longest run that step 5 keys, kept from call to call.
// student/ratio_order_test.cpp compares the order with the merge sort's at both widths.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "frame/merge_sort.hpp"
#include "student/order.hpp"

namespace student {

static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<float>::is_iec559,
              "the ratio key needs IEEE arithmetic");
static_assert(FLT_EVAL_METHOD == 0, "the ratio key needs divisions rounded to double");

class RatioOrder {
  public:
    // Up to this many records ranks are counted: no branch, and no table to clear.
    static constexpr std::size_t ranked = 16;
    // From this many records a radix sort in digits of 8 bits pays for its tables, and from
    // `radix_from` on one in digits of 11 bits.
    static constexpr std::size_t small_radix_from = 128;
    static constexpr std::size_t radix_from = 1024;
    // From this many records a run of equal keys is sorted by exact keys (step 5): below it
    // the relation's check is cheaper than a division per record.
    static constexpr std::size_t exact_run_from = 32;

    // Puts the positions 0 to count - 1 in the relation's order, when the test of step 1
    // passes: `length(i)` and `weight(i)` give record i's values, `before(i, j)` the relation
    // on records i and j. Returns false, ordering nothing, when the test fails.
    template <class LengthOf, class WeightOf, class Before>
    bool order(std::size_t count, uint64_t limit, LengthOf length, WeightOf weight, Before before) {
        const Bounds bounds = measure(count, length, weight);
        if (!bounds.consistent(limit)) return false;
        entries_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            entries_[i] = entry(
                record_key(static_cast<uint64_t>(length(i)), static_cast<uint64_t>(weight(i))), i);
        if (count <= ranked)
            rank_sort();
        else if (count < small_radix_from)
            std::sort(entries_.begin(), entries_.end());
        else if (count < radix_from)
            radix_sort<8>();
        else
            radix_sort<digit_bits>();
        if (!bounds.keys_exact()) settle_ties(length, weight, before);
        return true;
    }

    std::size_t size() const { return entries_.size(); }
    // The position of the k-th record in the order.
    std::size_t operator[](std::size_t k) const { return static_cast<uint32_t>(entries_[k]); }
    // Frees the sorts' scratch space, once the order is taken, for what follows.
    void release_buffer() {
        std::vector<uint64_t>().swap(buffer_);
        std::vector<uint64_t>().swap(run_keys_);
        std::vector<uint64_t>().swap(run_entries_);
    }

    // Step 2's key of a record with 0 <= l, w <= 2^53, and step 3's for an idle one.
    static uint32_t record_key(uint64_t length, uint64_t weight) {
        if (weight == 0)
            return length == 0 ? idle_key
                               : std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
        const double ratio = static_cast<double>(length) / static_cast<double>(weight);
        return std::bit_cast<uint32_t>(static_cast<float>(ratio));
    }

    // Step 5's exact key, less the run's base, of a record of a run whose float key is `key`: the
    // quotient of (l * 2^t - base * w) by w, below 2^44, which a division of doubles finds to
    // within 1/128 and one exact remainder settles.
    static uint64_t run_key(uint32_t key, uint64_t length, uint64_t weight) {
        const int exponent = static_cast<int>(key >> 23) - 127;  // 2^e <= f < 2^(e+1)
        const int shift = 64 - exponent;  // in [11, 117]: the ratios lie in [2^-53, 2^53]
        const Wide significand = (key & 0x7fffff) | 0x800000;
        const Wide base = (significand << 41) - (Wide{1} << 43);
        const Wide above = (Wide{length} << shift) - base * weight;  // in [0, 2^44 * w)
        assert(above >> 64 < weight);
        const auto low = static_cast<uint64_t>(above);
        // Each of the three roundings is within 2^-53 of its value, so the estimate is within
        // 2^44 * 2^-51 of the quotient, and its floor within 1 of the quotient's.
        const double estimate = (static_cast<double>(static_cast<uint64_t>(above >> 64)) * 0x1p64 +
                                 static_cast<double>(low)) /
                                static_cast<double>(weight);
        uint64_t quotient = static_cast<uint64_t>(estimate);
        // The remainder lies in [-w, 2w), within 64 bits, where wrapping arithmetic is exact.
        const auto remainder = static_cast<int64_t>(low - quotient * weight);
        if (remainder < 0)
            --quotient;
        else if (static_cast<uint64_t>(remainder) >= weight)
            ++quotient;
        assert(quotient < (uint64_t{1} << run_key_bits));
        return quotient;
    }

  private:
    static constexpr uint64_t exact_double = uint64_t{1} << 53;
    static constexpr int digit_bits = 11;
    static constexpr uint32_t idle_key = std::numeric_limits<uint32_t>::max();
    static constexpr uint32_t infinity_key =
        std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    static constexpr int run_key_bits = 44;  // step 5
    __extension__ using Wide = unsigned __int128;
    static constexpr std::size_t buckets = std::size_t{1} << digit_bits;

    // Positions are below 2^31, the items in all; the key takes the high half.
    static uint64_t entry(uint32_t key, std::size_t position) {
        return uint64_t{key} << 32 | position;
    }
    static uint32_t key_of(uint64_t entry) { return static_cast<uint32_t>(entry >> 32); }

    // The largest length and weight, as far as the records have no negative value.
    struct Bounds {
        bool negative = false;
        uint64_t length = 0;
        uint64_t weight = 0;

        // Step 1's test.
        bool consistent(uint64_t limit) const {
            if (negative || length > exact_double || weight > exact_double) return false;
            return weight == 0 || length <= limit / weight;
        }
        // Step 4's bound.
        bool keys_exact() const { return weight == 0 || length <= (uint64_t{1} << 22) / weight; }
    };

    template <class LengthOf, class WeightOf>
    static Bounds measure(std::size_t count, LengthOf length, WeightOf weight) {
        Bounds bounds;
        for (std::size_t i = 0; i < count; ++i) {
            const auto l = length(i);
            const auto w = weight(i);
            if (l < 0 || w < 0) return {true, 0, 0};
            bounds.length = std::max(bounds.length, static_cast<uint64_t>(l));
            bounds.weight = std::max(bounds.weight, static_cast<uint64_t>(w));
        }
        return bounds;
    }

    // Each entry goes where its rank among them puts it.
    void rank_sort() {
        std::array<uint64_t, ranked> sorted;  // the ranks of n entries fill its first n
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t rank = 0;
            for (std::size_t j = 0; j < n; ++j) rank += entries_[j] < entries_[i];
            sorted[rank] = entries_[i];
        }
        std::copy(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n),
                  entries_.begin());
    }

    // Stable LSD radix sort of `entries_` by key in digits of `bits` bits, `buffer_` as the
    // other half.
    template <int bits>
    void radix_sort() {
        constexpr int key_passes = (32 + bits - 1) / bits;
        constexpr std::size_t key_buckets = std::size_t{1} << bits;
        const auto digit_of = [](uint64_t e, int pass) {
            return static_cast<std::size_t>(e >> (32 + bits * pass)) & (key_buckets - 1);
        };
        const std::size_t n = entries_.size();
        std::array<std::array<uint32_t, key_buckets>, key_passes> counts{};
        for (uint64_t e : entries_)
            for (int pass = 0; pass < key_passes; ++pass) ++counts[pass][digit_of(e, pass)];
        buffer_.resize(n);
        for (int pass = 0; pass < key_passes; ++pass) {
            // Where every key shares the digit, the pass would leave the order as it is.
            if (counts[pass][digit_of(entries_[0], pass)] == n) continue;
            std::array<uint32_t, key_buckets> next{};
            uint32_t sum = 0;
            for (std::size_t b = 0; b < key_buckets; ++b) {
                next[b] = sum;
                sum += counts[pass][b];
            }
            for (uint64_t e : entries_) buffer_[next[digit_of(e, pass)]++] = e;
            entries_.swap(buffer_);
        }
    }

    // Step 3's runs of equal keys of positive, finite ratios, each ordered by step 5.
    template <class LengthOf, class WeightOf, class Before>
    void settle_ties(LengthOf length, WeightOf weight, Before before) {
        const std::size_t n = entries_.size();
        for (std::size_t lo = 0, hi = 0; lo < n; lo = hi) {
            const uint32_t key = key_of(entries_[lo]);
            hi = lo + 1;
            while (hi < n && key_of(entries_[hi]) == key) ++hi;
            if (key == 0 || key >= infinity_key || hi - lo < 2) continue;
            if (hi - lo >= exact_run_from)
                order_run(lo, hi, length, weight);
            else
                settle_run(lo, hi, before);
        }
    }

    // Step 5's short run: checked, and merge sorted where out of order.
    template <class Before>
    void settle_run(std::size_t lo, std::size_t hi, Before before) {
        const auto by_relation = [&](uint64_t a, uint64_t b) {
            return before(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
        };
        for (std::size_t i = lo + 1; i < hi; ++i) {
            if (by_relation(entries_[i], entries_[i - 1])) {
                frame::merge_sort(std::span<uint64_t>(entries_.data() + lo, hi - lo), buffer_,
                                  by_relation);
                return;
            }
        }
    }

    // Step 5's long run: by exact keys, with the entries as payload.
    template <class LengthOf, class WeightOf>
    void order_run(std::size_t lo, std::size_t hi, LengthOf length, WeightOf weight) {
        const std::size_t m = hi - lo;
        const uint32_t key = key_of(entries_[lo]);
        const std::span<uint64_t> run(entries_.data() + lo, m);
        run_keys_.resize(m);
        buffer_.resize(std::max(buffer_.size(), m));
        // The values gathered first, so that their loads, which jump through memory, overlap.
        for (std::size_t i = 0; i < m; ++i) {
            const auto position = static_cast<uint32_t>(run[i]);
            run_keys_[i] = static_cast<uint64_t>(length(position));
            buffer_[i] = static_cast<uint64_t>(weight(position));
        }
        for (std::size_t i = 0; i < m; ++i) run_keys_[i] = run_key(key, run_keys_[i], buffer_[i]);
        if (m < radix_from) {
            // (key, index in the run) in one word: distinct, and the entries of a run rise
            // with the index. The entries wait in `buffer_`, whose weights are used.
            static_assert(run_key_bits + std::bit_width(radix_from) <= 64);
            constexpr int index_bits = std::bit_width(radix_from);
            std::copy(run.begin(), run.end(), buffer_.begin());
            for (std::size_t i = 0; i < m; ++i) run_keys_[i] = run_keys_[i] << index_bits | i;
            std::sort(run_keys_.begin(), run_keys_.end());
            for (std::size_t i = 0; i < m; ++i)
                run[i] = buffer_[run_keys_[i] & ((uint64_t{1} << index_bits) - 1)];
            return;
        }
        radix_run(run);
    }

    // Stable LSD radix sort of `run` by `run_keys_`, `buffer_` and `run_entries_` the other
    // halves of keys and entries.
    void radix_run(std::span<uint64_t> run) {
        constexpr int run_passes = (run_key_bits + digit_bits - 1) / digit_bits;
        const std::size_t m = run.size();
        std::array<std::array<uint32_t, buckets>, run_passes> counts{};
        const auto digit_of = [](uint64_t k, int pass) {
            return static_cast<std::size_t>(k >> (digit_bits * pass)) & (buckets - 1);
        };
        for (uint64_t k : run_keys_)
            for (int pass = 0; pass < run_passes; ++pass) ++counts[pass][digit_of(k, pass)];
        buffer_.resize(std::max(buffer_.size(), m));
        run_entries_.resize(m);
        uint64_t* keys = run_keys_.data();
        uint64_t* entries = run.data();
        uint64_t* other_keys = buffer_.data();
        uint64_t* other_entries = run_entries_.data();
        for (int pass = 0; pass < run_passes; ++pass) {
            if (counts[pass][digit_of(keys[0], pass)] == m) continue;
            std::array<uint32_t, buckets> next{};
            uint32_t sum = 0;
            for (std::size_t b = 0; b < buckets; ++b) {
                next[b] = sum;
                sum += counts[pass][b];
            }
            for (std::size_t i = 0; i < m; ++i) {
                const uint32_t to = next[digit_of(keys[i], pass)]++;
                other_keys[to] = keys[i];
                other_entries[to] = entries[i];
            }
            std::swap(keys, other_keys);
            std::swap(entries, other_entries);
        }
        if (entries != run.data()) std::copy(entries, entries + m, run.data());
    }

    std::vector<uint64_t> entries_;
    std::vector<uint64_t> buffer_;
    std::vector<uint64_t> run_keys_;
    std::vector<uint64_t> run_entries_;
};

// Visits `records` as visit_in_order does: in the order `ratio` found where `keyed` (its
// `order` succeeded), else in the positions `fallback()` returns (the merge sort's order).
template <class Record, class Fallback, class Take>
void visit_ordered(const std::vector<Record>& records, RatioOrder& ratio, bool keyed,
                   Fallback fallback, Take take) {
    std::vector<uint32_t> positions;
    if (keyed)
        ratio.release_buffer();
    else
        positions = fallback();
    visit_in_order(
        records, [&](std::size_t k) { return keyed ? ratio[k] : positions[k]; }, take);
}

}  // namespace student
