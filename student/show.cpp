// student's picture: the order of the answer as a timeline, left to right, each item a bar as
// long as its length (items of length 0 or less a thin mark), its group's colour behind it
// and the group's number above each block, the item numbers written where they fit. Past 400
// items only the groups' blocks are drawn, each with its count of items.
//
// The answer is checked against the instance: its second line lists every item once, and
// each group's items stand together as one block.
#include "show/show.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

using show::Refused;

struct Instance {
    int64_t groups = 0;
    std::vector<int64_t> group_of;  // of each item, from 0
    std::vector<int64_t> length;
};

struct Block {
    int64_t group;
    std::size_t first, end;  // positions in the order
};

Instance read_instance(std::string_view input) {
    Instance instance;
    int64_t& groups = instance.groups;
    std::vector<int64_t>& group_of = instance.group_of;
    frame::Scanner in(input);
    if (!in.extract(groups) || groups < 0 || groups > 100000)
        throw Refused("the number of groups cannot be read, or is above the 100000 drawn");
    for (int64_t g = 0; g < groups; ++g) {
        int64_t count = 0;
        if (!in.extract(count) || count < 0 ||
            static_cast<int64_t>(group_of.size()) + count > 1000000)
            throw Refused("the count of group " + std::to_string(g + 1) +
                          " cannot be read, or the items pass the 1000000 drawn");
        group_of.insert(group_of.end(), static_cast<std::size_t>(count), g);
    }
    const std::size_t items = group_of.size();
    instance.length.assign(items, 0);
    for (int64_t& l : instance.length) {
        if (!in.extract(l)) l = 0;  // as a reading that failed gives it
    }
    return instance;
}

// The answer's order, item indexes from 0, each item once.
std::vector<int64_t> read_order(std::string_view answer, std::size_t items,
                                std::string_view& total) {
    std::string_view rest = answer;
    total = show::next_line(rest);
    frame::Scanner line(show::next_line(rest));
    std::vector<int64_t> order;
    std::vector<char> seen(items, 0);
    for (int64_t item = 0; line.extract(item);) {
        if (item < 1 || item > static_cast<int64_t>(items) ||
            seen[static_cast<std::size_t>(item - 1)])
            throw Refused(
                "the order lists item " + std::to_string(item) +
                (item < 1 || item > static_cast<int64_t>(items) ? ", which is no item" : " twice"));
        seen[static_cast<std::size_t>(item - 1)] = 1;
        order.push_back(item - 1);
    }
    if (order.size() != items)
        throw Refused("the order lists " + std::to_string(order.size()) + " of " +
                      std::to_string(items) + " items");
    return order;
}

// The blocks: runs of one group along the order, each group one run.
std::vector<Block> blocks_of(const Instance& instance, const std::vector<int64_t>& order) {
    const std::vector<int64_t>& group_of = instance.group_of;
    std::vector<Block> blocks;
    std::vector<char> placed(static_cast<std::size_t>(instance.groups), 0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int64_t g = group_of[static_cast<std::size_t>(order[i])];
        if (!blocks.empty() && blocks.back().group == g) {
            blocks.back().end = i + 1;
            continue;
        }
        if (placed[static_cast<std::size_t>(g)])
            throw Refused("group " + std::to_string(g + 1) + " is split in the order");
        placed[static_cast<std::size_t>(g)] = 1;
        blocks.push_back({g, i, i + 1});
    }
    return blocks;
}

}  // namespace

std::string show::draw(const Request& request) {
    const Instance instance = read_instance(request.input);
    const std::size_t items = instance.group_of.size();
    const std::vector<int64_t>& length = instance.length;
    std::string_view total;
    const std::vector<int64_t> order = read_order(request.answer, items, total);
    const std::vector<Block> blocks = blocks_of(instance, order);
    const bool each_item = items <= 400;
    const double x0 = 20, width = 960, y0 = 90, bar = 46;
    // Widths: each item its length (at least a sliver), as a share of the line.
    const double sliver = 0.004;
    double sum = 0;
    for (const int64_t item : order)
        sum += static_cast<double>(std::max<int64_t>(length[static_cast<std::size_t>(item)], 0));
    std::vector<double> share(items, 0);
    for (const int64_t item : order) {
        const double l =
            static_cast<double>(std::max<int64_t>(length[static_cast<std::size_t>(item)], 0));
        share[static_cast<std::size_t>(item)] =
            sum > 0 ? l / sum * (1 - sliver * static_cast<double>(items)) + sliver
                    : 1.0 / static_cast<double>(items);
    }
    if (items > 0 && sum > 0 && sliver * static_cast<double>(items) >= 1) {
        for (const int64_t item : order)
            share[static_cast<std::size_t>(item)] =
                static_cast<double>(std::max<int64_t>(length[static_cast<std::size_t>(item)], 0)) /
                sum;
    }
    std::string title = std::string(request.deliverable) + ": " + std::to_string(items) +
                        " items in " + std::to_string(blocks.size()) + " groups, total " +
                        std::string(total.substr(0, 40));
    std::string data_order;
    for (const int64_t item : order) {
        if (!data_order.empty()) data_order += ' ';
        data_order += std::to_string(item + 1);
    }
    Svg svg(x0 * 2 + width, y0 + bar + 70, title,
            "data-order=\"" + (items <= 5000 ? data_order : std::string()) + "\"");
    svg.text(x0, 44, "processing order, left to right; each bar as long as the item's length", 12,
             "fill=\"#555555\"");
    double x = x0;
    for (const Block& block : blocks) {
        double block_width = 0;
        for (std::size_t i = block.first; i < block.end; ++i)
            block_width += share[static_cast<std::size_t>(order[i])] * width;
        const std::string fill = colour(static_cast<std::size_t>(block.group));
        svg.rect(x, y0 - 8, block_width, bar + 16, fill,
                 "class=\"group\" data-group=\"" + std::to_string(block.group + 1) +
                     "\" data-items=\"" + std::to_string(block.end - block.first) +
                     "\" fill-opacity=\"0.35\"");
        if (block_width >= 26) {
            std::string name = "g";
            name += std::to_string(block.group + 1);
            if (!each_item) name += " (" + std::to_string(block.end - block.first) + ")";
            svg.text(x + 3, y0 - 12, name, 11);
        }
        if (each_item) {
            double ix = x;
            for (std::size_t i = block.first; i < block.end; ++i) {
                const int64_t item = order[i];
                const double w = share[static_cast<std::size_t>(item)] * width;
                svg.rect(ix + 0.5, y0, std::max(0.5, w - 1), bar, fill,
                         "class=\"item\" data-item=\"" + std::to_string(item + 1) + "\"");
                if (w >= 9.0 * static_cast<double>(std::to_string(item + 1).size()))
                    svg.text(ix + w / 2, y0 + bar / 2 + 4, std::to_string(item + 1), 11,
                             "text-anchor=\"middle\"");
                ix += w;
            }
        }
        x += block_width;
    }
    svg.line(x0, y0 + bar + 14, x0 + width, y0 + bar + 14, "#888888", 1);
    svg.text(x0, y0 + bar + 30, "start", 11, "fill=\"#555555\"");
    svg.text(x0 + width, y0 + bar + 30, "all done", 11, "fill=\"#555555\" text-anchor=\"end\"");
    return svg.finish();
}
