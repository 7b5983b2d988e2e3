// The article problem, shared by its three builders: the graph read from "article.in", the
// cycle through vertex 1 kept as `succ` / `pred` links, the starting triangle, the growth loop
// and the answer written to "article.out".
//
// Vertex numbers lie in 1..1023; edge tests go through a square table as wide as the largest
// vertex number read needs (at most 1024 x 1024), so a small graph takes little memory and too
// little memory for a large one is a rejection. The lists of
// neighbours hold every neighbour once, in the order of its first edge in the input, and once
// more by its latest edge first. Every rule of the builders that walks a list in input order
// either stops at the first entry with some property of the vertex alone (so a repeated entry
// can never be the first one it takes) or takes the last such entry: the two orders give the
// same choices as the lists with repeats, at a cost bounded by the vertex count instead of
// the edge count.
//
// Every answer written is a genuine cycle of the graph through vertex 1, or the short answer.
// The growth steps of the rebuilding builders can link two vertices that are not adjacent,
// and a later step often mends that, so the steps stay as they are: the cycle is walked after
// every step and the last genuine one is what gets written.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/failure.hpp"
#include "frame/scanner.hpp"
#include "frame/writer.hpp"

namespace article {

inline constexpr int32_t max_vertex = 1023;
inline constexpr std::size_t table_size = 1024;

class Graph {
  public:
    explicit Graph(std::string_view input) {
        read(input);
        build_lists();
    }
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    int32_t vertex_count = 0;
    int32_t edge_count = 0;
    // Entries of vertex 1's list counted with repeats: an edge given twice counts twice.
    int64_t entries_of_vertex_1 = 0;

    // For a and b from 0 up to the largest vertex number of an edge: every vertex that a list
    // or the cycle holds.
    bool adjacent(int32_t a, int32_t b) const { return last_edge(a, b) != 0; }
    // Each neighbour once, in the order of its first edge.
    std::span<const int32_t> neighbours(int32_t v) const {
        return {neighbours_.data() + start_[v], neighbours_.data() + start_[v + 1]};
    }
    // Each neighbour once, the one with the latest edge first.
    std::span<const int32_t> latest_neighbours(int32_t v) const {
        return {latest_.data() + start_[v], latest_.data() + start_[v + 1]};
    }

  private:
    static int32_t read_vertex(frame::Scanner& in, int32_t edge, const char* which) {
        int32_t v = 0;
        if (!in.extract(v))
            in.reject_number(std::string("the ") + which + " vertex of edge " +
                             std::to_string(edge));
        if (v < 1 || v > max_vertex)
            frame::reject("article.in: the " + std::string(which) + " vertex of edge " +
                          std::to_string(edge) + " is " + std::to_string(v) + ", outside 1..1023");
        return v;
    }

    void read(std::string_view input) {
        frame::Scanner in(input, "article.in");
        vertex_count = in.expect_int32("the vertex count");
        if (vertex_count > max_vertex)
            frame::reject("article.in: the vertex count " + std::to_string(vertex_count) +
                          " is above 1023");
        edge_count = in.expect_int32("the edge count");
        if (edge_count < 0)
            frame::reject("article.in: the edge count is negative: " + std::to_string(edge_count));
        for (int32_t e = 1; e <= edge_count; ++e) {
            const int32_t a = read_vertex(in, e, "first");
            const int32_t b = read_vertex(in, e, "second");
            // A loop would let vertex 1 or a repeated neighbour of it into the cycle twice.
            if (a == b)
                frame::reject("article.in: edge " + std::to_string(e) + " joins vertex " +
                              std::to_string(a) + " to itself");
            if (a == 1 || b == 1) ++entries_of_vertex_1;
            widen(std::max(a, b));
            if (last_edge(a, b) == 0) edges_.emplace_back(a, b);
            last_edge(a, b) = last_edge(b, a) = e;
        }
    }

    // Makes the table at least v + 1 wide, doubling its side (a power of two from 64), so that
    // copying costs no more than the final table.
    void widen(int32_t v) {
        const auto needed = static_cast<std::size_t>(v) + 1;
        if (needed <= side()) return;
        unsigned shift = shift_;
        while ((std::size_t{1} << shift) < needed) ++shift;
        std::vector<int32_t> wider(std::size_t{1} << (2 * shift), 0);
        for (std::size_t a = 0; a < side(); ++a)
            std::copy_n(last_edge_.begin() + static_cast<std::ptrdiff_t>(a << shift_), side(),
                        wider.begin() + static_cast<std::ptrdiff_t>(a << shift));
        last_edge_.swap(wider);
        shift_ = shift;
    }

    std::size_t side() const { return std::size_t{1} << shift_; }
    int32_t& last_edge(int32_t a, int32_t b) {
        return last_edge_[(static_cast<std::size_t>(a) << shift_) | static_cast<std::size_t>(b)];
    }
    int32_t last_edge(int32_t a, int32_t b) const {
        return last_edge_[(static_cast<std::size_t>(a) << shift_) | static_cast<std::size_t>(b)];
    }

