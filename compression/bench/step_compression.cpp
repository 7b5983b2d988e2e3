// The compression solvers' own steps alone (see bench/step_timer.hpp): variant a, std::sort
// of the strings (as views into the input), then the duplicates out; variant b, the
// character tree built by insertion (child lists searched linearly).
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

// Measures two ways of handling the same strings: sorting them and dropping duplicates, or
// inserting them into a trie held in one vector. The list holds views into the text passed in, so
// each variant keeps that text in a local until its measurement ends. In both, one lambda readies
// the state and the next does the work, leaving a size in sink_value.
std::vector<std::string_view> tokens_after_count(const std::string& text) {
    frame::Scanner in(text);
    int32_t n = 0;
    in.extract(n);
    std::vector<std::string_view> strings;
    // Every string takes at least two bytes of the input, which bounds what is reserved.
    strings.reserve(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), text.size() / 2));
    for (int32_t i = 0; i < n; ++i) strings.push_back(in.token());
    return strings;
}

double compression_a(int repeats) {
    std::string text = read_file("compression.in");
    auto strings = tokens_after_count(text);
    std::vector<std::string_view> work;
    // The first lambda refills work from strings because the second reorders and shrinks it.
    return median_time(
        repeats, [&] { work = strings; },
        [&] {
            std::sort(work.begin(), work.end());
            // unique drops only adjacent equals, which the sort has brought together.
            work.erase(std::unique(work.begin(), work.end()), work.end());
            sink_value = static_cast<int64_t>(work.size());
        });
}

// Links are indices into the vector, so they survive its growth; 0 means none, since the root sits
// there and is nobody's child.
struct Node {
    uint32_t first_child, next_sibling;
    int32_t depth;
    unsigned char symbol, selected;
};

double compression_b(int repeats) {
    std::string text = read_file("compression.in");
    auto strings = tokens_after_count(text);
    std::size_t chars = 0;
    // One node per character and one per '$' is an upper bound: ab and ac give 6, or 7 with the
    // root, while sharing a leaves 6 built.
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
                // The round past the last character adds the '$' end node.
                for (std::size_t i = 0; i <= s.size(); ++i) {
                    unsigned char c = i < s.size() ? static_cast<unsigned char>(s[i]) : '$';
                    uint32_t child = nodes[at].first_child;
                    while (child != 0 && nodes[child].symbol != c)
                        child = nodes[child].next_sibling;
                    if (child == 0) {
                        child = static_cast<uint32_t>(nodes.size());
                        // The new node's values are read from nodes[at] before the vector can
                        // grow; the parent is then linked by index.
                        nodes.push_back({0, nodes[at].first_child, nodes[at].depth + 1, c, 0});
                        nodes[at].first_child = child;
                    }
                    at = child;
                }
            }
            sink_value = static_cast<int64_t>(nodes.size());
        });
}

}  // namespace

int main(int argc, char** argv) {
    return bench::step_main(argc, argv, [](int repeats, std::string_view variant) {
        // A variant other than a or b yields -1 without reading the input.
        return variant == "a"   ? compression_a(repeats)
               : variant == "b" ? compression_b(repeats)
                                : -1;
    });
}
