// Labelling: blot_b's engine. The blots of a picture given a row at a time, counted with two
// rows of labels and union-find over label slots, the slots of blots that have ended used
// again; the size of the largest blot is read from the slots as they are left behind.
//
// Invariant, after every row: the entry of `row` at the first column of each stretch of ink
// holds a slot of the region in use from which `find` reaches the live slot of that
// stretch's blot, every link of the region's slots stays inside the region, and `largest` is
// at least the final size of every blot that has left it. So the count is `next_label` -
// `merge_count` - 1 and the largest `largest_blot()`, however often the regions change.
// blot/labelling_test.cpp checks both against a plain flood fill.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "blot/picture.hpp"
#include "frame/failure.hpp"

namespace blot {

// More labels than this reject the picture.
inline constexpr int32_t max_labels = 10000000;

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
// entry holds a slot from which `find` reaches its blot's live label (a join later in the
// row may have merged the slot it took).

// Bits 0 to `bit` of a word.
inline uint64_t up_to(int bit) {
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

}  // namespace blot
