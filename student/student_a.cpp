// student_a: the least total weighted completion time with groups kept whole, 64-bit values.
//
// Computes: an order of the items, each group one unbroken block, by the ratio length /
//           weight (items within a group, then the groups by their summed length and weight),
//           and the total of completion time * weight of that order.
// Reads:    student.in: the group count, the item counts, every length, then every weight,
//           by stream extraction (a number that cannot be read, and every one after it,
//           reads as 0); writes the total, then the item numbers separated by single blanks.
// Method:   x before y when x.length * y.weight < y.length * x.weight in wrapping 64-bit
//           arithmetic; records of length and weight 0 after the others in input order; a
//           merge sort that stays in range for any relation (two merges side by side, each
//           choice made without a branch; records whose values fit in 32 bits sorted as
//           12-byte copies); the total summed per group.
// Cost:     O(k log k) time for k items; memory the input, 12 bytes per item, up to 72 per
//           item of the largest group and 60 bytes per group.
// Rejects:  a negative group or item count; counts adding up past 2147483647 items.
// Verified: the case table and example (cases.student), the cross-check with its checker,
//           agreement pairs and the literal reference student/bench/baseline_student.cpp run
//           beside it where the relation is consistent (crosscheck.student), the sweep
//           (sweep.student), the fuzz target fuzz_student_a.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "student/order.hpp"

namespace {

int64_t wrapping_add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t wrapping_mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

struct Task {
    int64_t length = 0;
    int64_t weight = 0;
    int32_t number = 0;
};

// Item numbers and counts stay below 2^31, the limit of the items in all.
struct Group {
    uint32_t count = 0;   // items announced; the rest read as length 0, weight 0
    uint32_t stored = 0;  // items whose length was read
    uint32_t first = 0;   // the index of the group's first item (its number less 1)
};

// What the group sort moves: the ratio's two sums (wrapping sums over the group's items) and
// the group's position.
struct GroupKey {
    int64_t length = 0;
    int64_t weight = 0;
    uint32_t group = 0;
};

bool precedes(const auto& x, const auto& y) {
    return wrapping_mul(x.length, y.weight) < wrapping_mul(y.length, x.weight);
}
// The same, as an object the sort can inline.
constexpr auto by_ratio = [](const auto& x, const auto& y) { return precedes(x, y); };

// A record or key whose length and weight both fit in 32 bits, and its number or position:
// the products of such values cannot wrap in 64 bits, so `precedes` decides on it exactly as
// on the wide record, and the sort, making the same comparisons, the same moves. Sorting
// these moves half the bytes.
struct NarrowRecord {
    int32_t length;
    int32_t weight;
    uint32_t tag;
};

bool fits_narrow(int64_t v) {
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

// Orders the records as `student::order_records` does, through narrow copies when there are
// enough of them for that to pay and all their values fit. `tag` is the member that holds
// the record's number or position.
template <auto tag, class Record>
void order_wide(std::vector<Record>& records, std::vector<Record>& spare,
                std::vector<NarrowRecord>& narrow, std::vector<NarrowRecord>& narrow_spare) {
    constexpr std::size_t worth_it = 64;
    const bool small = records.size() > worth_it &&
                       std::all_of(records.begin(), records.end(), [](const Record& r) {
                           return fits_narrow(r.length) && fits_narrow(r.weight);
                       });
    if (!small) {
        student::order_records(std::span<Record>(records), spare, by_ratio);
        return;
    }
    narrow.resize(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        narrow[i] = {static_cast<int32_t>(records[i].length),
                     static_cast<int32_t>(records[i].weight),
                     static_cast<uint32_t>(records[i].*tag)};
    student::order_records(std::span<NarrowRecord>(narrow), narrow_spare, by_ratio);
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].length = narrow[i].length;
        records[i].weight = narrow[i].weight;
        records[i].*tag =
            static_cast<std::remove_reference_t<decltype(records[i].*tag)>>(narrow[i].tag);
    }
}

// Items are stored in input order up to the first number that failed and none after it, so
// a group with stored items has every earlier group's items stored before its own: item
// number j lies at index j - 1.
std::size_t first_index(const Group& group) {
    return group.first;
}

// The group counts. Once the input has failed, every later count is 0 and such groups hold
// nothing. Every count takes at least two bytes of the input, which bounds what is reserved.
std::vector<Group> read_counts(frame::Scanner& in, int32_t n) {
    std::vector<Group> groups;
    groups.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), in.remaining() / 2 + 1));
    int64_t total_items = 0;
    for (int32_t i = 0; i < n && !in.failed(); ++i) {
        int32_t count = 0;
        if (!in.extract(count)) break;
        if (count < 0)
            frame::reject("student.in: the item count of group " + std::to_string(i + 1) +
                          " is negative: " + std::to_string(count));
        Group group;
        group.count = static_cast<uint32_t>(count);
        group.first = static_cast<uint32_t>(total_items);
        total_items += count;
        if (total_items > std::numeric_limits<int32_t>::max())
            frame::reject("student.in: the counts add up to more than 2147483647 items");
        groups.push_back(group);
    }
    return groups;
}

