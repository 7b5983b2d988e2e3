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
//           text that skips the gaps between groups (a scan that reads far steps through a
//           transition table while fewer than 64 bytes match); rotations whose remaining
//           segments no longer fit are dropped; after a leading star the rotations start
//           implied, each alone, and the first segment groups them by its occurrences, one
//           search each; a power of a shorter word decides only that word's rotations; a
//           block of segments repeated M times becomes one map over the cursor positions
//           raised to the power M by repeated squaring.
// Cost:     memory O(n + P) for a text of n and a pattern of P bytes; time O(P + the sum over
//           the segments of (groups alive + bytes scanned)), at most O(P + q n) for q
//           segments, and O(n (b + log M)) for a block of b segments repeated M times.
// Rejects:  an instance without a text (check "s.length()"), a text of more than 2^30 - 1
//           bytes, an instance too large for the machine's memory.
// Verified: the case table and example (cases.pattern), the cross-check with its
//           brute-force checker and the literal next-occurrence-table reference
//           (bench/baseline_pattern.cpp) byte for byte (crosscheck.pattern), the sweep
//           (sweep.pattern), the fuzz target fuzz_pattern.
#include <algorithm>
#include <array>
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
// that answers "first occurrence at or after `from`" for non-decreasing `from`. The states
// below `fast_` (how many bytes of the word are matched) step through a precomputed
// transition table, one load per byte and no data-dependent branch: on texts where the
// word rarely matches far, as on random text, the scan stays there; longer matches take
// the failure links as usual. The states reached are those of the plain scan.
class Searcher {
  public:
    Searcher(std::string_view text, std::string_view word)
        : text_(reinterpret_cast<const unsigned char*>(text.data())),
          size_(static_cast<uint32_t>(text.size())),
          word_(reinterpret_cast<const unsigned char*>(word.data())),
          length_(static_cast<uint32_t>(word.size())),
          border_(word.size() + 1, 0) {
        assert(!word.empty());  // the stars cut only non-empty segments out of the pattern
        fast_ = std::min(length_, max_fast);
        // A long word's borders are found faster through the table; a shorter one, the
        // common case, builds its table only if a scan reads far.
        const uint32_t plain = length_ >= long_word ? fast_ : length_;
        for (uint32_t i = 1, k = 0; i < plain; ++i) {
            while (k > 0 && word_[i] != word_[k]) k = border_[k];
            if (word_[i] == word_[k]) ++k;
            border_[i + 1] = k;
        }
        if (plain < length_) build_table(), build_borders();
    }

    uint32_t length() const { return length_; }

