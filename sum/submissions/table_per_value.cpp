// sum, judged as `sum`: right answers, but a table with one entry per value up to n.
//
// Wrong: to follow the halvings back it first fills a table `halved[m]` (the instance m is
// reduced to) for every m from 101 to n, four bytes each. For small n it is right; for n
// near the 32-bit limit the table needs 8 GiB and the run exceeds any reasonable memory
// limit (the halving chain itself has only about 25 steps: no table is needed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Depth-first search over non-decreasing terms, the smallest term first: the first sequence
// found is the lexicographically smallest. `left` is what the terms must still add up to,
// `rest` what their reciprocals must still add up to.
bool search(int64_t left, double rest, int64_t from, std::vector<int64_t>& terms) {
    if (left == 0) {
        return std::fabs(rest) < 1e-9;
    }
    for (int64_t t = from; t <= left; ++t) {
        if (1.0 / static_cast<double>(t) > rest + 1e-12) {
            continue;  // this term alone overshoots the reciprocals
        }
        // Every later term is t or more: at most left / t of them, each giving at most 1/t.
        if (static_cast<double>(left) / static_cast<double>(t) / static_cast<double>(t) <
            rest - 1e-12) {
            return false;
        }
        terms.push_back(t);
        if (search(left - t, rest - 1.0 / static_cast<double>(t), t, terms)) {
            return true;
        }
        terms.pop_back();
    }
    return false;
}

bool solve(int64_t n, std::vector<int64_t>& terms) {
    if (n <= 0) {
        return false;
    }
    std::vector<int32_t> halved(static_cast<size_t>(n) + 1, 0);
    for (int64_t m = 101; m <= n; ++m) {
        halved[m] = static_cast<int32_t>(m % 2 == 1 ? (m - 9) / 2 : m / 2 - 1);
    }
    std::vector<int64_t> chain;
    int64_t m = n;
    while (m > 100) {
        chain.push_back(m);
        m = halved[m];
    }
    if (!search(m, 1.0, 1, terms)) {
        return false;
    }
    for (size_t i = chain.size(); i-- > 0;) {
        for (int64_t& t : terms) {
            t *= 2;
        }
        if (chain[i] % 2 == 1) {
            terms.push_back(3);
            terms.push_back(6);
        } else {
            terms.push_back(2);
        }
    }
    std::sort(terms.begin(), terms.end());
    return true;
}

}  // namespace

int main() {
    std::ifstream in("sum.in");
    int32_t n = 0;
    if (!(in >> n)) {
        std::cerr << "sum: sum.in: n cannot be read\n";
        return 1;
    }
    std::ofstream out("sum.out");
    std::vector<int64_t> terms;
    if (!solve(n, terms)) {
        out << "Epic fail\n";
        return 0;
    }
    out << terms.size() << "\n";
    for (size_t i = 0; i < terms.size(); ++i) {
        out << (i ? " " : "") << terms[i];
    }
    out << "\n";
    return 0;
}
