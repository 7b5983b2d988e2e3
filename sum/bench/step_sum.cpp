// sum's own step alone: the exhaustive search on the value the halving reductions reach
// (see bench/step_timer.hpp).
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

std::vector<int32_t> working;
bool found = false;

void search_terms(double remaining, int32_t left, int32_t smallest) {
    if (found) return;
    if (remaining < -1e-9 || left < 0) return;
    if (remaining < 1e-9) {
        if (left == 0) found = true;
        return;
    }
    for (int32_t d = smallest; d <= left && !found; ++d) {
        working.push_back(d);
        search_terms(remaining - 1.0 / d, left - d, d);
        if (!found) working.pop_back();
    }
}

double sum(int repeats) {
    std::string text = read_file("sum.in");
    frame::Scanner in(text);
    int32_t m = 0;
    in.extract(m);
    while (m > 100) m = m % 2 != 0 ? (m - 9) / 2 : m / 2 - 1;
    return median_time(
        repeats,
        [] {
            working.clear();
            found = false;
        },
        [&] {
            search_terms(1.0, m, 1);
            sink_value = static_cast<int64_t>(working.size());
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv, [](int repeats, std::string_view) { return sum(repeats); });
}
