// Baseline for the article solvers: article <deliverable>. The steps as the problem states
// them, with iostreams: the 1024 x 1024 adjacency table, neighbour lists, and every growth step
// scanning all lists of the cycle vertices from vertex 1 up, the last pair winning, then
// (article_a, article_b) the neighbourhood search and chain repair. With the mends the solvers
// carry where the literal steps would run on past their tables: a search that runs empty or a
// repair that runs off its chain (the cycle then put back as it was) ends growth, and the
// answer is the last cycle that was genuine after a step (consecutive vertices adjacent, none
// twice, back at 1 after cycle_length links), since a step can link two vertices that are no
// edge. Used by the benchmark for timing and by the cross-check as an exact reference on valid
// instances (vertex numbers 1..1023, no loops, a triangle at vertex 1).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

static int32_t adjacent[1024][1024];
static std::vector<int32_t> neighbours[1024];
static int32_t succ[1024], pred[1024], bfs_parent[1024], bfs_queue[1024];
static std::vector<int32_t> genuine;

// Remembers the cycle when it is genuine.
static void note(int32_t cycle_length) {
    std::vector<int32_t> walk;
    std::vector<bool> seen(1024, false);
    int32_t v = 1;
    for (int32_t t = 0; t < cycle_length; ++t) {
        if (seen[v]) return;
        seen[v] = true;
        walk.push_back(v);
        if (!adjacent[v][succ[v]]) return;
        v = succ[v];
    }
    if (v == 1) genuine = walk;
}

static void insert_between(int32_t x, int32_t p) {
    int32_t q = succ[p];
    succ[x] = q;
    succ[p] = x;
    pred[x] = p;
    pred[q] = x;
}

static void unlink_vertex(int32_t x) {
    pred[succ[x]] = pred[x];
    succ[pred[x]] = succ[x];
}

static int32_t vertex_count = 0;

static void read_graph(std::ifstream& in) {
    int32_t edge_count = 0;
    in >> vertex_count >> edge_count;
    for (int32_t i = 0; i < edge_count; ++i) {
        int32_t a = 0, b = 0;
        in >> a >> b;
        adjacent[b][a] = adjacent[a][b] = 1;
        neighbours[a].push_back(b);
        neighbours[b].push_back(a);
    }
}

static void start_triangle() {
    const std::vector<int32_t>& first = neighbours[1];
    const int32_t d = static_cast<int32_t>(first.size());
    bool triangle = false;
    for (int32_t i = 1; i < d && !triangle; ++i)
        for (int32_t j = 0; j < i && !triangle; ++j)
            if (adjacent[first[i]][first[j]]) {
                succ[1] = first[i], succ[first[i]] = first[j], succ[first[j]] = 1;
                pred[1] = first[j], pred[first[j]] = first[i], pred[first[i]] = 1;
                triangle = true;
            }
}

// Every list of a cycle vertex from vertex 1 up, the last pair winning.
static bool find_anchor(const std::string& which, int32_t& anchor, int32_t& candidate) {
    anchor = 0;
    for (int32_t k = 1; k <= vertex_count; ++k) {
        if (succ[k] == 0) continue;
        for (int32_t w : neighbours[k])
            if (succ[w] == 0 && (which != "article_c" || adjacent[succ[k]][w]))
                anchor = k, candidate = w;
    }
    return anchor != 0;
}

// Breadth-first from s over the anchor's neighbours: the first vertex off the cycle, or 0.
static int32_t search(int32_t anchor, int32_t s) {
    for (auto& e : bfs_parent) e = 0;
    bfs_queue[0] = s;
    bfs_parent[s] = s;
    bfs_parent[anchor] = anchor;
    int32_t head = 0, tail = 1;
    while (head < tail) {
        int32_t cur = bfs_queue[head];
        for (int32_t w : neighbours[cur]) {
            if (!adjacent[w][anchor] || bfs_parent[w] != 0) continue;
            bfs_parent[w] = cur;
            if (succ[w] == 0) return w;
            bfs_queue[tail++] = w;
        }
        ++head;
    }
    return 0;
}

// The chain repair along the search path; false, with the cycle as it was, when it runs off
// the chain.
static bool repair(int32_t anchor, int32_t s, int32_t f) {
    std::vector<int32_t> chain{f};
    while (chain.back() != s) chain.push_back(bfs_parent[chain.back()]);
    int32_t succ_before[1024], pred_before[1024];
    std::copy(succ, succ + 1024, succ_before);
    std::copy(pred, pred + 1024, pred_before);
    unlink_vertex(anchor);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        int32_t h = chain[i], y = chain[i + 1], ny = succ[y], py = pred[y];
        if (adjacent[h][ny]) {
            for (std::size_t e = 0; e < i; ++e)
                succ[chain[e]] = chain[e + 1], pred[chain[e + 1]] = chain[e];
            succ[h] = ny, pred[ny] = h, succ[anchor] = chain[0], pred[chain[0]] = anchor;
            succ[y] = anchor, pred[anchor] = y;
            return true;
        }
        if (adjacent[h][py]) {
            for (std::size_t e = 0; e < i; ++e)
                pred[chain[e]] = chain[e + 1], succ[chain[e + 1]] = chain[e];
            pred[h] = py, succ[py] = h, pred[anchor] = chain[0], succ[chain[0]] = anchor;
            pred[y] = anchor, succ[anchor] = y;
            return true;
        }
        unlink_vertex(y);
    }
    std::copy(succ_before, succ_before + 1024, succ);
    std::copy(pred_before, pred_before + 1024, pred);
    return false;
}

// One growth step of the builder `which`; false when growth ends.
static bool step(const std::string& which) {
    int32_t anchor = 0, candidate = 0;
    if (!find_anchor(which, anchor, candidate)) return false;
    const int32_t s = succ[anchor], p = pred[anchor];
    if (which == "article_c") {
        insert_between(candidate, anchor);
        return true;
    }
    if (which == "article_b" && adjacent[candidate][s]) {
        insert_between(candidate, anchor);
        return true;
    }
    if (which == "article_b" && adjacent[candidate][p]) {
        insert_between(candidate, p);
        return true;
    }
    const int32_t f = search(anchor, s);
    if (f == 0) return false;
    if (which == "article_a" && adjacent[f][s]) {
        insert_between(f, anchor);
        return true;
    }
    if (which == "article_a" && adjacent[f][p]) {
        insert_between(f, p);
        return true;
    }
    return repair(anchor, s, f);
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string which = argv[1];
    std::ifstream in("article.in");
    std::ofstream out("article.out");
    read_graph(in);
    const std::vector<int32_t>& first = neighbours[1];
    const int32_t d = static_cast<int32_t>(first.size());
    if (d <= 1) {
        out << d + 1 << '\n' << 1;
        if (d == 1) out << ' ' << first[0];
        out << '\n';
        return 0;
    }
    start_triangle();
    int32_t cycle_length = 3;
    note(cycle_length);
    while (vertex_count > 3 && cycle_length < vertex_count && step(which)) {
        ++cycle_length;
        note(cycle_length);
    }
    out << genuine.size() << '\n';
    for (int32_t x : genuine) out << x << ' ';
    out << '\n';
}
