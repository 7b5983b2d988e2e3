// splitter's own step alone: both halves' totals enumerated, then sorted in opposite
// directions (see bench/step_timer.hpp).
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

double splitter(int repeats) {
    std::string text = read_file("splitter.in");
    frame::Scanner in(text);
    int32_t n = 0, l = 0;
    in.extract(n);
    in.extract(l);
    std::vector<int64_t> r(std::max(n, 0)), s(std::max(n, 0));
    int64_t sum_r = 0;
    for (auto& v : r) {
        int32_t x = 0;
        in.extract(x);
        v = x;
        sum_r += x;
    }
    for (auto& v : s) {
        int32_t x = 0;
        in.extract(x);
        v = x;
    }
    // Keeps the divisions by `sum_r` defined when the ratios add up to 0 or less, or n is 0.
    if (sum_r <= 0) sum_r = 1;
    std::vector<int64_t> lower(n), upper(n);
    for (int32_t i = 0; i < n; ++i) {
        int64_t p = l * r[i], q = p / sum_r, step = std::max<int64_t>(s[i], 1);
        // An exact share that is already a multiple of `step` has one candidate, and -1 marks the
        // missing second one. Otherwise the multiples around it are kept: l = 10, r = 1 of 3 and
        // step 2 give q = 3, so 2 and 4.
        if (q % step == 0 && p % sum_r == 0) {
            lower[i] = q, upper[i] = -1;
        } else {
            lower[i] = step * (q / step), upper[i] = step * (q / step + 1);
        }
    }
    std::vector<int64_t> first, second;
    auto totals = [&](int32_t from, int32_t to, std::vector<int64_t>& list) {
        int32_t c = to - from;
        list.clear();
        // Bit j picks `upper` for item from + j. An item without one adds `lower` for either bit,
        // so totals repeat and the list always holds 2^c entries, a single 0 when c is 0. The
        // shift needs c below 32.
        for (uint32_t mask = 0; mask < (1u << c); ++mask) {
            int64_t t = 0;
            for (int32_t j = 0; j < c; ++j)
                t += (mask >> j & 1u) && upper[from + j] != -1 ? upper[from + j] : lower[from + j];
            list.push_back(t);
        }
    };
    return median_time(
        repeats, [] {},
        [&] {
            // Refilling both lists here gives the sorts enumeration order on every call, not the
            // sorted result of the call before.
            totals(0, n / 2, first);
            totals(n / 2, n, second);
            std::sort(first.begin(), first.end());
            std::sort(second.begin(), second.end(), std::greater<>());
            // Smallest total of the first half plus largest of the second; neither list is ever
            // empty.
            sink_value = first[0] + second[0];
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv,
                            [](int repeats, std::string_view) { return splitter(repeats); });
}
