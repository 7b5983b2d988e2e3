// blot_b: the blots of a picture (maximal groups of "1" cells joined through shared sides):
// how many there are and the size of the largest, labelling the picture row by row.
//
// Computes: the number of blots and the size of the largest.
// Reads:    blot.in: n and m as runs of bytes above code 32, the rest of m's line skipped,
//           then n lines as the rows, the j-th byte of a line being column j (a carriage
//           return before the line feed is not a cell); a negative size answers 0 0. The
//           output is created only once the answer is known. Writes "<count> <largest>".
// Method:   two rows of labels; an inked cell takes its left neighbour's label, else its
//           upper neighbour's, else a new one; where the left and upper labels belong to
//           different blots the upper one is merged into the left one, through union-find.
//           Done a stretch of ink at a time on rows turned into one bit per cell; the largest
//           size is taken from the label slots as they are left behind and at the end.
// Cost:     O(n m / 64) word steps plus O(1) amortised per stretch of ink; memory in
//           proportion to m.
// Rejects:  more than 1000001 columns or 10000000 labels; a row shorter than m or missing
//           rows; too little memory; an unreadable size or a missing file is status 2.
// Verified: the case table and example (cases.blot: U-shapes, merges from the right, rings),
//           the cross-check with its checker, agreement pairs with blot_a on pictures both
//           read alike and the literal reference blot/bench/baseline_blot_b.cpp run beside it
//           on the kinds it shares (crosscheck.blot), the sweep (sweep.blot), the fuzz target
//           fuzz_blot_b.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "blot/picture.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int32_t max_columns = 1000001;
constexpr int32_t max_labels = 10000000;

// A label in use lives in a slot of `blot_size`: for a live label, the cells that carry it;
// once merged, minus the slot it was merged into (one table for the sizes and the union-find
// links; merged labels are negative and never the largest). A blot with no cell in the row
// just labelled can never grow again, so the slots are used again: new labels take the next
// slots of one of two regions, and once that region is nearly full, the blots that the row
// just labelled holds move to the start of the other one, and the first is free again (see
// Labelling::move_live). Fewer than 4 m + 8200 slots are ever used, far below the labels'
// limit. That keeps the memory in proportion to m and in cache, where one entry per label
// handed out would take 80 MB. Slot 0 stays 0: it stands for "no label".
//
// Entry j of a label row is column j (from 1); only the first column of each stretch of inked
// cells is written and read, the rows' ink bits telling where those are. After its row, an
// entry holds the slot of its blot's live label.

// Bits 0 to `bit` of a word.
uint64_t up_to(int bit) {
    return ~uint64_t{0} >> (63 - bit);
}

// The ink of one row, one bit per column (bit j - 1 of the words for column j), and the first
// column of each of its stretches of inked cells. One word of 0 follows the last column.
struct InkRow {
    std::vector<uint64_t> ink;
    std::vector<uint64_t> starts;

    explicit InkRow(int32_t m)
        : ink(static_cast<std::size_t>(m) / 64 + 2, 0), starts(ink.size(), 0) {}

    void load(std::string_view text, int32_t m) {
        blot::ink_words(text.data(), static_cast<std::size_t>(m), ink.data());
        uint64_t carry = 0;  // the ink of the last column of the previous word
        for (std::size_t w = 0; w < ink.size(); ++w) {
            starts[w] = ink[w] & ~((ink[w] << 1) | carry);
            carry = ink[w] >> 63;
        }
    }

    // The number of cells of the stretch that starts at bit `bit` of word `w`. Most end in
    // their word.
    int64_t stretch_length(std::size_t w, int bit) const {
        const uint64_t blank = ~ink[w] >> bit;
        return blank != 0 ? std::countr_zero(blank) : longer_stretch(w, bit);
    }

    // The same for a stretch that reaches the end of its word.
    int64_t longer_stretch(std::size_t w, int bit) const {
        int64_t length = 64 - bit;
        while (ink[++w] == ~uint64_t{0}) length += 64;
        return length + std::countr_zero(~ink[w]);
    }

    // Calls visit(word, bit, column) for every stretch start, in column order.
    template <class Visit>
    void each_start(Visit visit) const {
        for (std::size_t w = 0; w + 1 < ink.size(); ++w)
            for (uint64_t s = starts[w]; s != 0; s &= s - 1) {
                const int bit = std::countr_zero(s);
                visit(w, bit, static_cast<int32_t>(w * 64 + bit + 1));
            }
    }
};

