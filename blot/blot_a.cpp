// blot_a: the blots of a picture, counted by breadth-first flood fill.
//
// Computes: the number of blots (maximal groups of "1" cells joined through shared sides) and
//           the size of the largest, 0 0 for a picture without ink.
// Reads:    blot.in: the row count n and the column count m, each a whole signed 32-bit
//           token, then n rows: row i is the i-th whitespace-delimited token after them, of
//           which the first m bytes are the cells ("1" inked, any other byte blank) and the
//           rest is ignored; no row is read when n or m is 0. Writes the count, a blank, the
//           largest size.
// Method:   the cells kept as one bit each in rows framed by blank bits; each inked cell not
//           yet reached, in row order, starts a breadth-first fill that clears what it reaches,
//           a run of a row's unreached cells at a time, found and cleared with word operations.
// Cost:     O(n * m) time; memory the input, n * m / 8 bytes and the largest fill front.
// Rejects:  a size that is missing or not wholly a signed 32-bit decimal, naming it; a
//           negative size; a row that is missing or holds fewer than m bytes; a picture that
//           does not fit in memory.
// Verified: the case table and example (cases.blot: corners, rings, combs, short rows), the
//           cross-check with its checker and agreement pairs and the literal reference
//           blot/bench/baseline_blot_a.cpp run beside it (crosscheck.blot), the sweep (sweep.blot),
//           the fuzz target fuzz_blot_a.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "blot/picture.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// Inked cells not yet reached, one bit each; cell (r, c) is bit (r + 1) * width + c. A row
// has m + 1 bits, and the bits that are no cell stay 0: a blank column between rows and a
// blank row above and below frame the picture, so that a neighbour needs no bounds test.
struct Picture {
    uint64_t width = 0;
    std::vector<uint64_t> unreached;

    // 1 if the cell is inked and not yet reached, else 0.
    uint64_t peek(uint64_t cell) const { return (unreached[cell >> 6] >> (cell & 63)) & 1; }

    // The run of unreached cells in a row on both sides of `cell` (which may be reached
    // already): its first and its last cell, cell itself when both neighbours are reached.
    // Each walk ends at the latest at the blank column beside the row.
    uint64_t run_first(uint64_t cell) const {
        std::size_t w = cell >> 6;
        const uint64_t blanks = ~unreached[w] & ((uint64_t{1} << (cell & 63)) - 1);
        if (blanks != 0) return w * 64 + 64 - static_cast<uint64_t>(std::countl_zero(blanks));
        while (unreached[w - 1] == ~uint64_t{0}) --w;
        return (w - 1) * 64 + 64 - static_cast<uint64_t>(std::countl_zero(~unreached[w - 1]));
    }
    uint64_t run_last(uint64_t cell) const {
        std::size_t w = cell >> 6;
        const uint64_t blanks = ~unreached[w] & ~((uint64_t{2} << (cell & 63)) - 1);
        if (blanks != 0) return w * 64 + static_cast<uint64_t>(std::countr_zero(blanks)) - 1;
        while (unreached[w + 1] == ~uint64_t{0}) ++w;
        return (w + 1) * 64 + static_cast<uint64_t>(std::countr_zero(~unreached[w + 1])) - 1;
    }

    // Marks the cells from `first` to `last` reached.
    void reach(uint64_t first, uint64_t last) {
        const std::size_t wf = first >> 6;
        const std::size_t wl = last >> 6;
        const uint64_t below_first = (uint64_t{1} << (first & 63)) - 1;
        const uint64_t up_to_last = (uint64_t{2} << (last & 63)) - 1;  // all ones for bit 63
        if (wf == wl) {
            unreached[wf] &= below_first | ~up_to_last;
            return;
        }
        unreached[wf] &= below_first;
        for (std::size_t w = wf + 1; w < wl; ++w) unreached[w] = 0;
        unreached[wl] &= ~up_to_last;
    }

    // Reaches the run of unreached cells around `cell` and returns its first and last cell.
    // Most runs lie in one word, which is then read and written once.
    std::pair<uint64_t, uint64_t> reach_run(uint64_t cell) {
        const std::size_t w = cell >> 6;
        const uint64_t bit = cell & 63;
        const uint64_t word = unreached[w];
        const uint64_t below = ~word & ((uint64_t{1} << bit) - 1);
        const uint64_t above = ~word & ~((uint64_t{2} << bit) - 1);
        if (below == 0 || above == 0) {
            const uint64_t first = run_first(cell);
            const uint64_t last = run_last(cell);
            reach(first, last);
            return {first, last};
        }
        const auto low = static_cast<uint64_t>(64 - std::countl_zero(below));  // first bit
        const auto high = static_cast<uint64_t>(std::countr_zero(above));      // past the last
        unreached[w] = word & ~((uint64_t{1} << high) - (uint64_t{1} << low));
        return {w * 64 + low, w * 64 + high - 1};
    }

