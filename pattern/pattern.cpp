// pattern: counts the rotations of a text that a pattern with star wildcards matches whole.
//
// The pattern splits at its stars into segments. Rotation r of a text of n bytes is the
// window [r, r + n) of the text written twice; it matches when its segments are placed
// greedily: the first at r unless the pattern starts with a star, every middle one at its
// leftmost occurrence at or after the cursor, the last one ending at the window's end unless
// the pattern ends with a star.
//
// "First occurrence of segment k at or after c" is answered from the sorted list of
// occurrences of each distinct segment in the doubled text. One Aho-Corasick scan finds the
// occurrences of all segments at once; equal segments share a list, and distinct segments of
// one length never share a position, so the lists hold at most 2n entries per distinct
// segment length. The cursor at which segment k is asked about only moves forward as r
// grows (each placement is a monotone function of the previous cursor), so one pointer per
// segment walks its list.
// Cost: O(P + n + M) for a pattern of P bytes with M occurrences, then at most one pointer
// step per segment and rotation, O(q n) in all; a rotation stops as soon as the remaining
// segments can no longer fit into its window.
// Checked: the case table, and against a direct next-occurrence-table version on random
// small instances over two- and three-letter alphabets.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// 2n + 1 positions of the doubled text must fit a signed 32-bit value.
constexpr std::size_t max_text = 1073741823;
// Trie nodes are numbered in 32 bits.
constexpr std::size_t max_pattern = 4294967294;

// An allocation beyond the machine's memory would be granted on credit and end in the
// out-of-memory killer once touched; such an instance is rejected before it starts.
void ensure_memory(uint64_t bytes) {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && page_size > 0 &&
        bytes / static_cast<uint64_t>(page_size) >= static_cast<uint64_t>(pages))
        frame::reject("not enough memory for this instance");
}

struct Segment {
    uint32_t word;    // the distinct segment it spells
    uint32_t length;  // L(k)
};

struct Pattern {
    std::vector<Segment> segments;
    std::vector<uint32_t> word_length;  // per distinct segment
    bool leading_star = false;
    bool trailing_star = false;
};

// Children of the trie nodes other than the root, keyed by (node, byte).
class EdgeMap {
  public:
    explicit EdgeMap(std::size_t edges) {
        std::size_t capacity = 16;
        shift_ = 60;
        while (capacity < 2 * edges) capacity *= 2, --shift_;
        keys_.assign(capacity, empty);
        children_.assign(capacity, 0);
    }
    uint32_t find(uint32_t node, unsigned char byte) const {
        const uint64_t key = make_key(node, byte);
        for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == key) return children_[i];
            if (keys_[i] == empty) return 0;
        }
    }
    void insert(uint32_t node, unsigned char byte, uint32_t child) {
        const uint64_t key = make_key(node, byte);
        std::size_t i = slot(key);
        while (keys_[i] != empty) i = (i + 1) & (keys_.size() - 1);
        keys_[i] = key;
        children_[i] = child;
    }

  private:
    static constexpr uint64_t empty = ~uint64_t{0};
    static uint64_t make_key(uint32_t node, unsigned char byte) {
        return uint64_t{node} << 8 | byte;
    }
    std::size_t slot(uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
    }
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> children_;
    int shift_ = 60;
};

// The trie of all segments with its failure links; node 0 is the root.
class Matcher {
  public:
    Matcher(std::string_view pattern, Pattern& p) : edges_(pattern.size()) {
        ensure_memory(uint64_t{pattern.size() + 1} * 64);
        add_node(0, 0);
        std::size_t i = 0;
        p.leading_star = pattern.front() == '*';
        p.trailing_star = pattern.back() == '*';
        while (i < pattern.size()) {
            if (pattern[i] == '*') {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < pattern.size() && pattern[end] != '*') ++end;
            p.segments.push_back({add_word(pattern.substr(i, end - i), p.word_length),
                                  static_cast<uint32_t>(end - i)});
            i = end;
        }
        link();
    }

