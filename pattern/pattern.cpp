// pattern: counts the rotations of a text that a pattern with star wildcards matches whole.
//
// Computes: how many of the n rotations of the text the pattern matches: the pattern splits
//           at its stars into segments, placed greedily in the window [r, r + n) of the text
//           written twice (the first at r unless the pattern starts with a star, every middle
//           one at its leftmost occurrence at or after the cursor, the last one ending at the
//           window's end unless the pattern ends with a star).
// Reads:    pattern.in: the pattern and the text, its first two whitespace-delimited tokens;
//           writes the count and a line end.
// Method:   all rotations advance together, one segment at a time: placements are monotone in
//           the cursor, so rotations whose cursors meet form one group, decided once; a
//           segment is applied to every group by one Knuth-Morris-Pratt scan of the doubled
//           text that skips the gaps between groups; rotations whose remaining segments no
//           longer fit are dropped; a power of a shorter word decides only that word's
//           rotations; a block of segments repeated M times becomes one map over the cursor
//           positions raised to the power M by repeated squaring.
// Cost:     memory O(n + P) for a text of n and a pattern of P bytes; time O(P + the sum over
//           the segments of (groups alive + bytes scanned)), at most O(P + q n) for q
//           segments, and O(n (b + log M)) for a block of b segments repeated M times.
// Rejects:  an instance without a text (check "s.length()"), a text of more than 2^30 - 1
//           bytes, an instance too large for the machine's memory.
// Verified: the case table and example (cases.pattern), the cross-check with its
//           brute-force checker and the literal next-occurrence-table reference
//           (bench/baseline_pattern.cpp) byte for byte (crosscheck.pattern), the sweep
//           (sweep.pattern), the fuzz target fuzz_pattern.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// 2n + 2 cursor positions of the doubled text must fit an unsigned 32-bit value with room.
constexpr std::size_t max_text = 1073741823;
constexpr std::size_t max_pattern = 4294967294;
constexpr uint32_t none = UINT32_MAX;
// Blocks of up to this many segments are looked for among the repeats of the pattern.
constexpr std::size_t max_block = 16;

// An allocation beyond the machine's memory would be granted on credit and end in the
// out-of-memory killer once touched; such an instance is rejected before it starts.
void ensure_memory(uint64_t bytes) {
    const uint64_t memory = frame::physical_memory();
    if (memory > 0 && bytes >= memory) frame::reject("not enough memory for this instance");
}

// Occurrences of one word in the doubled text, found by a forward Knuth-Morris-Pratt scan
// that answers "first occurrence at or after `from`" for non-decreasing `from`.
class Searcher {
  public:
    Searcher(std::string_view text, std::string_view word)
        : text_(reinterpret_cast<const unsigned char*>(text.data())),
          size_(static_cast<uint32_t>(text.size())),
          word_(reinterpret_cast<const unsigned char*>(word.data())),
          length_(static_cast<uint32_t>(word.size())),
          border_(word.size() + 1, 0) {
        assert(!word.empty());  // the stars cut only non-empty segments out of the pattern
        for (uint32_t i = 1, k = 0; i < length_; ++i) {
            while (k > 0 && word_[i] != word_[k]) k = border_[k];
            if (word_[i] == word_[k]) ++k;
            border_[i + 1] = k;
        }
    }

    uint32_t length() const { return length_; }

    // The start of the first occurrence that starts at or after `from` and ends at or before
    // `limit`, or `none`. Successive calls must not decrease `from` or `limit`.
    uint32_t first(uint32_t from, uint64_t limit) {
        if (found_ != none && found_ >= from) return found_;  // ends before an earlier limit
        const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(limit, size_));
        if (pos_ < from) pos_ = from, matched_ = 0;  // nothing between is asked about
        while (pos_ < end) {
            const unsigned char c = text_[pos_++];
            while (matched_ > 0 && word_[matched_] != c) matched_ = border_[matched_];
            if (word_[matched_] == c && ++matched_ == length_) {
                matched_ = border_[length_];
                if (pos_ - length_ >= from) return found_ = pos_ - length_;
            }
        }
        return none;
    }

  private:
    const unsigned char* text_;
    uint32_t size_;
    const unsigned char* word_;
    uint32_t length_;
    std::vector<uint32_t> border_;  // border_[i]: the longest proper border of word[0, i)
    uint32_t pos_ = 0;              // the next byte of the text to read
    uint32_t matched_ = 0;          // bytes of the word matched before pos_
    uint32_t found_ = none;         // the last occurrence reported
};

// Rotations whose cursors coincide: the rotations rotation[first, last) all have `cursor`.
struct Group {
    uint32_t cursor;
    uint32_t first;
    uint32_t last;
};

class Rotations {
  public:
    Rotations(std::string_view doubled, uint32_t n, uint32_t most) : doubled_(doubled), n_(n) {
        rotation_.reserve(most);
        groups_.reserve(most);
    }