    // The first unreached cell from `from` to `to`, else a value above `to`.
    uint64_t next_unreached(uint64_t from, uint64_t to) const {
        std::size_t w = from >> 6;
        uint64_t word = unreached[w] & (~uint64_t{0} << (from & 63));
        while (word == 0) {
            if (++w * 64 > to) return to + 1;
            word = unreached[w];
        }
        return w * 64 + static_cast<uint64_t>(std::countr_zero(word));
    }

    // Marks the inked cells of row r, given one bit per cell from bit 0 of words[0] on; the
    // row starts anywhere in a word, so each word is split over two.
    void add_row(uint64_t r, const std::vector<uint64_t>& words) {
        const uint64_t base = (r + 1) * width;
        // The high part of the row's last word goes one word further.
        assert(!words.empty() && ((base + 64 * (words.size() - 1)) >> 6) + 1 < unreached.size());
        for (std::size_t k = 0; k < words.size(); ++k) {
            const uint64_t bit = base + 64 * k;
            const uint64_t shift = bit & 63;
            unreached[bit >> 6] |= words[k] << shift;
            if (shift != 0) unreached[(bit >> 6) + 1] |= words[k] >> (64 - shift);
        }
    }
};

// The room of a first-in first-out queue of runs: a ring that grows only with the fill front.
// The fill keeps the queue's two ends in locals: as members they would be reloaded after every
// store to the picture's words, which may be the same type.
template <class Cell>
class CellRing {
  public:
    Cell* slots() { return slots_.data(); }
    std::size_t mask() const { return slots_.size() - 1; }  // slots_.size() is a power of two

    // Doubles the ring; the cells from `head` to `tail` (counting up, masked on use) move to
    // 0 to tail - head.
    void grow(std::size_t head, std::size_t tail) {
        std::vector<Cell> larger(slots_.size() * 2);
        for (std::size_t i = 0; head + i != tail; ++i) larger[i] = slots_[(head + i) & mask()];
        slots_.swap(larger);
    }

  private:
    std::vector<Cell> slots_ = std::vector<Cell>(1024);
};

struct Tally {
    int64_t blots = 0;
    int64_t largest = 0;
};

// The breadth-first fill of the blot of `start`, already reached, a run of cells at a time:
// a run is reached whole, and the runs of the rows above and below that touch it follow it in
// the queue, each as its first and last cell. Returns the blot's size.
template <class Cell>
int64_t fill(Picture& picture, CellRing<Cell>& queue, uint64_t start) {
    const uint64_t width = picture.width;
    Cell* slots = queue.slots();
    std::size_t mask = queue.mask();
    std::size_t head = 0;  // both count up; masked on use
    std::size_t tail = 0;
    int64_t size = 0;
    // Reaches the run that holds `cell`, counts its cells and queues it.
    const auto take_run = [&](uint64_t cell) {
        const auto [first, last] = picture.reach_run(cell);
        size += static_cast<int64_t>(last - first + 1);
        if (tail - head + 2 > mask + 1) {
            queue.grow(head, tail);
            tail -= head;
            head = 0;
            slots = queue.slots();
            mask = queue.mask();
        }
        slots[tail++ & mask] = static_cast<Cell>(first);
        slots[tail++ & mask] = static_cast<Cell>(last);
        return last;
    };
    // Takes every run that meets the cells from `from` to `to`.
    const auto take_runs = [&](uint64_t from, uint64_t to) {
        for (uint64_t cell = picture.next_unreached(from, to); cell <= to;
             cell = picture.next_unreached(take_run(cell) + 2, to)) {
        }
    };
    take_run(start);
    while (head != tail) {
        const uint64_t first = slots[head++ & mask];
        const uint64_t last = slots[head++ & mask];
        // A reached cell lies inside the frame, and so do its neighbours, as Cell values.
        assert(first >= width && last + width < picture.unreached.size() * 64);
        assert(last + width <= std::numeric_limits<Cell>::max());
        take_runs(first - width, last - width);
        take_runs(first + width, last + width);
    }
    return size;
}

// Cells are scanned in row order; each inked cell not yet reached starts a fill that clears
// every cell it reaches. Cell is the narrowest unsigned type that holds every bit index of the
// picture.
template <class Cell>
Tally fill_all(Picture& picture) {
    const uint64_t width = picture.width;
    CellRing<Cell> queue;
    Tally tally;
    std::vector<uint64_t>& unreached = picture.unreached;
    for (std::size_t w = 0; w < unreached.size(); ++w) {
        // The word is kept in a register between blots and stored as it changes, so that
        // the scan does not wait on its own stores.
        uint64_t word = unreached[w];
        while (word != 0) {
            const int bit = std::countr_zero(word);
            const uint64_t start = w * 64 + static_cast<uint64_t>(bit);
            word &= word - 1;
            unreached[w] = word;
            ++tally.blots;
            // Every cell before the start in row order is blank or reached, and so are its
            // upper and left neighbours: a start whose right and lower neighbours are not
            // inked is a blot of one cell, the whole of its fill, and needs no queue. Random
            // ink has many of those.
            const uint64_t right = bit == 63 ? picture.peek(start + 1) : (word >> (bit + 1)) & 1;
            if ((right | picture.peek(start + width)) == 0) {
                tally.largest = std::max<int64_t>(tally.largest, 1);
                continue;
            }
            tally.largest = std::max(tally.largest, fill(picture, queue, start));
            word = unreached[w];
        }
    }
    return tally;
}