    uint32_t step(uint32_t state, unsigned char byte) const {
        for (; state != 0; state = fail_[state])
            if (uint32_t next = edges_.find(state, byte)) return next;
        return root_child_[byte];
    }
    // The word nodes among the suffixes of `state`, longest first: first_word, then next_word.
    uint32_t first_word(uint32_t state) const { return word_[state] ? state : dict_[state]; }
    uint32_t next_word(uint32_t node) const { return dict_[node]; }
    uint32_t word(uint32_t node) const { return word_[node] - 1; }

  private:
    uint32_t child(uint32_t node, unsigned char byte) const {
        return node == 0 ? root_child_[byte] : edges_.find(node, byte);
    }
    uint32_t add_node(uint32_t parent, unsigned char byte) {
        parent_.push_back(parent);
        byte_.push_back(byte);
        depth_.push_back(parent_.size() == 1 ? 0 : depth_[parent] + 1);
        word_.push_back(0);
        return static_cast<uint32_t>(parent_.size() - 1);
    }
    uint32_t add_word(std::string_view text, std::vector<uint32_t>& word_length) {
        uint32_t node = 0;
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            uint32_t next = child(node, byte);
            if (next == 0) {
                next = add_node(node, byte);
                if (node == 0) {
                    root_child_[byte] = next;
                } else {
                    edges_.insert(node, byte, next);
                }
            }
            node = next;
        }
        if (word_[node] == 0) {
            word_length.push_back(static_cast<uint32_t>(text.size()));
            word_[node] = static_cast<uint32_t>(word_length.size());
        }
        return word_[node] - 1;
    }
    // Failure links in order of depth, so that every shorter suffix is linked first.
    void link() {
        const std::size_t nodes = parent_.size();
        uint32_t max_depth = 0;
        for (uint32_t d : depth_) max_depth = d > max_depth ? d : max_depth;
        std::vector<uint32_t> start(max_depth + 2, 0);
        for (uint32_t d : depth_) ++start[d + 1];
        for (uint32_t d = 0; d <= max_depth; ++d) start[d + 1] += start[d];
        std::vector<uint32_t> order(nodes);
        for (uint32_t v = 0; v < nodes; ++v) order[start[depth_[v]]++] = v;
        fail_.assign(nodes, 0);
        dict_.assign(nodes, 0);
        for (uint32_t v : order) {
            if (depth_[v] < 2) continue;  // the root and its children fail to the root
            const uint32_t f = step(fail_[parent_[v]], byte_[v]);
            fail_[v] = f;
            dict_[v] = word_[f] ? f : dict_[f];
        }
    }

    EdgeMap edges_;
    uint32_t root_child_[256] = {};
    std::vector<uint32_t> parent_;
    std::vector<unsigned char> byte_;
    std::vector<uint32_t> depth_;
    std::vector<uint32_t> word_;  // 1 + the distinct segment ending here, or 0
    std::vector<uint32_t> fail_;
    std::vector<uint32_t> dict_;  // the nearest proper suffix that is a word node, or 0
};

// Sorted start positions in the doubled text, per distinct segment: list w is
// positions[offset[w], offset[w + 1]).
struct Occurrences {
    std::vector<std::size_t> offset;
    std::vector<uint32_t> positions;
};

// Calls report(word, end) for every occurrence ending before position end of the doubled
// text, in increasing order of end.
template <class Report>
void scan(const Matcher& m, std::string_view s, Report report) {
    uint32_t state = 0;
    uint32_t end = 0;
    for (int half = 0; half < 2; ++half) {
        for (char c : s) {
            state = m.step(state, static_cast<unsigned char>(c));
            ++end;
            for (uint32_t u = m.first_word(state); u != 0; u = m.next_word(u))
                report(m.word(u), end);
        }
    }
}

