// sum's own step alone: the solver's exhaustive search (its own code, included whole with its
// `main` renamed) on the value the halving reductions reach (see bench/step_timer.hpp).
#include "bench/step_timer.hpp"

#define main sum_main_unused
#include "sum/sum.cpp"  // NOLINT(bugprone-suspicious-include): the solver itself is timed
#undef main

namespace {

double time_search(int repeats) {
    const std::string text = bench::read_file("sum.in");
    frame::Scanner in(text);
    int32_t m = 0;
    in.extract(m);
    while (m > 100) m = m % 2 != 0 ? (m - 9) / 2 : m / 2 - 1;
    Search search;
    return bench::median_time(
        repeats, [&] { search = Search{}; },
        [&] {
            search_terms(search, 1.0, m, 1);
            bench::sink_value = static_cast<int64_t>(search.terms.size());
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv,
                            [](int repeats, std::string_view) { return time_search(repeats); });
}
