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
//           raised to the power M by repeated squaring; on a text with a short period p broken
//           at few places, groups whose cursors agree modulo p on one periodic stretch form a
//           run that a segment moves by one shift, found by one search, while its placements
//           stay inside the stretch (the groups near the stretch's end are placed one by one
//           and gathered into runs again); with many segments and many rotations a sample
//           of about 64 rotations is decided first, and since placement is monotone the
//           rotations between two samples all match (but for the last segment) when the later
//           sample's final cursor fits the window of the first of them; only the others are
//           placed.
// Cost:     memory O(n + P) for a text of n and a pattern of P bytes; time O(P log q + the sum
//           over the segments of (groups or runs alive + groups placed one by one + bytes
//           scanned)), at most O(P log q + q n) for q segments, and O(n (b + log M)) for a
//           block of b segments repeated M times; runs on a near-power text leave about
//           O(q + n + P) for the growing or equal segments of such a text, and a sample that
//           decides the rotations between the samples leaves O(n + P + 64 (cost of q
//           segments on one rotation)).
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
#include <optional>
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
// Patterns with at least this many middle segments look for periodic stretches of the text,
// and decide first a sample of the candidates, when there are at least `min_sampled`.
constexpr std::size_t min_segments_for_runs = 32;
constexpr uint32_t min_sampled = 4096;
constexpr uint32_t min_runs = 64;  // candidates
constexpr uint32_t samples = 64;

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

    // Forgets the scan, so that calls may start again from the text's start; the tables stay.
    void restart() { pos_ = 0, matched_ = 0, found_ = none; }

    // The start of the first occurrence that starts at or after `from` and ends at or before
    // `limit`, or `none`. Successive calls must not decrease `from`; a call whose `limit` is
    // below an earlier one's may return an occurrence that ends past it. A call made
    // `far`, which may read many bytes, takes the table after its first few bytes; where most
    // calls end within a few bytes, plain steps are quicker (their branches do not wait for
    // a table lookup), and a plain call spares even the test whether to switch.
    template <bool far>
    uint32_t first(uint32_t from, uint64_t limit) {
        if (found_ != none && found_ >= from) return found_;  // the first one at or after `from`
        const uint32_t end = static_cast<uint32_t>(std::min<uint64_t>(limit, size_));
        if (pos_ < from) pos_ = from, matched_ = 0;  // nothing between is asked about
        // The state stays in locals, which the loads of the bytes cannot alias.
        uint32_t p = pos_;
        uint32_t m = matched_;
        const uint32_t stop = far ? std::min(end, p + plain_bytes) : end;
        while (p < stop) {
            const unsigned char c = text_[p++];
            while (m > 0 && word_[m] != c) m = border_[m];
            if (word_[m] == c && ++m == length_) {
                m = border_[length_];
                if (p - length_ >= from) {
                    pos_ = p, matched_ = m;
                    return found_ = p - length_;
                }
            }
        }
        pos_ = p, matched_ = m;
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

// The stretches of the doubled text D that have a short period p: `breaks_` lists, in order,
// the positions x where D[x] != D[x + p], and 2n - p last. On such a stretch the placements
// of cursors that differ by a multiple of p differ by the same amount, which lets a run of
// groups move as one. No period is taken (period() == 0) unless one up to `max_period`
// breaks at few places, so that a text without one costs a short scan.
class Stretches {
  public:
    Stretches(std::string_view doubled, uint32_t n) {
        if (doubled.size() < 2 * std::size_t{n}) return;  // not asked for
        const auto* d = reinterpret_cast<const unsigned char*>(doubled.data());
        const uint32_t most = n / 256 + 16;
        for (uint32_t p = 1; p <= max_period && p < n && period_ == 0; ++p) {
            uint32_t breaks = 0;
            for (uint32_t x = 0; x < n && breaks <= most; ++x) breaks += d[x] != d[x + p];
            if (breaks <= most) period_ = p;
        }
        if (period_ == 0) return;
        const uint32_t last = 2 * n - period_;
        for (uint32_t x = 0; x < last; ++x)
            if (d[x] != d[x + period_]) breaks_.push_back(x);
        breaks_.push_back(last);
    }

    uint32_t period() const { return period_; }

    // The first x >= c with D[x] != D[x + p] (or 2n - p, or c past it): D[y] == D[y + p]
    // for every y in [c, x).
    uint32_t next_break(uint32_t c) const {
        if (c > breaks_.back()) return c;
        return *std::lower_bound(breaks_.begin(), breaks_.end(), c);
    }

  private:
    static constexpr uint32_t max_period = 8;
    uint32_t period_ = 0;
    std::vector<uint32_t> breaks_;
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
    std::size_t groups() const {
        if (implied_ > 0) return implied_;
        return in_runs_ ? held_ : groups_.size();
    }
    // The work of placing one segment: a run of groups costs about as much as one group.
    std::size_t units() const { return in_runs_ ? runs_.size() : groups(); }

    // Whether the next place() would begin runs: a map over every cursor is not worth it
    // before the runs are known.
    bool may_run() const { return stretches_ != nullptr && !in_runs_; }

    // From now on, place() moves runs of groups on the text's periodic stretches as one.
    void use_runs(const Stretches& stretches) {
        if (stretches.period() > 0) stretches_ = &stretches;
    }

    // Drops the rotations whose windows cannot hold `rest` more bytes after their cursor.
    void fit(uint64_t rest) {
        if (implied_ > 0) {
            if (rest > n_) implied_ = 0;  // cursor r, window end r + n
            return;
        }
        if (identity_) return fit(rest, Identity{});
        fit(rest, Listed{rotation_.data()});
    }

    // Places the searcher's word at its first occurrence at or after each cursor, for
    // rotations that can still hold `rest` more bytes after it. The searcher is restarted
    // by the caller when it is used again.
    void place(Searcher& search, uint64_t rest) {
        if (implied_ > 0) return place_implied(search, rest);
        if (stretches_ != nullptr) {
            if (identity_) return place_runs(search, rest, Identity{});
            return place_runs(search, rest, Listed{rotation_.data()});
        }
        if (identity_) return place(search, rest, Identity{});
        place(search, rest, Listed{rotation_.data()});
    }

    // Ends the runs and drops the rotations that cannot hold `rest` more bytes: to be called
    // before count() and count_ending_with().
    void finish(uint64_t rest) {
        settle();
        fit(rest);
    }

    // Replaces every cursor c by step[c], where the value `missing` stands for no cursor,
    // then drops as fit() does.
    void map(const std::vector<uint32_t>& step, uint32_t missing, uint64_t rest) {
        if (implied_ > 0) return map_implied(step, missing, rest);
        settle();
        for (Group& g : groups_) {
            g.cursor = step[g.cursor];
            if (g.cursor == missing) g.cursor = none;
        }
        fit(rest);
    }

    // f(i, cursor) for the i-th rotation listed, for every one left (after finish()).
    template <class F>
    void each(F f) const {
        for (const Group& g : groups_)
            for (uint32_t i = g.first; i < g.last; ++i) f(i, g.cursor);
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

    // Runs: groups_[begin, end) hold the cursors less `shift`, non-decreasing, all equal
    // modulo the period of the stretches (unless `loose`, as the groups are at first). A run
    // keeps its groups in place between the runs before and after it, with free slots between
    // runs; the rotations of a run that no longer fit are dropped only when it breaks or ends.
    struct Run {
        uint32_t begin;
        uint32_t end;
        uint32_t shift;
        bool loose;
    };

    // place() with runs. The first cursor c0 of a run is placed at j0; on a stretch of period
    // p from c0 every cursor c0 + kp of it is placed at j0 + kp as long as that occurrence
    // ends inside the stretch, so those groups move by one shift. The others are placed one
    // by one and gathered into runs again.
    template <class Rotation>
    void place_runs(Searcher& search, uint64_t rest, Rotation rotation) {
        if (!in_runs_) {
            runs_.assign(1, {0, static_cast<uint32_t>(groups_.size()), 0, true});
            in_runs_ = true;
        }
        next_.clear();
        pending_.clear();
        held_ = 0;
        uint32_t free_from = 0;  // slots from here up to the next run's are free
        for (const Run& run : runs_) {
            const uint32_t split = run.loose ? run.begin : moved(run, search, rest, rotation);
            if (split == none) continue;  // no rotation of the run can hold the segment
            if (split > run.begin) {
                Run front{run.begin, split, run.shift + shift_, false};
                flush(free_from, &front);
                next_.push_back(front);
                held_ += front.end - front.begin;
                free_from = front.end;
            }
            for (uint32_t i = split; i < run.end; ++i) {
                Group g = groups_[i];
                g.cursor += run.shift;
                place_one(g, search, rest, rotation);
            }
        }
        flush(free_from, nullptr);
        runs_.swap(next_);
        // Runs that stay short do not pay for their upkeep.
        if (++run_steps_ >= 8 ? runs_.size() > held_ / 8 + 64 : runs_.size() > held_ / 2 + 64) {
            settle();
            stretches_ = nullptr;
        }
    }

    // The end of the run's first groups that move by one shift (left in shift_): run.begin
    // when none does, `none` when the whole run is dropped (no occurrence fits its last
    // rotation's window).
    template <class Rotation>
    uint32_t moved(const Run& run, Searcher& search, uint64_t rest, Rotation rotation) {
        const uint32_t stored = groups_[run.begin].cursor;
        const uint32_t c0 = stored + run.shift;
        const uint64_t window = uint64_t{rotation(groups_[run.end - 1].last - 1)} + n_;
        const uint32_t j0 = window < rest ? none : search.first<false>(c0, window - rest);
        if (j0 == none) return none;
        const uint64_t placed = uint64_t{j0} + search.length();
        const uint64_t stretch_end = uint64_t{stretches_->next_break(c0)} + stretches_->period();
        if (stretch_end < placed) return run.begin;
        shift_ = static_cast<uint32_t>(placed - c0);
        const uint64_t bound = uint64_t{stored} + (stretch_end - placed);
        // Usually few groups at the run's end stay behind: they are looked for from there,
        // in steps that double, so that a long run costs little.
        uint32_t hi = run.end;  // groups_[hi] and later stay behind (or the run ends there)
        uint32_t step = 1;
        while (hi > run.begin && groups_[hi - 1].cursor > bound) {
            const uint32_t lo = hi - std::min(step, hi - run.begin);
            if (groups_[lo].cursor > bound) {
                hi = lo;
                step *= 2;
                continue;
            }
            const auto past =
                std::upper_bound(groups_.begin() + lo, groups_.begin() + hi, bound,
                                 [](uint64_t b, const Group& g) { return b < g.cursor; });
            return static_cast<uint32_t>(past - groups_.begin());
        }
        return hi;
    }

    // Places one group, as place() does, into pending_.
    template <class Rotation>
    void place_one(Group g, Searcher& search, uint64_t rest, Rotation rotation) {
        const uint64_t window = uint64_t{rotation(g.last - 1)} + n_;
        const uint32_t j = window < rest ? none : search.first<false>(g.cursor, window - rest);
        if (j == none) return;
        g.cursor = j + search.length();
        const uint64_t need = uint64_t{g.cursor} + rest;
        while (g.first < g.last && uint64_t{rotation(g.first)} + n_ < need) ++g.first;
        if (g.first == g.last) return;
        if (!pending_.empty()) {
            Group& prev = pending_.back();
            if (prev.cursor == g.cursor && prev.last == g.first) {
                prev.last = g.last;
                return;
            }
        }
        pending_.push_back(g);
    }

    // Whether a group with cursor `c` may stand before one with cursor `after` in a run.
    bool joins(uint32_t c, uint32_t after) const {
        return c <= after && (after - c) % stretches_->period() == 0 &&
               stretches_->next_break(c) >= after;
    }

    // Stores pending_ from slot `free_from` on, as runs; the last of them join the front of
    // `next` (a run not yet stored, whose slots follow) where they may. The slots they came
    // from lie between free_from and next, so there is room.
    void flush(uint32_t free_from, Run* next) {
        std::size_t keep = pending_.size();
        if (next != nullptr) {
            for (; keep > 0; --keep) {
                const Group& g = pending_[keep - 1];
                const Group& front = groups_[next->begin];
                const uint32_t after = front.cursor + next->shift;
                if (g.cursor < next->shift || !joins(g.cursor, after)) break;
                if (g.cursor == after && g.last == front.first) {
                    groups_[next->begin].first = g.first;
                    continue;
                }
                groups_[--next->begin] = {g.cursor - next->shift, g.first, g.last};
            }
        }
        for (std::size_t k = 0; k < keep; ++k, ++free_from) {
            const Group& g = pending_[k];
            groups_[free_from] = g;
            if (!next_.empty() && next_.back().end == free_from && next_.back().shift == 0 &&
                joins(groups_[free_from - 1].cursor, g.cursor))
                ++next_.back().end;
            else
                next_.push_back({free_from, free_from + 1, 0, false});
        }
        held_ += static_cast<uint32_t>(pending_.size());
        pending_.clear();
    }

    // Ends the runs: their groups are stored with their cursors, one after another.
    void settle() {
        if (!in_runs_) return;
        std::size_t kept = 0;
        for (const Run& run : runs_)
            for (uint32_t i = run.begin; i < run.end; ++i) {
                Group g = groups_[i];
                g.cursor += run.shift;
                groups_[kept++] = g;
            }
        groups_.resize(kept);
        runs_.clear();
        in_runs_ = false;
    }

    std::string_view doubled_;
    uint32_t n_;
    uint32_t implied_ = 0;                  // while above 0: the rotations below it, alone, implied
    bool identity_ = false;                 // rotation_ is not stored: its i-th rotation is i
    std::vector<uint32_t> rotation_;        // the rotations still considered, increasing
    std::vector<Group> groups_;             // increasing rotations, non-decreasing cursors
    const Stretches* stretches_ = nullptr;  // while set, place() keeps runs
    std::vector<Run> runs_;                 // in the order of the groups
    std::vector<Run> next_;                 // the runs being made by one placement
    std::vector<Group> pending_;            // groups placed one by one, not yet stored
    bool in_runs_ = false;                  // the groups are held in runs_
    uint32_t held_ = 0;                     // groups in the runs
    uint32_t shift_ = 0;                    // what moved() found
    uint32_t run_steps_ = 0;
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

// Numbers the segments so that equal segments get equal numbers. A segment equal to the one
// before takes its number; the others are sorted as records that hold their first eight
// bytes, which decide most comparisons without reading the segments.
std::vector<uint32_t> number(const std::vector<std::string_view>& words) {
    struct Key {
        uint64_t prefix;  // the first eight bytes, the first one highest, zeros after the end
        uint64_t length;
        uint32_t index;
    };
    std::vector<Key> keys;
    std::vector<uint32_t> id(words.size(), none);  // none: as the one before
    for (uint32_t i = 0; i < words.size(); ++i) {
        if (i > 0 && words[i] == words[i - 1]) continue;
        uint64_t prefix = 0;
        for (std::size_t k = 0; k < 8; ++k)
            prefix =
                prefix << 8 | (k < words[i].size() ? static_cast<unsigned char>(words[i][k]) : 0);
        keys.push_back({prefix, words[i].size(), i});
    }
    // Byte-wise order: equal prefixes of two words of at most eight bytes leave the shorter
    // one first; longer words are compared whole.
    const auto less = [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (a.length <= 8 && b.length <= 8) return a.length < b.length;
        return words[a.index] < words[b.index];
    };
    std::sort(keys.begin(), keys.end(), less);
    uint32_t next = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k > 0 && less(keys[k - 1], keys[k])) ++next;
        id[keys[k].index] = next;
    }
    for (std::size_t i = 1; i < words.size(); ++i)
        if (id[i] == none) id[i] = id[i - 1];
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
    std::optional<Searcher> search;  // kept for a segment that equals the one before
    for (std::size_t i = 0; i < m;) {
        std::size_t best_b = 0;
        uint64_t best_times = 0;
        // b * times <= m - i and bits >= 1: with few groups left no block can pay.
        const bool may_pay = rot.units() * (m - i) > 4 * positions;
        for (std::size_t b = 1; may_pay && b <= max_block && i + 2 * b <= m; ++b) {
            if (run_start[b] > i || run_end[b] < i) {
                run_start[b] = i;
                run_end[b] = i;
                while (run_end[b] + b < m && id[run_end[b]] == id[run_end[b] + b]) ++run_end[b];
            }
            const uint64_t times = 1 + (run_end[b] - i) / b;
            if (times >= 2 && b * times > best_b * best_times) best_b = b, best_times = times;
        }
        const uint64_t bits = best_times ? std::bit_width(best_times) : 0;
        if (best_b > 0 && !rot.may_run() &&
            rot.units() * best_b * best_times > 2 * positions * (best_b + bits)) {
            const std::vector<std::string_view> block(middle.begin() + i,
                                                      middle.begin() + i + best_b);
            i += best_b * best_times;
            place_repeated(rot, doubled, block, best_times, rest[i]);
            search.reset();
        } else {
            if (search && i > 0 && id[i] == id[i - 1])
                search->restart();
            else
                search.emplace(doubled, middle[i]);
            rot.place(*search, rest[i + 1]);
            ++i;
        }
        if (rot.groups() == 0) return;
    }
}

// The rotations to decide and the segments still to place on them. The candidates are the
// rotations below the text's period; without a leading star only those at which the first
// segment stands, listed in `anchored`. A candidate r starts with the cursor r + `skip`.
struct Instance {
    std::string_view doubled;
    uint32_t n;
    uint32_t period;
    bool leading_star;
    bool trailing_star;
    uint32_t skip;
    std::vector<uint32_t> anchored;
    std::vector<std::string_view> middle;
    std::vector<uint64_t> rest;  // rest[i]: bytes that middle[i] and later still need
    std::string_view last;       // the segment anchored at the window's end, if any
    const Stretches* stretches;

    uint32_t candidates() const {
        return leading_star ? period : static_cast<uint32_t>(anchored.size());
    }
    uint32_t rotation(uint32_t k) const { return leading_star ? k : anchored[k]; }

    // Places the middle segments on `rot` and counts the rotations that match.
    uint64_t decide(Rotations& rot) const {
        rot.fit(rest[0]);
        rot.use_runs(*stretches);
        if (rot.groups() > 0) place_all(rot, doubled, middle, rest);
        rot.finish(rest.back());
        return trailing_star ? rot.count() : rot.count_ending_with(last);
    }

    // Every candidate, or those whose indices `pick` lists in increasing order.
    uint64_t decide_all() const {
        if (leading_star) {
            Rotations rot = Rotations::every(doubled, n, period);
            return decide(rot);
        }
        Rotations rot(doubled, n, candidates());
        for (uint32_t r : anchored) rot.add(r, r + skip);
        return decide(rot);
    }
    uint64_t decide_picked(const std::vector<uint32_t>& pick) const {
        Rotations rot(doubled, n, static_cast<uint32_t>(pick.size()));
        for (uint32_t k : pick) rot.add(rotation(k), rotation(k) + skip);
        return decide(rot);
    }
};

// Candidates placed past the ends of their windows: the final cursors of the candidates
// whose indices `pick` lists, or `none` for those that fail.
std::vector<uint32_t> final_cursors(const Instance& in, const std::vector<uint32_t>& pick) {
    Rotations rot(in.doubled, in.n, static_cast<uint32_t>(pick.size()));
    for (uint32_t k : pick) rot.add(in.rotation(k), in.rotation(k) + in.skip);
    rot.fit(in.rest[0]);
    rot.use_runs(*in.stretches);
    if (rot.groups() > 0) place_all(rot, in.doubled, in.middle, in.rest);
    rot.finish(in.rest.back());
    std::vector<uint32_t> cursor(pick.size(), none);
    rot.each([&](uint32_t i, uint32_t c) { cursor[i] = c; });
    return cursor;
}

// The candidates listed (increasing) at whose window's end the last segment ends, or all of
// them when a star ends the pattern.
uint64_t count_ending(const Instance& in, const std::vector<uint32_t>& listed) {
    if (in.trailing_star) return listed.size();
    Searcher search(in.doubled, in.last);
    uint64_t count = 0;
    for (uint32_t k : listed) {
        const uint32_t e = in.rotation(k) + in.n - search.length();
        count += search.first<true>(e, uint64_t{e} + search.length()) == e ? 1 : 0;
    }
    return count;
}

// Greedy placement is monotone: a candidate between two samples a < b ends at or before b's
// final cursor. So when b fits the window of the first candidate after a, all between
// match but for the last segment. The other candidates between samples are placed, when
// they are few; otherwise every candidate is (returns false).
bool count_sampled(const Instance& in, uint64_t& count) {
    const uint32_t total = in.candidates();
    const uint32_t stride = total / samples;
    std::vector<uint32_t> pick;
    for (uint32_t k = 0; k < total; k += stride) pick.push_back(k);
    if (pick.back() != total - 1) pick.push_back(total - 1);
    const std::vector<uint32_t> cursor = final_cursors(in, pick);
    const uint64_t need = in.rest.back();
    std::vector<uint32_t> matched, open;  // candidates that fit, candidates still open
    for (std::size_t i = 0; i < pick.size(); ++i) {
        if (i > 0 && pick[i] > pick[i - 1] + 1) {
            const uint32_t from = pick[i - 1] + 1, to = pick[i];  // the candidates between
            const bool fit = cursor[i] != none &&
                             uint64_t{cursor[i]} + need <= uint64_t{in.rotation(from)} + in.n;
            for (uint32_t k = from; k < to; ++k) (fit ? matched : open).push_back(k);
        }
        if (cursor[i] != none) matched.push_back(pick[i]);
        if (open.size() > total / 2) return false;
    }
    count = count_ending(in, matched) + (open.empty() ? 0 : in.decide_picked(open));
    return true;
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
    Instance in{doubled, n,      root_period(text), p.leading_star, p.trailing_star, 0, {}, {}, {},
                {},      nullptr};
    // Rotations r and r + period spell the same string.
    const uint64_t repeats = n / in.period;
    if (!p.leading_star) {
        Searcher search(doubled, seg[0]);
        in.skip = search.length();
        for (uint32_t r = 0; r < in.period; ++r)
            if (search.first<true>(r, uint64_t{r} + in.skip) == r) in.anchored.push_back(r);
        if (q == 1) return p.trailing_star || in.skip == n ? in.anchored.size() * repeats : 0;
    }
    const std::size_t first_middle = p.leading_star ? 0 : 1;
    const std::size_t end_middle = p.trailing_star ? q : q - 1;
    in.middle.assign(seg.begin() + first_middle, seg.begin() + end_middle);
    in.last = p.trailing_star ? std::string_view{} : seg.back();
    in.rest.assign(in.middle.size() + 1, in.last.size());
    for (std::size_t k = in.middle.size(); k-- > 0;)
        in.rest[k] = in.rest[k + 1] + in.middle[k].size();
    // Many segments over a text with a short period broken at few places: runs pay.
    const bool many = in.middle.size() >= min_segments_for_runs;
    const Stretches stretches(many && in.candidates() >= min_runs ? doubled : "", n);
    in.stretches = &stretches;
    uint64_t count = 0;
    if (!many || in.candidates() < min_sampled || !count_sampled(in, count))
        count = in.decide_all();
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
