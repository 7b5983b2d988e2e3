// The pieces of a growth step that article_a and article_b share: the scan for an anchor, the
// neighbourhood search from the anchor's successor and the chain repair along the path found.
//
// Scan: the highest-numbered cycle vertex with a neighbour off the cycle, and its last such
// neighbour in input order. Vertices only ever join the cycle, so the entries at the front of
// a latest-first list that are on it stay on it: a per-vertex position skips them for good,
// and the whole run's scanning costs O(vertex_count) per step plus one pass over the lists.
//
// Search: breadth-first from s = succ[anchor] over the anchor's neighbours, ending at the
// first vertex off the cycle; O(vertex_count^2) at most.
//
// Repair: the anchor and the chain vertices passed over are unlinked, then the chain is
// linked in beside the first chain vertex whose successor or predecessor on the cycle is
// adjacent to the chain vertex before it. A chain that runs out without that restores the
// cycle as it was before the step, and growth ends.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "article/cycle.hpp"

namespace article {

class Rebuild {
  public:
    bool scan(const Graph& graph, const Cycle& cycle, int32_t& anchor, int32_t& candidate) {
        for (int32_t k = graph.vertex_count; k >= 1; --k) {
            if (!cycle.holds(k)) continue;
            const auto latest = graph.latest_neighbours(k);
            uint32_t& skip = skipped_[k];
            while (skip < latest.size() && cycle.holds(latest[skip])) ++skip;
            if (skip < latest.size()) {
                anchor = k;
                candidate = latest[skip];
                return true;
            }
        }
        return false;
    }

    // The vertex found, or 0 when the queue runs empty first.
    int32_t search(const Graph& graph, const Cycle& cycle, int32_t anchor, int32_t s) {
        bfs_parent.fill(0);
        bfs_queue[0] = s;
        bfs_parent[s] = s;
        bfs_parent[anchor] = anchor;
        // Each vertex is queued at most once, so the queue holds fewer than 1024 entries.
        std::size_t head = 0;
        std::size_t tail = 1;
        for (; head < tail; ++head) {
            const int32_t cur = bfs_queue[head];
            for (const int32_t w : graph.neighbours(cur)) {
                if (!graph.adjacent(w, anchor) || bfs_parent[w] != 0) continue;
                bfs_parent[w] = cur;
                if (!cycle.holds(w)) return w;
                assert(tail < bfs_queue.size());  // each vertex is queued once at most
                bfs_queue[tail++] = w;
            }
        }
        return 0;
    }

    // Links in f along its search path; false, with the cycle as before, when no chain
    // vertex can be relinked.
    bool repair(const Graph& graph, Cycle& cycle, int32_t anchor, int32_t s, int32_t f) {
        chain.clear();
        chain.push_back(f);
        // The search's parents lead back to s without a loop: each was set once, to a vertex
        // queued before.
        while (chain.back() != s) {
            assert(chain.size() < table_size);
            chain.push_back(bfs_parent[chain.back()]);
        }
        const Cycle before = cycle;

        cycle.unlink(anchor);
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            const int32_t h = chain[i];
            const int32_t y = chain[i + 1];
            const int32_t ny = cycle.succ[y];
            const int32_t py = cycle.pred[y];
            if (graph.adjacent(h, ny)) {
                // py -> y -> anchor -> chain[0] -> ... -> h -> ny
                relink(cycle.succ, cycle.pred, anchor, i, y, ny);
                return true;
            }
            if (graph.adjacent(h, py)) {
                // py -> h -> ... -> chain[0] -> anchor -> y -> ny
                relink(cycle.pred, cycle.succ, anchor, i, y, py);
                return true;
            }
            cycle.unlink(y);
        }
        cycle = before;
        return false;
    }

  private:
    using Links = std::array<int32_t, table_size>;

    // The two cases of the repair are one relinking seen from either direction: with
    // `forward` the successor links (and `backward` the predecessors) it makes
    // y -> anchor -> chain[0] -> ... -> chain[last] -> beyond; with the two swapped, the same
    // path the other way round.
    void relink(Links& forward, Links& backward, int32_t anchor, std::size_t last, int32_t y,
                int32_t beyond) const {
        for (std::size_t e = 0; e < last; ++e) {
            forward[chain[e]] = chain[e + 1];
            backward[chain[e + 1]] = chain[e];
        }
        forward[chain[last]] = beyond;
        backward[beyond] = chain[last];
        forward[anchor] = chain[0];
        backward[chain[0]] = anchor;
        forward[y] = anchor;
        backward[anchor] = y;
    }

    std::array<uint32_t, table_size> skipped_{};
    std::array<int32_t, table_size> bfs_parent{};
    std::array<int32_t, table_size> bfs_queue{};
    std::vector<int32_t> chain;
};

}  // namespace article
