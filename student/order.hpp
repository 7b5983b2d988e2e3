// Ordering the records of the student problem: the items of a group, then the groups.
//
// A record whose length and weight are both 0 is "equal" to every record under the ratio
// relation, which makes the relation inconsistent: a sort could then leave a later record
// stuck behind it. Such records cost nothing wherever they stand and delay nothing, so they
// are kept out of the sort and placed after the others, in input order; the rest is sorted
// by `precedes` with the frame's merge sort, which stays in range for any relation (the 32-bit
// products of student_b can make it cyclic).
#pragma once

#include <algorithm>
#include <cassert>
#include <span>
#include <vector>

#include "frame/merge_sort.hpp"

namespace student {

template <class Record>
bool idle(const Record& r) {
    return r.length == 0 && r.weight == 0;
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
    frame::merge_sort(std::span<Record>(records.begin(), busy_end), spare, precedes);
}

// Visits `records` in the order that `at(k)` gives (the position of the k-th), calling
// take(k, record) for k = 0, 1, ...: the records stay where they are and are fetched ahead of
// time, since the order jumps through memory.
template <class Record, class At, class Take>
void visit_in_order(const std::vector<Record>& records, At at, Take take) {
    constexpr std::size_t ahead = 16;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (k + ahead < records.size()) __builtin_prefetch(&records[at(k + ahead)]);
        take(k, records[at(k)]);
    }
}

}  // namespace student
