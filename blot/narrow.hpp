// Narrow pictures for blot_b: the blots of a picture of at most 64 columns, every row one word
// of ink bits, read from the row lines a window of bytes at a time.
//
// Computes: the number of blots, the size of the largest, and the labels that labelling cell
//           by cell hands out (the stretches of ink without ink above their first cell), so
//           that the caller can hold them against the labels' limit.
// Method:   a tall picture has many short rows, where the general reading and labelling pay
//           more per row than per cell. Here each window of the input is turned into bit maps
//           at once (line feeds, carriage returns, the bytes "1"); a row's end is the next
//           line feed in the map and its cells the m bits from its start, with no copy and no
//           call per row. Where the window holds rows of exactly m cells and a line feed (its
//           map of line feeds one fixed pattern, no carriage return as a last cell), the rows
//           are taken at a fixed stride with no line end to find, and a single column 32 rows
//           a word. Equal rows in a row are labelled once: a row under an equal row continues
//           each stretch of the row above and joins nothing, so it only adds its cells,
//           times the number of repeats, to the blots. Labelling is that of blot::Labelling
//           on a single word: the stretches with ink above take the blot above, the others a
//           new label, the rest of the contacts join blots by union-find, and the label slots
//           of the blots that ended are used again (two regions, as there).
// Cost:     O(1) per row and per stretch of ink, O(1) per 64 bytes; no allocation.
// Hands over (no answer) where the general reading decides: a row shorter than m (a carriage
//           return before the line feed is no cell), a missing row, a line longer than the
//           window. blot/narrow_test.cpp checks the answer, the labels and the hand-overs
//           against a plain reading and flood fill.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace blot {

// The widest picture labelled here: one row in one word.
inline constexpr int32_t narrow_columns = 64;

struct NarrowAnswer {
    int64_t blots = 0;
    int64_t largest = 0;
    int64_t labels = 0;  // handed out cell by cell, for the labels' limit
    bool operator==(const NarrowAnswer&) const = default;
};

// The labelling of rows of at most 64 cells, bit j - 1 of a row's word for column j.
class NarrowLabelling {
  public:
    explicit NarrowLabelling(int32_t) {}
    NarrowLabelling(const NarrowLabelling&) = delete;
    NarrowLabelling& operator=(const NarrowLabelling&) = delete;

    // Below the rows given so far, for k below `count`, `times[k]` equal rows of ink `ink[k]`.
    // The state lives in locals over the loop, so that it stays in registers.
    void add_rows(const uint64_t* ink, const int64_t* times, std::size_t count) {
        uint64_t up = up_;  // the ink of the row above, and the first cells of its stretches
        uint64_t up_starts = up_starts_;
        int32_t* row = row_;  // a slot at each first cell of the row being labelled
        int32_t* above = above_;
        int32_t next_slot = next_slot_;
        int64_t labels = labels_;
        int64_t* size = size_.data();
        for (std::size_t k = 0; k < count; ++k) {
            const uint64_t cells = ink[k];
            const int64_t repeats = times[k];
            if (cells == 0) {  // every blot above has ended
                up = 0;
                up_starts = 0;
                continue;
            }
            const uint64_t starts = cells & ~(cells << 1);
            for (uint64_t s = starts & up; s != 0; s &= s - 1) {  // under ink: the blot above
                const int bit = std::countr_zero(s);
                const int32_t slot = find(above[highest(up_starts, bit)]);
                size[slot] += stretch_length(cells, bit) * repeats;
                row[bit] = slot;
            }
            int32_t fresh = 0;
            for (uint64_t s = starts & ~up; s != 0; s &= s - 1, ++fresh) {  // a new label each
                const int bit = std::countr_zero(s);
                size[next_slot + fresh] = stretch_length(cells, bit) * repeats;
                row[bit] = next_slot + fresh;
            }
            next_slot += fresh;
            labels += fresh;
            // The stretches above that begin under ink but not under a stretch's first cell.
            for (uint64_t j = up_starts & cells & ~starts; j != 0; j &= j - 1) {
                const int bit = std::countr_zero(j);
                const int32_t left = find(row[highest(starts, bit)]);
                const int32_t upper = find(above[bit]);
                if (upper != left) merge(upper, left);
            }
            up = cells;
            up_starts = starts;
            std::swap(row, above);
            if (next_slot + most_per_row > region_ + region_size) {
                up_starts_ = up_starts;
                above_ = above;
                next_slot_ = next_slot;
                move_live();
                next_slot = next_slot_;
            }
        }
        up_ = up;
        up_starts_ = up_starts;
        row_ = row;
        above_ = above;
        next_slot_ = next_slot;
        labels_ = labels;
    }

