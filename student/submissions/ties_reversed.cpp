// student, judged as `student_a`: the right total, but equal ratios in the wrong order.
//
// Wrong: records of equal ratio must keep their input order (`student_a` defines it so, and
// the total does not depend on it); this program breaks the tie the other way, the later
// record first. The total is right, the order line is not the deliverable's as soon as two
// items of one group, or two groups, have equal ratios: `1` / `2` / `1 2` / `1 2` must answer
// `1 2`, this writes `2 1`.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

struct Record {
    uint64_t length;  // 64-bit values wrap modulo 2^64, as the deliverable's do
    uint64_t weight;
    int64_t index;  // the item number, or the group's position
};

// x goes before y when x.length * y.weight < y.length * x.weight (products wrapping, read as
// signed); equal ratios: the later record first.
bool before(const Record& x, const Record& y) {
    auto a = static_cast<int64_t>(x.length * y.weight);
    auto b = static_cast<int64_t>(y.length * x.weight);
    return a < b || (a == b && x.index > y.index);
}

// A stable bottom-up merge sort: in range for any relation, consistent or not.
void merge_sort(std::vector<Record>& v) {
    std::vector<Record> buffer(v.size());
    for (size_t width = 1; width < v.size(); width *= 2) {
        for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, v.size());
            size_t hi = std::min(lo + 2 * width, v.size());
            size_t i = lo;
            size_t j = mid;
            size_t k = lo;
            while (i < mid || j < hi) {
                bool right = i == mid || (j < hi && before(v[j], v[i]));
                buffer[k++] = right ? v[j++] : v[i++];
            }
        }
        v.swap(buffer);
    }
}

// Sorts the records, those of length 0 and weight 0 last in input order (they are "equal" to
// everything under the ratio rule, cost nothing and delay nothing).
void order(std::vector<Record>& v) {
    std::vector<Record> zero;
    std::vector<Record> rest;
    for (const Record& r : v) {
        (r.length == 0 && r.weight == 0 ? zero : rest).push_back(r);
    }
    merge_sort(rest);
    rest.insert(rest.end(), zero.begin(), zero.end());
    v.swap(rest);
}

// Stream extraction: once a number cannot be read, it and every later one read as 0.
template <typename T>
T number(std::istream& in) {
    T v = 0;
    if (!(in >> v)) {
        v = 0;
    }
    return v;
}

}  // namespace

int main() {
    std::ifstream in("student.in", std::ios::binary);
    auto groups = number<int32_t>(in);
    if (groups < 0) {
        std::cerr << "student_a: student.in: the number of groups is negative\n";
        return 1;
    }
    std::vector<int64_t> counts;
    int64_t items = 0;
    for (int32_t g = 0; g < groups && in; ++g) {
        auto c = number<int32_t>(in);
        if (!in) {
            break;  // a count that fails ends the groups
        }
        if (c < 0 || (items += c) > INT32_MAX) {
            std::cerr << "student_a: student.in: a count is negative or too large\n";
            return 1;
        }
        counts.push_back(c);
    }
    std::vector<std::vector<Record>> members(counts.size());
    int64_t next = 1;
    for (size_t g = 0; g < counts.size(); ++g) {
        for (int64_t i = 0; i < counts[g]; ++i) {
            members[g].push_back({static_cast<uint64_t>(number<int64_t>(in)), 0, next++});
        }
    }
    std::vector<Record> sums;
    for (size_t g = 0; g < members.size(); ++g) {
        Record sum{0, 0, static_cast<int64_t>(g)};
        for (Record& r : members[g]) {
            r.weight = static_cast<uint64_t>(number<int64_t>(in));
            sum.length += r.length;
            sum.weight += r.weight;
        }
        order(members[g]);
        sums.push_back(sum);
    }
    order(sums);
    uint64_t time = 0;
    uint64_t total = 0;
    std::ofstream out("student.out", std::ios::binary);
    std::vector<int64_t> numbers;
    for (const Record& group : sums) {
        for (const Record& r : members[static_cast<size_t>(group.index)]) {
            time += r.length;
            total += time * r.weight;
            numbers.push_back(r.index);
        }
    }
    out << static_cast<int64_t>(total) << "\n";
    for (size_t i = 0; i < numbers.size(); ++i) {
        out << (i ? " " : "") << numbers[i];
    }
    out << "\n";
    return 0;
}
