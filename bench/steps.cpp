// steps <step> <repeats>: the sort or search step of a solver measured alone, in-process, on
// the instance in the current directory. Reads the instance first (not timed), then times the
// step on a fresh copy of its data `repeats` times and prints the median in seconds.
//
//   student        std::sort of every group's items by the ratio relation, then of the groups
//   compression_a  std::sort of the strings (as views into the input), then the duplicates out
//   compression_b  the character tree built by insertion (child lists searched linearly)
//   lan            std::sort of the (ports, number) pairs, then reversed
//   splitter       both halves' totals enumerated, then sorted in opposite directions
//   sum            the exhaustive search on the value the halving reductions reach
//   article        one scan over every neighbour list per vertex of a full cycle (the growth
//                  step's pass), repeated vertex_count - 3 times: the search the cycle needs
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/scanner.hpp"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const char* name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The clock runs around step alone, so the copying that prepare does is not counted. For an even
// number of runs the result is the upper of the two middle times: of 4 runs, index 2, the third
// smallest. repeats must be at least 1, or there is no time to pick; main sees to that.
double median_time(int repeats, const std::function<void()>& prepare,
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

volatile int64_t sink_value = 0;  // keeps the steps' results alive

// Multiplies as unsigned, where overflow wraps modulo 2^64, because signed overflow would be
// undefined behaviour.
int64_t wrap_mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

// Shares the field names length and weight with Grp, so that one comparison in student serves
// items and groups alike. number is the item's position in the input, from 1.
struct Rec {
    int64_t length, weight;
    int32_t number;
};
// first and count mark the group's stretch of the item array by index, so a group can move in its
// own array or be copied without losing its items.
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
        // first is the item count before this group's own items are added. A negative count
        // becomes 0, in step with the loop below, which then adds nothing.
        groups.push_back({0, 0, items.size(), static_cast<std::size_t>(std::max(c, 0))});
        for (int32_t j = 0; j < c; ++j) {
            int64_t v = 0;
            in.extract(v);
            items.push_back({v, 0, static_cast<int32_t>(items.size() + 1)});
        }
    }
    // The weights stand after the lengths of all groups, in the same order, so they need a second
    // pass.
    for (auto& it : items) in.extract(it.weight);
    std::vector<Rec> work;
    std::vector<Grp> gwork;
    // Compares length / weight without dividing, by cross-multiplying, which holds for positive
    // weights: 1/2 precedes 2/3 because 1 * 3 = 3 is less than 2 * 2 = 4.
    auto precedes = [](const auto& x, const auto& y) {
        return wrap_mul(x.length, y.weight) < wrap_mul(y.length, x.weight);
    };
    // Both arrays are copied afresh because the step reorders them and adds to the group totals,
    // which have to start from 0.
    return median_time(
        repeats, [&] { work = items, gwork = groups; },
        [&] {
            // Every group's totals must be complete before the groups are sorted, since that sort
            // compares them.
            for (auto& g : gwork) {
                std::sort(work.begin() + g.first, work.begin() + g.first + g.count, precedes);
                for (std::size_t i = g.first; i < g.first + g.count; ++i) {
                    g.length += work[i].length;
                    g.weight += work[i].weight;
                }
            }
            std::sort(gwork.begin(), gwork.end(), precedes);
            sink_value = gwork.empty() ? 0 : gwork[0].length;
        });
}

// The views point into text, so the caller has to keep the string alive and unchanged while it
// uses them.
std::vector<std::string_view> tokens_after_count(const std::string& text) {
    frame::Scanner in(text);
    int32_t n = 0;
    in.extract(n);
    std::vector<std::string_view> strings;
    for (int32_t i = 0; i < n; ++i) strings.push_back(in.token());
    return strings;
}

double compression_a(int repeats) {
    std::string text = read_file("compression.in");
    auto strings = tokens_after_count(text);
    std::vector<std::string_view> work;
    return median_time(
        repeats, [&] { work = strings; },
        [&] {
            std::sort(work.begin(), work.end());
            // unique drops only adjacent repeats, hence the sort first: b a b becomes a b b, then
            // a b.
            work.erase(std::unique(work.begin(), work.end()), work.end());
            sink_value = static_cast<int64_t>(work.size());
        });
}

// Links are indices into the node array. 0 means no node, which is free for this use because node
// 0 is the root and nobody's child or sibling.
struct Node {
    uint32_t first_child, next_sibling;
    int32_t depth;
    unsigned char symbol, selected;
};

double compression_b(int repeats) {
    std::string text = read_file("compression.in");
    auto strings = tokens_after_count(text);
    std::size_t chars = 0;
    // One extra per string for its end mark. With the root added this bounds the node count, so
    // push_back never reallocates while the clock runs.
    for (auto s : strings) chars += s.size() + 1;
    std::vector<Node> nodes;
    return median_time(
        repeats,
        [&] {
            nodes.clear();
            nodes.reserve(chars + 1);
        },
        [&] {
            nodes.push_back({0, 0, 0, 0, 0});
            for (auto s : strings) {
                uint32_t at = 0;
                // The round at i == s.size() inserts the end mark '$', so a string that is a
                // prefix of another still gets a node of its own. The strings ab and ac give 6
                // nodes: the root, a, b, c and two end marks.
                for (std::size_t i = 0; i <= s.size(); ++i) {
                    unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : '$';
                    uint32_t child = nodes[at].first_child;
                    while (child != 0 && nodes[child].symbol != c) child = nodes[child].next_sibling;
                    if (child == 0) {
                        child = static_cast<uint32_t>(nodes.size());
                        // The new node goes to the front of the child list, with the former first
                        // child as its sibling.
                        nodes.push_back({0, nodes[at].first_child, nodes[at].depth + 1, c, 0});
                        nodes[at].first_child = child;
                    }
                    at = child;
                }
            }
            sink_value = static_cast<int64_t>(nodes.size());
        });
}

