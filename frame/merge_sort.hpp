// merge_sort: a stable sort that stays inside its range for any relation.
//
// The standard sorts are undefined when the relation is not a strict weak ordering, and
// several solvers compare with products that wrap or with records that are "equal" to
// everything. This bottom-up merge sort has every loop bounded by indices, so it reads and
// writes only inside the range and ends after O(n log n) comparisons for any relation that
// is a pure function of its two arguments. For a strict weak ordering it sorts stably:
// an element moves before an earlier one only when less(later, earlier) holds.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace frame {
namespace merge_detail {

// One merge: the runs [a, a_end) and [b, b_end) into `out`, as far as both have elements.
// Each step takes the earlier run's element unless the later one's is less, the choice made
// without a branch, which on elements in random order would be mispredicted about every
// other step.
template <class T>
struct Merge {
    T* a;
    T* a_end;
    T* b;
    T* b_end;
    T* out;

    bool both_left() const { return a < a_end && b < b_end; }
    template <class Less>
    void step(Less& less) {
        const bool later = less(*b, *a);
        *out++ = later ? std::move(*b) : std::move(*a);
        b += later;
        a += !later;
    }
    void move_rest() {
        out = std::move(a, a_end, out);
        out = std::move(b, b_end, out);
        a = a_end;
        b = b_end;
    }
};

// One pass: the runs of `width` elements of `from`, merged in pairs into `to`. Two merges
// advance side by side: each step waits on the comparison before it, and two such chains
// overlap where one would wait. Every merge still makes its own comparisons in its own
// order, so the result does not depend on that.
template <class T, class Less>
void merge_pass(T* from, T* to, std::size_t n, std::size_t width, Less& less) {
    auto merge_at = [&](std::size_t lo) {
        const std::size_t mid = lo + width < n ? lo + width : n;
        const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
        return Merge<T>{from + lo, from + mid, from + mid, from + hi, to + lo};
    };
    std::size_t lo = 0;
    for (; lo + 2 * width < n; lo += 4 * width) {
        Merge<T> first = merge_at(lo);
        Merge<T> second = merge_at(lo + 2 * width);
        while (first.both_left() && second.both_left()) {
            first.step(less);
            second.step(less);
        }
        while (first.both_left()) first.step(less);
        while (second.both_left()) second.step(less);
        first.move_rest();
        second.move_rest();
    }
    if (lo < n) {
        Merge<T> last = merge_at(lo);
        while (last.both_left()) last.step(less);
        last.move_rest();
    }
}

}  // namespace merge_detail

// Sorts `items` with `buffer` as the merge buffer (grown as needed), so that a caller that
// sorts many short ranges allocates once.
template <class T, class Less>
void merge_sort(std::span<T> items, std::vector<T>& buffer, Less less) {
    const std::size_t n = items.size();
    if (n < 2) return;
    // Short runs by insertion, each bounded below by its run start.
    constexpr std::size_t run = 16;
    for (std::size_t lo = 0; lo < n; lo += run) {
        const std::size_t hi = lo + run < n ? lo + run : n;
        for (std::size_t i = lo + 1; i < hi; ++i)
            for (std::size_t j = i; j > lo && less(items[j], items[j - 1]); --j)
                std::swap(items[j], items[j - 1]);
    }
    if (n <= run) return;
    if (buffer.size() < n) buffer.resize(n);
    T* from = items.data();
    T* to = buffer.data();
    for (std::size_t width = run; width < n; width *= 2) {
        merge_detail::merge_pass(from, to, n, width, less);
        std::swap(from, to);
    }
    if (from != items.data()) std::move(from, from + n, items.data());
}

template <class T, class Less>
void merge_sort(std::span<T> items, Less less) {
    std::vector<T> buffer;
    merge_sort(items, buffer, less);
}

template <class T, class Less>
void merge_sort(std::vector<T>& items, Less less) {
    merge_sort(std::span<T>(items), less);
}

}  // namespace frame
