// student_b: least total weighted completion time with unbroken groups, 32-bit values.
//
// The method of student_a with lengths, weights, group sums and the products of the ratio
// comparison in 32 bits, wrapping (so large products can reorder records, and the relation
// can even turn cyclic; the frame's merge sort stays in range whatever it does). The
// completion time and the total are 64-bit. Every number of the second line is followed by
// a blank. A number that cannot be read rejects the instance.
// Cost: O(k log k) for k items; reading and writing are linear.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/run.hpp"
#include "common/scanner.hpp"
#include "student/order.hpp"

namespace {

int32_t wrapping_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t wrapping_mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

struct Item {
    int32_t number = 0;
    int32_t length = 0;
    int32_t weight = 0;
};

struct Group {
    int32_t number = 0;  // position in the input, from 0
    int32_t length = 0;  // wrapping 32-bit sums of the items
    int32_t weight = 0;
    std::size_t first = 0;  // the group's items: items[first, first + count)
    std::size_t count = 0;
};

bool precedes(const auto& x, const auto& y) {
    return wrapping_mul(x.length, y.weight) < wrapping_mul(y.length, x.weight);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "student.in");
    const int32_t n = in.expect_int32("the number of groups");
    if (n < 0) frame::reject("student.in: the number of groups is negative: " + std::to_string(n));

    std::vector<Group> groups;
    int64_t total_items = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t count = 0;
        if (!in.extract(count))
            in.reject_number("the item count of group " + std::to_string(i + 1));
        if (count < 0)
            frame::reject("student.in: the item count of group " + std::to_string(i + 1) +
                          " is negative: " + std::to_string(count));
        total_items += count;
        if (total_items > std::numeric_limits<int32_t>::max())
            frame::reject("student.in: the counts add up to more than 2147483647 items");
        groups.push_back({i, 0, 0, 0, static_cast<std::size_t>(count)});
    }

    // Items are stored only as their lengths are read, so memory follows the input: every
    // length takes at least two bytes of it, which bounds what is reserved.
    std::vector<Item> items;
    items.reserve(static_cast<std::size_t>(
        std::min<int64_t>(total_items, static_cast<int64_t>(input.size() / 2 + 1))));
    int32_t number = 0;
    for (Group& group : groups) {
        group.first = items.size();
        for (std::size_t j = 0; j < group.count; ++j) {
            ++number;
            // The message is built only on failure: building it per item costs more than
            // reading the number.
            int32_t length = 0;
            if (!in.extract(length))
                in.reject_number("the length of item " + std::to_string(number));
            items.push_back({number, length, 0});
        }
    }
    for (Group& group : groups) {
        std::span<Item> own(items.data() + group.first, group.count);
        for (Item& item : own)
            if (!in.extract(item.weight))
                in.reject_number("the weight of item " + std::to_string(item.number));
        student::order_records(own, precedes<Item, Item>);
        for (const Item& item : own) {
            group.length = wrapping_add(group.length, item.length);
            group.weight = wrapping_add(group.weight, item.weight);
        }
    }
    student::order_records(std::span<Group>(groups), precedes<Group, Group>);

    // Groups come in ratio order while their items lie in input order, so this walk jumps
    // through memory: it fetches each group's items ahead of time and gathers the numbers, so
    // that writing them afterwards reads one array in order.
    constexpr std::size_t ahead = 8;
    std::vector<int32_t> order;
    order.reserve(items.size());
    uint64_t time = 0;
    uint64_t total = 0;  // 64-bit, wrapping
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g + ahead < groups.size()) __builtin_prefetch(items.data() + groups[g + ahead].first);
        const Group& group = groups[g];
        for (std::size_t j = 0; j < group.count; ++j) {
            const Item& item = items[group.first + j];
            time += static_cast<uint64_t>(static_cast<int64_t>(item.length));
            total += time * static_cast<uint64_t>(static_cast<int64_t>(item.weight));
            order.push_back(item.number);
        }
    }
    out.put_int(static_cast<int64_t>(total)).line_end();
    out.flush();
    for (int32_t number : order) out.put_int(number).put(' ');
    out.line_end();
    out.flush();
}

}  // namespace

int main() {
    return frame::run({"student_b", "student", frame::Binding::own_streams, solve});
}
