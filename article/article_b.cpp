// article_b: a cycle through vertex 1, grown from a triangle one vertex per step, candidate
// first.
//
// Computes: as article_a, a cycle through vertex 1 grown from a triangle; the last genuine
//           cycle.
// Reads:    article.in, as article_a; writes as article_a.
// Method:   the anchor and its candidate (the anchor's last neighbour off the cycle in input
//           order) from the same scan as article_a; the candidate goes beside the anchor when
//           adjacent to its successor or predecessor; otherwise article_a's search and chain
//           repair.
// Cost:     as article_a.
// Rejects:  as article_a.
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
