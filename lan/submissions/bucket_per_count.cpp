// lan, judged as `lan_a`: right answers from a bucket per port count.
//
// Wrong: to order the hubs it keeps one bucket per possible port count between the smallest
// and the largest count given, a counting sort. With counts up to a thousand that is a
// small table and every answer is right; but counts may be any 32-bit value, and a hub of
// 2147483647 ports beside one of -2147483648 asks for 2^32 buckets, 96 GiB here, far beyond
// any memory limit.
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
    int64_t low = 0;
    int64_t high = -1;
    for (const Hub& h : hubs) {
        low = high < low ? h.ports : std::min<int64_t>(low, h.ports);
        high = std::max<int64_t>(high, h.ports);
    }
    // buckets[c - low]: the hubs with c ports, in input order.
    std::vector<std::vector<int32_t>> buckets(hubs.empty() ? 0
                                                           : static_cast<size_t>(high - low + 1));
    for (const Hub& h : hubs) {
        buckets[static_cast<size_t>(h.ports - low)].push_back(h.number);
    }
    std::vector<Hub> order;
    for (size_t c = buckets.size(); c-- > 0;) {
        for (size_t i = buckets[c].size(); i-- > 0;) {  // equal counts: the highest number first
            order.push_back({static_cast<int32_t>(static_cast<int64_t>(c) + low), buckets[c][i]});
        }
    }
    hubs = order;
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
