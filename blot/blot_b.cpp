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
//           A picture of at most 64 columns is labelled a word per row straight from the
//           input's bytes (blot/narrow.hpp), where the cost per row would otherwise outweigh
//           the cells; any row the reading below would reject hands it back to that reading.
// Cost:     O(n m / 64) word steps plus O(1) amortised per stretch of ink; memory in
//           proportion to m.
// Rejects:  more than 1000001 columns or 10000000 labels; a row shorter than m or missing
//           rows; too little memory; an unreadable size or a missing file is status 2.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "blot/labelling.hpp"
#include "blot/narrow.hpp"
#include "blot/picture.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int32_t max_columns = 1000001;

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
    if (m <= blot::narrow_columns) {
        const std::optional<blot::NarrowAnswer> narrow = blot::narrow_answer(in.rest(), n, m);
        if (narrow && narrow->labels <= blot::max_labels) {
            blot::write_answer(out, narrow->blots, narrow->largest);
            return;
        }
    }
    blot::Labelling labelling(m);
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