// Any byte of code 32 or less among the eight from `bytes` (white space is among those):
// a byte b below 0x21 is the only way for b - 0x21 to borrow into a high bit that b lacks,
// and as a test for any such byte the borrows between bytes do no harm.
bool has_low_byte(const char* bytes) {
    uint64_t x = 0;
    std::memcpy(&x, bytes, 8);
    return ((x - 0x2121212121212121) & ~x & 0x8080808080808080) != 0;
}

// Whether any of the sixteen bytes from `bytes` is of code 32 or less.
#ifdef __SSE2__
bool has_low_byte16(const char* bytes) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    // An unsigned byte is at most 32 exactly when the minimum with 32 leaves it unchanged.
    const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(32)), v);
    return _mm_movemask_epi8(low) != 0;
}
#else
bool has_low_byte16(const char* bytes) {
    return has_low_byte(bytes) || has_low_byte(bytes + 8);
}
#endif

// The number of bytes from `from` on, up to `limit` of them, before the first white space.
std::size_t run_without_space(std::string_view input, std::size_t from, std::size_t limit) {
    std::size_t k = 0;
    // Rows are long runs of cells: sixteen bytes are tested at a time for a byte that may be
    // white space.
    while (k + 16 <= limit && !has_low_byte16(input.data() + from + k)) k += 16;
    while (k + 8 <= limit && !has_low_byte(input.data() + from + k)) k += 8;
    while (k < limit && !frame::is_space(static_cast<unsigned char>(input[from + k]))) ++k;
    return k;
}

// Reads the n rows from `input`, at `pos`; with a picture, marks their inked cells in it. A
// missing or short row rejects the instance. Row r is the r-th token: its white space before
// it is skipped and only its first m bytes are cells.
void read_rows(std::string_view input, std::size_t pos, int32_t n, int32_t m, Picture* picture) {
    const auto columns = static_cast<std::size_t>(m);
    std::vector<uint64_t> ink((columns + 63) / 64);
    for (int32_t r = 0; r < n; ++r) {
        while (pos < input.size() && frame::is_space(static_cast<unsigned char>(input[pos]))) ++pos;
        if (pos == input.size())
            frame::reject("blot.in: row " + std::to_string(r + 1) +
                          ": missing, the input ends before it");
        const std::size_t cells =
            run_without_space(input, pos, std::min(columns, input.size() - pos));
        if (cells < columns)
            frame::reject("blot.in: row " + std::to_string(r + 1) + blot::short_row(cells, m));
        if (picture != nullptr) {
            blot::ink_words(input.data() + pos, columns, ink.data());
            picture->add_row(static_cast<uint64_t>(r), ink);
        }
        pos += columns;
        assert(pos <= input.size());
        pos += run_without_space(input, pos, input.size() - pos);
    }
}

int32_t read_size(frame::Scanner& in, std::string_view what) {
    const std::string_view token = in.token();
    int32_t value = 0;
    if (!frame::parse_whole(token, value)) frame::reject(blot::unreadable_size(token, what));
    if (value < 0)
        frame::reject("blot.in: " + std::string(what) + " is negative: " + std::to_string(value));
    return value;
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "blot.in");
    const int32_t n = read_size(in, "the number of rows");
    const int32_t m = read_size(in, "the number of columns");
    if (n == 0 || m == 0) {
        blot::write_answer(out, 0, 0);
        return;
    }

    // n rows of m bytes, apart from one another, need n * m + n - 1 bytes: an input that
    // cannot hold them has a missing or short row, and nothing is allocated for it.
    const uint64_t rows = static_cast<uint64_t>(n);
    const uint64_t columns = static_cast<uint64_t>(m);
    if (rows * columns + rows - 1 > in.remaining()) {
        read_rows(input, in.position(), n, m, nullptr);
        frame::reject("blot.in: the input is too short for " + std::to_string(n) + " rows of " +
                      std::to_string(m) + " cells");
    }

    Picture picture;
    picture.width = columns + 1;
    const uint64_t cells = (rows + 2) * picture.width;
    try {
        // One word past the last cell's, for the high part of a row's last word.
        picture.unreached.assign(static_cast<std::size_t>(cells / 64 + 2), 0);
    } catch (const std::bad_alloc&) {
        frame::reject("blot.in: a picture of " + std::to_string(n) + " by " + std::to_string(m) +
                      " cells does not fit in memory");
    }
    read_rows(input, in.position(), n, m, &picture);

    const Tally tally =
        cells <= (uint64_t{1} << 32) ? fill_all<uint32_t>(picture) : fill_all<uint64_t>(picture);
    blot::write_answer(out, tally.blots, tally.largest);
}

}  // namespace

int main() {
    return frame::run({"blot_a", "blot", frame::Binding::standard_streams, solve});
}
