// student_a: the least total weighted completion time with groups kept whole, 64-bit values.
//
// Computes: an order of the items, each group one unbroken block, by the ratio length /
//           weight (items within a group, then the groups by their summed length and weight),
//           and the total of completion time * weight of that order.
// Reads:    student.in: the group count, the item counts, every length, then every weight,
//           by stream extraction (a number that cannot be read, and every one after it,
//           reads as 0); writes the total, then the item numbers separated by single blanks.
// Method:   x before y when x.length * y.weight < y.length * x.weight in wrapping 64-bit
//           arithmetic; records of length and weight 0 after the others in input order. Where
//           one pass proves the relation an exact ratio order on a list (no negative value,
//           products within 64 bits), a key per record and a radix sort give the stable order
//           (student/ratio_order.hpp); elsewhere a merge sort that stays in range for any
//           relation (two merges side by side, each choice made without a branch; records
//           whose values fit in 32 bits sorted as 12-byte copies). A group of one stored item
//           is its own record, with nothing to order. The total summed per group.
// Cost:     O(k) time for k items where the pass proves the relation, O(k log k) elsewhere;
//           memory the input, 12 bytes per item, 24 (up to 80 where the merge sort runs) per
//           item of the largest group, and 40 (up to 80) per group.
// Rejects:  a negative group or item count; counts adding up past 2147483647 items.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "student/order.hpp"
#include "student/pair_order.hpp"
#include "student/ratio_order.hpp"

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

// Where a group's items lie: numbers first + 1 to first + count. Item numbers and counts stay
// below 2^31, the limit of the items in all.
struct Block {
    uint32_t first = 0;  // the index of the group's first item (its number less 1)
    uint32_t count = 0;  // items announced; those not read have length 0, weight 0
};

// Items are stored in input order up to the first number that failed and none after it, so
// of `stored_items` in all, a group holds those of its items below that index.
uint32_t stored_of(const Block& block, std::size_t stored_items) {
    if (stored_items <= block.first) return 0;
    return static_cast<uint32_t>(std::min<std::size_t>(block.count, stored_items - block.first));
}

// A group: the ratio's two sums (wrapping sums over its items) and its block.
struct Group {
    int64_t length = 0;
    int64_t weight = 0;
    Block block;
};

// What the merge sort of the groups moves: the two sums and the group's position.
struct GroupKey {
    int64_t length = 0;
    int64_t weight = 0;
    uint32_t group = 0;
};

bool precedes(int64_t x_length, int64_t x_weight, int64_t y_length, int64_t y_weight) {
    return wrapping_mul(x_length, y_weight) < wrapping_mul(y_length, x_weight);
}
bool precedes(const auto& x, const auto& y) {
    return precedes(x.length, x.weight, y.length, y.weight);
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
        group.block.count = static_cast<uint32_t>(count);
        group.block.first = static_cast<uint32_t>(total_items);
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
// zero-weight records puts them. So a group with stored items has every earlier group's items
// stored before its own: item number j lies at index j - 1. Every length takes at least two
// bytes of the input, which bounds what is reserved. Fills the groups' sums of lengths.
std::vector<int64_t> read_lengths(frame::Scanner& in, std::vector<Group>& groups) {
    const int64_t total_items =
        groups.empty() ? 0 : int64_t{groups.back().block.first} + groups.back().block.count;
    std::vector<int64_t> lengths;
    lengths.reserve(static_cast<std::size_t>(
        std::min<int64_t>(total_items, static_cast<int64_t>(in.remaining() / 2 + 1))));
    for (Group& group : groups) {
        int64_t sum = 0;
        for (uint32_t j = 0; j < group.block.count; ++j) {
            int64_t length = 0;
            if (!in.extract(length)) break;
            lengths.push_back(length);
            sum = wrapping_add(sum, length);
        }
        group.length = sum;
    }
    return lengths;
}

// What ordering one group's items takes, reused from group to group so that the buffers are
// allocated once, at the size of the largest group.
struct ItemBuffers {
    std::vector<int64_t> weights;
    student::RatioOrder ratio;
    student::PairOrder pairs;
    std::vector<Task> own;
    std::vector<Task> spare;
    std::vector<NarrowRecord> narrow;
    std::vector<NarrowRecord> narrow_spare;
};

// Writes the numbers of a group's items in processing order (`task_at(j)` is the j-th) and
// returns the group's sum of (time within the group) * weight.
template <class TaskAt>
uint64_t settle(std::size_t count, TaskAt task_at, int32_t* numbers) {
    uint64_t time = 0;
    uint64_t within = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const Task task = task_at(j);
        time += static_cast<uint64_t>(task.length);
        within += time * static_cast<uint64_t>(task.weight);
        numbers[j] = task.number;
    }
    return within;
}

