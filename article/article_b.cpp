// article_b: a cycle through vertex 1, grown from a triangle one vertex per step.
//
// A step takes the highest-numbered cycle vertex with a neighbour off the cycle as the anchor
// and that neighbour (the last in input order) as the candidate. The candidate goes between
// the anchor and its successor, or else between its predecessor and the anchor, when adjacent
// to that neighbour. Otherwise a breadth-first search from the anchor's successor, over the
// anchor's neighbours, finds a vertex off the cycle, and the chain repair links that vertex
// in along its search path. Growth ends with `vertex_count` vertices on the cycle, or when no
// cycle vertex has a neighbour off it, the search finds none or the repair fails.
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
        if (graph.adjacent(candidate, s)) {
            cycle.insert_after(anchor, candidate);
            return true;
        }
        if (graph.adjacent(candidate, p)) {
            cycle.insert_after(p, candidate);
            return true;
        }
        const int32_t f = rebuild.search(graph, cycle, anchor, s);
        return f != 0 && rebuild.repair(graph, cycle, anchor, s, f);
    }
};

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    article::solve_with<Growth>(input, out);
}

}  // namespace

int main() {
    return frame::run({"article_b", "article", frame::Binding::own_streams, solve});
}