    NarrowAnswer answer() const {
        int64_t most = largest_;
        for (int32_t slot = region_; slot < next_slot_; ++slot) most = std::max(most, size_[slot]);
        return {labels_ - merges_, most, labels_};
    }

  private:
    // No row of 64 cells has more than 32 stretches, so 32 new labels (and one to spare).
    static constexpr int32_t most_per_row = 33;
    static constexpr int32_t region_size = 2048;

    static uint64_t up_to(int bit) { return ~uint64_t{0} >> (63 - bit); }
    // The highest bit of `bits` at or below `bit`; there is one.
    static int highest(uint64_t bits, int bit) { return 63 - std::countl_zero(bits & up_to(bit)); }
    // The cells of the stretch of `ink` that begins at `bit`.
    static int64_t stretch_length(uint64_t ink, int bit) { return std::countr_zero(~(ink >> bit)); }

    // Path halving; a slot holds a size (live) or minus the slot it was merged into.
    int32_t find(int32_t slot) {
        while (size_[slot] < 0) {
            const auto parent = static_cast<int32_t>(-size_[slot]);
            if (size_[parent] < 0) size_[slot] = size_[parent];
            slot = static_cast<int32_t>(-size_[slot]);
        }
        return slot;
    }
    void merge(int32_t from, int32_t into) {
        size_[into] += size_[from];
        size_[from] = -static_cast<int64_t>(into);
        ++merges_;
    }

    // Moves the blots of the row just labelled (the only slots read again) to the start of
    // the other region and takes the largest of what stays behind.
    void move_live() {
        const int32_t old_region = region_;
        const int32_t old_end = next_slot_;
        region_ = old_region == 1 ? 1 + region_size : 1;
        next_slot_ = region_;
        for (uint64_t s = up_starts_; s != 0; s &= s - 1) {
            const int bit = std::countr_zero(s);
            int32_t slot = find(above_[bit]);
            if (slot < region_ || slot >= region_ + region_size) {  // not moved yet
                size_[next_slot_] = size_[slot];
                size_[slot] = -static_cast<int64_t>(next_slot_);
                slot = next_slot_++;
            }
            above_[bit] = slot;
        }
        for (int32_t slot = old_region; slot < old_end; ++slot)
            largest_ = std::max(largest_, size_[slot]);
    }

    uint64_t up_ = 0;         // the ink of the row above
    uint64_t up_starts_ = 0;  // the first cells of its stretches
    // Only what is written is read (the entries at first cells, the slots handed out): a small
    // picture touches a page or two of these.
    std::array<int32_t, 64> labels_a_;
    std::array<int32_t, 64> labels_b_;
    int32_t* row_ = labels_a_.data();    // a slot at each first cell of the row being labelled
    int32_t* above_ = labels_b_.data();  // the same for the row above
    std::array<int64_t, 1 + 2 * region_size> size_;  // slot 0 unused, then the two regions
    int32_t region_ = 1;
    int32_t next_slot_ = 1;
    int64_t labels_ = 0;
    int64_t merges_ = 0;
    int64_t largest_ = 0;  // of the regions left
};

// The labelling of a single column: its blots are its runs of ink, each handing out one
// label. The column is given as bits, 32 rows at a time at most, and taken a run at a time.
class ColumnLabelling {
  public:
    explicit ColumnLabelling(int32_t) {}

