// Baseline for blot_a: the steps as the problem states them, with iostreams: the rows as
// strings, a label table of n rows of m 32-bit integers, a std::queue of (row, column) pairs.
// For timing only; it relies on rows of at least m bytes.
#include <cstdint>
#include <fstream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

int main() {
    std::ifstream in("blot.in");
    std::ofstream out("blot.out");
    int32_t n = 0, m = 0;
    in >> n >> m;
    std::vector<std::string> picture(n);
    for (auto& row : picture) in >> row;
    std::vector<std::vector<int32_t>> label(n, std::vector<int32_t>(m, 0));
    std::queue<std::pair<int32_t, int32_t>> queue;
    int32_t blots = 0, largest = 0;
    for (int32_t j = 0; j < n; ++j)
        for (int32_t k = 0; k < m; ++k) {
            if (picture[j][k] != '1' || label[j][k] != 0) continue;
            queue.push({j, k});
            label[j][k] = ++blots;
            int32_t size = 1;
            while (!queue.empty()) {
                auto [r, c] = queue.front();
                queue.pop();
                const int32_t dr[] = {-1, 0, 0, 1}, dc[] = {0, -1, 1, 0};
                for (int t = 0; t < 4; ++t) {
                    int32_t y = r + dr[t], x = c + dc[t];
                    if (y < 0 || y >= n || x < 0 || x >= m) continue;
                    if (picture[y][x] == '1' && label[y][x] == 0) {
                        label[y][x] = blots;
                        ++size;
                        queue.push({y, x});
                    }
                }
            }
            if (size > largest) largest = size;
        }
    out << blots << ' ' << largest << std::endl;
}
