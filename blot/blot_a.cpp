// blot_a: the blots of a picture, counted by breadth-first flood fill.
//
// Computes: the number of blots (maximal groups of "1" cells joined through shared sides) and
//           the size of the largest, 0 0 for a picture without ink.
// Reads:    blot.in: the row count n and the column count m, each a whole signed 32-bit
//           token, then n rows: row i is the i-th whitespace-delimited token after them, of
//           which the first m bytes are the cells ("1" inked, any other byte blank) and the
//           rest is ignored; no row is read when n or m is 0. Writes the count, a blank, the
//           largest size.
// Method:   the cells kept as one bit each, every row in whole 64-bit words whose last bit is
//           blank, framed by a blank row above and below; the rows' white space is looked for
//           and their bits made in one pass, 64 bytes at a time. Each inked cell not yet
//           reached, in row order, starts a breadth-first fill that clears what it reaches: a
//           queue of pieces, the cells of one word reached in one step, their runs found with
//           carries and shifts; a run with no ink below it that ends inside its word is a whole
//           blot of its own, counted without a fill.
// Cost:     O(n * m) time; memory the input, n * (m / 64 + 1) * 8 bytes and the largest fill
//           front.
// Rejects:  a size that is missing or not wholly a signed 32-bit decimal, naming it; a
//           negative size; a row that is missing or holds fewer than m bytes; a picture that
//           does not fit in memory.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "blot/picture.hpp"
#include "blot/token_cells.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

// Inked cells not yet reached, one bit each. Row r is the `stride` words from word
// (r + 1) * stride on, cell (r, c) bit c % 64 of the row's word c / 64; the bits that are no
// cell stay 0. The last word of a row has its top bit blank, and a blank row lies above and
// below the picture, so that a cell's neighbours in the same word or in the words beside and
// above and below it need no bounds test.
struct Picture {
    std::size_t stride = 0;
    std::vector<uint64_t> unreached;
};

// The cells of `ink` in the runs (of adjacent set bits) that hold a cell of `seeds`, which
// lie in `ink`.
inline uint64_t runs_through(uint64_t seeds, uint64_t ink) {
    // Towards the higher bits (the cells to the right) the sum does it: a seed generates a
    // carry and every inked bit above it passes the carry on, up to the run's end.
    const uint64_t carries = (seeds + ink) ^ seeds ^ ink;
    const uint64_t up = ink & (seeds | carries);
    // Towards the lower bits no carry runs: a fill that doubles its reach at every step. Runs
    // are mostly short, and after three steps, which reach seven cells, the fill is seldom
    // unfinished.
    uint64_t down = seeds;
    uint64_t path = ink;
    down |= (down >> 1) & path;
    path &= path >> 1;
    down |= (down >> 2) & path;
    path &= path >> 2;
    down |= (down >> 4) & path;
    if ((((down >> 1) & ink) & ~down) != 0) {
        path &= path >> 4;
        down |= (down >> 8) & path;
        path &= path >> 8;
        down |= (down >> 16) & path;
        path &= path >> 16;
        down |= (down >> 32) & path;
    }
    return up | down;
}

// How the fill counts the bits of a word. The x86-64 baseline has no instruction for it, and
// std::popcount then calls a library function; the processor's own instruction (on every
// x86-64 processor since about 2008) is used where the build or the processor offers it.
enum class Count { inline_sum, instruction };

// The number of bits set in `bits`.
template <Count how>
int64_t count_bits(uint64_t bits) {
    if constexpr (how == Count::instruction) {
        return std::popcount(bits);
    } else {
        bits -= (bits >> 1) & 0x5555555555555555;
        bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
        bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
        return static_cast<int64_t>((bits * 0x0101010101010101) >> 56);
    }
}

// A piece of a blot: the cells of one word of a row that one step of the fill reached.
struct Piece {
    std::size_t word = 0;
    uint64_t cells = 0;
};

// The room of a first-in first-out queue of pieces: a ring that grows only with the fill
// front.
class PieceRing {
  public:
    Piece* slots() { return slots_.data(); }
    std::size_t mask() const { return slots_.size() - 1; }  // slots_.size() is a power of two

