// lan_a: the fewest hubs, largest first, whose chained ports reach the demand m.
//
// Computes: the shortest prefix of the hubs in descending order of port count (of equal
//           counts the highest number first) whose chained ports reach m, the first hub
//           counting all its ports and every further one its ports minus 2; "Epic fail" when
//           no prefix does, k of 0 or less included.
// Reads:    lan.in: m, k, then k port counts, signed 32-bit numbers by stream extraction (no
//           port count is read for k of 0 or less); writes the number of hubs taken, then
//           their numbers in the order taken, separated by single blanks.
// Method:   one 64-bit key per hub whose ascending order is the descending (port count,
//           number) order, sorted in place by a radix sort on the bits where the keys differ;
//           then the prefixes scanned, without skipping, until the total reaches m.
// Cost:     O(k) time (the radix sort is at most eight levels deep); memory the input and 8
//           bytes per hub.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// Ascending in this key is descending in the port count.
uint32_t descending_key(int32_t ports) {
    return ~(static_cast<uint32_t>(ports) ^ 0x80000000u);
}
int32_t ports_of(uint64_t key) {
    return static_cast<int32_t>(~static_cast<uint32_t>(key >> 32) ^ 0x80000000u);
}
// Ascending keys: port count descending, then number descending. The pairs are all distinct,
// so the keys are too, and any sort of them gives the one pair order.
uint64_t hub_key(int32_t ports, int32_t number) {
    return uint64_t{descending_key(ports)} << 32 | ~static_cast<uint32_t>(number);
}
int32_t number_of(uint64_t key) {
    return static_cast<int32_t>(~static_cast<uint32_t>(key));
}

void insertion_sort(uint64_t* keys, std::size_t n) {
    for (std::size_t i = 1; i < n; ++i) {
        const uint64_t key = keys[i];
        std::size_t j = i;
        for (; j > 0 && key < keys[j - 1]; --j) keys[j] = keys[j - 1];
        keys[j] = key;
    }
}

// Sorts by the eight bits that end at the highest bit where the keys differ: a pass counts
// their values and moves every key into its bucket by swapping (each swap puts one key in
// its bucket for good), then sorts each bucket the same way. The keys of a bucket agree on
// those bits and above, so every level narrows the bits where they differ by eight: the
// depth is at most eight, and no pass is spent on bits the keys share.
void radix_sort(uint64_t* keys, std::size_t n) {
    constexpr std::size_t small = 32;  // below it a pass costs more than it saves
    if (n < small) {
        insertion_sort(keys, n);
        return;
    }
    uint64_t low = keys[0], high = keys[0];
    for (std::size_t i = 1; i < n; ++i) {
        low = std::min(low, keys[i]);
        high = std::max(high, keys[i]);
    }
    if (low == high) return;
    const int top = static_cast<int>(std::bit_width(low ^ high)) - 1;  // at most 63
    const int shift = top >= 7 ? top - 7 : 0;
    auto digit = [shift](uint64_t key) { return static_cast<std::size_t>(key >> shift) & 255; };

    std::array<std::size_t, 256> count{};
    for (std::size_t i = 0; i < n; ++i) ++count[digit(keys[i])];
    std::array<std::size_t, 256> next;
    std::array<std::size_t, 256> end;
    std::size_t at = 0;
    for (std::size_t d = 0; d < 256; ++d) {
        next[d] = at;
        at += count[d];
        end[d] = at;
    }
    for (std::size_t d = 0; d < 256; ++d) {
        while (next[d] < end[d]) {
            uint64_t key = keys[next[d]];
            for (std::size_t to = digit(key); to != d; to = digit(key))
                std::swap(key, keys[next[to]++]);
            keys[next[d]++] = key;
        }
    }
    if (shift == 0) return;
    for (std::size_t d = 0, first = 0; d < 256; first += count[d++])
        if (count[d] > 1) radix_sort(keys + first, count[d]);
}

// One key per hub, in input order.
std::vector<uint64_t> read_hubs(frame::Scanner& in, int32_t k) {
    std::vector<uint64_t> hubs;
    // A count cannot announce more hubs than the rest of the input holds numbers (each takes
    // a digit and a separator), so the reservation follows the input, not the count.
    const std::size_t room = in.remaining() / 2 + 1;
    hubs.reserve(static_cast<std::size_t>(k) < room ? static_cast<std::size_t>(k) : room);
    for (int32_t i = 1; i <= k; ++i) {
        int32_t ports = 0;
        if (!in.extract(ports)) in.reject_number("the port count of hub " + std::to_string(i));
        hubs.push_back(hub_key(ports, i));
    }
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
    std::vector<uint64_t> hubs = read_hubs(in, k);
    radix_sort(hubs.data(), hubs.size());
    assert(hubs.size() == static_cast<std::size_t>(k));
    // Strictly ascending: sorted, and no key doubled in place of another.
    assert(std::adjacent_find(hubs.begin(), hubs.end(), std::greater_equal<uint64_t>()) ==
           hubs.end());

    // Exact in 64 bits: k 32-bit counts cannot leave its range.

    int64_t total = ports_of(hubs[0]);
    std::size_t c = 1;
    const std::size_t count = static_cast<std::size_t>(k);
    while (total < m) {
        if (c == count) {
            out.put("Epic fail").line_end();
            return;
        }
        total += int64_t{ports_of(hubs[c])} - 2;
        ++c;
    }
    out.put_uint(c).line_end();
    for (std::size_t i = 0; i < c; ++i) {
        if (i > 0) out.put(' ');
        out.put_int(number_of(hubs[i]));
    }
    out.line_end();
}

}  // namespace

int main() {
    return frame::run({"lan_a", "lan", frame::Binding::standard_streams, solve});
}
