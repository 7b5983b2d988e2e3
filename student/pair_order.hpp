// PairOrder: the merge sort's order of a list with few distinct (length, weight) pairs, by
// classes and a counting sort, where a check on the pairs proves the relation consistent.
//
// The relation compares x before y by wrapping products of their values alone, so records with
// the same pair are alike: neither is before the other, and each stands to every third record
// as the other does. Where the list holds at most `most_pairs` pairs other than the idle one
// (length and weight 0):
//
// 1. Each record gets its pair's class (a small hash table of the pairs seen, one record of each
//    kept as its representative); a list with more pairs is refused after one partial pass.
// 2. The representatives are merge sorted by the relation, s_0, s_1, ..., and numbered:
//    c_0 = 0, c_k = c_(k-1) + 1 where s_(k-1) is before s_k, else c_(k-1). The check: for every
//    i and j, s_i is before s_j exactly when c_i < c_j. If so, the relation on the pairs is
//    "smaller number", a strict weak ordering, and so it is on the records, each standing as
//    its pair does. Otherwise the list is refused (the relation may be cyclic on it).
// 3. On a strict weak ordering the merge sort of student/order.hpp is stable, so its answer is
//    the records other than the idle ones by (number, position), then the idle ones in input
//    order: a counting sort of the positions by number, the idle ones given a number above all.
//
// Cost: a hash probe per record, at most most_pairs^2 comparisons for the check, and a counting
// sort: O(k) time for k records; 5 bytes per record, kept from
// call to call. Where the check fails the caller's merge sort runs as before: a cheaper
// comparison (a table of the relation on the pairs) was measured slower than the products.
// student/pair_order_test.cpp compares the order with the merge sort's at both widths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "frame/merge_sort.hpp"

namespace student {

class PairOrder {
  public:
    // More pairs than this and the check (most_pairs^2 comparisons) costs more than it saves.
    static constexpr std::size_t most_pairs = 64;
    // Below this many records the merge sort is as quick as the classes.
    static constexpr std::size_t from = 256;

    // Puts the positions 0 to count - 1 in the merge sort's order (see above), `length(i)` and
    // `weight(i)` record i's values and `before(i, j)` the relation on records i and j, and
    // returns true; or returns false, ordering nothing, when the list is short, holds too many
    // pairs, or fails the check.
    template <class LengthOf, class WeightOf, class Before>
    bool order(std::size_t count, LengthOf length, WeightOf weight, Before before) {
        if (count < from || !classify(count, length, weight)) return false;
        std::array<uint8_t, most_pairs + 1> number{};
        if (!number_pairs(before, number)) return false;
        number[idle_class] = static_cast<uint8_t>(pairs_);  // above every pair's number
        std::array<uint32_t, most_pairs + 2> next{};
        for (std::size_t i = 0; i < count; ++i) ++next[number[classes_[i]] + 1];
        for (std::size_t c = 1; c < next.size(); ++c) next[c] += next[c - 1];
        positions_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            positions_[next[number[classes_[i]]]++] = static_cast<uint32_t>(i);
        return true;
    }

    std::size_t size() const { return positions_.size(); }
    // The position of the k-th record in the order.
    std::size_t operator[](std::size_t k) const { return positions_[k]; }
    const std::vector<uint32_t>& positions() const { return positions_; }

  private:
    static constexpr std::size_t slots = 256;  // a power of two, four times most_pairs
    static constexpr uint8_t idle_class = most_pairs;
    static_assert(most_pairs < 255 && slots >= 2 * most_pairs);

    struct Slot {
        uint64_t length = 0;
        uint64_t weight = 0;
        uint8_t pair = 0;
        bool used = false;
    };

    static std::size_t slot_of(uint64_t length, uint64_t weight) {
        const uint64_t mixed = (length * 0x9e3779b97f4a7c15u + weight) * 0xc2b2ae3d27d4eb4fu;
        return static_cast<std::size_t>(mixed >> 56) & (slots - 1);
    }

    // Step 1: the class of every record, and each pair's first record. False when the list
    // holds more than most_pairs pairs besides the idle one.
    template <class LengthOf, class WeightOf>
    bool classify(std::size_t count, LengthOf length, WeightOf weight) {
        table_.fill(Slot{});
        pairs_ = 0;
        classes_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto l = static_cast<uint64_t>(length(i));
            const auto w = static_cast<uint64_t>(weight(i));
            if (l == 0 && w == 0) {
                classes_[i] = idle_class;
                continue;
            }
            // The table is never more than a quarter full, so the probe finds a free slot.
            std::size_t s = slot_of(l, w);
            while (table_[s].used && (table_[s].length != l || table_[s].weight != w))
                s = (s + 1) & (slots - 1);
            if (!table_[s].used) {
                if (pairs_ == most_pairs) return false;
                table_[s] = {l, w, static_cast<uint8_t>(pairs_), true};
                first_[pairs_++] = static_cast<uint32_t>(i);
            }
            classes_[i] = table_[s].pair;
        }
        return true;
    }

    // Step 2: number[class] for every pair, or false where the check fails.
    template <class Before>
    bool number_pairs(Before before, std::array<uint8_t, most_pairs + 1>& number) const {
        std::array<uint32_t, most_pairs> sorted{};
        for (std::size_t p = 0; p < pairs_; ++p) sorted[p] = static_cast<uint32_t>(p);
        const auto by_relation = [&](uint32_t a, uint32_t b) {
            return before(first_[a], first_[b]);
        };
        std::vector<uint32_t> spare;
        frame::merge_sort(std::span<uint32_t>(sorted.data(), pairs_), spare, by_relation);
        std::array<uint8_t, most_pairs> rank{};
        for (std::size_t k = 1; k < pairs_; ++k)
            rank[k] =
                static_cast<uint8_t>(rank[k - 1] + (by_relation(sorted[k - 1], sorted[k]) ? 1 : 0));
        for (std::size_t i = 0; i < pairs_; ++i)
            for (std::size_t j = 0; j < pairs_; ++j)
                if (by_relation(sorted[i], sorted[j]) != (rank[i] < rank[j])) return false;
        for (std::size_t k = 0; k < pairs_; ++k) number[sorted[k]] = rank[k];
        return true;
    }

    std::array<Slot, slots> table_{};
    std::array<uint32_t, most_pairs> first_{};
    std::size_t pairs_ = 0;
    std::vector<uint8_t> classes_;
    std::vector<uint32_t> positions_;
};

}  // namespace student
