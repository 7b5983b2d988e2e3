// merge_sort: a stable sort that stays inside its range for any relation.
//
// The standard sorts are undefined when the relation is not a strict weak ordering, and
// several solvers compare with products that wrap or with records that are "equal" to
// everything. This bottom-up merge sort has every loop bounded by indices, so it reads and
// writes only inside the range and ends after O(n log n) comparisons for any relation that
// is a pure function of its two arguments. For a strict weak ordering it sorts stably:
// an element moves before an earlier one only when less(later, earlier) holds.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

namespace frame {

template <class T, class Less>
void merge_sort(std::span<T> items, Less less) {
    const std::size_t n = items.size();
    if (n < 2) return;
    // Short runs by insertion, each bounded below by its run start.
    constexpr std::size_t run = 16;
    for (std::size_t lo = 0; lo < n; lo += run) {
        std::size_t hi = lo + run < n ? lo + run : n;
        for (std::size_t i = lo + 1; i < hi; ++i) {
            std::size_t j = i;
            while (j > lo && less(items[j], items[j - 1])) {
                std::swap(items[j], items[j - 1]);
                --j;
            }
        }
    }
    if (n <= run) return;
    std::vector<T> buffer(n);
    std::span<T> from = items;
    std::span<T> to(buffer);
    for (std::size_t width = run; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            std::size_t mid = lo + width < n ? lo + width : n;
            std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi)
                to[k++] = less(from[j], from[i]) ? std::move(from[j++]) : std::move(from[i++]);
            while (i < mid) to[k++] = std::move(from[i++]);
            while (j < hi) to[k++] = std::move(from[j++]);
        }
        std::swap(from, to);
    }
    if (from.data() != items.data())
        for (std::size_t i = 0; i < n; ++i) items[i] = std::move(from[i]);
}

template <class T, class Less>
void merge_sort(std::vector<T>& items, Less less) {
    merge_sort(std::span<T>(items), less);
}

}  // namespace frame