// The lengths, in input order, up to the first number that failed. Items after it (length
// and weight 0) are never stored: a group keeps only how many it has, and their numbers, a
// contiguous range, are written last in the group, where the ordering rule for zero-length,
// zero-weight records puts them. Every length takes at least two bytes of the input, which
// bounds what is reserved. The groups' sums of lengths go to their keys.
std::vector<int64_t> read_lengths(frame::Scanner& in, std::vector<Group>& groups,
                                  std::vector<GroupKey>& keys) {
    const int64_t total_items =
        groups.empty() ? 0 : int64_t{groups.back().first} + groups.back().count;
    std::vector<int64_t> lengths;
    lengths.reserve(static_cast<std::size_t>(
        std::min<int64_t>(total_items, static_cast<int64_t>(in.remaining() / 2 + 1))));
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        int64_t sum = 0;
        for (uint32_t j = 0; j < group.count; ++j) {
            int64_t length = 0;
            if (!in.extract(length)) break;
            lengths.push_back(length);
            sum = wrapping_add(sum, length);
        }
        keys[g] = {sum, 0, static_cast<uint32_t>(g)};
        const int64_t stored = static_cast<int64_t>(lengths.size()) - group.first;
        group.stored = stored < 0 ? 0 : static_cast<uint32_t>(stored);
    }
    return lengths;
}

// Reads the weights and orders each group's items in a reused buffer, keeping only their
// numbers, in processing order, where their lengths lay in input order; the groups' sums of
// weights go to their keys. Returns the groups' sums of (time within the group) * weight: an
// item's completion time is the time before its group plus the time within it, and wrapping
// arithmetic is a ring, so the total is these sums plus (time before the group) * (its
// weight) per group, exactly.
uint64_t order_items(frame::Scanner& in, const std::vector<Group>& groups,
                     const std::vector<int64_t>& lengths, std::vector<int32_t>& numbers,
                     std::vector<GroupKey>& keys) {
    std::vector<Task> own;
    std::vector<Task> spare;
    std::vector<NarrowRecord> narrow;
    std::vector<NarrowRecord> narrow_spare;
    uint64_t within = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        const std::size_t first = first_index(group);
        own.clear();
        int64_t sum = 0;
        for (uint32_t j = 0; j < group.stored; ++j) {
            int64_t weight = 0;
            in.extract(weight);
            own.push_back({lengths[first + j], weight, static_cast<int32_t>(first + j + 1)});
            sum = wrapping_add(sum, weight);
        }
        keys[g].weight = sum;
        order_wide<&Task::number>(own, spare, narrow, narrow_spare);
        uint64_t time = 0;
        for (std::size_t j = 0; j < own.size(); ++j) {
            time += static_cast<uint64_t>(own[j].length);
            within += time * static_cast<uint64_t>(own[j].weight);
            numbers[first + j] = own[j].number;
        }
    }
    return within;
}

// Groups come in ratio order while their numbers lie in input order, so this walk jumps
// through memory: it fetches group records and then their numbers ahead of time.
void write_order(frame::Writer& out, const std::vector<Group>& groups,
                 const std::vector<GroupKey>& keys, const std::vector<int32_t>& numbers) {
    constexpr std::size_t ahead = 32;
    bool first = true;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k + 2 * ahead < keys.size()) __builtin_prefetch(&groups[keys[k + 2 * ahead].group]);
        if (k + ahead < keys.size()) {
            const Group& later = groups[keys[k + ahead].group];
            if (later.stored > 0) __builtin_prefetch(numbers.data() + first_index(later));
        }
        const Group& group = groups[keys[k].group];
        const int32_t* own_numbers = numbers.data() + (group.stored > 0 ? first_index(group) : 0);
        for (uint32_t j = 0; j < group.stored; ++j) {
            if (!first) out.put(' ');
            first = false;
            out.put_int(own_numbers[j]);
        }
        for (int64_t number = int64_t{group.first} + group.stored + 1;
             number <= int64_t{group.first} + group.count; ++number) {
            if (!first) out.put(' ');
            first = false;
            out.put_int(number);
        }
    }
    out.line_end();
    out.flush();
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "student.in");
    int32_t n = 0;
    in.extract(n);
    if (n < 0) frame::reject("student.in: the number of groups is negative: " + std::to_string(n));
    std::vector<Group> groups = read_counts(in, n);
    std::vector<GroupKey> keys(groups.size());
    std::vector<int64_t> lengths = read_lengths(in, groups, keys);
    std::vector<int32_t> numbers(lengths.size());
    const uint64_t within = order_items(in, groups, lengths, numbers, keys);
    std::vector<int64_t>().swap(lengths);
    {
        std::vector<GroupKey> spare_keys;
        std::vector<NarrowRecord> narrow;
        std::vector<NarrowRecord> narrow_spare;
        order_wide<&GroupKey::group>(keys, spare_keys, narrow, narrow_spare);
    }

    uint64_t time = 0;
    uint64_t total = within;
    for (const GroupKey& key : keys) {
        total += time * static_cast<uint64_t>(key.weight);
        time += static_cast<uint64_t>(key.length);
    }
    out.put_int(static_cast<int64_t>(total)).line_end();
    out.flush();
    write_order(out, groups, keys, numbers);
}

}  // namespace

int main() {
    return frame::run({"student_a", "student", frame::Binding::standard_streams, solve});
}
