// Baseline for pattern: the steps as the problem states them, with iostreams: the doubled
// text, one next-occurrence table of 2n + 1 entries per segment filled by comparing the
// segment at every position byte by byte, then one table walk per rotation. For timing only.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Each start r in the doubled text stands for one rotation, the window [r, r + n). The tables are
// built first and only read afterwards, so a rotation costs one lookup per segment. A cursor c
// marks where the placed part ends, and k is the segment to place next. For "a*b" on "aba" only r
// = 2, the rotation "aab", matches, and the count is 1.
int main() {
    std::ifstream in("pattern.in");
    std::ofstream out("pattern.out");
    std::string pattern, s;
    in >> pattern >> s;
    if (!s.length()) {
        std::cerr << "pattern: check failed: s.length()\n";
        return 1;
    }
    const int64_t n = static_cast<int64_t>(s.size());
    s = s + s;
    std::string blanks = pattern;
    for (char& c : blanks)
        if (c == '*') c = ' ';
    std::istringstream words(blanks);
    std::vector<std::string> segments;
    for (std::string w; words >> w;) segments.push_back(w);
    const int64_t q = static_cast<int64_t>(segments.size());
    // Entry 2n stays -1, so the fill below can read i + 1 at the last position.
    std::vector<std::vector<int32_t>> next(q, std::vector<int32_t>(2 * n + 1, -1));
    for (int64_t k = 0; k < q; ++k) {
        const int64_t len = static_cast<int64_t>(segments[k].size());
        for (int64_t j = 0; j + len <= 2 * n; ++j) {
            bool same = true;
            for (int64_t t = 0; t < len; ++t)
                if (s[j + t] != segments[k][t]) {
                    same = false;
                    break;
                }
            if (same) next[k][j] = static_cast<int32_t>(j);
        }
        // Right to left, so next[k][i + 1] is already final: occurrences at 1 and 4 give 1, 1, 4,
        // 4, 4, then -1.
        for (int64_t i = 2 * n - 1; i >= 0; --i)
            if (next[k][i] == -1) next[k][i] = next[k][i + 1];
    }
    const bool star_first = !pattern.empty() && pattern.front() == '*';
    const bool star_last = !pattern.empty() && pattern.back() == '*';
    int32_t count = 0;
    for (int64_t r = 0; r < n; ++r) {
        int64_t c = r, k = 0;
        bool match = true;
        if (!star_first) {
            // The doubled text can hold a segment longer than the window, hence the length test.
            if (q == 0 || next[0][r] != r || static_cast<int64_t>(segments[0].size()) > n) continue;
            c = r + static_cast<int64_t>(segments[0].size());
            k = 1;
        }
        // Nothing is left to place; a pattern of stars only arrives here with c = r and counts
        // every rotation.
        if (k == q) {
            if (c == r + n || star_last) ++count;
            continue;
        }
        // The leftmost occurrence leaves the most room for later segments.
        while (k < q - 1) {
            int64_t j = next[k][c];
            if (j == -1) {
                match = false;
                break;
            }
            c = j + static_cast<int64_t>(segments[k].size());
            ++k;
            if (c > r + n) {
                match = false;
                break;
            }
        }
        if (!match) continue;
        const int64_t len = static_cast<int64_t>(segments[k].size());
        if (star_last) {
            int64_t j = next[k][c];
            if (j != -1 && j + len <= r + n) ++count;
        } else {
            int64_t e = r + n - len;
            // Testing e >= c first prevents overlap and keeps a negative e out of the index.
            if (e >= c && next[k][e] == e) ++count;
        }
    }
    out << count << std::endl;
}
