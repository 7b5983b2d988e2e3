// article's picture: the graph with the cycle the answer built drawn bold around a circle, in
// its order from vertex 1, the starting triangle (vertex 1 and the first joined pair of its
// neighbours, as the manual says the programs find it) marked in orange, the vertices off the
// cycle on an inner circle and the other edges thin. Up to 3000 edges are drawn; beyond that
// only the cycle's and the triangle's, the rest counted in the caption.
//
// The answer is checked against the graph: its count is the number of vertices it lists, no
// vertex twice, and each step of the cycle (the last back to 1) is an edge of the graph.
#include "show/show.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

using show::next_line;
using show::num;
using show::Refused;

constexpr int32_t most_vertex = 1023;

struct Graph {
    std::vector<std::pair<int32_t, int32_t>> edges;  // as given, each once
    std::set<std::pair<int32_t, int32_t>> joined;    // both directions
    std::vector<int32_t> triangle;                   // 1, the later, the earlier neighbour
};

Graph read_graph(std::string_view input) {
    frame::Scanner in(input);
    int32_t vertices = 0, count = 0;
    if (!in.extract(vertices) || !in.extract(count) || count < 0)
        throw Refused("the graph cannot be read: no vertex and edge count");
    Graph g;
    std::vector<int32_t> neighbours;  // of vertex 1, by first edge
    for (int32_t i = 0; i < count; ++i) {
        int32_t a = 0, b = 0;
        if (!in.extract(a) || !in.extract(b) || a < 1 || b < 1 || a > most_vertex ||
            b > most_vertex || a == b)
            throw Refused("edge " + std::to_string(i + 1) + " cannot be read");
        if (g.joined.insert({a, b}).second) {
            g.joined.insert({b, a});
            g.edges.emplace_back(a, b);
        }
        const int32_t other = a == 1 ? b : b == 1 ? a : 0;
        if (other != 0 &&
            std::find(neighbours.begin(), neighbours.end(), other) == neighbours.end())
            neighbours.push_back(other);
    }
    for (std::size_t later = 1; later < neighbours.size() && g.triangle.empty(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (g.joined.count({neighbours[later], neighbours[earlier]}) != 0) {
                g.triangle = {1, neighbours[later], neighbours[earlier]};
                break;
            }
        }
    }
    return g;
}

// The answer's cycle, checked against the graph.
std::vector<int32_t> read_cycle(const Graph& g, std::string_view answer) {
    std::string_view rest = answer;
    frame::Scanner head(next_line(rest));
    int64_t count = 0;
    if (!head.extract(count)) throw Refused("the answer's first line is not a count");
    frame::Scanner line(next_line(rest));
    std::vector<int32_t> cycle;
    for (int32_t v = 0; line.extract(v);) cycle.push_back(v);
    if (static_cast<int64_t>(cycle.size()) != count)
        throw Refused("the answer counts " + std::to_string(count) + " vertices and lists " +
                      std::to_string(cycle.size()));
    if (cycle.empty() || cycle[0] != 1) throw Refused("the answer's cycle does not start at 1");
    const std::set<int32_t> on_cycle(cycle.begin(), cycle.end());
    if (on_cycle.size() != cycle.size()) throw Refused("the answer lists a vertex twice");
    const bool closed = cycle.size() >= 3;
    for (std::size_t i = 0; i + 1 < cycle.size() || (closed && i < cycle.size()); ++i) {
        const int32_t a = cycle[i], b = cycle[(i + 1) % cycle.size()];
        if (g.joined.count({a, b}) == 0)
            throw Refused("the answer's cycle steps from " + std::to_string(a) + " to " +
                          std::to_string(b) + ", which no edge joins");
    }
    return cycle;
}

// The vertices of the graph's edges that are not on the cycle, by number.
std::vector<int32_t> off_cycle(const Graph& g, const std::set<int32_t>& on_cycle) {
    std::vector<int32_t> others;
    for (const auto& [a, b] : g.edges) {
        for (const int32_t v : {a, b})
            if (on_cycle.count(v) == 0) others.push_back(v);
    }
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    return others;
}