    // The start of the first occurrence that starts at or after `from` and ends at or before
    // `limit`, or `none`. Successive calls must not decrease `from` or `limit`. A call made
    // `far`, which may read many bytes, takes the table after its first few bytes; where most
    // calls end within a few bytes, plain steps are quicker (their branches do not wait for
    // a table lookup), and a plain call spares even the test whether to switch.
    template <bool far>
    uint32_t first(uint32_t from, uint64_t limit) {
        if (found_ != none && found_ >= from) return found_;  // ends before an earlier limit
        const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(limit, size_));
        if (pos_ < from) pos_ = from, matched_ = 0;  // nothing between is asked about
        const uint32_t stop = far ? std::min(end, pos_ + plain_bytes) : end;
        while (pos_ < stop) {
            const unsigned char c = text_[pos_++];
            while (matched_ > 0 && word_[matched_] != c) matched_ = border_[matched_];
            if (word_[matched_] == c && ++matched_ == length_) {
                matched_ = border_[length_];
                if (pos_ - length_ >= from) return found_ = pos_ - length_;
            }
        }
        return far && pos_ < end ? scan(from, end) : none;
    }

  private:
    // States below this many matched bytes use the table.
    static constexpr uint32_t max_fast = 64;
    // Bytes that a call reads by plain steps before the table takes over.
    static constexpr uint32_t plain_bytes = 32;
    // Words of at least this many bytes find their borders through the table.
    static constexpr uint32_t long_word = 1 << 16;

    // Bytes that occur among the word's first `fast_` bytes get the classes 1 up; every other
    // byte, class 0, sends each of those states back to 0. A row of the table holds a power
    // of two of classes, so that a state times the row's width is a shift. Needs the borders
    // of the states below `fast_`.
    void build_table() {
        uint32_t classes = 1;
        class_.fill(0);
        for (uint32_t i = 0; i < fast_; ++i)
            if (class_[word_[i]] == 0) class_[word_[i]] = static_cast<uint8_t>(classes++);
        shift_ = static_cast<uint32_t>(std::bit_width(std::bit_ceil(classes)) - 1);
        table_.assign(std::size_t{fast_} << shift_, 0);
        for (uint32_t s = 0; s < fast_; ++s) {
            uint16_t* row = &table_[std::size_t{s} << shift_];
            const uint16_t* from = &table_[std::size_t{border_[s]} << shift_];
            if (s > 0)
                for (uint32_t c = 0; c < classes; ++c) row[c] = from[c];
            row[class_[word_[s]]] = static_cast<uint16_t>((s + 1) << shift_);
        }
    }

    // The borders of the longer prefixes: the word scanned against itself, through the table
    // while fewer than `fast_` bytes match.
    void build_borders() {
        const uint32_t fast_end = fast_ << shift_;
        uint32_t k = border_[fast_];
        for (uint32_t i = fast_; i < length_;) {
            if (k < fast_) {
                uint32_t row = k << shift_;
                for (; i < length_ && row < fast_end; ++i) {
                    row = table_[row + class_[word_[i]]];
                    border_[i + 1] = row >> shift_;
                }
                k = row >> shift_;
                continue;
            }
            while (k > 0 && word_[i] != word_[k]) k = border_[k];
            if (word_[i] == word_[k]) ++k;
            border_[++i] = k;
        }
    }

    // first() past its first few bytes: through the table wherever fewer than `fast_` bytes
    // match. The state stays in locals, written back when the call ends.
    uint32_t scan(uint32_t from, uint32_t end) {
        if (table_.empty()) build_table();
        const uint32_t fast_end = fast_ << shift_;
        uint32_t p = pos_;
        uint32_t m = matched_;
        while (p < end) {
            if (m < fast_) {
                uint32_t row = m << shift_;
                while (p < end && row < fast_end) row = table_[row + class_[text_[p++]]];
                m = row >> shift_;
                if (m < length_) continue;
            } else {
                const unsigned char c = text_[p++];
                while (m > 0 && word_[m] != c) m = border_[m];
                if (word_[m] != c || ++m < length_) continue;
            }
            m = border_[length_];
            if (p - length_ >= from) {
                pos_ = p, matched_ = m;
                return found_ = p - length_;
            }
        }
        pos_ = p, matched_ = m;
        return none;
    }

    const unsigned char* text_;
    uint32_t size_;
    const unsigned char* word_;
    uint32_t length_;
    std::vector<uint32_t> border_;  // border_[i]: the longest proper border of word[0, i)
    uint32_t pos_ = 0;              // the next byte of the text to read
    uint32_t matched_ = 0;          // bytes of the word matched before pos_
    uint32_t found_ = none;         // the last occurrence reported
    uint32_t fast_ = 0;
    uint32_t shift_ = 0;
    std::vector<uint16_t> table_;     // [s << shift_ | class]: the next state, shifted likewise
    std::array<uint8_t, 256> class_;  // filled with the table
};

// Rotations whose cursors coincide: the rotations rotation[first, last) all have `cursor`.
struct Group {
    uint32_t cursor;
    uint32_t first;
    uint32_t last;
};

// The rotations still considered, in groups. After a leading star every rotation r starts
// alone with the cursor r: those groups are implied, not stored, until a segment is placed
// or a map applied (one pass that stores only the groups it makes), and the list of
// rotations is not stored either, since its i-th rotation is i.
class Rotations {
  public:
    // Rotations that add() brings one by one, at most `most` of them.
    Rotations(std::string_view doubled, uint32_t n, uint32_t most) : doubled_(doubled), n_(n) {
        rotation_.reserve(most);
        groups_.reserve(most);
    }
    // Every rotation r below `all`, each with the cursor r.
    static Rotations every(std::string_view doubled, uint32_t n, uint32_t all) {
        Rotations rot(doubled, n, 0);
        rot.implied_ = all;
        rot.identity_ = true;
        rot.groups_.reserve(all);  // address space only: pages are touched as groups are stored
        return rot;
    }

    void add(uint32_t r, uint32_t cursor) {
        groups_.push_back({cursor, static_cast<uint32_t>(rotation_.size()),
                           static_cast<uint32_t>(rotation_.size() + 1)});
        rotation_.push_back(r);
    }
    std::size_t groups() const { return implied_ > 0 ? implied_ : groups_.size(); }

    // Drops the rotations whose windows cannot hold `rest` more bytes after their cursor.
    void fit(uint64_t rest) {
        if (implied_ > 0) {
            if (rest > n_) implied_ = 0;  // cursor r, window end r + n
            return;
        }
        if (identity_) return fit(rest, Identity{});
        fit(rest, Listed{rotation_.data()});
    }

    // Places `word` at its first occurrence at or after each cursor, for rotations that can
    // still hold `rest` more bytes after it.
    void place(std::string_view word, uint64_t rest) {
        Searcher search(doubled_, word);
        if (implied_ > 0) return place_implied(search, rest);
        if (identity_) return place(search, rest, Identity{});
        place(search, rest, Listed{rotation_.data()});
    }

