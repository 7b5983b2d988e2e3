// lan's picture: the chain of hubs the answer uses, in the order they are linked (largest
// port count first, among equal counts the highest number first), each a box with its number
// and ports, and below them a bar of the free ports the chain gives so far against the
// demand m, a line across. "Epic fail" draws the whole chain of every hub, which falls short.
// Past 24 hubs the chain shows the first 12 and the last 11 around a gap.
//
// The answer is drawn as written: the hubs it names must exist, once each; the picture shows
// what they give, whether or not that reaches m.
#include "show/show.hpp"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

// The instance as one stream of numbers, or with the rest of k's line skipped (the manual's
// two readings); a number that cannot be read is 0.
struct Instance {
    int64_t demand = 0;
    std::vector<int64_t> ports;
};

Instance read(std::string_view input, bool skip_line) {
    frame::Scanner in(input);
    Instance instance;
    int64_t count = 0;
    if (!in.extract(instance.demand) || !in.extract(count))
        throw show::Refused("the demand and the hub count cannot be read");
    if (count > 2000000) throw show::Refused("pictures are drawn up to 2000000 hubs");
    if (skip_line) in.skip_line();
    instance.ports.assign(static_cast<std::size_t>(std::max<int64_t>(count, 0)), 0);
    for (int64_t& p : instance.ports) {
        if (!in.extract(p)) p = 0;
    }
    return instance;
}

std::string draw_chain(const show::Request& request, const Instance& instance);

}  // namespace

std::string show::draw(const Request& request) {
    try {
        return draw_chain(request, read(request.input, false));
    } catch (const Refused&) {
        return draw_chain(request, read(request.input, true));
    }
}

namespace {

// Hub indexes in the order they are linked: largest port count first, among equal counts
// the highest number first.
void sort_linked(std::vector<int64_t>& hubs, const std::vector<int64_t>& ports) {
    std::stable_sort(hubs.begin(), hubs.end(), [&](int64_t a, int64_t b) {
        const int64_t pa = ports[static_cast<std::size_t>(a)];
        const int64_t pb = ports[static_cast<std::size_t>(b)];
        return pa != pb ? pa > pb : a > b;
    });
}

// The chain the answer describes, in the order it is linked: its hubs, or every hub where it
// is "Epic fail" (`failed` then set).
std::vector<int64_t> read_chain(std::string_view answer, const std::vector<int64_t>& ports,
                                bool& failed) {
    using show::Refused;
    std::string_view rest = answer;
    const std::string_view first = show::next_line(rest);
    failed = first == "Epic fail";
    std::vector<int64_t> used;
    if (failed) {
        used.resize(ports.size());
        std::iota(used.begin(), used.end(), 0);
        sort_linked(used, ports);
        return used;
    }
    frame::Scanner head(first), list(show::next_line(rest));
    int64_t c = 0;
    if (!head.extract(c)) throw Refused("the answer is neither a count nor \"Epic fail\"");
    for (int64_t hub = 0; list.extract(hub);) used.push_back(hub - 1);
    if (static_cast<int64_t>(used.size()) != c)
        throw Refused("the answer counts " + std::to_string(c) + " hubs and lists " +
                      std::to_string(used.size()));
    std::vector<char> seen(ports.size(), 0);
    for (const int64_t hub : used) {
        const bool exists = hub >= 0 && hub < static_cast<int64_t>(ports.size());
        if (!exists || seen[static_cast<std::size_t>(hub)])
            throw Refused("the answer names hub " + std::to_string(hub + 1) +
                          (exists ? " twice" : ", which is no hub"));
        seen[static_cast<std::size_t>(hub)] = 1;
    }
    sort_linked(used, ports);
    return used;
}

std::string draw_chain(const show::Request& request, const Instance& instance) {
    using namespace show;
    const int64_t demand = instance.demand;
    const std::vector<int64_t>& ports = instance.ports;
    bool failed = false;
    const std::vector<int64_t> taken = read_chain(request.answer, ports, failed);
    const std::size_t chain = taken.size();
    std::vector<int64_t> total(chain + 1, 0);  // free ports after each hub of the chain
    for (std::size_t i = 0; i < chain; ++i)
        total[i + 1] = total[i] + ports[static_cast<std::size_t>(taken[i])] - (i == 0 ? 0 : 2);
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < chain; ++i)
        if (chain <= 24 || i < 12 || i + 11 >= chain) shown.push_back(i);
    const double box = 64, gap = 16, x0 = 20, y0 = 70;
    const double width =
        std::max(640.0, x0 * 2 + static_cast<double>(shown.size()) * (box + gap) + 40);
    const std::string title =
        std::string(request.deliverable) + ": " +
        (failed ? "Epic fail: all " + std::to_string(chain) + " hubs give " +
                      std::to_string(total[chain]) + " ports of " + std::to_string(demand)
                : std::to_string(chain) + (chain == 1 ? " hub gives " : " hubs give ") +
                      std::to_string(total[chain]) + " ports for a demand of " +
                      std::to_string(demand));
    Svg svg(width, y0 + box + 150, title,
            "data-hubs=\"" + std::to_string(failed ? 0 : chain) + "\" data-demand=\"" +
                std::to_string(demand) + "\"");
    svg.text(x0, 44, "linked largest first; every hub after the first gives its ports minus 2", 12,
             "fill=\"#555555\"");
    double x = x0;
    const int64_t top = std::max<int64_t>({demand, total.back(), 1});
    const double bar_y = y0 + box + 40, bar_h = 70;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const std::size_t i = shown[k];
        if (k > 0 && shown[k - 1] + 1 != i) {
            svg.text(x + 2, y0 + box / 2 + 4, "...", 16);
            x += 28;
        }
        const int64_t hub = taken[i];
        if (k > 0)
            svg.line(x - gap, y0 + box / 2, x, y0 + box / 2, "#444444", 3, "class=\"cable\"");
        svg.rect(x, y0, box, box, failed ? "#f3c4c4" : "#b9d7f2",
                 "class=\"hub\" data-hub=\"" + std::to_string(hub + 1) +
                     "\" stroke=\"#333333\" rx=\"6\"");
        svg.text(x + box / 2, y0 + 24, "hub " + std::to_string(hub + 1), 12,
                 "text-anchor=\"middle\" font-weight=\"bold\"");
        svg.text(x + box / 2, y0 + 44,
                 std::to_string(ports[static_cast<std::size_t>(hub)]) + " ports", 11,
                 "text-anchor=\"middle\"");
        const double h = bar_h * static_cast<double>(std::max<int64_t>(total[i + 1], 0)) /
                         static_cast<double>(top);
        svg.rect(x + box / 4, bar_y + bar_h - h, box / 2, h,
                 total[i + 1] >= demand ? "#3a9a4a" : "#7fa7d1");
        svg.text(x + box / 2, bar_y + bar_h + 16, std::to_string(total[i + 1]), 11,
                 "text-anchor=\"middle\"");
        x += box + gap;
    }
    const double demand_y =
        bar_y + bar_h -
        bar_h * static_cast<double>(std::max<int64_t>(demand, 0)) / static_cast<double>(top);
    svg.line(x0, demand_y, x, demand_y, "#c0392b", 2, "stroke-dasharray=\"6 4\" class=\"demand\"");
    svg.text(x + 4, demand_y + 4, "m = " + std::to_string(demand), 12, "fill=\"#c0392b\"");
    return svg.finish();
}

}  // namespace
