// Ordering the records of the student problem: the items of a group, then the groups.
//
// A record whose length and weight are both 0 is "equal" to every record under the ratio
// relation, which makes the relation inconsistent: a sort could then leave a later record
// stuck behind it. Such records cost nothing wherever they stand and delay nothing, so they
// are kept out of the sort and placed after the others, in input order; the rest is sorted
// by `precedes` with the frame's merge sort, which stays in range for any relation (the
// 32-bit products of student_b can make it cyclic).
#pragma once

#include <algorithm>
#include <span>

#include "common/merge_sort.hpp"

namespace student {

template <class Record, class Precedes>
void order_records(std::span<Record> records, Precedes precedes) {
    auto idle_begin = std::stable_partition(records.begin(), records.end(), [](const Record& r) {
        return !(r.length == 0 && r.weight == 0);
    });
    frame::merge_sort(std::span<Record>(records.begin(), idle_begin), precedes);
}

}  // namespace student