    // The next `count` rows (1 to 32), row k in bit k of `bits`, which has no bit above them.
    void add_column(uint64_t bits, int count) {
        int at = 0;
        while (at < count) {
            const uint64_t rest = bits >> at;
            if ((rest & 1) == 0) {  // blank rows: the run above, if any, has ended
                largest_ = std::max(largest_, run_);
                run_ = 0;
                if (rest == 0) return;
                at += std::countr_zero(rest);
            }
            const int ink = std::countr_zero(~(bits >> at));
            labels_ += run_ == 0 ? 1 : 0;
            run_ += ink;
            at += ink;
        }
    }
    NarrowAnswer answer() const { return {labels_, std::max(largest_, run_), labels_}; }

  private:
    int64_t run_ = 0;  // the run of ink that reaches the last row given
    int64_t labels_ = 0;
    int64_t largest_ = 0;
};

// The labelling of rows of two cells, which hold one stretch of ink at most, so that
// at most one blot is alive at a time: a row of ink that touches the row above adds to it,
// any other ends it (and a row of ink starts the next). A fixed few steps per row, no branch.
class OneBlotLabelling {
  public:
    explicit OneBlotLabelling(int32_t) {}

    // The state in locals over the loop, so that it stays in registers.
    void add_rows(const uint64_t* ink, const int64_t* times, std::size_t count) {
        uint64_t up = up_;
        int64_t size = size_;
        int64_t blots = blots_;
        int64_t labels = labels_;
        int64_t largest = largest_;
        for (std::size_t k = 0; k < count; ++k) {
            const uint64_t cells = ink[k];
            // All ones where the row touches the one above, as masks and sums: no branch.
            const int64_t touches = -static_cast<int64_t>((cells & up) != 0);
            // Cell by cell, a label for the first cell of the stretch where it has no ink above.
            labels += two_bits(cells & ~(cells << 1) & ~up);
            blots += static_cast<int64_t>(cells != 0) & ~touches;
            // A size as it grows is never above the final one, so the largest may take it.
            size = (size & touches) + two_bits(cells) * times[k];
            largest = largest < size ? size : largest;
            up = cells;
        }
        up_ = up;
        size_ = size;
        blots_ = blots;
        labels_ = labels;
        largest_ = largest;
    }
    NarrowAnswer answer() const { return {blots_, largest_, labels_}; }

  private:
    // The bits set in a value below 4 (a processor without a popcount instruction is the
    // build's default, and std::popcount is then a dozen steps).
    static int64_t two_bits(uint64_t value) {
        return static_cast<int64_t>((value & 1) + (value >> 1));
    }

    uint64_t up_ = 0;   // the row above
    int64_t size_ = 0;  // of the blot alive in it, if any
    int64_t blots_ = 0;
    int64_t labels_ = 0;
    int64_t largest_ = 0;
};

namespace narrow_detail {

// The bytes of 64 from `bytes` that are line feeds, carriage returns and "1", a bit each.
struct Block {
    uint64_t feeds = 0;
    uint64_t returns = 0;
    uint64_t ink = 0;
};

inline Block classify(const char* bytes) {
    Block block;
#ifdef __SSE2__
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        const auto bits = [&](char c) {
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)));
            return static_cast<uint64_t>(static_cast<uint32_t>(mask)) << (16 * part);
        };
        block.feeds |= bits('\n');
        block.returns |= bits('\r');
        block.ink |= bits('1');
    }
#else
    for (int k = 0; k < 64; ++k) {
        block.feeds |= static_cast<uint64_t>(bytes[k] == '\n') << k;
        block.returns |= static_cast<uint64_t>(bytes[k] == '\r') << k;
        block.ink |= static_cast<uint64_t>(bytes[k] == '1') << k;
    }
#endif
    return block;
}