    void build_lists() {
        start_.assign(table_size + 1, 0);
        for (const auto& [a, b] : edges_) {
            ++start_[a + 1];
            ++start_[b + 1];
        }
        for (std::size_t v = 0; v < table_size; ++v) start_[v + 1] += start_[v];
        std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
        neighbours_.resize(start_[table_size]);
        for (const auto& [a, b] : edges_) {
            neighbours_[next[a]++] = b;
            neighbours_[next[b]++] = a;
        }
        latest_ = neighbours_;
        for (std::size_t v = 1; v < side(); ++v) {  // no vertex beyond the table has an edge
            const int32_t* last = last_edge_.data() + (v << shift_);
            std::sort(latest_.begin() + start_[v], latest_.begin() + start_[v + 1],
                      [last](int32_t x, int32_t y) { return last[x] > last[y]; });
        }
    }

    // last_edge(a, b): the number (from 1) of the last input edge that joins a and b, 0 when
    // none; row a starts at a << shift_.
    unsigned shift_ = 6;
    std::vector<int32_t> last_edge_ = std::vector<int32_t>(std::size_t{1} << 12, 0);
    std::vector<std::pair<int32_t, int32_t>> edges_;  // each joined pair once, as first given
    std::vector<uint32_t> start_;  // vertex v's entries: [start_[v], start_[v+1])
    std::vector<int32_t> neighbours_;
    std::vector<int32_t> latest_;
};

// succ[x] = 0 means that x is off the cycle. Unlinking leaves a vertex's own links as they
// were, so it still counts as on the cycle: once on, a vertex never leaves.
struct Cycle {
    std::array<int32_t, table_size> succ{};
    std::array<int32_t, table_size> pred{};
    int32_t cycle_length = 0;

    bool holds(int32_t v) const { return succ[v] != 0; }
    // Puts x, off the cycle, between p, on it, and succ[p].
    void insert_after(int32_t p, int32_t x) {
        assert(x >= 1 && x <= max_vertex && !holds(x) && holds(p));
        const int32_t q = succ[p];
        succ[x] = q;
        succ[p] = x;
        pred[x] = p;
        pred[q] = x;
    }
    void unlink(int32_t x) {
        pred[succ[x]] = pred[x];
        succ[pred[x]] = succ[x];
    }
};

// The first adjacent pair L[i], L[j] (i ascending, then j < i ascending) of vertex 1's
// neighbours gives 1 -> L[i] -> L[j] -> 1.
inline Cycle starting_triangle(const Graph& graph) {
    const auto first = graph.neighbours(1);
    for (std::size_t i = 1; i < first.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (!graph.adjacent(first[i], first[j])) continue;
            Cycle cycle;
            cycle.succ[1] = first[i];
            cycle.succ[first[i]] = first[j];
            cycle.succ[first[j]] = 1;
            cycle.pred[1] = first[j];
            cycle.pred[first[j]] = first[i];
            cycle.pred[first[i]] = 1;
            cycle.cycle_length = 3;
            return cycle;
        }
    }
    frame::reject("article.in: no triangle passes through vertex 1");
}

// The last genuine cycle seen: consecutive vertices adjacent, no vertex twice, back at vertex
// 1 after exactly `cycle_length` links.
class Answer {
  public:
    void note(const Graph& graph, const Cycle& cycle) {
        ++round_;
        walk_.clear();
        int32_t v = 1;
        for (int32_t t = 0; t < cycle.cycle_length; ++t) {
            assert(v >= 0 && v <= max_vertex);
            if (seen_[v] == round_) return;
            seen_[v] = round_;
            walk_.push_back(v);
            const int32_t w = cycle.succ[v];
            if (!graph.adjacent(v, w)) return;
            v = w;
        }
        if (v == 1) genuine_.swap(walk_);
    }

    void write(frame::Writer& out) const {
        out.put_int(static_cast<int64_t>(genuine_.size())).line_end();
        for (const int32_t v : genuine_) out.put_int(v).put(' ');
        out.line_end();
    }

  private:
    std::vector<int32_t> genuine_;
    std::vector<int32_t> walk_;
    std::array<uint32_t, table_size> seen_{};
    uint32_t round_ = 0;
};

// Reads the instance and grows the cycle with `Growth::step` until it holds `vertex_count`
// vertices or a step adds none. Vertex 1 with at most one neighbour entry gets the short
// answer: the entry count plus 1, then 1 and that entry, without a trailing blank.
template <class Growth>
void solve_with(std::string_view input, frame::Writer& out) {
    const Graph graph(input);
    if (graph.entries_of_vertex_1 <= 1) {
        out.put_int(graph.entries_of_vertex_1 + 1).line_end().put('1');
        if (graph.entries_of_vertex_1 == 1) out.put(' ').put_int(graph.neighbours(1)[0]);
        out.line_end();
        return;
    }
    Cycle cycle = starting_triangle(graph);
    Answer answer;
    answer.note(graph, cycle);
    Growth growth;
    while (cycle.cycle_length < graph.vertex_count && growth.step(graph, cycle)) {
        ++cycle.cycle_length;
        answer.note(graph, cycle);
    }
    answer.write(out);
}

}  // namespace article
