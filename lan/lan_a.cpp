// lan_a: the fewest hubs, largest first, whose chained ports reach the demand m.
//
// Computes: the shortest prefix of the hubs in descending order of port count (of equal
//           counts the highest number first) whose chained ports reach m, the first hub
//           counting all its ports and every further one its ports minus 2; "Epic fail" when
//           no prefix does, k of 0 or less included.
// Reads:    lan.in: m, k, then k port counts, signed 32-bit numbers by stream extraction (no
//           port count is read for k of 0 or less); writes the number of hubs taken, then
//           their numbers in the order taken, separated by single blanks.
// Method:   the port counts read two to a word. Where their range is no wider than the hub
//           count, a counting sort by count alone, placing the hubs back to front (of equal
//           counts the highest number first) and only those the answer takes, the prefixes
//           scanned a run of equal counts at a time. Otherwise one 64-bit key per hub whose
//           ascending order is the descending (port count, number) order, sorted in place by
//           a radix sort on the bits where the keys differ; then the prefixes scanned, without
//           skipping, until the total reaches m.
// Cost:     O(k) time (the radix sort is at most eight levels deep); memory the input, 4
//           bytes per hub and 4 per hub taken in the counting sort, 8 bytes per hub otherwise.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// The port counts two to a word, in input order: half the memory of the keys, and all that
// a narrow range of counts needs.
class PackedPorts {
  public:
    // Room for a key per hub, should they be needed: pages never written cost nothing.
    explicit PackedPorts(std::size_t room) { words_.reserve(room); }
    void push(int32_t ports) {
        const uint32_t key = descending_key(ports);
        low_ = count_ == 0 ? key : std::min(low_, key);
        high_ = count_ == 0 ? key : std::max(high_, key);
        const uint64_t bits = static_cast<uint32_t>(ports);
        if (count_++ % 2 == 0)
            words_.push_back(bits);
        else
            words_.back() |= bits << 32;
    }
    std::size_t size() const { return count_; }
    // The least and the greatest descending key of a count (of a non-empty list).
    uint32_t lowest_key() const { return low_; }
    uint32_t highest_key() const { return high_; }
    int32_t at(std::size_t i) const {
        return static_cast<int32_t>(static_cast<uint32_t>(words_[i / 2] >> (i % 2 * 32)));
    }
    // The words made into one key per hub in place, back to front: key i is written over word
    // i, after the words i / 2 and above that hold the counts it and the keys after it need.
    std::vector<uint64_t> into_keys() && {
        words_.resize(count_);
        for (std::size_t i = count_; i-- > 0;) {
            const auto ports =
                static_cast<int32_t>(static_cast<uint32_t>(words_[i / 2] >> (i % 2 * 32)));
            words_[i] = hub_key(ports, static_cast<int32_t>(i + 1));
        }
        return std::move(words_);
    }

  private:
    std::vector<uint64_t> words_;
    std::size_t count_ = 0;
    uint32_t low_ = 0, high_ = 0;
};

PackedPorts read_hubs(frame::Scanner& in, int32_t k) {
    // A count cannot announce more hubs than the rest of the input holds numbers (each takes
    // a digit and a separator), so the reservation follows the input, not the count.
    const std::size_t room = in.remaining() / 2 + 1;
    PackedPorts hubs(static_cast<std::size_t>(k) < room ? static_cast<std::size_t>(k) : room);
    for (int32_t i = 1; i <= k; ++i) {
        int32_t ports = 0;
        if (!in.extract(ports)) in.reject_number("the port count of hub " + std::to_string(i));
        hubs.push(ports);
    }
    return hubs;
}

// The scan over the sorted hubs, a run of equal counts at a time: `taken` hubs give `total`
// ports; a run of `r` hubs adding `step` each reaches m after ceil((m - total) / step) of
// them, or never when the step is not positive. Exact in 64 bits: k 32-bit counts cannot
// leave its range.
struct Scan {
    int64_t m;
    int64_t total = 0;
    uint64_t taken = 0;

