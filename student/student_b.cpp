// student_b: the least total weighted completion time with groups kept whole, 32-bit values.
//
// Computes: the order and total of student_a, with lengths, weights, group sums and the
//           products of the ratio comparison in wrapping 32-bit arithmetic (so large products
//           can reorder records, or make the relation cyclic); completion time and total in
//           64 bits.
// Reads:    student.in, as student_a does but every number must be read; writes the total,
//           then the item numbers, each followed by a blank.
// Method:   as student_a: x before y when x.length * y.weight < y.length * x.weight; records
//           of length and weight 0 after the others in input order; where one pass proves the
//           relation an exact ratio order on a list (no negative value, products within 32
//           bits), a key per record and a radix sort (student/ratio_order.hpp), elsewhere a
//           merge sort that stays in range for any relation (two merges side by side, each
//           choice made without a branch); a group of one item is its own record, with
//           nothing to order; the total summed per group.
// Cost:     O(k) time for k items where the pass proves the relation, O(k log k) elsewhere;
//           memory the input, 4 bytes per item, 28 per item of the largest group, 40 (up to
//           56 where the merge sort runs) per group.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it; a
//           negative group or item count; counts adding up past 2147483647 items.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "student/order.hpp"
#include "student/pair_order.hpp"
#include "student/ratio_order.hpp"