// The first `count` bits (up to 64).
inline uint64_t low_bits(std::size_t count) {
    return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

// The even bits of `word` (bits 0, 2, 4, ...) packed into its low 32 bits.
inline uint64_t even_bits(uint64_t word) {
    word &= 0x5555555555555555;
    word = (word | word >> 1) & 0x3333333333333333;
    word = (word | word >> 2) & 0x0f0f0f0f0f0f0f0f;
    word = (word | word >> 4) & 0x00ff00ff00ff00ff;
    word = (word | word >> 8) & 0x0000ffff0000ffff;
    return (word | word >> 16) & 0x00000000ffffffff;
}

// The bytes of one window, as bit maps; one word of 0 follows each.
struct Window {
    static constexpr std::size_t bytes = std::size_t{1} << 13;
    static constexpr std::size_t words = bytes / 64;
    std::array<uint64_t, words + 1> feeds;
    std::array<uint64_t, words + 1> returns;
    std::array<uint64_t, words + 1> ink;
    std::size_t size = 0;

    void load(const char* text, std::size_t count) {
        size = count;
        std::size_t w = 0;
        const auto put = [&](const Block& block) {
            feeds[w] = block.feeds;
            returns[w] = block.returns;
            ink[w] = block.ink;
            ++w;
        };
        while (64 * w + 64 <= count) put(classify(text + 64 * w));
        if (64 * w < count) {  // the last bytes, too few for a block: padded with blanks
            char last[64];
            std::memset(last, '0', sizeof last);
            std::memcpy(last, text + 64 * w, count - 64 * w);
            put(classify(last));
        }
        while (w <= words) put(Block{});
    }

    // The ink of the cells from byte `from`, which lie in the window, under `mask`: the first
    // m bits. Up to 57 bits are one load from the byte that holds the first.
    uint64_t cells(std::size_t from, uint64_t mask) const {
        if constexpr (std::endian::native == std::endian::little) {
            if (mask >> 56 == 0) {
                uint64_t word = 0;
                std::memcpy(&word, reinterpret_cast<const unsigned char*>(ink.data()) + from / 8,
                            8);
                return (word >> (from % 8)) & mask;
            }
        }
        const std::size_t w = from / 64;
        const auto shift = static_cast<int>(from % 64);
        return ((ink[w] >> shift) | ((ink[w + 1] << 1) << (63 - shift))) & mask;
    }
};

// Where the line feeds of a window that begins a row fall when every row is m cells and a
// line feed (the common layout), and the last cells of those rows, which must be no carriage
// return.
struct Layout {
    std::size_t stride = 0;
    std::array<uint64_t, Window::words + 1> feeds{};
    std::array<uint64_t, Window::words + 1> last_cells{};

    explicit Layout(std::size_t m) : stride(m + 1) {
        for (std::size_t at = m; at < 64 * Window::words; at += stride) {
            feeds[at / 64] |= uint64_t{1} << (at % 64);
            last_cells[(at - 1) / 64] |= uint64_t{1} << ((at - 1) % 64);
        }
    }

    // How many rows from the window's start, up to `most`, are laid out so.
    std::size_t rows_in(const Window& window, std::size_t most) const {
        if (window.size < stride) return 0;
        const std::size_t rows = std::min((window.size - stride) / stride + 1, most);
        const std::size_t bits = rows * stride;
        std::size_t w = 0;
        for (; 64 * w + 64 <= bits; ++w)
            if (window.feeds[w] != feeds[w] || (window.returns[w] & last_cells[w]) != 0) return 0;
        const uint64_t below = low_bits(bits - 64 * w);
        if (((window.feeds[w] ^ feeds[w]) & below) != 0 ||
            (window.returns[w] & last_cells[w] & below) != 0)
            return 0;
        return rows;
    }
};

// The rows of one window, equal rows in a row kept once with their number.
struct Rows {
    static constexpr std::size_t most = Window::bytes / 2 + 1;
    // Only what is written is read: a small picture touches a page or two of it.
    std::array<uint64_t, most + 1> ink;
    std::array<int64_t, most + 1> times;
    std::size_t count = 0;  // entries 1 to count; entry 0 is the last of the window before

    Rows() {
        ink[0] = 0;
        times[0] = 0;
    }

    // Adds `rows` rows, the k-th `row(k)`, with no branch on whether a row repeats the one
    // before (random rows make it a coin toss), the run kept in registers.
    template <class Row>
    void add(std::size_t rows, Row row) {
        std::size_t at = count;
        uint64_t last = ink[at];
        int64_t run = times[at];
        for (std::size_t k = 0; k < rows; ++k) {
            const uint64_t next = row(k);
            const bool same = next == last;
            at += same ? 0 : 1;
            run = same ? run + 1 : 1;
            last = next;
            ink[at] = next;
            times[at] = run;
        }
        count = at;
    }
    template <class Labelling>
    void label(Labelling& labelling) {
        // The last entry may go on in the next window: it moves to entry 0, still open.
        if (count == 0) return;
        const std::size_t first = times[0] != 0 ? 0 : 1;
        labelling.add_rows(ink.data() + first, times.data() + first, count - first);
        ink[0] = ink[count];
        times[0] = times[count];
        count = 0;
    }
    template <class Labelling>
    void finish(Labelling& labelling) {
        label(labelling);
        if (times[0] != 0) labelling.add_rows(ink.data(), times.data(), 1);
    }
};

}  // namespace narrow_detail

