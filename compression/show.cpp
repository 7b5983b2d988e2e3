// compression's picture: the strings' prefix tree, chains without a branch drawn as one edge
// labelled with its bytes, every chosen prefix (an entry of the answer) an orange node with
// the number of strings it covers, every whole string a small square. Where the tree has more
// than 300 branches, it is cut below the entries, each entry standing for its subtree.
//
// The answer is checked against the strings: its count is the number of entries it lists,
// each entry is a prefix of some string, and every string has exactly one entry that is a
// prefix of it or the string itself (an empty entry, where the list holds the empty string,
// covers that string alone).
#include "show/show.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

struct Node {
    std::map<unsigned char, int32_t> children;
    bool string_end = false, entry = false;
    int64_t strings = 0;  // whole strings in the subtree
    int32_t depth = 0;
};

struct Trie {
    std::vector<Node> nodes{Node{}};
    int32_t walk(std::string_view bytes, bool add) {
        int32_t at = 0;
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            const auto found = nodes[static_cast<std::size_t>(at)].children.find(byte);
            if (found != nodes[static_cast<std::size_t>(at)].children.end()) {
                at = found->second;
                continue;
            }
            if (!add) return -1;
            const auto next = static_cast<int32_t>(nodes.size());
            Node node;
            node.depth = nodes[static_cast<std::size_t>(at)].depth + 1;
            nodes.push_back(node);
            nodes[static_cast<std::size_t>(at)].children[byte] = next;
            at = next;
        }
        return at;
    }
};

struct Drawn {
    int32_t node;
    std::string label;  // the bytes of the edge from the parent
    int32_t parent;     // index into the drawn list, -1 for the root
    double x = 0, y = 0;
    bool cut = false;  // an entry whose subtree is not drawn
};

// The distinct strings into `trie`, the answer's entries marked; their count and the
// answer's weight line.
std::size_t read_trie(const show::Request& request, Trie& trie, int64_t& entries,
                      std::string_view& weight) {
    using show::Refused;
    frame::Scanner in(request.input);
    int64_t n = 0;
    if (!in.extract(n)) throw Refused("the count of strings cannot be read");
    std::set<std::string_view> strings;
    int64_t held = 0;
    for (int64_t i = 0; i < n; ++i) {
        const std::string_view s = in.token();  // empty where the input has ended
        held += static_cast<int64_t>(s.size());
        if (held > 4000000) throw Refused("pictures are drawn up to 4000000 bytes of strings");
        if (strings.insert(s).second)
            trie.nodes[static_cast<std::size_t>(trie.walk(s, true))].string_end = true;
    }
    std::string_view rest = request.answer;
    weight = show::next_line(rest);
    frame::Scanner head(show::next_line(rest));
    if (!head.extract(entries) || entries < 0) throw Refused("the answer's count cannot be read");
    for (int64_t i = 0; i < entries; ++i) {
        if (rest.empty()) throw Refused("the answer lists fewer entries than it counts");
        const std::string_view entry = show::next_line(rest);
        const int32_t at = trie.walk(entry, false);
        if (at < 0)
            throw Refused("the entry \"" + std::string(entry) + "\" is no prefix of a string");
        trie.nodes[static_cast<std::size_t>(at)].entry = true;
    }
    return strings.size();
}

// Every string below exactly one entry (counting the entries on each path from the root
// down); then the whole strings below every node.
void check_cover(Trie& trie) {
    // Every string below exactly one entry: count entries on each path, from the root down.
    std::vector<int32_t> stack{0};
    std::vector<int32_t> above(trie.nodes.size(), 0);
    std::vector<int32_t> order;
    while (!stack.empty()) {
        const int32_t at = stack.back();
        stack.pop_back();
        order.push_back(at);
        const Node& node = trie.nodes[static_cast<std::size_t>(at)];
        // An empty entry stands for the empty string alone.
        const int32_t here = above[static_cast<std::size_t>(at)] + (node.entry && at != 0 ? 1 : 0);
        if (node.string_end && here + (at == 0 && node.entry ? 1 : 0) != 1)
            throw show::Refused(std::string("a string is covered by ") + std::to_string(here) +
                                " entries, not one");
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            above[static_cast<std::size_t>(it->second)] = here;
            stack.push_back(it->second);
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node& node = trie.nodes[static_cast<std::size_t>(*it)];
        node.strings = node.string_end ? 1 : 0;
        for (const auto& child : node.children)
            node.strings += trie.nodes[static_cast<std::size_t>(child.second)].strings;
    }
}