    void add(uint32_t r, uint32_t cursor) {
        groups_.push_back({cursor, static_cast<uint32_t>(rotation_.size()),
                           static_cast<uint32_t>(rotation_.size() + 1)});
        rotation_.push_back(r);
    }
    std::size_t groups() const { return groups_.size(); }

    // Drops the rotations whose windows cannot hold `rest` more bytes after their cursor.
    void fit(uint64_t rest) {
        std::size_t kept = 0;
        for (Group g : groups_) fit(g, rest, kept);
        groups_.resize(kept);
    }

    // Places `word` at its first occurrence at or after each cursor, for rotations that can
    // still hold `rest` more bytes after it.
    void place(std::string_view word, uint64_t rest) {
        Searcher search(doubled_, word);
        const uint32_t length = search.length();
        std::size_t kept = 0;
        for (Group g : groups_) {
            // The occurrence must end by r + n - rest for the group's last rotation.
            const uint64_t window = uint64_t{rotation_[g.last - 1]} + n_;
            const uint32_t j = window < rest ? none : search.first(g.cursor, window - rest);
            g.cursor = j == none ? none : j + length;
            fit(g, rest, kept);
        }
        groups_.resize(kept);
    }

    // Replaces every cursor c by step[c], where the value `missing` stands for no cursor,
    // then drops as fit() does.
    void map(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        for (Group& g : groups_) {
            g.cursor = step[g.cursor];
            if (g.cursor == missing) g.cursor = none;
        }
        fit(rest);
    }

    // The rotations left, or those among them at whose window's end `word` ends.
    uint64_t count() const {
        uint64_t count = 0;
        for (const Group& g : groups_) count += g.last - g.first;
        return count;
    }
    uint64_t count_ending_with(std::string_view word) const {
        Searcher search(doubled_, word);
        const uint32_t length = search.length();
        uint64_t count = 0;
        for (const Group& g : groups_)
            for (uint32_t i = g.first; i < g.last; ++i) {
                const uint32_t e = rotation_[i] + n_ - length;
                count += search.first(e, uint64_t{e} + length) == e ? 1 : 0;
            }
        return count;
    }

  private:
    // Keeps the rotations of `g` that can hold `rest` more bytes after its cursor, as
    // groups_[kept - 1] or a new groups_[kept]. Cursors are non-decreasing along the groups;
    // equal neighbours whose rotations are adjacent become one group.
    void fit(Group g, uint64_t rest, std::size_t& kept) {
        if (g.cursor == none) return;
        const uint64_t need = uint64_t{g.cursor} + rest;  // r + n >= need
        while (g.first < g.last && uint64_t{rotation_[g.first]} + n_ < need) ++g.first;
        if (g.first == g.last) return;
        if (kept > 0) {
            Group& prev = groups_[kept - 1];
            if (prev.cursor == g.cursor && prev.last == g.first) {
                prev.last = g.last;
                return;
            }
        }
        groups_[kept++] = g;
    }

    std::string_view doubled_;
    uint32_t n_;
    std::vector<uint32_t> rotation_;  // the rotations still considered, increasing
    std::vector<Group> groups_;       // increasing rotations, non-decreasing cursors
};

// The map c -> cursor after placing `block` greedily from c, over every cursor 0 to 2n and
// `none` (index 2n + 1), raised to the power `times`, applied to the rotations.
void place_repeated(Rotations& rot, std::string_view doubled,
                    const std::vector<std::string_view>& block, uint64_t times, uint64_t rest) {
    const uint32_t end = static_cast<uint32_t>(doubled.size()) + 1;  // index of `none`
    std::vector<uint32_t> step(std::size_t{end} + 1);
    for (uint32_t c = 0; c <= end; ++c) step[c] = c;
    for (std::string_view word : block) {
        Searcher search(doubled, word);
        // step[] is non-decreasing, so the searcher's calls come in order.
        for (uint32_t c = 0; c < end && step[c] != end; ++c) {
            const uint32_t j = search.first(step[c], doubled.size());
            if (j == none) {
                std::fill(step.begin() + c, step.end() - 1, end);
                break;
            }
            step[c] = j + search.length();
        }
    }
    // step[c] > c below `none`, so squaring in increasing c reads only entries not yet squared.
    std::vector<uint32_t> power = std::move(step);
    for (;;) {
        if (times & 1) rot.map(power, end, times == 1 ? rest : 0);
        times >>= 1;
        if (times == 0) break;
        for (uint32_t c = 0; c < end; ++c) power[c] = power[power[c]];
    }
}

struct Pattern {
    std::vector<std::string_view> segments;
    bool leading_star = false;
    bool trailing_star = false;
};

Pattern split(std::string_view pattern) {
    Pattern p;
    p.leading_star = pattern.front() == '*';
    p.trailing_star = pattern.back() == '*';
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '*') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pattern.size() && pattern[end] != '*') ++end;
        p.segments.push_back(pattern.substr(i, end - i));
        i = end;
    }
    return p;
}

