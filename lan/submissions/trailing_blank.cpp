// lan, judged as `lan_a`: the right hubs, each followed by a blank.
//
// Wrong: the hubs are right (largest first, equal ones highest number first), but the list
// is written with a blank after every number, so the line ends with a blank before its line
// feed, as `lan_b` writes it. `lan_a` separates the numbers by single blanks and ends the
// line with the last number: the same words, another layout, a presentation error.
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
    std::sort(hubs.begin(), hubs.end(), [](const Hub& a, const Hub& b) {
        return a.ports > b.ports || (a.ports == b.ports && a.number > b.number);
    });
    std::ofstream out("lan.out");
    int64_t total = 0;
    for (size_t used = 0; used < hubs.size(); ++used) {
        total += hubs[used].ports - (used == 0 ? 0 : 2);
        if (total >= demand) {
            out << used + 1 << "\n";
            for (size_t i = 0; i <= used; ++i) {
                out << hubs[i].number << " ";
            }
            out << "\n";
            return 0;
        }
    }
    out << "Epic fail\n";
    return 0;
}
