// student_b: the least total weighted completion time with groups kept whole, 32-bit values.
//
// Computes: the order and total of student_a, with lengths, weights, group sums and the
//           products of the ratio comparison in wrapping 32-bit arithmetic (so large products
//           can reorder records, or make the relation cyclic); completion time and total in
//           64 bits.
// Reads:    student.in, as student_a does but every number must be read; writes the total,
//           then the item numbers, each followed by a blank.
// Method:   as student_a: x before y when x.length * y.weight < y.length * x.weight; records
//           of length and weight 0 after the others in input order; a merge sort that stays
//           in range for any relation (two merges side by side, each choice made without a
//           branch); the total summed per group.
// Cost:     O(k log k) time for k items; memory the input, 8 bytes per item and 36 bytes per
//           group.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it; a
//           negative group or item count; counts adding up past 2147483647 items.
// Verified: the case table and example (cases.student), the cross-check with its checker
//           and agreement pairs (crosscheck.student), the sweep (sweep.student), the fuzz
//           target fuzz_student_b.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "student/order.hpp"

namespace {

int32_t wrapping_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapping_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// A 32-bit value as the 64-bit time and total take it: sign-extended, then wrapping.
uint64_t wide(int32_t v) {
    return static_cast<uint64_t>(static_cast<int64_t>(v));
}

struct Item {
    int32_t number = 0;
    int32_t length = 0;
    int32_t weight = 0;
};

struct Group {
    uint64_t length = 0;  // 64-bit sums of the items, for the total
    uint64_t weight = 0;
    uint32_t first = 0;  // the group's items: [first, first + count)
    uint32_t count = 0;
};

// What the group sort moves: the wrapping 32-bit sums the ratio compares, and the position.
struct GroupKey {
    int32_t length = 0;
    int32_t weight = 0;
    uint32_t group = 0;
};

bool precedes(const auto& x, const auto& y) {
    return wrapping_mul(x.length, y.weight) < wrapping_mul(y.length, x.weight);
}
// The same, as an object the sort can inline.
constexpr auto by_ratio = [](const auto& x, const auto& y) { return precedes(x, y); };

// The group counts; every count takes at least two bytes of the input, which bounds what is
// reserved.
std::vector<Group> read_counts(frame::Scanner& in, int32_t n) {
    std::vector<Group> groups;
    groups.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), in.remaining() / 2 + 1));
    int64_t total_items = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t count = 0;
        if (!in.extract(count))
            in.reject_number("the item count of group " + std::to_string(i + 1));
        if (count < 0)
            frame::reject("student.in: the item count of group " + std::to_string(i + 1) +
                          " is negative: " + std::to_string(count));
        Group group;
        group.first = static_cast<uint32_t>(total_items);
        group.count = static_cast<uint32_t>(count);
        total_items += count;
        if (total_items > std::numeric_limits<int32_t>::max())
            frame::reject("student.in: the counts add up to more than 2147483647 items");
        groups.push_back(group);
    }
    return groups;
}

// Lengths are stored only as they are read, so memory follows the input: every length takes
// at least two bytes of it, which bounds what is reserved.
std::vector<int32_t> read_lengths(frame::Scanner& in, const std::vector<Group>& groups) {
    const int64_t total_items =
        groups.empty() ? 0 : int64_t{groups.back().first} + groups.back().count;
    std::vector<int32_t> lengths;
    lengths.reserve(static_cast<std::size_t>(
        std::min<int64_t>(total_items, static_cast<int64_t>(in.remaining() / 2 + 1))));
    for (int64_t number = 1; number <= total_items; ++number) {
        // The message is built only on failure: building it per item costs more than
        // reading the number.
        int32_t length = 0;
        if (!in.extract(length)) in.reject_number("the length of item " + std::to_string(number));
        lengths.push_back(length);
    }
    return lengths;
}

// Reads the weights and orders each group's items in a reused buffer, keeping only their
// numbers, in processing order, in place of their lengths (a number is written once its
// length has been taken). Fills the groups' 64-bit sums and their sort keys (the wrapping
// 32-bit sums the ratio compares); returns the groups' sums of (time within the group) *
// weight, from which the total follows per group: the 64-bit arithmetic wraps, a ring, so
// this equals the item by item sum exactly.
uint64_t order_items(frame::Scanner& in, std::vector<Group>& groups, std::vector<int32_t>& numbers,
                     std::vector<GroupKey>& keys) {
    std::vector<Item> own;
    std::vector<Item> spare;
    uint64_t within = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        own.clear();
        for (uint32_t j = 0; j < group.count; ++j) {
            const int32_t number = static_cast<int32_t>(group.first + j + 1);
            int32_t weight = 0;
            if (!in.extract(weight))
                in.reject_number("the weight of item " + std::to_string(number));
            own.push_back({number, numbers[group.first + j], weight});
        }
        student::order_records(std::span<Item>(own), spare, by_ratio);
        GroupKey key{0, 0, static_cast<uint32_t>(g)};
        uint64_t time = 0;
        for (uint32_t j = 0; j < group.count; ++j) {
            const Item& item = own[j];
            key.length = wrapping_add(key.length, item.length);
            key.weight = wrapping_add(key.weight, item.weight);
            time += wide(item.length);
            within += time * wide(item.weight);
            group.weight += wide(item.weight);
            numbers[group.first + j] = item.number;
        }
        group.length = time;
        keys[g] = key;
    }
    return within;
}

// Groups come in ratio order while their records and numbers lie in input order, so both
// walks jump through memory: they fetch what they need ahead of time.
constexpr std::size_t ahead = 32;

uint64_t total_of(uint64_t within, const std::vector<Group>& groups,
                  const std::vector<GroupKey>& keys) {
    uint64_t time = 0;
    uint64_t total = within;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k + ahead < keys.size()) __builtin_prefetch(&groups[keys[k + ahead].group]);
        const Group& group = groups[keys[k].group];
        total += time * group.weight;
        time += group.length;
    }
    return total;
}

void write_order(frame::Writer& out, const std::vector<Group>& groups,
                 const std::vector<GroupKey>& keys, const std::vector<int32_t>& numbers) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k + 2 * ahead < keys.size()) __builtin_prefetch(&groups[keys[k + 2 * ahead].group]);
        if (k + ahead < keys.size())
            __builtin_prefetch(numbers.data() + groups[keys[k + ahead].group].first);
        const Group& group = groups[keys[k].group];
        for (uint32_t j = 0; j < group.count; ++j) out.put_int(numbers[group.first + j]).put(' ');
    }
    out.line_end();
    out.flush();
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "student.in");
    const int32_t n = in.expect_int32("the number of groups");
    if (n < 0) frame::reject("student.in: the number of groups is negative: " + std::to_string(n));
    std::vector<Group> groups = read_counts(in, n);
    std::vector<int32_t> numbers = read_lengths(in, groups);  // lengths, then numbers
    std::vector<GroupKey> keys(groups.size());
    const uint64_t within = order_items(in, groups, numbers, keys);
    std::vector<GroupKey> spare_keys;
    student::order_records(std::span<GroupKey>(keys), spare_keys, by_ratio);
    out.put_int(static_cast<int64_t>(total_of(within, groups, keys))).line_end();
    out.flush();
    write_order(out, groups, keys, numbers);
}

}  // namespace

int main() {
    return frame::run({"student_b", "student", frame::Binding::own_streams, solve});
}