bool has_period(std::string_view text, uint32_t p) {
    return text.substr(0, text.size() - p) == text.substr(p);
}

// The smallest p > 0 such that the text equals its rotation by p. The periods that divide n
// are the multiples of that p among the divisors of n, so it is reached from n by dividing
// by prime factors of n for as long as the quotient stays a period.
uint32_t root_period(std::string_view text) {
    uint32_t period = static_cast<uint32_t>(text.size());
    uint32_t rest = period;
    for (uint32_t f = 2; rest > 1; ++f) {
        if (uint64_t{f} * f > rest) f = rest;  // what is left is a prime
        if (rest % f != 0) continue;
        while (rest % f == 0) rest /= f;
        while (period % f == 0 && has_period(text, period / f)) period /= f;
    }
    return period;
}

// Numbers the segments so that equal segments get equal numbers.
std::vector<uint32_t> number(const std::vector<std::string_view>& words) {
    std::vector<uint32_t> order(words.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return words[a] < words[b]; });
    std::vector<uint32_t> id(words.size());
    uint32_t next = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i > 0 && words[order[i]] != words[order[i - 1]]) ++next;
        id[order[i]] = next;
    }
    return id;
}

// Places the middle segments (and the last one when a star follows it) on every rotation.
// rest[i]: the bytes that segments i and later, the anchored last one included, still need.
void place_all(Rotations& rot, std::string_view doubled,
               const std::vector<std::string_view>& middle, const std::vector<uint64_t>& rest) {
    const std::size_t m = middle.size();
    const std::vector<uint32_t> id = number(middle);
    // run_end[b]: a position from which id[j] == id[j + b] holds for every j below it.
    std::vector<std::size_t> run_start(max_block + 1, 1), run_end(max_block + 1, 0);
    const uint64_t positions = doubled.size() + 2;
    for (std::size_t i = 0; i < m;) {
        std::size_t best_b = 0;
        uint64_t best_times = 0;
        for (std::size_t b = 1; b <= max_block && i + 2 * b <= m; ++b) {
            if (run_start[b] > i || run_end[b] < i) {
                run_start[b] = i;
                run_end[b] = i;
                while (run_end[b] + b < m && id[run_end[b]] == id[run_end[b] + b]) ++run_end[b];
            }
            const uint64_t times = 1 + (run_end[b] - i) / b;
            if (times >= 2 && b * times > best_b * best_times) best_b = b, best_times = times;
        }
        const uint64_t bits = best_times ? std::bit_width(best_times) : 0;
        if (best_b > 0 && rot.groups() * best_b * best_times > 2 * positions * (best_b + bits)) {
            const std::vector<std::string_view> block(middle.begin() + i,
                                                      middle.begin() + i + best_b);
            i += best_b * best_times;
            place_repeated(rot, doubled, block, best_times, rest[i]);
        } else {
            rot.place(middle[i], rest[i + 1]);
            ++i;
        }
        if (rot.groups() == 0) return;
    }
}

uint64_t count_matches(std::string_view text, const Pattern& p) {
    const uint32_t n = static_cast<uint32_t>(text.size());
    const std::vector<std::string_view>& seg = p.segments;
    const std::size_t q = seg.size();
    if (q == 0) return n;  // stars only
    ensure_memory(uint64_t{n} * 34 + 4096);
    std::string doubled;
    doubled.reserve(2 * std::size_t{n});
    doubled.append(text).append(text);
    // Rotations r and r + period spell the same string.
    const uint32_t period = root_period(text);
    const uint64_t repeats = n / period;

    Rotations rot(doubled, n, period);
    if (!p.leading_star) {
        Searcher search(doubled, seg[0]);
        const uint32_t length = search.length();
        for (uint32_t r = 0; r < period; ++r)
            if (search.first(r, uint64_t{r} + length) == r) rot.add(r, r + length);
        if (q == 1) return p.trailing_star || length == n ? rot.count() * repeats : 0;
    } else {
        for (uint32_t r = 0; r < period; ++r) rot.add(r, r);
    }
    const std::size_t first_middle = p.leading_star ? 0 : 1;
    const std::size_t end_middle = p.trailing_star ? q : q - 1;
    const std::vector<std::string_view> middle(seg.begin() + first_middle,
                                               seg.begin() + end_middle);
    std::vector<uint64_t> rest(middle.size() + 1, p.trailing_star ? 0 : seg.back().size());
    for (std::size_t k = middle.size(); k-- > 0;) rest[k] = rest[k + 1] + middle[k].size();
    rot.fit(rest[0]);
    if (rot.groups() > 0) place_all(rot, doubled, middle, rest);
    const uint64_t count = p.trailing_star ? rot.count() : rot.count_ending_with(seg.back());
    return count * repeats;
}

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