// The labelling is done a stretch of inked cells at a time, on rows read many bytes at a time
// into one bit per cell. Merged labels are found again through union-find with path
// halving instead of relabelling the rows, so a merge costs almost nothing; which labels are
// handed out and how many merges happen does not depend on that, and the answer is
// `next_label` - `merge_count` - 1 blots, the largest `blot_size`. The labels of finished
// blots give their room in `blot_size` to later ones; the tables are made for the picture's
// width, so too little memory for them is a rejection, not a crash.
struct Labelling {
    int32_t m = 0;
    int32_t next_label = 1;
    int64_t merge_count = 0;
    int64_t largest = 0;                // of the regions left so far
    std::vector<int32_t> row_labels;    // m + 1 entries, all 0 at the start
    std::vector<int32_t> above_labels;  // the same
    std::vector<int64_t> blot_size;     // slot 0, then the two regions as far as used
    int32_t* row = nullptr;
    int32_t* above = nullptr;
    InkRow here;
    InkRow up;
    // A region holds the at most (m + 1) / 2 blots moved into it, at least `sweep_after` new
    // labels before it is left, so that moving is paid for by many new labels, and the
    // m / 2 + 1 labels of one more row.
    int32_t sweep_after = 0;
    int32_t region_size = 0;
    int32_t region = 1;     // the first slot of the region in use
    int32_t next_slot = 1;  // the next slot a new label takes there

    explicit Labelling(int32_t columns)
        : m(columns),
          row_labels(static_cast<std::size_t>(columns) + 1, 0),
          above_labels(row_labels.size(), 0),
          blot_size(1, 0),
          row(row_labels.data()),
          above(above_labels.data()),
          here(columns),
          up(columns),
          sweep_after(std::max(columns, 4096)),
          region_size(sweep_after + (columns + 1) / 2 + columns / 2 + 1) {
        // Address space only: the slots are touched as they are used.
        blot_size.reserve(2 * static_cast<std::size_t>(region_size) + 1);
    }
    Labelling(const Labelling&) = delete;
    Labelling& operator=(const Labelling&) = delete;

    // Path halving: every slot on the way is relinked to its grandparent.
    int32_t find(int32_t slot) {
        // Most slots asked for are live or one link away; the processor predicts that link
        // well (taking it through a mask, without a branch, measured slower).
        const int64_t first_link = blot_size[slot];
        slot = first_link < 0 ? static_cast<int32_t>(-first_link) : slot;
        while (blot_size[slot] < 0) {
            const auto parent = static_cast<int32_t>(-blot_size[slot]);
            if (blot_size[parent] < 0) blot_size[slot] = blot_size[parent];
            slot = static_cast<int32_t>(-blot_size[slot]);
        }
        return slot;
    }

    void merge(int32_t from, int32_t into) {
        blot_size[into] += blot_size[from];
        blot_size[from] = -static_cast<int64_t>(into);
        ++merge_count;
    }

    // The largest blot: the sizes of the blots that ended in the regions left were taken when
    // they were left; every other one is in the region in use now.
    int64_t largest_blot() const { return largest_in(region, next_slot); }

    // `text` holds at least m bytes.
    //
    // Taking, cell by cell, the left neighbour's label, else the upper one's, else a new one,
    // and merging where the left and the upper label are different blots, comes to this per
    // stretch of inked cells: a stretch whose first cell has ink above takes that blot's
    // label, any other a new one (so the labels a row hands out are its stretches without ink
    // above their first cell), and the stretch is joined to every further stretch of the row
    // above that it touches, where that begins. Word by word, the stretches with ink above
    // are labelled first, then the new ones, then the joins: the joins found and so the merge
    // count do not depend on the order (it is the labels handed out less the blots), and
    // neither do the sizes. Walking stretches instead of cells, and the two kinds of stretch
    // in loops of their own (found with a mask, not a branch per stretch), keeps the work per
    // stretch and the mispredicted branches few.
    void load_row(std::string_view text) {
        std::swap(row, above);
        std::swap(here, up);
        here.load(text, m);
        claim_labels();
        int32_t first = 0;        // the column of the last stretch start seen in this row
        int32_t above_first = 0;  // the same in the row above
        for (std::size_t w = 0; w + 1 < here.ink.size(); ++w) {
            const auto base = static_cast<int32_t>(w * 64 + 1);
            continue_blots(w, above_first);
            start_blots(w);
            join_blots(w, first);
            if (here.starts[w] != 0) first = base + 63 - std::countl_zero(here.starts[w]);
            if (up.starts[w] != 0) above_first = base + 63 - std::countl_zero(up.starts[w]);
        }
        move_live();
    }

    // The stretches of word `w` whose first cell has ink above take the blot of the stretch
    // above that holds that cell.
    void continue_blots(std::size_t w, int32_t above_first) {
        const auto base = static_cast<int32_t>(w * 64 + 1);
        for (uint64_t s = here.starts[w] & up.ink[w]; s != 0; s &= s - 1) {
            const int bit = std::countr_zero(s);
            const uint64_t above_starts = up.starts[w] & up_to(bit);
            const int32_t holder =
                above_starts != 0 ? base + 63 - std::countl_zero(above_starts) : above_first;
            const int32_t slot = find(above[holder]);
            blot_size[slot] += here.stretch_length(w, bit);
            row[base + bit] = slot;
        }
    }

    // The other stretches of word `w` each take a new label, in the next slots of the region
    // (claim_labels made room for them); a slot may hold what its last label left there.
    void start_blots(std::size_t w) {
        const auto base = static_cast<int32_t>(w * 64 + 1);
        int32_t count = 0;
        for (uint64_t s = here.starts[w] & ~up.ink[w]; s != 0; s &= s - 1, ++count) {
            const int bit = std::countr_zero(s);
            blot_size[next_slot + count] = here.stretch_length(w, bit);
            row[base + bit] = next_slot + count;
        }
        next_slot += count;
        next_label += count;
    }