    // Doubles the ring; the pieces from `head` to `tail` (counting up, masked on use) move to
    // 0 to tail - head.
    void grow(std::size_t head, std::size_t tail) {
        std::vector<Piece> larger(slots_.size() * 2);
        for (std::size_t i = 0; head + i != tail; ++i) larger[i] = slots_[(head + i) & mask()];
        slots_.swap(larger);
    }

  private:
    std::vector<Piece> slots_ = std::vector<Piece>(1024);
};

// The breadth-first fill of the blot of the unreached cell `seed` (one bit) of word `word`, a
// piece at a time; returns the blot's size. A piece is reached whole: the runs of its word
// that meet the cells above or below it which reached it, and the runs that go on into the
// words to its left and right, as pieces of their own. Every piece taken waits in the queue
// until the cells above and below it are looked at.
template <Count how>
int64_t fill(Picture& picture, PieceRing& queue, std::size_t word, uint64_t seed) {
    uint64_t* const unreached = picture.unreached.data();
    const std::size_t stride = picture.stride;
    // The queue's ends are locals: as members they would be reloaded after every store to the
    // picture's words, which are of the same type.
    Piece* slots = queue.slots();
    std::size_t mask = queue.mask();
    std::size_t head = 0;  // both count up; masked on use
    std::size_t tail = 0;
    int64_t size = 0;
    // Reaches `cells` of word w and queues them, if any.
    const auto push = [&](std::size_t w, uint64_t cells) {
        unreached[w] &= ~cells;
        size += count_bits<how>(cells);
        if (tail - head == mask + 1) {
            queue.grow(head, tail);
            tail -= head;
            head = 0;
            slots = queue.slots();
            mask = queue.mask();
        }
        slots[tail & mask] = Piece{w, cells};
        tail += cells != 0 ? 1 : 0;
    };
    // Reaches the runs of word w through `seeds` (unreached cells) and the rest of any run
    // that goes on past either end of the word. The blank top bit of a row's last word ends every
    // walk inside the row.
    const auto take = [&](std::size_t w, uint64_t seeds) {
        const uint64_t cells = runs_through(seeds, unreached[w]);
        push(w, cells);
        if ((cells >> 63) != 0) {
            for (std::size_t v = w + 1;; ++v) {  // the run goes on from cell 0 of word v
                const uint64_t run = unreached[v] & ~(unreached[v] + 1);
                push(v, run);
                if ((run >> 63) == 0) break;
            }
        }
        if ((cells & 1) != 0) {
            for (std::size_t v = w - 1;; --v) {  // the run goes on from cell 63 of word v
                const int ones = std::countl_one(unreached[v]);
                if (ones == 0) break;
                push(v, ~uint64_t{0} << (64 - ones));
                if (ones < 64) break;
            }
        }
    };
    take(word, seed);
    while (head != tail) {
        const Piece piece = slots[head++ & mask];
        // The blank rows around the picture make both neighbours words of the picture. Many
        // pieces touch nothing unreached: one test for both sides.
        const uint64_t above = piece.cells & unreached[piece.word - stride];
        const uint64_t below = piece.cells & unreached[piece.word + stride];
        if ((above | below) == 0) continue;
        if (above != 0) take(piece.word - stride, above);
        if (below != 0) take(piece.word + stride, below);
    }
    return size;
}

struct Tally {
    int64_t blots = 0;
    int64_t largest = 0;
};

// The length of the longest run of set bits in `bits`.
int64_t longest_run(uint64_t bits) {
    int64_t length = 0;
    for (; bits != 0; bits &= bits << 1) ++length;
    return length;
}