namespace {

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

// How far ahead the walks in processing order fetch what lies in input order.
constexpr std::size_t ahead = 16;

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

// Writes the numbers of a group's items in processing order (`item_at(j)` is the j-th) in
// place of their lengths, and fills the group's sums: returns its sum of (time within the
// group) * weight.
template <class ItemAt>
uint64_t settle(Group& group, ItemAt item_at, std::vector<int32_t>& numbers) {
    uint64_t time = 0;
    uint64_t within = 0;
    for (uint32_t j = 0; j < group.count; ++j) {
        const Item item = item_at(j);
        time += wide(item.length);
        within += time * wide(item.weight);
        group.weight += wide(item.weight);
        numbers[group.first + j] = item.number;
    }
    group.length = time;
    return within;
}

// The items stay in input order as `order` (a RatioOrder or a PairOrder) visits them: the walk
// fetches them ahead of time.
template <class Order>
uint64_t settle_ordered(Group& group, const std::vector<Item>& own, const Order& order,
                        std::vector<int32_t>& numbers) {
    return settle(
        group,
        [&](std::size_t j) {
            if (j + ahead < own.size()) __builtin_prefetch(&own[order[j + ahead]]);
            return own[order[j]];
        },
        numbers);
}

// Orders one group's items, `own` in input order: by the radix sort where its test passes
// (see student/ratio_order.hpp), by classes where few pairs prove the relation consistent
// (student/pair_order.hpp), else by the merge sort.
uint64_t order_group(Group& group, std::vector<Item>& own, std::vector<Item>& spare,
                     student::RatioOrder& ratio, student::PairOrder& pairs,
                     std::vector<int32_t>& numbers) {
    const auto length = [&](std::size_t i) { return own[i].length; };
    const auto weight = [&](std::size_t i) { return own[i].weight; };
    const auto before = [&](std::size_t i, std::size_t j) { return precedes(own[i], own[j]); };
    if (own.size() > 1 &&
        ratio.order(own.size(), std::numeric_limits<int32_t>::max(), length, weight, before))
        return settle_ordered(group, own, ratio, numbers);
    if (pairs.order(own.size(), length, weight, before))
        return settle_ordered(group, own, pairs, numbers);
    student::order_records(std::span<Item>(own), spare, by_ratio);
    return settle(
        group, [&](std::size_t j) { return own[j]; }, numbers);
}

// Reads the weights and orders each group's items in a reused buffer, keeping only their
// numbers, in processing order, in place of their lengths (a number is written once its
// length has been taken). Fills the groups' 64-bit sums; returns the groups' sums of (time
// within the group) * weight, from which the total follows per group: the 64-bit arithmetic
// wraps, a ring, so this equals the item by item sum exactly.
uint64_t order_items(frame::Scanner& in, std::vector<Group>& groups,
                     std::vector<int32_t>& numbers) {
    std::vector<Item> own;
    std::vector<Item> spare;
    student::RatioOrder ratio;
    student::PairOrder pairs;
    uint64_t within = 0;
    for (Group& group : groups) {
        // No order to find, and no number to write (write_order knows it): the group's sums
        // are its item's values.
        if (group.count == 1) {
            int32_t weight = 0;
            if (!in.extract(weight))
                in.reject_number("the weight of item " + std::to_string(group.first + 1));
            group.length = wide(numbers[group.first]);
            group.weight = wide(weight);
            within += group.length * group.weight;
            continue;
        }
        own.clear();
        own.reserve(group.count);  // backed by the lengths read
        for (uint32_t j = 0; j < group.count; ++j) {
            const int32_t number = static_cast<int32_t>(group.first + j + 1);
            int32_t weight = 0;
            if (!in.extract(weight))
                in.reject_number("the weight of item " + std::to_string(number));
            own.push_back({number, numbers[group.first + j], weight});
        }
        within += order_group(group, own, spare, ratio, pairs, numbers);
    }
    return within;
}

// A group's sums as its ratio compares them: the low 32 bits of the 64-bit sums of the
// sign-extended values are the wrapping 32-bit sums, reduction modulo 2^32 being a ring map.
int32_t narrow(uint64_t sum) {
    return static_cast<int32_t>(static_cast<uint32_t>(sum));
}

// The groups' positions in the merge sort's order of their sums (by classes where few pairs
// of sums prove the relation consistent, see student/pair_order.hpp).
std::vector<uint32_t> merge_order(const std::vector<Group>& groups) {
    {
        student::PairOrder pairs;
        if (pairs.order(
                groups.size(), [&](std::size_t g) { return narrow(groups[g].length); },
                [&](std::size_t g) { return narrow(groups[g].weight); },
                [&](std::size_t g, std::size_t h) {
                    const GroupKey x{narrow(groups[g].length), narrow(groups[g].weight), 0};
                    const GroupKey y{narrow(groups[h].length), narrow(groups[h].weight), 0};
                    return precedes(x, y);
                }))
            return pairs.positions();
    }
    std::vector<GroupKey> keys(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        keys[g] = {narrow(groups[g].length), narrow(groups[g].weight), static_cast<uint32_t>(g)};
    {
        std::vector<GroupKey> spare;
        student::order_records(std::span<GroupKey>(keys), spare, by_ratio);
    }
    std::vector<uint32_t> positions(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) positions[k] = keys[k].group;
    return positions;
}

// Where a group's items lie in `numbers`, in processing order of the groups, and the total.
struct Plan {
    std::vector<std::pair<uint32_t, uint32_t>> blocks;  // first, count
    uint64_t total = 0;
};

// Orders the groups as order_group does the items and adds (time before the group) * (its
// weight) to `within` for each.
Plan plan_groups(const std::vector<Group>& groups, uint64_t within) {
    Plan plan{{}, within};
    uint64_t time = 0;
    const auto take = [&](std::size_t k, const Group& group) {
        plan.total += time * group.weight;
        time += group.length;
        plan.blocks[k] = {group.first, group.count};
    };
    student::RatioOrder ratio;
    const bool keyed = ratio.order(
        groups.size(), std::numeric_limits<int32_t>::max(),
        [&](std::size_t g) { return narrow(groups[g].length); },
        [&](std::size_t g) { return narrow(groups[g].weight); },
        [&](std::size_t g, std::size_t h) {
            const GroupKey x{narrow(groups[g].length), narrow(groups[g].weight), 0};
            const GroupKey y{narrow(groups[h].length), narrow(groups[h].weight), 0};
            return precedes(x, y);
        });
    plan.blocks.resize(groups.size());
    student::visit_ordered(
        groups, ratio, keyed, [&] { return merge_order(groups); }, take);
    return plan;
}

// The blocks come in processing order while the numbers lie in input order, so this walk
// jumps through memory: it fetches the numbers ahead of time. A group of one item needs no
// look-up: its number is first + 1.
void write_order(frame::Writer& out, const Plan& plan, const std::vector<int32_t>& numbers) {
    const auto& blocks = plan.blocks;
    // Each number is followed by a blank: every one but the first is written with the blank
    // before it, and the last blank goes before the line feed.
    bool any = false;
    const auto put = [&](uint32_t number) {
        if (any) {
            out.put_separated(' ', number);
        } else {
            out.put_uint(number);
            any = true;
        }
    };
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k + ahead < blocks.size() && blocks[k + ahead].second > 1)
            __builtin_prefetch(numbers.data() + blocks[k + ahead].first);
        const auto [first, count] = blocks[k];
        if (count == 1)
            put(first + 1);
        else
            for (uint32_t j = 0; j < count; ++j) put(static_cast<uint32_t>(numbers[first + j]));
    }
    if (any) out.put(' ');
    out.line_end();
    out.flush();
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "student.in");
    const int32_t n = in.expect_int32("the number of groups");
    if (n < 0) frame::reject("student.in: the number of groups is negative: " + std::to_string(n));
    std::vector<Group> groups = read_counts(in, n);
    std::vector<int32_t> numbers = read_lengths(in, groups);  // lengths, then numbers
    const uint64_t within = order_items(in, groups, numbers);
    const Plan plan = plan_groups(groups, within);
    std::vector<Group>().swap(groups);
    out.put_int(static_cast<int64_t>(plan.total)).line_end();
    out.flush();
    write_order(out, plan, numbers);
}

}  // namespace

int main() {
    return frame::run({"student_b", "student", frame::Binding::own_streams, solve});
}
