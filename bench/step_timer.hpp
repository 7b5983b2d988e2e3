// What the step timers share: each times one solver's sorting or searching step alone,
// in-process, on the instance in the current directory, and prints the median in seconds.
//
//   <step program> <repeats> [<variant>]
//
// The instance is read first (not timed); then the step runs `repeats` times on a fresh
// copy of its data. The timers live in each problem's bench/ folder and are listed in the
// problem's manifest.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline std::string read_file(const char* name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

inline double median_time(int repeats, const std::function<void()>& prepare,
                          const std::function<void()>& step) {
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        prepare();
        auto t0 = std::chrono::steady_clock::now();
        step();
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double>(t1 - t0).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline volatile int64_t sink_value = 0;  // keeps the steps' results alive

// Runs `timer(repeats, variant)` from the command line and prints its median; a negative
// result means the variant is unknown.
inline int step_main(int argc, char** argv,
                     const std::function<double(int, std::string_view)>& timer) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <repeats> [<variant>]\n", argv[0]);
        return 2;
    }
    const int repeats = std::max(1, std::atoi(argv[1]));
    const double t = timer(repeats, argc == 3 ? argv[2] : "");
    if (t < 0) {
        std::fprintf(stderr, "%s: unknown variant\n", argv[0]);
        return 2;
    }
    std::printf("%.9f\n", t);
    return 0;
}

}  // namespace bench
