// student_a: least total weighted completion time with unbroken groups, 64-bit values.
//
// Items of a group are ordered by the ratio length / weight (x before y when
// x.length * y.weight < y.length * x.weight, products wrapping in 64 bits), then the groups
// by the ratio of their summed length and weight; items of a group stay together. Writes the
// total of completion time * weight and the item numbers in processing order.
// Cost: O(k log k) for k items; reading and writing are linear.
//
// Reading follows stream extraction with its failed state: once a number cannot be read,
// every later number reads as 0. Such trailing items (length and weight 0) are never stored:
// a group keeps only how many it has, and their numbers, a contiguous range, are written last
// in the group, where the ordering rule for zero-length, zero-weight records puts them.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/run.hpp"
#include "common/scanner.hpp"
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

struct Group {
    int64_t length = 0;  // wrapping sums over the group's items
    int64_t weight = 0;
    std::size_t first = 0;     // the group's stored items: items[first, first + stored)
    std::size_t stored = 0;    // items whose length was read
    int64_t count = 0;         // items announced; the rest read as length 0, weight 0
    int64_t first_number = 0;  // the number of the group's first item
};

bool precedes(const auto& x, const auto& y) {
    return wrapping_mul(x.length, y.weight) < wrapping_mul(y.length, x.weight);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "student.in");
    int32_t n = 0;
    in.extract(n);
    if (n < 0) frame::reject("student.in: the number of groups is negative: " + std::to_string(n));

    // Counts: once the input has failed, every later count is 0 and such groups hold nothing.
    std::vector<Group> groups;
    int64_t total_items = 0;
    for (int32_t i = 0; i < n && !in.failed(); ++i) {
        int32_t count = 0;
        if (!in.extract(count)) break;
        if (count < 0)
            frame::reject("student.in: the item count of group " + std::to_string(i + 1) +
                          " is negative: " + std::to_string(count));
        Group group;
        group.count = count;
        group.first_number = total_items + 1;
        total_items += count;
        if (total_items > std::numeric_limits<int32_t>::max())
            frame::reject("student.in: the counts add up to more than 2147483647 items");
        groups.push_back(group);
    }

    // Every length takes at least two bytes of the input, which bounds what is reserved.
    std::vector<Task> items;
    items.reserve(static_cast<std::size_t>(
        std::min<int64_t>(total_items, static_cast<int64_t>(input.size() / 2 + 1))));
    for (Group& group : groups) {
        group.first = items.size();
        for (int64_t j = 0; j < group.count; ++j) {
            int64_t length = 0;
            if (!in.extract(length)) break;
            items.push_back({length, 0, static_cast<int32_t>(group.first_number + j)});
            group.length = wrapping_add(group.length, length);
        }
        group.stored = items.size() - group.first;
    }
    for (Group& group : groups) {
        std::span<Task> own(items.data() + group.first, group.stored);
        for (Task& item : own) {
            in.extract(item.weight);
            group.weight = wrapping_add(group.weight, item.weight);
        }
        student::order_records(own, precedes<Task, Task>);
    }
    student::order_records(std::span<Group>(groups), precedes<Group, Group>);

    // Groups come in ratio order while their items lie in input order, so this walk jumps
    // through memory: it fetches each group's items ahead of time and gathers the numbers, so
    // that writing them afterwards reads one array in order.
    constexpr std::size_t ahead = 8;
    std::vector<int32_t> order;
    order.reserve(items.size());
    int64_t time = 0;
    int64_t total = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g + ahead < groups.size()) __builtin_prefetch(items.data() + groups[g + ahead].first);
        const Group& group = groups[g];
        for (std::size_t j = 0; j < group.stored; ++j) {
            const Task& item = items[group.first + j];
            time = wrapping_add(time, item.length);
            total = wrapping_add(total, wrapping_mul(time, item.weight));
            order.push_back(item.number);
        }
    }
    out.put_int(total).line_end();
    out.flush();

    bool first = true;
    std::size_t next = 0;
    for (const Group& group : groups) {
        for (std::size_t j = 0; j < group.stored; ++j) {
            if (!first) out.put(' ');
            first = false;
            out.put_int(order[next++]);
        }
        for (int64_t number = group.first_number + static_cast<int64_t>(group.stored);
             number < group.first_number + group.count; ++number) {
            if (!first) out.put(' ');
            first = false;
            out.put_int(number);
        }
    }
    out.line_end();
    out.flush();
}

}  // namespace

int main() {
    return frame::run({"student_a", "student", frame::Binding::standard_streams, solve});
}
