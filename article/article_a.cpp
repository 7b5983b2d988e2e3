// article_a: a cycle through vertex 1, grown from a triangle one vertex per step.
//
// Computes: a cycle through vertex 1 that starts as a triangle and gains one vertex per step
//           until it holds vertex_count vertices or a step adds none; the last genuine cycle.
// Reads:    article.in: the vertex count, the edge count and the edges, by stream
//           extraction; writes the length, then the cycle from vertex 1, a blank after each.
// Method:   the anchor is the highest cycle vertex with a neighbour off the cycle; a
//           breadth-first search from its successor over its neighbours finds a vertex off the
//           cycle, put beside the anchor when adjacent to its successor or predecessor, else
//           linked in by the chain repair along the search path.
// Cost:     O(vertex_count^3) edge tests at most, plus one pass over the input; memory a
//           table of (largest vertex number)^2 entries and the lists of neighbours.
// Rejects:  a number that cannot be read; a vertex count above 1023; a negative edge count;
//           a vertex outside 1..1023; a loop; no triangle through vertex 1 (when vertex 1 has
//           two edges or more); too little memory.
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