    // Replaces every cursor c by step[c], where the value `missing` stands for no cursor,
    // then drops as fit() does.
    void map(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        if (implied_ > 0) return map_implied(step, missing, rest);
        for (Group& g : groups_) {
            g.cursor = step[g.cursor];
            if (g.cursor == missing) g.cursor = none;
        }
        fit(rest);
    }

    // The rotations left, or those among them at whose window's end `word` ends.
    uint64_t count() const {
        uint64_t count = implied_;
        for (const Group& g : groups_) count += g.last - g.first;
        return count;
    }
    uint64_t count_ending_with(std::string_view word) const {
        Searcher search(doubled_, word);
        uint64_t count = 0;
        const auto ends = [&](uint32_t r) {
            const uint32_t e = r + n_ - search.length();
            return search.first<true>(e, uint64_t{e} + search.length()) == e ? 1 : 0;
        };
        for (uint32_t r = 0; r < implied_; ++r) count += ends(r);
        for (const Group& g : groups_)
            for (uint32_t i = g.first; i < g.last; ++i) count += ends(identity_ ? i : rotation_[i]);
        return count;
    }

  private:
    // The i-th rotation considered, for the loops that run once per group and segment.
    struct Identity {
        uint32_t operator()(uint32_t i) const { return i; }
    };
    struct Listed {
        const uint32_t* rotation;
        uint32_t operator()(uint32_t i) const { return rotation[i]; }
    };

    template <class Rotation>
    void fit(uint64_t rest, Rotation rotation) {
        std::size_t kept = 0;
        for (Group g : groups_) fit(g, rest, kept, rotation);
        groups_.resize(kept);
    }

    template <class Rotation>
    void place(Searcher& search, uint64_t rest, Rotation rotation) {
        const uint32_t length = search.length();
        std::size_t kept = 0;
        for (Group g : groups_) {
            // The occurrence must end by r + n - rest for the group's last rotation.
            const uint64_t window = uint64_t{rotation(g.last - 1)} + n_;
            const uint32_t j = window < rest ? none : search.first<false>(g.cursor, window - rest);
            g.cursor = j == none ? none : j + length;
            fit(g, rest, kept, rotation);
        }
        groups_.resize(kept);
    }

    // place() on the implied groups. The first occurrence j at or after r is also the first
    // one at or after every later rotation up to j, whose windows end later: those rotations
    // form one group with the cursor after j, found by one search; it holds `rest` more bytes
    // since r's window does.
    void place_implied(Searcher& search, uint64_t rest) {
        for (uint32_t r = 0; r < implied_;) {
            const uint64_t window = uint64_t{r} + n_;
            const uint32_t j = window < rest ? none : search.first<true>(r, window - rest);
            if (j == none) {
                ++r;
                continue;
            }
            const uint32_t last = std::min(j, implied_ - 1) + 1;
            groups_.push_back({j + search.length(), r, last});
            r = last;
        }
        implied_ = 0;
    }

    // map() on the implied groups, storing only the groups that it makes.
    void map_implied(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        for (uint32_t r = 0; r < implied_; ++r) {
            if (step[r] == missing || uint64_t{step[r]} + rest > uint64_t{r} + n_) continue;
            if (!groups_.empty() && groups_.back().cursor == step[r] && groups_.back().last == r)
                ++groups_.back().last;
            else
                groups_.push_back({step[r], r, r + 1});
        }
        implied_ = 0;
    }

    // Keeps the rotations of `g` that can hold `rest` more bytes after its cursor, as
    // groups_[kept - 1] or a new groups_[kept]. Cursors are non-decreasing along the groups;
    // equal neighbours whose rotations are adjacent become one group.
    template <class Rotation>
    void fit(Group g, uint64_t rest, std::size_t& kept, Rotation rotation) {
        if (g.cursor == none) return;
        const uint64_t need = uint64_t{g.cursor} + rest;  // r + n >= need
        while (g.first < g.last && uint64_t{rotation(g.first)} + n_ < need) ++g.first;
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
    uint32_t implied_ = 0;            // while above 0: the rotations below it, alone, implied
    bool identity_ = false;           // rotation_ is not stored: its i-th rotation is i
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
            const uint32_t j = search.first<false>(step[c], doubled.size());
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

    Rotations rot =
        p.leading_star ? Rotations::every(doubled, n, period) : Rotations(doubled, n, period);
    if (!p.leading_star) {
        Searcher search(doubled, seg[0]);
        const uint32_t length = search.length();
        for (uint32_t r = 0; r < period; ++r)
            if (search.first<true>(r, uint64_t{r} + length) == r) rot.add(r, r + length);
        if (q == 1) return p.trailing_star || length == n ? rot.count() * repeats : 0;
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