    bool reached() const { return taken > 0 && total >= m; }
    // Takes up to r hubs of `ports` ports each; true once the total reaches m.
    bool take(uint64_t r, int32_t ports) {
        if (taken == 0) {
            total = ports;
            taken = 1;
            --r;
        }
        if (total >= m) return true;
        const int64_t step = int64_t{ports} - 2;
        if (step > 0) {
            const auto need = static_cast<uint64_t>((m - total + step - 1) / step);
            if (need <= r) {
                taken += need;
                total += static_cast<int64_t>(need) * step;
                return true;
            }
        }
        taken += r;
        total += static_cast<int64_t>(r) * step;
        return false;
    }
    // The same for one hub, without the division.
    bool take_one(int32_t ports) {
        total = taken++ == 0 ? int64_t{ports} : total + (int64_t{ports} - 2);
        return total >= m;
    }
};

void write_answer(frame::Writer& out, const Scan& scan, auto&& number) {
    if (!scan.reached()) {
        out.put("Epic fail").line_end();
        return;
    }
    out.put_uint(scan.taken).line_end();
    for (std::size_t i = 0; i < scan.taken; ++i) {
        if (i > 0) out.put(' ');
        out.put_int(number(i));
    }
    out.line_end();
}

// Counts within a range no wider than the hub count: a counting sort by port count alone.
// Hubs are placed back to front, so of equal counts the highest number comes first, as the
// keys order them; only the hubs the answer takes are placed.
void solve_narrow(const PackedPorts& hubs, uint32_t lowest_key, std::size_t width, int32_t m,
                  frame::Writer& out) {
    const std::size_t k = hubs.size();
    std::vector<uint32_t> next(width);
    for (std::size_t i = 0; i < k; ++i) ++next[descending_key(hubs.at(i)) - lowest_key];
    Scan scan{m};
    std::size_t last = 0;  // the run that holds the last hub taken
    for (std::size_t d = 0; d < width; ++d) {
        if (next[d] == 0) continue;
        last = d;
        if (scan.take(next[d], ports_of(uint64_t{lowest_key + static_cast<uint32_t>(d)} << 32)))
            break;
    }
    if (!scan.reached()) {
        write_answer(out, scan, [](std::size_t) { return 0; });
        return;
    }
    uint32_t at = 0;
    for (std::size_t d = 0; d <= last; ++d) at += std::exchange(next[d], at);
    std::vector<int32_t> numbers(scan.taken);
    for (std::size_t i = k; i-- > 0;) {
        const std::size_t d = descending_key(hubs.at(i)) - lowest_key;
        if (d > last) continue;
        const uint32_t place = next[d]++;
        if (place < scan.taken) numbers[place] = static_cast<int32_t>(i + 1);
    }
    write_answer(out, scan, [&](std::size_t i) { return numbers[i]; });
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "lan.in");
    const int32_t m = in.expect_int32("the demand m");
    const int32_t k = in.expect_int32("the hub count k");
    if (k <= 0) {
        out.put("Epic fail").line_end();
        return;
    }
    PackedPorts hubs = read_hubs(in, k);
    const uint64_t width = uint64_t{hubs.highest_key()} - hubs.lowest_key() + 1;
    if (width <= hubs.size()) {
        solve_narrow(hubs, hubs.lowest_key(), static_cast<std::size_t>(width), m, out);
        return;
    }
    std::vector<uint64_t> keys = std::move(hubs).into_keys();
    radix_sort(keys.data(), keys.size());
    assert(keys.size() == static_cast<std::size_t>(k));
    // Strictly ascending: sorted, and no key doubled in place of another.
    assert(std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<uint64_t>()) ==
           keys.end());
    Scan scan{m};
    for (std::size_t i = 0; i < keys.size() && !scan.take_one(ports_of(keys[i])); ++i) {
    }
    write_answer(out, scan, [&](std::size_t i) { return number_of(keys[i]); });
}

}  // namespace

int main() {
    return frame::run({"lan_a", "lan", frame::Binding::standard_streams, solve});
}