    // Joins the stretches of the row above that begin in word `w` under ink, other than under
    // the first cell of a stretch (continue_blots took those), to the stretch above them.
    void join_blots(std::size_t w, int32_t first) {
        const auto base = static_cast<int32_t>(w * 64 + 1);
        for (uint64_t j = here.ink[w] & up.starts[w] & ~here.starts[w]; j != 0; j &= j - 1) {
            const int bit = std::countr_zero(j);
            const uint64_t own_starts = here.starts[w] & up_to(bit);
            const int32_t holder =
                own_starts != 0 ? base + 63 - std::countl_zero(own_starts) : first;
            const int32_t left_blot = find(row[holder]);
            const int32_t up_blot = find(above[base + bit]);
            if (up_blot != left_blot) merge(up_blot, left_blot);
        }
    }

    // Rejects the row before it is labelled when its new labels would pass the limit: the
    // same rows are rejected as when the labels are handed out one at a time. No row has more
    // than (m + 1) / 2 stretches, so they are counted only near the limit. Then makes sure
    // that a slot waits for each stretch.
    void claim_labels() {
        const int32_t most = m / 2 + 1;
        if (most > max_labels - (next_label - 1)) {
            int64_t wanted = 0;
            for (std::size_t w = 0; w < here.ink.size(); ++w)
                wanted += std::popcount(here.starts[w] & ~up.ink[w]);
            if (wanted > max_labels - (next_label - 1))
                frame::reject("blot.in: the picture needs more than " + std::to_string(max_labels) +
                              " labels");
        }
        const auto needed = static_cast<std::size_t>(next_slot) + most;
        if (blot_size.size() < needed) blot_size.resize(needed, 0);
    }

    // Once the region in use has no room for another row's new labels: moves every blot that
    // an entry of the row just labelled holds (the only entries read again) to the other
    // region, points the entries there, and leaves the region, whose slots are merged labels
    // (negative now, the moved ones included) and blots that have ended, at their final size.
    void move_live() {
        if (next_slot + m / 2 + 1 <= region + region_size) return;
        const int32_t old_region = region;
        const int32_t old_end = next_slot;
        region = old_region == 1 ? 1 + region_size : 1;
        next_slot = region;
        blot_size.resize(std::max(blot_size.size(), static_cast<std::size_t>(region) + m / 2 + 1));
        here.each_start([&](std::size_t, int, int32_t column) {
            int32_t slot = find(row[column]);
            if (slot < region || slot >= region + region_size) {  // not moved yet
                blot_size[next_slot] = blot_size[slot];
                blot_size[slot] = -static_cast<int64_t>(next_slot);
                slot = next_slot++;
            }
            row[column] = slot;
        });
        largest = largest_in(old_region, old_end);
    }

    // The larger of `largest` and the sizes in slots `first` to `end` - 1.
    int64_t largest_in(int32_t first, int32_t end) const {
        int64_t most = largest;
        for (int32_t slot = first; slot < end; ++slot) most = std::max(most, blot_size[slot]);
        return most;
    }
};

// A size: the next run of bytes above code 32. The input ending first reads as 0; any other
// run that is not a signed 32-bit decimal integer is an input error.
int32_t read_size(frame::Scanner& in, std::string_view what) {
    const std::string_view word = in.word();
    int32_t value = 0;
    if (word.empty()) return 0;
    if (!frame::parse_whole(word, value)) frame::file_error(blot::unreadable_size(word, what));
    return value;
}

std::string line_of(std::string_view input, std::size_t position) {
    const auto breaks = std::count(input.begin(), input.begin() + position, '\n');
    return std::to_string(breaks + 1);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "blot.in");
    const int32_t n = read_size(in, "the number of rows");
    const int32_t m = read_size(in, "the number of columns");
    in.skip_line();
    if (m > max_columns)
        frame::reject("blot.in: " + std::to_string(m) + " columns, at most " +
                      std::to_string(max_columns) + " are supported");
    if (n <= 0 || m <= 0) {
        blot::write_answer(out, 0, 0);
        return;
    }

    Labelling labelling(m);
    for (int64_t i = 1; i <= n; ++i) {
        const std::size_t start = in.position();
        std::string_view text;
        if (!in.line(text))
            frame::reject("blot.in: row " + std::to_string(i) +
                          ": missing, the input ends before it");
        if (text.size() < static_cast<std::size_t>(m))
            frame::reject("blot.in: line " + line_of(input, start) + " (row " + std::to_string(i) +
                          ")" + blot::short_row(text.size(), m));
        labelling.load_row(text);
    }
    blot::write_answer(out, labelling.next_label - labelling.merge_count - 1,
                       labelling.largest_blot());
}

}  // namespace

int main() {
    return frame::run({"blot_b", "blot", frame::Binding::late_output, solve});
}
