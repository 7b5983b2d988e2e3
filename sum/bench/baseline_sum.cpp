// Baseline for sum: the exhaustive search and the halving reductions as the problem states
// them, with iostreams. For timing only.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

// The current path of the search, and its answer once found is set. Since found is not reset, a
// process can run one search, which is all that build_terms' single recursion reaches.
static std::vector<int32_t> working;
static bool found = false;

// Terms are tried in non-decreasing order, repeats allowed, so no multiset comes up twice; 1e-9
// absorbs rounding in the reciprocals.
static void search_terms(double remaining, int32_t left, int32_t smallest) {
    if (found) return;
    if (remaining < -1e-9 || left < 0) return;
    if (remaining < 1e-9) {
        if (left == 0) found = true;
        return;
    }
    for (int32_t d = smallest; d <= left && !found; ++d) {
        working.push_back(d);
        search_terms(remaining - 1.0 / d, left - d, d);
        if (!found) working.pop_back();
    }
}

static std::vector<int32_t> build_terms(int32_t m) {
    if (m <= 100) {
        working.clear();
        search_terms(1.0, m, 1);
        return found ? working : std::vector<int32_t>{};
    }
    std::vector<int32_t> s;
    // Doubling halves the reciprocal sum; 1/3 + 1/6 restores the other half. For 101, terms adding
    // to 46 become 92, plus 9.
    if (m % 2 != 0) {
        s = build_terms((m - 9) / 2);
        for (auto& t : s) t *= 2;
        if (!s.empty()) {
            s.push_back(3);
            s.push_back(6);
        }
    } else {
        // Here 2 supplies the missing half: 102 goes to 50, doubled to 100, plus 2.
        s = build_terms(m / 2 - 1);
        for (auto& t : s) t *= 2;
        if (!s.empty()) s.push_back(2);
    }
    return s;
}

int main() {
    std::ifstream in("sum.in");
    std::ofstream out("sum.out");
    int32_t n = 0;
    in >> n;
    std::vector<int32_t> r = build_terms(n);
    // A missing number leaves n at 0, which ends here too.
    if (r.empty()) {
        out << "Epic fail\n";
        return 0;
    }
    std::sort(r.begin(), r.end());
    out << r.size() << '\n';
    for (std::size_t i = 0; i < r.size(); ++i) out << (i ? " " : "") << r[i];
    out << '\n';
}
