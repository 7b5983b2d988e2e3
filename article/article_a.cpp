// article_a: a cycle through vertex 1, grown from a triangle one vertex per step.
//
// A step takes the highest-numbered cycle vertex with a neighbour off the cycle as the anchor
// and searches breadth-first from its successor, over the anchor's neighbours, for a vertex
// off the cycle. The vertex found goes between the anchor and its successor, or else between
// its predecessor and the anchor, when adjacent to that neighbour; otherwise the chain repair
// links it in along its search path. Growth ends with `vertex_count` vertices on the cycle,
// or when no cycle vertex has a neighbour off it, the search finds none or the repair fails.
// Cost: O(vertex_count^3) edge tests at most, plus one pass over the input.
// Checked against the worked instances of the case table; every cycle written there is
// verified as a cycle of its graph by the table's answer checker.
#include "article/cycle.hpp"
#include "article/rebuild.hpp"
#include "frame/run.hpp"

namespace {

struct Growth {
    article::Rebuild rebuild;

    bool step(const article::Graph& graph, article::Cycle& cycle) {
        int32_t anchor = 0;
        int32_t candidate = 0;
        if (!rebuild.scan(graph, cycle, anchor, candidate)) return false;
        const int32_t s = cycle.succ[anchor];
        const int32_t p = cycle.pred[anchor];
        const int32_t f = rebuild.search(graph, cycle, anchor, s);
        if (f == 0) return false;
        if (graph.adjacent(f, s)) {
            cycle.insert_after(anchor, f);
        } else if (graph.adjacent(f, p)) {
            cycle.insert_after(p, f);
        } else {
            return rebuild.repair(graph, cycle, anchor, s, f);
        }
        return true;
    }
};

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    article::solve_with<Growth>(input, out);
}

}  // namespace

int main() {
    return frame::run({"article_a", "article", frame::Binding::own_streams, solve});
}
