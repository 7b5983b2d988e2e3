// sum, judged as `sum`: an answer that is right for n up to 100 and for the halving's terms,
// but written in the order the halving leaves them.
//
// Wrong: above 100 the answer of the halved instance is doubled and then the terms 2, or 3
// and 6, are appended at the end, and the list is written without sorting it again. The
// shipped example (n = 100) never halves, so it passes; 101 is written
// `4 8 16 32 32 3 6` where the terms must ascend: a wrong answer.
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
    if (n <= 100) {
        return search(n, 1.0, 1, terms);
    }
    bool odd = n % 2 == 1;
    if (!solve(odd ? (n - 9) / 2 : n / 2 - 1, terms)) {
        return false;
    }
    for (int64_t& t : terms) {
        t *= 2;
    }
    if (odd) {
        terms.push_back(3);
        terms.push_back(6);
    } else {
        terms.push_back(2);
    }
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
