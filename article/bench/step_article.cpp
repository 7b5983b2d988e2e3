// The article solvers' search alone: one scan over every neighbour list per vertex of a
// full cycle (the growth step's pass), repeated vertex_count - 3 times (see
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

double article(int repeats) {
    std::string text = read_file("article.in");
    frame::Scanner in(text);
    int32_t v = 0, e = 0;
    in.extract(v);
    in.extract(e);
    // The clamp keeps every k in the loops below inside the 1024-entry tables; a count of 3 or
    // less leaves no pass to time.
    v = std::clamp(v, 0, 1023);
    std::vector<std::vector<int32_t>> neighbours(1024);
    for (int32_t i = 0; i < e; ++i) {
        int32_t a = 0, b = 0;
        in.extract(a);
        in.extract(b);
        // Both ends index the 1024 lists, and each stored neighbour later indexes succ, so an edge
        // with an end outside 1..1023 is dropped whole.
        if (a < 1 || a > 1023 || b < 1 || b > 1023) continue;
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
    // Every link is nonzero, so each vertex counts as on the cycle: no scan stops early and hits
    // stays 0.
    std::vector<int32_t> succ(1024, 1);
    return median_time(
        repeats, [] {},
        [&] {
            // With v = 5, step takes 3 and 4, so the lists are walked twice.
            int64_t hits = 0;
            for (int32_t step = 3; step < v; ++step)
                for (int32_t k = 1; k <= v; ++k)
                    if (succ[k] != 0)
                        for (int32_t w : neighbours[k]) hits += succ[w] == 0;
            sink_value = hits;
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv,
                            [](int repeats, std::string_view) { return article(repeats); });
}
