// article, judged as `article_c`: greedy insertion, the candidate chosen by its first edge.
//
// Wrong: at the anchor, `article_c` inserts the off-cycle neighbour (also joined to the
// anchor's next vertex) that is last in input order, the one whose latest edge with the
// anchor comes last in the file; this program inserts the one whose first edge comes first.
// Where an anchor has a single such neighbour both agree; where it has several the cycles
// part, and so may their lengths.
#include <bitset>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int32_t max_vertex = 1023;
using Row = std::bitset<max_vertex + 1>;

struct Graph {
    std::vector<Row> joined = std::vector<Row>(max_vertex + 1);
    // first[a][b]: the position in the file of the first edge between a and b.
    std::vector<std::vector<int64_t>> first =
        std::vector<std::vector<int64_t>>(max_vertex + 1, std::vector<int64_t>(max_vertex + 1, -1));
    std::vector<int32_t> at_one;  // vertex 1's neighbour entries, in input order
};

bool reject(const char* why) {
    std::cerr << "article_c: article.in: " << why << "\n";
    return false;
}

bool read(std::istream& in, int32_t& count, Graph& g) {
    int32_t edges = 0;
    if (!(in >> count >> edges) || count > max_vertex || edges < 0) {
        return reject("the vertex or edge count cannot be read or is out of range");
    }
    for (int64_t e = 0; e < edges; ++e) {
        int32_t a = 0;
        int32_t b = 0;
        if (!(in >> a >> b) || a < 1 || b < 1 || a > max_vertex || b > max_vertex || a == b) {
            return reject("an edge cannot be read, leaves 1..1023 or is a loop");
        }
        g.joined[a][b] = g.joined[b][a] = true;
        if (g.first[a][b] < 0) {
            g.first[a][b] = g.first[b][a] = e;
        }
        if (a == 1 || b == 1) {
            g.at_one.push_back(a == 1 ? b : a);
        }
    }
    return true;
}

// The triangle: the first pair of vertex 1's neighbours (in order of their first edge) that
// are joined, as vertex 1, the later one, the earlier one. Empty where there is none.
std::vector<int32_t> triangle(const Graph& g) {
    std::vector<int32_t> seen;
    for (int32_t v : g.at_one) {
        bool fresh = true;
        for (int32_t u : seen) {
            fresh = fresh && u != v;
        }
        if (!fresh) {
            continue;
        }
        for (int32_t u : seen) {
            if (g.joined[u][v]) {
                return {1, v, u};
            }
        }
        seen.push_back(v);
    }
    return {};
}

// One greedy step: true where a vertex was inserted after an anchor.
bool grow(const Graph& g, int32_t count, std::vector<int32_t>& cycle, Row& on) {
    size_t anchor = cycle.size();
    for (size_t i = 0; i < cycle.size(); ++i) {
        int32_t a = cycle[i];
        int32_t next = cycle[(i + 1) % cycle.size()];
        if (a <= count && (g.joined[a] & g.joined[next] & ~on).any() &&
            (anchor == cycle.size() || a > cycle[anchor])) {
            anchor = i;
        }
    }
    if (anchor == cycle.size()) {
        return false;
    }
    int32_t a = cycle[anchor];
    Row candidates = g.joined[a] & g.joined[cycle[(anchor + 1) % cycle.size()]] & ~on;
    int32_t pick = 0;
    for (int32_t w = 1; w <= max_vertex; ++w) {
        if (candidates[w] && (pick == 0 || g.first[a][w] < g.first[a][pick])) {
            pick = w;
        }
    }
    cycle.insert(cycle.begin() + static_cast<std::ptrdiff_t>(anchor) + 1, pick);
    on[pick] = true;
    return true;
}

}  // namespace

int main() {
    std::ifstream in("article.in", std::ios::binary);
    int32_t count = 0;
    Graph g;
    if (!read(in, count, g)) {
        return 1;
    }
    bool short_answer = g.at_one.size() <= 1;
    std::vector<int32_t> cycle = short_answer ? std::vector<int32_t>{} : triangle(g);
    if (!short_answer && cycle.empty()) {
        reject("no triangle passes through vertex 1");
        return 1;
    }
    std::ofstream out("article.out", std::ios::binary);
    if (short_answer) {  // vertex 1 with one edge entry or none
        out << g.at_one.size() + 1 << "\n1";
        for (int32_t v : g.at_one) {
            out << " " << v;
        }
        out << "\n";
        return 0;
    }
    Row on;
    for (int32_t v : cycle) {
        on[v] = true;
    }
    while (static_cast<int32_t>(cycle.size()) < count && grow(g, count, cycle, on)) {
    }
    out << cycle.size() << "\n";
    for (int32_t v : cycle) {
        out << v << " ";
    }
    out << "\n";
    return 0;
}
