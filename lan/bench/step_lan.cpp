// lan_a's sorting step alone: std::sort of the (ports, number) pairs, then reversed (see
// bench/step_timer.hpp).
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

double lan(int repeats) {
    std::string text = read_file("lan.in");
    frame::Scanner in(text);
    int32_t m = 0, k = 0;
    in.extract(m);
    in.extract(k);
    std::vector<std::pair<int32_t, int32_t>> hubs;
    // A k of 0 or less leaves the list empty.
    for (int32_t i = 1; i <= k; ++i) {
        int32_t p = 0;
        in.extract(p);
        hubs.push_back({p, i});
    }
    std::vector<std::pair<int32_t, int32_t>> work;
    // The first lambda restores the input order; without it a repeat would sort what the run
    // before had already ordered.
    return median_time(
        repeats, [&] { work = hubs; },
        [&] {
            std::sort(work.begin(), work.end());
            // Pairs compare by ports, then number, so port counts 5, 8, 8 end as (8, 3), (8, 2),
            // (5, 1).
            std::reverse(work.begin(), work.end());
            // An empty list has no first element to read.
            sink_value = work.empty() ? 0 : work[0].first;
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv, [](int repeats, std::string_view) { return lan(repeats); });
}