// The answer for the `n` rows (n >= 1) of `m` columns (1 to 64) whose lines begin `text`, or
// nothing where the general reading must decide (see the top of this file), labelled by
// `Labelling` (NarrowLabelling; ColumnLabelling or OneBlotLabelling for one or two columns).
template <class Labelling>
std::optional<NarrowAnswer> narrow_answer(std::string_view text, int32_t n, int32_t m) {
    constexpr bool column = std::is_same_v<Labelling, ColumnLabelling>;  // rows as bits
    Labelling labelling(m);
    narrow_detail::Window window;
    narrow_detail::Rows rows;
    const auto width = static_cast<std::size_t>(m);
    const narrow_detail::Layout layout(width);
    const uint64_t mask = narrow_detail::low_bits(width);
    int64_t left = n;     // rows still to read
    std::size_t pos = 0;  // where the window begins in `text`
    // The row from `start` to `end` of the window; false where it is too short.
    const auto take = [&](std::size_t start, std::size_t end, bool fed) {
        // A carriage return before the line feed is no cell.
        if (end - start <= width && (end - start < width || (fed && text[pos + end - 1] == '\r')))
            return false;
        if constexpr (column)
            labelling.add_column(window.cells(start, mask), 1);
        else
            rows.add(1, [&](std::size_t) { return window.cells(start, mask); });
        --left;
        return true;
    };
    while (left > 0) {
        if (pos >= text.size()) return std::nullopt;  // a missing row
        window.load(text.data() + pos, std::min(narrow_detail::Window::bytes, text.size() - pos));
        std::size_t start = 0;  // of the next row, in the window
        const std::size_t laid_out = layout.rows_in(window, static_cast<std::size_t>(left));
        if (laid_out != 0) {  // no line feed to find, no length to check
            const std::size_t stride = layout.stride;
            if constexpr (column) {  // the cells are the even bits: 32 rows a word
                for (std::size_t k = 0; k < laid_out; k += 32) {
                    const auto count = std::min<std::size_t>(32, laid_out - k);
                    labelling.add_column(narrow_detail::even_bits(window.ink[k / 32]) &
                                             narrow_detail::low_bits(count),
                                         static_cast<int>(count));
                }
            } else {
                rows.add(laid_out, [&](std::size_t k) { return window.cells(k * stride, mask); });
            }
            start = laid_out * stride;
            left -= static_cast<int64_t>(laid_out);
        } else {
            // Walking the line feeds, not searching for each row's: no row waits for the last.
            for (std::size_t w = 0; 64 * w < window.size && left > 0; ++w)
                for (uint64_t feeds = window.feeds[w]; feeds != 0 && left > 0; feeds &= feeds - 1) {
                    const std::size_t end =
                        64 * w + static_cast<std::size_t>(std::countr_zero(feeds));
                    if (!take(start, end, true)) return std::nullopt;
                    start = end + 1;
                }
            // The input's last line, without a line feed.
            if (left > 0 && start < window.size && pos + window.size == text.size()) {
                if (!take(start, window.size, false)) return std::nullopt;
                start = window.size;
            }
            if (start == 0) return std::nullopt;  // one line longer than the window
        }
        if constexpr (!column) rows.label(labelling);
        pos += start;
    }
    if constexpr (!column) rows.finish(labelling);
    return labelling.answer();
}

inline std::optional<NarrowAnswer> narrow_answer(std::string_view text, int32_t n, int32_t m) {
    if (m == 1) return narrow_answer<ColumnLabelling>(text, n, m);
    if (m == 2) return narrow_answer<OneBlotLabelling>(text, n, m);
    return narrow_answer<NarrowLabelling>(text, n, m);
}

}  // namespace blot
