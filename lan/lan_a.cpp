// lan_a: the fewest hubs, largest first, whose chained ports reach the demand m.
//
// The first hub counts all its ports, every further one its ports minus 2 (one port on each
// side of the link that joins it to the chain). Hubs are sorted as (port count, number)
// pairs in descending order, so equal port counts are taken highest number first, and the
// prefixes of that order are scanned without skipping: the first prefix whose total reaches
// m is the answer, "Epic fail" when none does (k of 0 or less included). The numbers are
// written in the order taken. The running total is exact in 64 bits: k 32-bit counts cannot
// leave its range.
// Cost: linear: the pair order is a stable radix sort on the port count over the hubs listed
// by descending number (four byte-wide passes), then a linear scan.
// Checked against the worked instances of the problem (ties, weak hubs, falling totals), the
// 32-bit extremes of m and the port counts, and random instances with many ties solved by a
// direct comparison sort.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/run.hpp"
#include "common/scanner.hpp"

namespace {

struct HubEntry {
    int32_t ports = 0;
    int32_t number = 0;  // 1-based position in the input
};

// Ascending in this key is descending in the port count.
uint32_t descending_key(int32_t ports) {
    return ~(static_cast<uint32_t>(ports) ^ 0x80000000u);
}

// Puts hubs, listed by descending number, in descending pair order (port count, number):
// a stable sort on the port count alone keeps equal counts highest number first.
void sort_descending(std::vector<HubEntry>& hubs) {
    std::vector<HubEntry> buffer;
    buffer.reserve(hubs.capacity());  // room for the closing entry, whichever list ends up used
    buffer.resize(hubs.size());
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, 257> start{};
        for (const HubEntry& hub : hubs) ++start[((descending_key(hub.ports) >> shift) & 255) + 1];
        bool one_bucket = false;
        for (std::size_t d = 1; d <= 256; ++d) {
            if (start[d] == hubs.size()) one_bucket = true;
            start[d] += start[d - 1];
        }
        if (one_bucket) continue;  // every key shares this byte: the pass would change nothing
        for (const HubEntry& hub : hubs)
            buffer[start[(descending_key(hub.ports) >> shift) & 255]++] = hub;
        hubs.swap(buffer);
    }
}

// The hubs in descending order of number, the order the sort starts from.
std::vector<HubEntry> read_hubs(frame::Scanner& in, int32_t k) {
    std::vector<HubEntry> hubs;
    // A count cannot announce more hubs than the rest of the input holds numbers (each takes
    // a digit and a separator), so the reservation follows the input, not the count.
    const std::size_t room = in.remaining() / 2 + 1;
    hubs.reserve(static_cast<std::size_t>(k) < room ? static_cast<std::size_t>(k) + 1 : room);
    for (int32_t i = 1; i <= k; ++i) {
        int32_t ports = 0;
        if (!in.extract(ports)) in.reject_number("the port count of hub " + std::to_string(i));
        hubs.push_back({ports, i});
    }
    std::reverse(hubs.begin(), hubs.end());
    return hubs;
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "lan.in");
    const int32_t m = in.expect_int32("the demand m");
    const int32_t k = in.expect_int32("the hub count k");
    if (k <= 0) {
        out.put("Epic fail").line_end();
        return;
    }
    std::vector<HubEntry> hubs = read_hubs(in, k);
    sort_descending(hubs);
    hubs.push_back({1, 0});  // closes the list; the scan stops before it

    int64_t total = hubs[0].ports;
    std::size_t c = 1;
    const std::size_t count = static_cast<std::size_t>(k);
    while (total < m) {
        if (c == count) {
            out.put("Epic fail").line_end();
            return;
        }
        total += int64_t{hubs[c].ports} - 2;
        ++c;
    }
    out.put_uint(c).line_end();
    for (std::size_t i = 0; i < c; ++i) {
        if (i > 0) out.put(' ');
        out.put_int(hubs[i].number);
    }
    out.line_end();
}

}  // namespace

int main() {
    return frame::run({"lan_a", "lan", frame::Binding::standard_streams, solve});
}
