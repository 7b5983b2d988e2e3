// The student solvers' sorting step alone: std::sort of every group's items by the ratio
// relation, then of the groups (see bench/step_timer.hpp).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/step_timer.hpp"
#include "frame/scanner.hpp"

namespace {

using bench::median_time;
using bench::read_file;
using bench::sink_value;

// Multiplying as unsigned makes an overflow wrap modulo 2^64, where a signed product would be
// undefined.
int64_t wrap_mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

struct Rec {
    int64_t length, weight;
    int32_t number;
};
// The items of a group are the `count` records from index `first`; indices, unlike pointers, hold
// equally for `items` and its copy `work`.
struct Grp {
    int64_t length, weight;
    std::size_t first, count;
};

double student(int repeats) {
    std::string text = read_file("student.in");
    frame::Scanner in(text);
    int32_t n = 0;
    in.extract(n);
    std::vector<int32_t> counts(std::max(n, 0));
    for (auto& c : counts) in.extract(c);
    std::vector<Rec> items;
    std::vector<Grp> groups;
    for (int32_t c : counts) {
        // `first` is taken before the group's items are appended: counts 2 and 3 give 0 and 2. A
        // negative count becomes an empty group.
        groups.push_back({0, 0, items.size(), static_cast<std::size_t>(std::max(c, 0))});
        for (int32_t j = 0; j < c; ++j) {
            int64_t v = 0;
            in.extract(v);
            items.push_back({v, 0, static_cast<int32_t>(items.size() + 1)});
        }
    }
    for (auto& it : items) in.extract(it.weight);
    std::vector<Rec> work;
    std::vector<Grp> gwork;
    // Cross products compare length / weight without dividing: 2/3 precedes 3/4 since 2 * 4 < 3 *
    // 3.
    auto precedes = [](const auto& x, const auto& y) {
        return wrap_mul(x.length, y.weight) < wrap_mul(y.length, x.weight);
    };
    // Copying restores the input order and the zero group sums, which the second lambda changes in
    // place.
    return median_time(
        repeats, [&] { work = items, gwork = groups; },
        [&] {
            for (auto& g : gwork) {
                std::sort(work.begin() + g.first, work.begin() + g.first + g.count, precedes);
                // The groups' sums must be complete before the groups are sorted, as `precedes`
                // reads them.
                for (std::size_t i = g.first; i < g.first + g.count; ++i) {
                    g.length += work[i].length;
                    g.weight += work[i].weight;
                }
            }
            std::sort(gwork.begin(), gwork.end(), precedes);
            sink_value = gwork.empty() ? 0 : gwork[0].length;
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv,
                            [](int repeats, std::string_view) { return student(repeats); });
}
