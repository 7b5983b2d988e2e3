// Baseline for lan_a: the steps as the problem states them, with iostreams: a list of
// (ports, number) pairs, std::sort ascending and reversed, the prefix scan. For timing only.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

int main() {
    std::ifstream in("lan.in");
    std::ofstream out("lan.out");
    int32_t m = 0, k = 0;
    in >> m >> k;
    std::vector<std::pair<int32_t, int32_t>> hubs(k);
    for (int32_t i = 1; i <= k; ++i) {
        in >> hubs[i - 1].first;
        hubs[i - 1].second = i;
    }
    if (!hubs.empty()) {
        std::sort(hubs.begin(), hubs.end());
        std::reverse(hubs.begin(), hubs.end());
    }
    hubs.push_back({1, 0});
    if (k <= 0) {
        out << "Epic fail" << std::endl;
        return 0;
    }
    int64_t total = hubs[0].first;
    int32_t c = 1;
    while (total < m) {
        if (c == k) {
            out << "Epic fail" << std::endl;
            return 0;
        }
        total += hubs[c].first - 2;
        ++c;
    }
    out << c << std::endl;
    for (int32_t i = 0; i < c; ++i) out << (i ? " " : "") << hubs[i].second;
    out << std::endl;
}