// Writes the numbers of a group's stored items as `order` (a RatioOrder or a PairOrder) visits
// them; the items stay in input order, so the walk fetches them ahead of time.
template <class Order>
uint64_t settle_ordered(std::span<const int64_t> lengths, std::span<const int64_t> weights,
                        std::size_t first, const Order& order, int32_t* numbers) {
    constexpr std::size_t ahead = 16;
    const std::size_t count = lengths.size();
    return settle(
        count,
        [&](std::size_t j) {
            if (j + ahead < count) {
                __builtin_prefetch(&lengths[order[j + ahead]]);
                __builtin_prefetch(&weights[order[j + ahead]]);
            }
            const std::size_t i = order[j];
            return Task{lengths[i], weights[i], static_cast<int32_t>(first + i + 1)};
        },
        numbers);
}

// Orders one group's stored items, two or more (item `first` + i + 1 has lengths[i] and
// weights[i]): by student/ratio_order.hpp where its test passes, by student/pair_order.hpp
// where few pairs prove the relation consistent, else by the merge sort.
uint64_t order_group(std::span<const int64_t> lengths, std::span<const int64_t> weights,
                     std::size_t first, int32_t* numbers, ItemBuffers& buffers) {
    const std::size_t count = lengths.size();
    const auto number = [first](std::size_t i) { return static_cast<int32_t>(first + i + 1); };
    const auto length = [&](std::size_t i) { return lengths[i]; };
    const auto weight = [&](std::size_t i) { return weights[i]; };
    const auto before = [&](std::size_t i, std::size_t j) {
        return precedes(lengths[i], weights[i], lengths[j], weights[j]);
    };
    if (buffers.ratio.order(count, std::numeric_limits<int64_t>::max(), length, weight, before))
        return settle_ordered(lengths, weights, first, buffers.ratio, numbers);
    if (buffers.pairs.order(count, length, weight, before))
        return settle_ordered(lengths, weights, first, buffers.pairs, numbers);
    std::vector<Task>& own = buffers.own;
    own.clear();
    own.reserve(count);
    for (std::size_t i = 0; i < count; ++i) own.push_back({lengths[i], weights[i], number(i)});
    order_wide<&Task::number>(own, buffers.spare, buffers.narrow, buffers.narrow_spare);
    return settle(
        count, [&](std::size_t j) { return own[j]; }, numbers);
}

// Reads the weights and orders each group's items, keeping only their numbers, in processing
// order, where their lengths lay in input order; fills the groups' sums of weights. Returns the
// groups' sums of (time within the group) * weight: an item's completion time is the time
// before its group plus the time within it, and wrapping arithmetic is a ring, so the total is
// these sums plus (time before the group) * (its weight) per group, exactly.
uint64_t order_items(frame::Scanner& in, std::vector<Group>& groups,
                     const std::vector<int64_t>& lengths, int32_t* numbers) {
    ItemBuffers buffers;
    uint64_t within = 0;
    for (Group& group : groups) {
        const Block& block = group.block;
        const uint32_t stored = stored_of(block, lengths.size());
        if (stored == 0) continue;  // its sum of weights stays 0, as its items' do
        // No order to find, and no number to keep (write_order knows it): the group's sums
        // are its item's values.
        if (stored == 1) {
            int64_t weight = 0;
            in.extract(weight);
            group.weight = weight;
            within += static_cast<uint64_t>(lengths[block.first]) * static_cast<uint64_t>(weight);
            continue;
        }
        std::vector<int64_t>& weights = buffers.weights;
        weights.clear();
        weights.reserve(stored);  // backed by the lengths read
        int64_t sum = 0;
        for (uint32_t j = 0; j < stored; ++j) {
            int64_t weight = 0;
            in.extract(weight);
            weights.push_back(weight);
            sum = wrapping_add(sum, weight);
        }
        group.weight = sum;
        within += order_group(std::span<const int64_t>(lengths.data() + block.first, stored),
                              weights, block.first, numbers + block.first, buffers);
    }
    return within;
}