// The drawn tree: chains merged, cut below the entries when it is large.
std::vector<Drawn> drawn_tree(const Trie& trie, bool& cut) {
    // The drawn tree: chains merged, cut below the entries when it is large.
    const auto branches = [&](bool below_entries) {
        int64_t count = 0;
        std::vector<int32_t> todo{0};
        while (!todo.empty()) {
            const Node& node = trie.nodes[static_cast<std::size_t>(todo.back())];
            todo.pop_back();
            if (below_entries && node.entry) continue;
            count += node.children.size() > 1 ? 1 : 0;
            for (const auto& child : node.children) todo.push_back(child.second);
        }
        return count;
    };
    cut = branches(false) > 300;
    if (cut && branches(true) > 300)
        throw show::Refused(
            "the tree above the entries has more than 300 branches: too large to draw");
    std::vector<Drawn> drawn{{0, "", -1}};
    std::vector<std::size_t> todo{0};
    while (!todo.empty()) {
        const std::size_t d = todo.back();
        todo.pop_back();
        const Node& node = trie.nodes[static_cast<std::size_t>(drawn[d].node)];
        if (cut && node.entry && drawn[d].node != 0) {
            drawn[d].cut = !node.children.empty();
            continue;
        }
        for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
            std::string label(1, static_cast<char>(it->first));
            int32_t at = it->second;
            for (;;) {
                const Node& a = trie.nodes[static_cast<std::size_t>(at)];
                if (a.children.size() != 1 || a.entry || a.string_end) break;
                label += static_cast<char>(a.children.begin()->first);
                at = a.children.begin()->second;
            }
            drawn.push_back({at, label, static_cast<int32_t>(d)});
            todo.push_back(drawn.size() - 1);
        }
    }
    return drawn;
}

}  // namespace

std::string show::draw(const Request& request) {
    Trie trie;
    int64_t entries = 0;
    std::string_view weight;
    const std::size_t string_count = read_trie(request, trie, entries, weight);
    check_cover(trie);
    bool cut = false;
    std::vector<Drawn> drawn = drawn_tree(trie, cut);
    // Layout: leaves left to right in byte order, a parent over the middle of its children,
    // a row per drawn level.
    std::vector<std::vector<std::size_t>> kids(drawn.size());
    for (std::size_t d = 1; d < drawn.size(); ++d)
        kids[static_cast<std::size_t>(drawn[d].parent)].push_back(d);
    for (auto& k : kids) std::reverse(k.begin(), k.end());
    const double step_x = 34, step_y = 56, x0 = 30, y0 = 90;
    double next_leaf = 0;
    int32_t levels = 0;
    const auto layout = [&](auto&& self, std::size_t d, int32_t level) -> void {
        levels = std::max(levels, level);
        drawn[d].y = y0 + level * step_y;
        if (kids[d].empty()) {
            drawn[d].x = x0 + next_leaf++ * step_x;
            return;
        }
        for (const std::size_t k : kids[d]) self(self, k, level + 1);
        drawn[d].x = (drawn[kids[d].front()].x + drawn[kids[d].back()].x) / 2;
    };
    layout(layout, 0, 0);
    const double width = std::max(560.0, x0 * 2 + next_leaf * step_x);
    const double height = y0 + levels * step_y + 60;
    const std::string title = std::string(request.deliverable) + ": " + std::to_string(entries) +
                              (entries == 1 ? " entry" : " entries") + " of total weight " +
                              std::string(weight.substr(0, 30)) + " for " +
                              std::to_string(string_count) + " strings";
    Svg svg(width, height, title, "data-entries=\"" + std::to_string(entries) + "\"");
    svg.text(20, 44,
             std::string("orange: the chosen prefixes, with the strings each covers; squares: "
                         "whole strings") +
                 (cut ? "; cut below the entries" : ""),
             12, "fill=\"#555555\"");
    for (std::size_t d = 1; d < drawn.size(); ++d) {
        const Drawn& from = drawn[static_cast<std::size_t>(drawn[d].parent)];
        svg.line(from.x, from.y, drawn[d].x, drawn[d].y, "#999999", 1.5);
        const std::string label =
            drawn[d].label.size() > 12 ? drawn[d].label.substr(0, 11) + "~" : drawn[d].label;
        svg.text((from.x + drawn[d].x) / 2 + 4, (from.y + drawn[d].y) / 2 + 4, label, 11,
                 "font-family=\"monospace\" fill=\"#333333\"");
    }
    for (const Drawn& d : drawn) {
        const Node& node = trie.nodes[static_cast<std::size_t>(d.node)];
        if (node.entry) {
            svg.circle(d.x, d.y, 10, "#f08c00",
                       "class=\"entry\" data-covers=\"" + std::to_string(node.strings) + "\"");
            svg.text(d.x, d.y + 4, std::to_string(node.strings), 10,
                     "text-anchor=\"middle\" fill=\"#ffffff\" font-weight=\"bold\"");
        } else {
            svg.circle(d.x, d.y, d.node == 0 ? 6 : 4, "#777777", "class=\"node\"");
        }
        if (node.string_end) svg.rect(d.x - 4, d.y + 12, 8, 8, "#1c5fb8", "class=\"string\"");
        if (d.cut) svg.text(d.x, d.y + 32, "...", 12, "text-anchor=\"middle\"");
    }
    return svg.finish();
}