// Cells are scanned in row order; each inked cell not yet reached starts a fill that reaches
// every cell of its blot.
template <Count how>
Tally fill_all(Picture& picture) {
    PieceRing queue;
    Tally tally;
    std::vector<uint64_t>& unreached = picture.unreached;
    const std::size_t stride = picture.stride;
    // The rows above and below the picture are blank, and no blot starts there.
    for (std::size_t w = stride; w + stride < unreached.size(); ++w) {
        uint64_t word = unreached[w];
        if (word == 0) continue;
        // Every cell before the word in row order is blank or reached, and so is every cell
        // above it. A run of the word that has no ink below it and does not go on into the
        // next word is therefore a whole blot, and needs no fill: random ink has many of
        // those, and they are counted together.
        const uint64_t seeds = (word & unreached[w + stride]) | (word & (unreached[w + 1] << 63));
        const uint64_t joined = seeds == 0 ? 0 : runs_through(seeds, word);
        const uint64_t alone = word & ~joined;
        tally.blots += count_bits<how>(alone & ~(alone << 1));  // the runs' first cells
        if (count_bits<how>(alone) > tally.largest)
            tally.largest = std::max(tally.largest, longest_run(alone));
        // The word is kept in a register between blots and reloaded after a fill, so that
        // the scan does not wait on its own stores.
        word = joined;
        unreached[w] = word;
        while (word != 0) {
            ++tally.blots;
            tally.largest =
                std::max(tally.largest, fill<how>(picture, queue, w, word & (~word + 1)));
            word = unreached[w];
        }
    }
    return tally;
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__POPCNT__)
// The scan and its fills once more, compiled with the bit count instruction.
[[gnu::target("popcnt")]] Tally fill_all_counting(Picture& picture) {
    return fill_all<Count::instruction>(picture);
}

Tally fill_picture(Picture& picture) {
    return __builtin_cpu_supports("popcnt") ? fill_all_counting(picture)
                                            : fill_all<Count::inline_sum>(picture);
}
#else
Tally fill_picture(Picture& picture) {
#if defined(__POPCNT__) || !(defined(__x86_64__) || defined(__i386__))
    return fill_all<Count::instruction>(picture);
#else
    return fill_all<Count::inline_sum>(picture);
#endif
}
#endif

// The number of bytes from `from` on before the first white space or the input's end.
std::size_t skip_token(std::string_view input, std::size_t from) {
    std::size_t pos = from;
    while (pos < input.size() && !frame::is_space(static_cast<unsigned char>(input[pos]))) ++pos;
    return pos;
}

// Reads the n rows from `input`, at `pos`; with a picture, marks their inked cells in it. A
// missing or short row rejects the instance. Row r is the r-th token: its white space before
// it is skipped and only its first m bytes are cells.
void read_rows(std::string_view input, std::size_t pos, int32_t n, int32_t m, Picture* picture) {
    const auto columns = static_cast<std::size_t>(m);
    for (int32_t r = 0; r < n; ++r) {
        while (pos < input.size() && frame::is_space(static_cast<unsigned char>(input[pos]))) ++pos;
        if (pos == input.size())
            frame::reject("blot.in: row " + std::to_string(r + 1) +
                          ": missing, the input ends before it");
        uint64_t* words =
            picture == nullptr
                ? nullptr
                : picture->unreached.data() + (static_cast<std::size_t>(r) + 1) * picture->stride;
        const std::size_t readable = input.size() - pos;
        const std::size_t cells =
            blot::read_cells(input.data() + pos, std::min(columns, readable), readable, words);
        if (cells < columns)
            frame::reject("blot.in: row " + std::to_string(r + 1) + blot::short_row(cells, m));
        pos = skip_token(input, pos + columns);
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
    // A row's words leave its last bit blank.
    picture.stride = static_cast<std::size_t>(columns / 64 + 1);
    try {
        picture.unreached.assign(static_cast<std::size_t>(rows + 2) * picture.stride, 0);
    } catch (const std::bad_alloc&) {
        frame::reject("blot.in: a picture of " + std::to_string(n) + " by " + std::to_string(m) +
                      " cells does not fit in memory");
    }
    read_rows(input, in.position(), n, m, &picture);

    const Tally tally = fill_picture(picture);
    blot::write_answer(out, tally.blots, tally.largest);
}

}  // namespace

int main() {
    return frame::run({"blot_a", "blot", frame::Binding::standard_streams, solve});
}
