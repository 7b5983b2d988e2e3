// The plain answer the blot components are tested against (their unit tests only): a flood
// fill from every inked cell not reached yet, over a picture held as rows of "0" and "1".
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace blot::plain {

using Picture = std::vector<std::string>;  // rows of m bytes, "1" inked

struct Fill {
    int64_t blots = 0;
    int64_t largest = 0;
};

inline Fill flood_fill(const Picture& picture) {
    const std::size_t n = picture.size();
    const std::size_t m = n == 0 ? 0 : picture[0].size();
    std::vector<char> reached(n * m, 0);
    std::vector<std::size_t> stack;
    Fill fill;
    for (std::size_t start = 0; start < n * m; ++start) {
        if (reached[start] || picture[start / m][start % m] != '1') continue;
        ++fill.blots;
        int64_t size = 0;
        reached[start] = 1;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::size_t cell = stack.back();
            stack.pop_back();
            ++size;
            const std::size_t r = cell / m;
            const std::size_t c = cell % m;
            const auto visit = [&](std::size_t rr, std::size_t cc) {
                const std::size_t next = rr * m + cc;
                if (!reached[next] && picture[rr][cc] == '1') {
                    reached[next] = 1;
                    stack.push_back(next);
                }
            };
            if (r > 0) visit(r - 1, c);
            if (r + 1 < n) visit(r + 1, c);
            if (c > 0) visit(r, c - 1);
            if (c + 1 < m) visit(r, c + 1);
        }
        fill.largest = std::max(fill.largest, size);
    }
    return fill;
}

}  // namespace blot::plain
