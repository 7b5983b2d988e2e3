// article_c: a cycle through vertex 1, grown greedily from a triangle.
//
// Computes: a cycle through vertex 1 that starts as a triangle and gains a vertex per step by
//           plain insertions only, until it holds vertex_count vertices or none fits.
// Reads:    article.in, as article_a; writes as article_a.
// Method:   an off-cycle vertex w goes right after a cycle vertex k when w is adjacent to k
//           and succ[k]: of all such pairs, the highest k and its last such neighbour in
//           input order. Every step keeps the cycle genuine.
// Cost:     O(vertex_count^2) edge tests per step at most, plus one pass over the input.
// Rejects:  as article_a.
#include <array>

#include "article/cycle.hpp"
#include "frame/run.hpp"

namespace {

struct Growth {
    // Vertices only ever join the cycle: entries at the front of a latest-first list that are
    // on it are skipped for good.
    std::array<uint32_t, article::table_size> skipped{};

    bool step(const article::Graph& graph, article::Cycle& cycle) {
        for (int32_t k = graph.vertex_count; k >= 1; --k) {
            if (!cycle.holds(k)) continue;
            const auto latest = graph.latest_neighbours(k);
            uint32_t& skip = skipped[k];
            while (skip < latest.size() && cycle.holds(latest[skip])) ++skip;
            const int32_t next = cycle.succ[k];
            for (std::size_t i = skip; i < latest.size(); ++i) {
                const int32_t w = latest[i];
                if (cycle.holds(w) || !graph.adjacent(next, w)) continue;
                cycle.insert_after(k, w);
                return true;
            }
        }
        return false;
    }
};

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    article::solve_with<Growth>(input, out);
}

}  // namespace

int main() {
    return frame::run({"article_c", "article", frame::Binding::own_streams, solve});
}