Occurrences find_occurrences(const Matcher& m, const Pattern& p, std::string_view s) {
    const std::size_t words = p.word_length.size();
    Occurrences occ;
    occ.offset.assign(words + 1, 0);
    scan(m, s, [&](uint32_t w, uint32_t) { ++occ.offset[w + 1]; });
    for (std::size_t w = 0; w < words; ++w) occ.offset[w + 1] += occ.offset[w];
    ensure_memory(uint64_t{occ.offset[words]} * sizeof(uint32_t));
    occ.positions.resize(occ.offset[words]);
    std::vector<std::size_t> fill(occ.offset.begin(), occ.offset.end() - 1);
    scan(m, s,
         [&](uint32_t w, uint32_t end) { occ.positions[fill[w]++] = end - p.word_length[w]; });
    return occ;
}

// Walks one segment's occurrence list forward.
class Cursor {
  public:
    Cursor(const uint32_t* begin, const uint32_t* end) : at_(begin), end_(end) {}
    // The first occurrence at or after c, or -1. Calls come with non-decreasing c.
    int64_t first_at_or_after(int64_t c) {
        while (at_ != end_ && *at_ < c) ++at_;
        return at_ == end_ ? -1 : int64_t{*at_};
    }

  private:
    const uint32_t* at_;
    const uint32_t* end_;
};

class Counter {
  public:
    Counter(const Pattern& p, const Occurrences& occ, int64_t n) : p_(p), n_(n) {
        const std::size_t q = p.segments.size();
        rest_.assign(q + 1, 0);
        for (std::size_t k = q; k-- > 0;) rest_[k] = rest_[k + 1] + p.segments[k].length;
        cursors_.reserve(q);
        for (const Segment& seg : p.segments)
            cursors_.emplace_back(occ.positions.data() + occ.offset[seg.word],
                                  occ.positions.data() + occ.offset[seg.word + 1]);
    }

    int32_t count() {
        int32_t count = 0;
        for (int64_t r = 0; r < n_; ++r) count += matches(r) ? 1 : 0;
        return count;
    }

  private:
    bool matches(int64_t r) {
        const std::size_t q = p_.segments.size();
        const int64_t end = r + n_;
        int64_t c = r;
        std::size_t k = 0;
        if (!p_.leading_star) {
            if (cursors_[0].first_at_or_after(r) != r) return false;
            c = r + p_.segments[0].length;
            k = 1;
        }
        if (k == q) return c == end || p_.trailing_star;
        for (; k + 1 < q; ++k) {
            if (c + static_cast<int64_t>(rest_[k]) > end) return false;
            const int64_t j = cursors_[k].first_at_or_after(c);
            if (j < 0) return false;
            c = j + p_.segments[k].length;
            if (c > end) return false;
        }
        const int64_t length = p_.segments[k].length;
        if (p_.trailing_star) {
            const int64_t j = cursors_[k].first_at_or_after(c);
            return j >= 0 && j + length <= end;
        }
        const int64_t e = end - length;
        return e >= c && cursors_[k].first_at_or_after(e) == e;
    }

    const Pattern& p_;
    int64_t n_;
    std::vector<uint64_t> rest_;  // rest_[k]: the lengths of segments k and later, summed
    std::vector<Cursor> cursors_;
};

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

    Pattern p;
    const Matcher matcher(pattern, p);
    // Segments never overlap inside a window, so together they must fit into n bytes;
    // when they cannot, no occurrence needs to be looked for.
    uint64_t total = 0;
    for (const Segment& seg : p.segments) total += seg.length;
    int32_t count = 0;
    if (total <= s.size()) {
        Occurrences occ;
        if (p.segments.empty())
            occ.offset.assign(1, 0);
        else
            occ = find_occurrences(matcher, p, s);
        count = Counter(p, occ, static_cast<int64_t>(s.size())).count();
    }
    out.put_int(count).line_end();
}

}  // namespace

int main() {
    return frame::run({"pattern", "pattern", frame::Binding::standard_streams, solve});
}
