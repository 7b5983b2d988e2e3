// pattern: counts the rotations of a text that a pattern with star wildcards matches whole.
//
// Computes: how many of the n rotations of the text the pattern matches: the pattern splits
//           at its stars into segments, placed greedily in the window [r, r + n) of the text
//           written twice (the first at r unless the pattern starts with a star, every middle
//           one at its leftmost occurrence at or after the cursor, the last one ending at the
//           window's end unless the pattern ends with a star).
// Reads:    pattern.in: the pattern and the text, its first two whitespace-delimited tokens;
//           writes the count and a line end.
// Method:   that greedy placement, for every rotation at once and exactly as each rotation
//           alone would be placed: count.hpp picks the rotations to decide and counts them,
//           placement.hpp places the segments on them, rotations.hpp keeps them in groups,
//           searcher.hpp finds the occurrences, period.hpp the periods; each shortcut is
//           explained where it is taken.
// Cost:     memory O(n + P) for a text of n and a pattern of P bytes; time O(P log q + the sum
//           over the segments of (groups or runs alive + groups placed one by one + bytes
//           scanned)), at most O(P log q + q n) for q segments, and O(n (b + log M)) for a
//           block of b segments repeated M times; runs on a near-power text leave about
//           O(q + n + P) for the growing or equal segments of such a text, and a sample that
//           decides the rotations between the samples leaves O(n + P + 64 (cost of q
//           segments on one rotation)).
// Rejects:  an instance without a text (check "s.length()"), a text of more than 2^30 - 1
//           bytes, an instance too large for the machine's memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "pattern/count.hpp"

namespace {

using pattern::count_matches;
using pattern::Pattern;
using pattern::split;

// 2n + 2 cursor positions of the doubled text must fit an unsigned 32-bit value with room.
constexpr std::size_t max_text = 1073741823;
constexpr std::size_t max_pattern = 4294967294;

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "pattern.in");
    const std::string_view pattern = in.token();
    const std::string_view s = in.token();
    frame::check(!s.empty(), "s.length()");
    if (s.size() > max_text)
        frame::reject("pattern.in: the text holds " + std::to_string(s.size()) +
                      " bytes, more than " + std::to_string(max_text));
    if (pattern.size() > max_pattern)
        frame::reject("pattern.in: the pattern holds " + std::to_string(pattern.size()) +
                      " bytes, more than " + std::to_string(max_pattern));

    const Pattern p = split(pattern);
    // Segments never overlap inside a window, so together they must fit into n bytes.
    uint64_t total = 0;
    for (std::string_view word : p.segments) total += word.size();
    const uint64_t count = total <= s.size() ? count_matches(s, p) : 0;
    out.put_int(static_cast<int32_t>(count)).line_end();
}

}  // namespace

int main() {
    return frame::run({"pattern", "pattern", frame::Binding::standard_streams, solve});
}