double lan(int repeats) {
    std::string text = read_file("lan.in");
    frame::Scanner in(text);
    int32_t m = 0, k = 0;
    in.extract(m);
    in.extract(k);
    std::vector<std::pair<int32_t, int32_t>> hubs;
    for (int32_t i = 1; i <= k; ++i) {
        int32_t p = 0;
        in.extract(p);
        hubs.push_back({p, i});
    }
    std::vector<std::pair<int32_t, int32_t>> work;
    return median_time(
        repeats, [&] { work = hubs; },
        [&] {
            // Pairs compare by ports, then by number, so after the reversal equal ports stand with
            // the higher number first: ports 3, 5, 3 give (5,2), (3,3), (3,1).
            std::sort(work.begin(), work.end());
            std::reverse(work.begin(), work.end());
            sink_value = work.empty() ? 0 : work[0].first;
        });
}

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
    // Keeps the divisions below from dividing by zero.
    if (sum_r <= 0) sum_r = 1;
    std::vector<int64_t> lower(n), upper(n);
    for (int32_t i = 0; i < n; ++i) {
        // r[i] is 64 bits wide, so the product of two 32-bit values cannot overflow.
        int64_t p = l * r[i], q = p / sum_r, step = std::max<int64_t>(s[i], 1);
        // An exact share that is also a multiple of step has one candidate, and -1 marks the
        // absent second. Otherwise the multiples around it are kept: with l = 10, r = 1, sum_r = 4
        // and step 2 the share is 2.5, giving 2 and 4.
        if (q % step == 0 && p % sum_r == 0) {
            lower[i] = q, upper[i] = -1;
        } else {
            lower[i] = step * (q / step), upper[i] = step * (q / step + 1);
        }
    }
    std::vector<int64_t> first, second;
    // Bit j of mask chooses upper for item from + j; an item without one adds lower either way, so
    // its totals appear twice. The list gets 2^c entries, and c must be below 32 for the shift.
    auto totals = [&](int32_t from, int32_t to, std::vector<int64_t>& list) {
        int32_t c = to - from;
        list.clear();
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
            totals(0, n / 2, first);
            totals(n / 2, n, second);
            std::sort(first.begin(), first.end());
            std::sort(second.begin(), second.end(), std::greater<>());
            // Neither list is empty even for n = 0, as an empty half still yields the total 0.
            sink_value = first[0] + second[0];
        });
}

std::vector<int32_t> working;
bool found = false;

// Looks for non-decreasing terms that add up to left and whose reciprocals add up to remaining.
// For 4 it tries 1, which uses up the reciprocals with 3 left over, then finds 2, 2. The 1e-9
// margins absorb rounding in the repeated subtraction. working and found are shared by all levels
// and must be reset before the first call.
void search_terms(double remaining, int32_t left, int32_t smallest) {
    if (found) return;
    if (remaining < -1e-9 || left < 0) return;
    if (remaining < 1e-9) {
        if (left == 0) found = true;
        return;
    }
    // Starting at smallest tries each set of terms in one order only.
    for (int32_t d = smallest; d <= left && !found; ++d) {
        working.push_back(d);
        search_terms(remaining - 1.0 / d, left - d, d);
        // After a success nothing is popped, so working keeps the terms found.
        if (!found) working.pop_back();
    }
}

// A solution for m gives one for 2m + 2 by doubling its terms and adding 2, and one for 2m + 9 by
// doubling and adding 3 and 6, as 1/3 + 1/6 = 1/2. The loop runs this backwards until m is at most
// 100: 203 becomes 97.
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

double article(int repeats) {
    std::string text = read_file("article.in");
    frame::Scanner in(text);
    int32_t v = 0, e = 0;
    in.extract(v);
    in.extract(e);
    // The tables have 1024 entries and vertices count from 1, so 1023 is the highest usable
    // vertex.
    v = std::clamp(v, 0, 1023);
    std::vector<std::vector<int32_t>> neighbours(1024);
    for (int32_t i = 0; i < e; ++i) {
        int32_t a = 0, b = 0;
        in.extract(a);
        in.extract(b);
        if (a < 1 || a > 1023 || b < 1 || b > 1023) continue;
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
    // With every entry nonzero no vertex is skipped and no neighbour counts as a hit, so each pass
    // reads the lists of vertices 1 to v to their ends.
    std::vector<int32_t> succ(1024, 1);
    return median_time(
        repeats, [] {},
        [&] {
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
    if (argc != 3) {
        std::fprintf(stderr, "usage: steps <step> <repeats>\n");
        return 2;
    }
    // As a string_view the name is compared by its text; a char pointer would compare addresses.
    std::string_view step = argv[1];
    // Text that is not a number reads as 0 and so becomes one run.
    int repeats = std::max(1, std::atoi(argv[2]));
    double t = step == "student"         ? student(repeats)
               : step == "compression_a" ? compression_a(repeats)
               : step == "compression_b" ? compression_b(repeats)
               : step == "lan"           ? lan(repeats)
               : step == "splitter"      ? splitter(repeats)
               : step == "sum"           ? sum(repeats)
               : step == "article"       ? article(repeats)
                                         : -1;
    // Measured times come from a steady clock and are not negative, which leaves -1 free to mean
    // an unknown name.
    if (t < 0) {
        std::fprintf(stderr, "steps: unknown step %s\n", argv[1]);
        return 2;
    }
    std::printf("%.9f\n", t);
}
