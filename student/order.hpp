// Ordering the records of the student problem: the items of a group, then the groups.
//
// A record whose length and weight are both 0 is "equal" to every record under the ratio
// relation, which makes the relation inconsistent: a sort could then leave a later record
// stuck behind it. Such records cost nothing wherever they stand and delay nothing, so they
// are kept out of the sort and placed after the others, in input order; the rest is sorted
// by `precedes` with the frame's merge sort (below, with branch-free merges), which stays in
// range for any relation (the 32-bit products of student_b can make it cyclic).
#pragma once

#include <algorithm>
#include <cassert>
#include <span>
#include <vector>

namespace student {

template <class Record>
bool idle(const Record& r) {
    return r.length == 0 && r.weight == 0;
}

// One merge: the runs [a, a_end) and [b, b_end) into `out`, as far as both have records.
// Each step takes the earlier run's record unless the later one's precedes it, the choice
// made without a branch, which on records in random order would be mispredicted about every
// other step.
template <class Record>
struct Merge {
    const Record* a;
    const Record* a_end;
    const Record* b;
    const Record* b_end;
    Record* out;

    bool both_left() const { return a < a_end && b < b_end; }
    template <class Precedes>
    void step(Precedes& precedes) {
        const bool later = precedes(*b, *a);
        *out++ = later ? *b : *a;
        b += later;
        a += !later;
    }
    void copy_rest() {
        out = std::copy(a, a_end, out);
        out = std::copy(b, b_end, out);
        a = a_end;
        b = b_end;
    }
};

// One pass of the merge sort: the runs of `width` records of `from`, merged in pairs into
// `to`. Two merges advance side by side: each step waits on the comparison before it, and
// two such chains overlap where one would wait. Every merge still makes its own comparisons
// in its own order, so the result does not depend on that.
template <class Record, class Precedes>
void merge_pass(const Record* from, Record* to, std::size_t n, std::size_t width,
                Precedes& precedes) {
    auto merge_at = [&](std::size_t lo) {
        const std::size_t mid = lo + width < n ? lo + width : n;
        const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
        return Merge<Record>{from + lo, from + mid, from + mid, from + hi, to + lo};
    };
    std::size_t lo = 0;
    for (; lo + 2 * width < n; lo += 4 * width) {
        Merge<Record> first = merge_at(lo);
        Merge<Record> second = merge_at(lo + 2 * width);
        while (first.both_left() && second.both_left()) {
            first.step(precedes);
            second.step(precedes);
        }
        while (first.both_left()) first.step(precedes);
        while (second.both_left()) second.step(precedes);
        first.copy_rest();
        second.copy_rest();
    }
    if (lo < n) {
        Merge<Record> last = merge_at(lo);
        while (last.both_left()) last.step(precedes);
        last.copy_rest();
    }
}

// The frame's merge sort step for step: the same runs sorted by insertion, the same merges
// and in every one of them the same comparisons, so its result is the frame's for any
// relation, a cyclic one included; only faster (see `merge_pass`). The merge buffer is the
// caller's, reused from call to call.
template <class Record, class Precedes>
void merge_sort(std::span<Record> items, std::vector<Record>& buffer, Precedes precedes) {
    const std::size_t n = items.size();
    if (n < 2) return;
    constexpr std::size_t run = 16;
    for (std::size_t lo = 0; lo < n; lo += run) {
        const std::size_t hi = lo + run < n ? lo + run : n;
        for (std::size_t i = lo + 1; i < hi; ++i)
            for (std::size_t j = i; j > lo && precedes(items[j], items[j - 1]); --j)
                std::swap(items[j], items[j - 1]);
    }
    if (n <= run) return;
    if (buffer.size() < n) buffer.resize(n);
    Record* from = items.data();
    Record* to = buffer.data();
    for (std::size_t width = run; width < n; width *= 2) {
        merge_pass(from, to, n, width, precedes);
        std::swap(from, to);
    }
    if (from != items.data()) std::copy(from, from + n, items.data());
}

// `spare` is a buffer the caller reuses from call to call: the order is called once per
// group, and a stable partition or a merge buffer of its own would allocate each time. Idle
// records are rare, so the common case only looks for one.
template <class Record, class Precedes>
void order_records(std::span<Record> records, std::vector<Record>& spare, Precedes precedes) {
    auto first_idle = std::find_if(records.begin(), records.end(), idle<Record>);
    auto busy_end = first_idle;
    if (first_idle != records.end()) {
        spare.clear();
        for (auto it = first_idle; it != records.end(); ++it) {
            if (idle(*it))
                spare.push_back(*it);
            else
                *busy_end++ = *it;
        }
        // Every record kept its place in one of the two parts.
        assert(static_cast<std::size_t>(records.end() - busy_end) == spare.size());
        std::copy(spare.begin(), spare.end(), busy_end);
    }
    assert(std::none_of(records.begin(), busy_end, idle<Record>));
    merge_sort(std::span<Record>(records.begin(), busy_end), spare, precedes);
}

}  // namespace student
