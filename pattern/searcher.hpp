// The search engine of problem "pattern": `Searcher`, the occurrences of one segment in the
// doubled text, asked for in order by the placements.
//
// Invariant: whichever path a scan takes (plain steps, the transition table, the failure
// links), it passes through the states of the plain Knuth-Morris-Pratt scan, so each call
// answers exactly what a naive search from `from` would.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pattern {

// No occurrence, no cursor.
inline constexpr uint32_t none = UINT32_MAX;

// Occurrences of one word in the doubled text, found by a forward Knuth-Morris-Pratt scan
// that answers "first occurrence at or after `from`" for non-decreasing `from`. The calls of
// one placement (one per group of rotations, in the order of their cursors) make one scan
// that jumps over the bytes no call asks about, so a segment placed on every group reads the
// doubled text at most once. The states below `fast_` (how many bytes of the word are
// matched) step through a precomputed transition table, one load per byte and no
// data-dependent branch: on texts where the word rarely matches far, as on random text, the
// scan stays there; longer matches take the failure links as usual. The states reached are
// those of the plain scan.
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

}  // namespace pattern