// The groups' positions in the merge sort's order of their sums, sorted as `Key` records.
template <class Key, auto tag>
std::vector<uint32_t> merge_order_as(const std::vector<Group>& groups) {
    std::vector<Key> keys(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        keys[g].length = static_cast<decltype(Key::length)>(groups[g].length);
        keys[g].weight = static_cast<decltype(Key::weight)>(groups[g].weight);
        keys[g].*tag = static_cast<uint32_t>(g);
    }
    {
        std::vector<Key> spare;
        student::order_records(std::span<Key>(keys), spare, by_ratio);
    }
    std::vector<uint32_t> positions(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) positions[k] = keys[k].*tag;
    return positions;
}

// The same on 12-byte copies where every sum fits in 32 bits, as order_wide does; by classes
// where few pairs of sums prove the relation consistent (student/pair_order.hpp).
std::vector<uint32_t> merge_order(const std::vector<Group>& groups) {
    {
        student::PairOrder pairs;
        if (pairs.order(
                groups.size(), [&](std::size_t g) { return groups[g].length; },
                [&](std::size_t g) { return groups[g].weight; },
                [&](std::size_t g, std::size_t h) { return precedes(groups[g], groups[h]); }))
            return pairs.positions();
    }
    const bool small = std::all_of(groups.begin(), groups.end(), [](const Group& group) {
        return fits_narrow(group.length) && fits_narrow(group.weight);
    });
    return small ? merge_order_as<NarrowRecord, &NarrowRecord::tag>(groups)
                 : merge_order_as<GroupKey, &GroupKey::group>(groups);
}

// The groups' blocks in processing order, and the total.
struct Plan {
    std::vector<Block> blocks;
    uint64_t total = 0;
};

// Orders the groups by their sums as order_group does the items, and adds (time before the
// group) * (its weight) to `within` for each.
Plan plan_groups(const std::vector<Group>& groups, uint64_t within) {
    Plan plan{{}, within};
    uint64_t time = 0;
    const auto take = [&](std::size_t k, const Group& group) {
        plan.total += time * static_cast<uint64_t>(group.weight);
        time += static_cast<uint64_t>(group.length);
        plan.blocks[k] = group.block;
    };
    student::RatioOrder ratio;
    const bool keyed = ratio.order(
        groups.size(), std::numeric_limits<int64_t>::max(),
        [&](std::size_t g) { return groups[g].length; },
        [&](std::size_t g) { return groups[g].weight; },
        [&](std::size_t g, std::size_t h) { return precedes(groups[g], groups[h]); });
    plan.blocks.resize(groups.size());
    student::visit_ordered(
        groups, ratio, keyed, [&] { return merge_order(groups); }, take);
    return plan;
}

// The blocks come in processing order while the numbers lie in input order, so this walk
// jumps through memory: it fetches the numbers ahead of time. A block with one stored item
// needs no look-up: that item is its first.
void write_order(frame::Writer& out, const std::vector<Block>& blocks, const int32_t* numbers,
                 std::size_t stored_items) {
    constexpr std::size_t ahead = 32;
    char separator = '\0';  // none before the first number, a blank before each other
    const auto put = [&](uint32_t number) {
        if (separator == '\0') {
            out.put_uint(number);
            separator = ' ';
        } else {
            out.put_separated(separator, number);
        }
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k + ahead < blocks.size() && blocks[k + ahead].count > 1 &&
            blocks[k + ahead].first < stored_items)
            __builtin_prefetch(numbers + blocks[k + ahead].first);
        const Block& block = blocks[k];
        const uint32_t stored = stored_of(block, stored_items);
        if (stored == 1) {
            put(block.first + 1);
        } else {
            for (uint32_t j = 0; j < stored; ++j)
                put(static_cast<uint32_t>(numbers[block.first + j]));
        }
        // Numbers stay below 2^31, the limit of the items in all.
        for (uint32_t number = block.first + stored + 1; number <= block.first + block.count;
             ++number)
            put(number);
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
    std::vector<int64_t> lengths = read_lengths(in, groups);
    // Left unset, so that pages no group writes are never touched: a group with one stored
    // item writes no number.
    const std::size_t stored_items = lengths.size();
    const auto numbers = std::make_unique_for_overwrite<int32_t[]>(stored_items);
    const uint64_t within = order_items(in, groups, lengths, numbers.get());
    std::vector<int64_t>().swap(lengths);
    const Plan plan = plan_groups(groups, within);
    std::vector<Group>().swap(groups);
    out.put_int(static_cast<int64_t>(plan.total)).line_end();
    out.flush();
    write_order(out, plan.blocks, numbers.get(), stored_items);
}

}  // namespace

int main() {
    return frame::run({"student_a", "student", frame::Binding::standard_streams, solve});
}
