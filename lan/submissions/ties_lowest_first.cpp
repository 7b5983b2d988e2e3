// lan, judged as `lan_a`: hubs taken largest first, but equal hubs lowest number first.
//
// Wrong: `lan_a` takes, among hubs with equal port counts, the highest-numbered first; this
// program sorts equal hubs by ascending number, as a plain stable sort leaves them. The
// count is right and so is the set's size, but the list names other hubs where a tie
// decides which are used: `10 3` / `6 6 6` must be `2` / `3 2`, this writes `2` / `1 2`.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

int main() {
    std::ifstream in("lan.in");
    int32_t demand = 0;
    int32_t count = 0;
    if (!(in >> demand >> count)) {
        std::cerr << "lan_a: lan.in: the demand or the hub count cannot be read\n";
        return 1;
    }
    struct Hub {
        int32_t ports;
        int32_t number;
    };
    std::vector<Hub> hubs;
    for (int32_t i = 1; i <= count; ++i) {
        int32_t ports = 0;
        if (!(in >> ports)) {
            std::cerr << "lan_a: lan.in: the port count of hub " << i << " cannot be read\n";
            return 1;
        }
        hubs.push_back({ports, i});
    }
    std::stable_sort(hubs.begin(), hubs.end(),
                     [](const Hub& a, const Hub& b) { return a.ports > b.ports; });
    std::ofstream out("lan.out");
    int64_t total = 0;
    for (size_t used = 0; used < hubs.size(); ++used) {
        total += hubs[used].ports - (used == 0 ? 0 : 2);
        if (total >= demand) {
            out << used + 1 << "\n";
            for (size_t i = 0; i <= used; ++i) {
                out << (i ? " " : "") << hubs[i].number;
            }
            out << "\n";
            return 0;
        }
    }
    out << "Epic fail\n";
    return 0;
}