// Where each vertex stands: the cycle around the outer circle, the others on the inner one.
std::vector<std::pair<double, double>> layout(const std::vector<int32_t>& cycle,
                                              const std::vector<int32_t>& others, double size) {
    const double cx = size / 2 + 20, cy = size / 2 + 70;
    const double outer = size / 2 - 30, inner = outer * 0.55;
    std::vector<std::pair<double, double>> where(most_vertex + 1, {-1, -1});
    const auto place = [&](const std::vector<int32_t>& ring, double radius) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double angle =
                -M_PI / 2 + 2 * M_PI * static_cast<double>(i) / static_cast<double>(ring.size());
            where[static_cast<std::size_t>(ring[i])] = {cx + radius * std::cos(angle),
                                                        cy + radius * std::sin(angle)};
        }
    };
    place(cycle, cycle.size() == 1 ? 0 : outer);
    place(others, others.size() == 1 ? inner / 2 : inner);
    return where;
}

}  // namespace

std::string show::draw(const Request& request) {
    const Graph g = read_graph(request.input);
    const std::vector<int32_t> cycle = read_cycle(g, request.answer);
    const auto count = static_cast<int64_t>(cycle.size());
    const std::set<int32_t> on_cycle(cycle.begin(), cycle.end());
    const bool closed = cycle.size() >= 3;
    const std::vector<int32_t> others = off_cycle(g, on_cycle);
    const double size = 720;
    const std::vector<std::pair<double, double>> where = layout(cycle, others, size);
    const auto at = [&](int32_t v) { return where[static_cast<std::size_t>(v)]; };

    const bool all_edges = g.edges.size() <= 3000;
    std::string title = std::string(request.deliverable) + ": a cycle of " + std::to_string(count) +
                        (count == 1 ? " vertex" : " vertices") + " through vertex 1";
    Svg svg(
        size + 40, size + 110, title, "data-cycle=\"" + [&] {
            std::string text;
            for (const int32_t v : cycle) {
                if (!text.empty()) text += ' ';
                text += std::to_string(v);
            }
            return text;
        }() + "\"");
    svg.text(20, 44,
             std::to_string(g.edges.size()) + " edges" +
                 (all_edges ? "" : " (only the cycle's and the triangle's drawn)") + ", " +
                 std::to_string(others.size()) + " vertices off the cycle (inner ring)" +
                 (g.triangle.empty() ? "" : "; the starting triangle in orange"),
             12, "fill=\"#555555\"");
    const bool labels = cycle.size() + others.size() <= 60;
    const double dot = labels ? 9 : cycle.size() + others.size() <= 400 ? 4 : 2.5;
    if (all_edges) {
        svg.group("class=\"edges\" stroke=\"#c8c8c8\" stroke-width=\"1\"");
        std::string lines;
        for (const auto& [a, b] : g.edges) {
            lines += "<line x1=\"" + num(at(a).first) + "\" y1=\"" + num(at(a).second) +
                     "\" x2=\"" + num(at(b).first) + "\" y2=\"" + num(at(b).second) + "\"/>\n";
        }
        svg.raw(lines);
        svg.close_group();
    }
    if (g.triangle.size() == 3) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto [x1, y1] = at(g.triangle[i]);
            const auto [x2, y2] = at(g.triangle[(i + 1) % 3]);
            svg.line(x1, y1, x2, y2, "#f08c00", 7, "class=\"triangle\" stroke-opacity=\"0.55\"");
        }
    }
    svg.group("class=\"cycle\" stroke=\"#1c5fb8\" stroke-width=\"3\"");
    for (std::size_t i = 0; i + 1 < cycle.size() || (closed && i < cycle.size()); ++i) {
        const auto [x1, y1] = at(cycle[i]);
        const auto [x2, y2] = at(cycle[(i + 1) % cycle.size()]);
        svg.line(x1, y1, x2, y2, "#1c5fb8", 3);
    }
    svg.close_group();
    const auto vertex = [&](int32_t v, bool cycle_vertex) {
        const auto [x, y] = at(v);
        const bool in_triangle =
            std::find(g.triangle.begin(), g.triangle.end(), v) != g.triangle.end();
        svg.circle(x, y, dot,
                   in_triangle    ? "#f08c00"
                   : cycle_vertex ? "#1c5fb8"
                                  : "#9a9a9a",
                   std::string("class=\"vertex") + (cycle_vertex ? " on-cycle" : "") +
                       "\" data-vertex=\"" + std::to_string(v) + "\" stroke=\"#ffffff\"");
        if (labels)
            svg.text(x, y + 4, std::to_string(v), 10,
                     "text-anchor=\"middle\" fill=\"#ffffff\" font-weight=\"bold\"");
    };
    for (const int32_t v : others) vertex(v, false);
    for (const int32_t v : cycle) vertex(v, true);
    return svg.finish();
}
