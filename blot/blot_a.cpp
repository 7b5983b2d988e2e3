// blot_a: the blots of a picture (maximal groups of "1" cells joined through shared sides):
// how many there are and the size of the largest, by breadth-first flood fill.
//
// The picture is n rows of m cells; row i is the i-th whitespace-delimited token after n and
// m, of which only the first m bytes count. Cells are kept as one bit each, set while the
// cell is inked and not yet reached, in rows of m + 1 bits framed by blank bits (a blank
// column between rows, a blank row above and below), so that a neighbour needs no bounds
// test. Cells are scanned in row order; each unreached inked cell starts a fill that clears
// every cell it reaches. The queue is a ring of packed cell indices that grows only with the
// fill front.
// Cost: O(n * m) time; memory the input, n * m / 8 bytes and the largest fill front.
// Checked against hand-worked pictures (corners, rings, combs) and against blot_b on pictures
// both read alike.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "blot/picture.hpp"
#include "common/run.hpp"
#include "common/scanner.hpp"

namespace {

// Inked cells not yet reached, one bit each; cell (r, c) is bit (r + 1) * width + c.
struct Picture {
    uint64_t width = 0;
    std::vector<uint64_t> unreached;

    bool take(uint64_t cell) {
        uint64_t& word = unreached[cell >> 6];
        const uint64_t bit = uint64_t{1} << (cell & 63);
        const bool was_set = (word & bit) != 0;
        word &= ~bit;
        return was_set;
    }
};

template <class Cell>
class CellRing {
  public:
    bool empty() const { return count_ == 0; }
    void push(Cell cell) {
        if (count_ == slots_.size()) grow();
        slots_[(head_ + count_) & (slots_.size() - 1)] = cell;
        ++count_;
    }
    Cell pop() {
        const Cell cell = slots_[head_];
        head_ = (head_ + 1) & (slots_.size() - 1);
        --count_;
        return cell;
    }

  private:
    void grow() {
        std::vector<Cell> larger(std::max<std::size_t>(1024, slots_.size() * 2));
        for (std::size_t i = 0; i < count_; ++i)
            larger[i] = slots_[(head_ + i) & (slots_.size() - 1)];
        slots_.swap(larger);
        head_ = 0;
    }

    std::vector<Cell> slots_;  // a power of two in size
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

struct Tally {
    int64_t blots = 0;
    int64_t largest = 0;
};

// Cell is the narrowest unsigned type that holds every bit index of the picture.
template <class Cell>
Tally fill_all(Picture& picture) {
    const uint64_t width = picture.width;
    CellRing<Cell> queue;
    Tally tally;
    for (std::size_t w = 0; w < picture.unreached.size(); ++w) {
        while (picture.unreached[w] != 0) {
            const uint64_t start = w * 64 + std::countr_zero(picture.unreached[w]);
            picture.take(start);
            ++tally.blots;
            int64_t size = 1;
            queue.push(static_cast<Cell>(start));
            while (!queue.empty()) {
                const uint64_t cell = queue.pop();
                for (uint64_t next : {cell - width, cell - 1, cell + 1, cell + width}) {
                    if (picture.take(next)) {
                        ++size;
                        queue.push(static_cast<Cell>(next));
                    }
                }
            }
            tally.largest = std::max(tally.largest, size);
        }
    }
    return tally;
}

// Reads the n rows; with a picture, marks their inked cells in it. A missing or short row
// rejects the instance.
void read_rows(frame::Scanner& in, int32_t n, int32_t m, Picture* picture) {
    for (int32_t r = 0; r < n; ++r) {
        const std::string_view row = in.token();
        if (row.empty())
            frame::reject("blot.in: row " + std::to_string(r + 1) +
                          ": missing, the input ends before it");
        if (row.size() < static_cast<std::size_t>(m))
            frame::reject("blot.in: row " + std::to_string(r + 1) + blot::short_row(row.size(), m));
        if (picture == nullptr) continue;
        const uint64_t base = (static_cast<uint64_t>(r) + 1) * picture->width;
        for (int32_t c = 0; c < m; ++c) {
            const uint64_t cell = base + static_cast<uint64_t>(c);
            picture->unreached[cell >> 6] |= static_cast<uint64_t>(row[c] == '1') << (cell & 63);
        }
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
        read_rows(in, n, m, nullptr);
        frame::reject("blot.in: the input is too short for " + std::to_string(n) + " rows of " +
                      std::to_string(m) + " cells");
    }

    Picture picture;
    picture.width = columns + 1;
    const uint64_t cells = (rows + 2) * picture.width;
    try {
        picture.unreached.assign(static_cast<std::size_t>(cells / 64 + 1), 0);
    } catch (const std::bad_alloc&) {
        frame::reject("blot.in: a picture of " + std::to_string(n) + " by " + std::to_string(m) +
                      " cells does not fit in memory");
    }
    read_rows(in, n, m, &picture);

    const Tally tally =
        cells <= (uint64_t{1} << 32) ? fill_all<uint32_t>(picture) : fill_all<uint64_t>(picture);
    blot::write_answer(out, tally.blots, tally.largest);
}

}  // namespace

int main() {
    return frame::run({"blot_a", "blot", frame::Binding::standard_streams, solve});
}
