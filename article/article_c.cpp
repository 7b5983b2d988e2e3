// article_c: a cycle through vertex 1, grown greedily from a triangle.
//
// A step puts an off-cycle vertex w right after a cycle vertex k when w is adjacent to both k
// and succ[k]: of all such pairs, the highest-numbered k and its last such neighbour in input
// order. Growth ends with `vertex_count` vertices on the cycle or when no pair is left, so the
// cycle can stay shorter than on the rebuilding builders. Every step keeps the cycle genuine.
// Cost: O(vertex_count^2) edge tests per step at most, plus one pass over the input.
// Checked against the worked instances of the case table; every cycle written there is
// verified as a cycle of its graph by the table's answer checker.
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
