// Baseline for the student solvers: the steps as the problem states them, with iostreams.
// One Task record for groups and items (each with its own list), a stable sort on the ratio
// relation, the answer written through std::cout. Records whose length and weight are both 0
// are neither before nor after any other, which leaves the relation no ordering: as in the
// solvers, they are kept out of the sort and placed after the others in input order. It reads
// well-formed input; used by the benchmark for timing and by the cross-check as an exact
// reference of student_a where the relation orders consistently (no wrapping products).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

struct Task {
    int64_t length = 0;
    int64_t weight = 0;
    int32_t number = 0;
    std::vector<Task> items;
};

static bool precedes(const Task& x, const Task& y) {
    return static_cast<int64_t>(static_cast<uint64_t>(x.length) * static_cast<uint64_t>(y.weight)) <
           static_cast<int64_t>(static_cast<uint64_t>(y.length) * static_cast<uint64_t>(x.weight));
}

// The others in ratio order (equal ratios in input order), then the idle records.
static void order(std::vector<Task>& records) {
    auto idle = std::stable_partition(records.begin(), records.end(),
                                      [](const Task& t) { return t.length != 0 || t.weight != 0; });
    std::stable_sort(records.begin(), idle, precedes);
}

int main() {
    std::ifstream in("student.in");
    std::ofstream out("student.out");
    int32_t n = 0;
    in >> n;
    std::vector<int32_t> item_counts(n);
    for (auto& c : item_counts) in >> c;
    std::vector<Task> groups(n);
    int32_t number = 0;
    for (int32_t i = 0; i < n; ++i) {
        groups[i].items.resize(item_counts[i]);
        for (auto& item : groups[i].items) {
            in >> item.length;
            item.number = ++number;
            groups[i].length += item.length;
        }
    }
    for (auto& g : groups) {
        for (auto& item : g.items) {
            in >> item.weight;
            g.weight += item.weight;
        }
        order(g.items);
    }
    order(groups);
    int64_t time = 0, total = 0;
    for (auto& g : groups)
        for (auto& item : g.items) {
            time += item.length;
            total += time * item.weight;
        }
    out << total << std::endl;
    bool first = true;
    for (auto& g : groups)
        for (auto& item : g.items) {
            if (!first) out << ' ';
            out << item.number;
            first = false;
        }
    out << std::endl;
}
