// lan_b: the fewest hubs whose chained ports reach the demand m, in fixed tables of 300.
//
// Computes: the hubs in descending order of port count (among equal counts the order an
//           exchange sort leaves) taken until their chained ports reach m, the first hub
//           counting all its ports and every further one its ports minus 2; "Epic fail" when
//           the total over all hubs falls short of m, decided before any hub is taken, and
//           when k is 0 or less.
// Reads:    lan.in: m and k, the rest of the line of k skipped, then the port counts from the
//           next line, each a whitespace-delimited token; a number missing because the input
//           has ended reads as 0. lan.out is created only once the input is read. Writes the
//           number of hubs taken, then their numbers in ascending order, each followed by a
//           blank.
// Method:   feasibility from the sum of the port counts minus 2 for each of the k - 1 links;
//           then an exchange sort on descending port count, and the hubs taken in its order.
//           Sums and totals are exact in 64 bits.
// Cost:     O(k^2) comparisons, k at most 300; memory three fixed tables of 301 entries.
// Rejects:  k above 300 (status 1); a token that is not wholly a signed 32-bit decimal,
//           naming it (status 2, a failed read).
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <string>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int32_t table_size = 300;

// Indexed from 1; all zero between runs.
std::array<int32_t, table_size + 1> ports;  // port count of hub i
std::array<int32_t, table_size + 1> order;  // hub numbers, rearranged by the sort
std::array<bool, table_size + 1> used;      // hub i was taken

// Returns the tables to their state at program start, whatever way a run ends.
struct TablesInUse {
    int32_t count = 0;  // entries 1..count may have been written
    ~TablesInUse() {
        for (int32_t i = 1; i <= count; ++i) {
            ports[i] = 0;
            order[i] = 0;
            used[i] = false;
        }
    }
};

[[maybe_unused]] bool tables_clear() {
    const auto zero = [](auto value) { return value == decltype(value){}; };
    return std::all_of(ports.begin(), ports.end(), zero) &&
           std::all_of(order.begin(), order.end(), zero) &&
           std::all_of(used.begin(), used.end(), zero);
}

// Whether order[1..k] holds every hub once, in descending order of port count.
[[maybe_unused]] bool ordered_by_ports(int32_t k) {
    std::array<bool, table_size + 1> seen{};
    for (int32_t i = 1; i <= k; ++i) {
        const int32_t h = order[i];
        if (h < 1 || h > k || seen[h] || (i > 1 && ports[order[i - 1]] < ports[h])) return false;
        seen[h] = true;
    }
    return true;
}

bool is_decimal(std::string_view token) {
    std::size_t i = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    if (i == token.size()) return false;
    for (; i < token.size(); ++i)
        if (token[i] < '0' || token[i] > '9') return false;
    return true;
}

int32_t read_number(frame::Scanner& in, std::string_view what) {
    in.skip_space();
    if (in.at_end()) return 0;
    const std::string_view token = in.token();
    int32_t value = 0;
    if (!frame::parse_whole(token, value))
        frame::file_error(
            "lan.in: " + std::string(what) +
            (is_decimal(token) ? ": outside the 32-bit range: " : ": not an integer: ") +
            frame::quote_bytes(token));
    return value;
}

void exchange_sort(int32_t k) {
    for (int32_t i = 1; i < k; ++i)
        for (int32_t j = i + 1; j <= k; ++j)
            if (ports[order[i]] < ports[order[j]]) std::swap(order[i], order[j]);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "lan.in");
    const int32_t m = read_number(in, "the demand m");
    const int32_t k = read_number(in, "the hub count k");
    in.skip_line();
    if (k > table_size)
        frame::reject("lan.in: the hub count k is " + std::to_string(k) +
                      ", more than the 300 hubs this solver holds");

    // Every run, however the last one ended, starts from the tables of program start.
    assert(tables_clear());
    TablesInUse tables;
    int64_t port_sum = 0;
    for (int32_t i = 1; i <= k; ++i) {
        tables.count = i;
        ports[i] = read_number(in, "the port count of hub " + std::to_string(i));
        order[i] = i;
        used[i] = false;
        port_sum += ports[i];
    }

    if (k <= 0 || port_sum - 2 * (int64_t{k} - 1) < m) {
        out.put("Epic fail").line_end();
        return;
    }
    exchange_sort(k);
    assert(ordered_by_ports(k));

    int32_t c = 1;
    int64_t total = ports[order[1]];
    used[order[1]] = true;
    // The feasibility test guarantees the end by c = k; the bound only makes that visible.
    while (total < m && c < k) {
        ++c;
        const int32_t h = order[c];
        total += int64_t{ports[h]} - 2;
        used[h] = true;
    }
    assert(total >= m);

    out.put_int(c).line_end();
    for (int32_t i = 1; i <= k; ++i)
        if (used[i]) out.put_int(i).put(' ');
    out.line_end();
}

}  // namespace

int main() {
    return frame::run({"lan_b", "lan", frame::Binding::late_output, solve});
}
