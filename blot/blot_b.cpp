// blot_b: the blots of a picture (maximal groups of "1" cells joined through shared sides):
// how many there are and the size of the largest, labelling the picture row by row.
//
// n and m are runs of bytes above code 32; the rest of m's line is skipped and the next n
// lines are the rows, the j-th byte of a line being column j (a carriage return before the
// line feed is not a cell). Only two rows of labels are kept. An inked cell takes its left
// neighbour's label, else its upper neighbour's, else a new one; where the left and the
// upper labels belong to different blots the upper one is merged into the left one. Merged
// labels are found again through `merged_into` (union-find with path halving) instead of
// relabelling the rows, so a merge costs almost nothing; which labels are handed out and how
// many merges happen does not depend on that, and the answer is
// `next_label` - `merge_count` - 1 blots, the largest `blot_size`.
// Limits, from the fixed tables: 1000001 columns, 10000000 labels over the whole picture.
// Cost: O(n * m) steps, each lookup of a merged label amortised to a few more; memory fixed,
// touched in proportion to m and to the labels handed out.
// Checked against hand-worked pictures (U-shapes, merges from the right, rings) and against
// blot_a on pictures both read alike.
#include <algorithm>
#include <cstdint>
#include <string>

#include "blot/picture.hpp"
#include "common/run.hpp"
#include "common/scanner.hpp"

namespace {

constexpr int32_t max_columns = 1000001;
constexpr int32_t max_labels = 10000000;

// The fixed tables, all 0 between runs: a run clears the entries it used when it ends.
// Entry 0 of each label row is the blank border left of column 1.
int32_t row_labels[max_columns + 1];
int32_t above_labels[max_columns + 1];
int64_t blot_size[max_labels + 1];    // cells of a live label; -1 once merged
int32_t merged_into[max_labels + 1];  // 0 for a live label

struct Labelling {
    int32_t m = 0;
    int32_t next_label = 1;
    int64_t merge_count = 0;
    int32_t* row = row_labels;
    int32_t* above = above_labels;

    explicit Labelling(int32_t columns) : m(columns) {}
    Labelling(const Labelling&) = delete;
    Labelling& operator=(const Labelling&) = delete;
    ~Labelling() {
        std::fill(row_labels, row_labels + m + 1, 0);
        std::fill(above_labels, above_labels + m + 1, 0);
        std::fill(blot_size + 1, blot_size + next_label, 0);
        std::fill(merged_into + 1, merged_into + next_label, 0);
    }

    int32_t find(int32_t label) {
        while (merged_into[label] != 0) {
            const int32_t parent = merged_into[label];
            if (merged_into[parent] != 0) merged_into[label] = merged_into[parent];
            label = merged_into[label];
        }
        return label;
    }

    int32_t hand_out() {
        if (next_label > max_labels)
            frame::reject("blot.in: the picture needs more than " + std::to_string(max_labels) +
                          " labels");
        return next_label++;
    }

    void merge(int32_t from, int32_t into) {
        blot_size[into] += blot_size[from];
        blot_size[from] = -1;
        merged_into[from] = into;
        ++merge_count;
    }

    // `text` holds at least m bytes. A label stored in the current row is live when stored,
    // and the running label of a stretch of inked cells stays live: a merge only ever
    // retires the upper neighbour's blot.
    void load_row(std::string_view text) {
        std::swap(row, above);
        for (int32_t j = 1; j <= m; ++j) {
            if (text[j - 1] != '1') {
                row[j] = 0;
                continue;
            }
            const int32_t left = row[j - 1];
            const int32_t up = above[j];
            int32_t label = left;
            if (left == 0) {
                label = up != 0 ? find(up) : hand_out();
            } else if (up != 0 && up != left) {
                const int32_t up_blot = find(up);
                if (up_blot != left) merge(up_blot, left);
            }
            row[j] = label;
            ++blot_size[label];
        }
    }

    int64_t largest() const {
        int64_t best = 0;
        for (int32_t label = 1; label < next_label; ++label)
            best = std::max(best, blot_size[label]);
        return best;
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
    blot::write_answer(out, labelling.next_label - labelling.merge_count - 1, labelling.largest());
}

}  // namespace

int main() {
    return frame::run({"blot_b", "blot", frame::Binding::late_output, solve});
}
