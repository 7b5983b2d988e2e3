// blot_b's narrow pictures against a plain reading of the row lines and a flood fill.
//
// The rows of a picture are read here as the general reading reads them: a line ends at a line
// feed, a carriage return before it is no cell, the input's last line may have no line feed, a
// row needs m cells and the rest of its line is ignored. Where that reading rejects (a short or
// a missing row) narrow_answer must hand over; elsewhere it must give the flood fill's blots
// and largest size and the labels that cell-by-cell labelling hands out, or hand over only
// where a line is longer than its window. The pictures are built for the corners: every width
// from 1 to 64 (one load holds the cells up to 57), runs of equal rows longer than a window and
// across windows, the common layout broken in a window by one longer line or by a carriage
// return, rows of 32 stretches that change the label regions every few dozen rows with one
// blot alive down the first column, and a large blot that ends in a region left long before.
#include "blot/narrow.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blot/plain_fill.hpp"
#include "frame/tests/check.hpp"

namespace blot {
std::string show(const NarrowAnswer& a) {
    return std::to_string(a.blots) + " " + std::to_string(a.largest) + " (" +
           std::to_string(a.labels) + " labels)";
}
}  // namespace blot

namespace {

using blot::plain::Picture;  // n rows of m cells, "1" inked

// The rows as the general reading takes them, or nothing where it rejects.
std::optional<Picture> plain_rows(const std::string& text, int32_t n, int32_t m) {
    Picture rows;
    std::size_t pos = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (pos >= text.size()) return std::nullopt;
        std::size_t end = text.find('\n', pos);
        std::string line;
        if (end == std::string::npos) {
            line = text.substr(pos);
            pos = text.size();
        } else {
            line = text.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            pos = end + 1;
        }
        if (line.size() < static_cast<std::size_t>(m)) return std::nullopt;
        rows.push_back(line.substr(0, static_cast<std::size_t>(m)));
    }
    return rows;
}

blot::NarrowAnswer flood_fill(const Picture& picture) {
    const std::size_t n = picture.size();
    const std::size_t m = picture[0].size();
    const blot::plain::Fill fill = blot::plain::flood_fill(picture);
    blot::NarrowAnswer answer;
    answer.blots = fill.blots;
    answer.largest = fill.largest;
    // A cell takes a new label where neither its left nor its upper neighbour is inked.
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < m; ++c)
            answer.labels += picture[r][c] == '1' && (c == 0 || picture[r][c - 1] != '1') &&
                             (r == 0 || picture[r - 1][c] != '1');
    return answer;
}

int64_t handed_over = 0;  // valid pictures handed over for a long line
int64_t rejected = 0;     // pictures the general reading rejects

void check_text(const std::string& text, int32_t n, int32_t m, const std::string& name) {
    const std::optional<Picture> rows = plain_rows(text, n, m);
    const std::optional<blot::NarrowAnswer> got = blot::narrow_answer(text, n, m);
    if (!rows) {
        ++rejected;
        EXPECT_EQ(name + ": handed over", got.has_value(), false);
        return;
    }
    if (!got) {
        // Only a line longer than a window may be handed over.
        std::size_t longest = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t end = std::min(text.find('\n', pos), text.size());
            longest = std::max(longest, end - pos + 1);
            pos = end + 1;
        }
        ++handed_over;
        EXPECT_EQ(name + ": handed over with no long line",
                  longest >= blot::narrow_detail::Window::bytes, true);
        return;
    }
    EXPECT_EQ(name, *got, flood_fill(*rows));
}

// Rows with runs of equal rows, each of density `ink`.
Picture random_picture(std::mt19937& random, int32_t n, int32_t m, double ink, int repeat) {
    std::bernoulli_distribution inked(ink);
    Picture rows;
    while (static_cast<int32_t>(rows.size()) < n) {
        std::string row(static_cast<std::size_t>(m), '0');
        for (char& c : row) c = inked(random) ? '1' : '0';
        const int times = 1 + static_cast<int>(random() % static_cast<unsigned>(repeat));
        for (int t = 0; t < times && static_cast<int32_t>(rows.size()) < n; ++t)
            rows.push_back(row);
    }
    return rows;
}

// The row lines, in one of several layouts; `broken` puts one fault in them.
std::string lines_of(const Picture& rows, std::mt19937& random, int layout) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += rows[i];
        if (layout == 1) text += '\r';           // CRLF
        if (layout == 2 && random() % 4 == 0) {  // text after the cells
            const char tail[] = "1\r 0x1\t";
            text.append(tail, 1 + random() % 7);
        }
        if (layout == 3 && random() % 500 == 0) text += std::string(9000, '1');  // a long line
        if (i + 1 < rows.size() || random() % 2 == 0) text += '\n';
    }
    if (random() % 3 == 0) text += "1111\n0101\n";  // lines after the picture
    return text;
}

void check_random(std::mt19937& random) {
    for (int32_t m = 1; m <= 64; ++m)
        for (int round = 0; round < 12; ++round) {
            // Tall pictures of few columns span many windows.
            const unsigned tallest = round < 6 ? 40 : round < 10 || m > 8 ? 3000 : 40000;
            const auto n = static_cast<int32_t>(1 + random() % tallest);
            const double ink = std::uniform_real_distribution<double>(0.05, 0.95)(random);
            const int repeat = round % 3 == 0 ? 1 : round % 3 == 1 ? 5 : 12000;
            const Picture rows = random_picture(random, n, m, ink, repeat);
            const int layout = static_cast<int>(random() % 4);
            std::string text = lines_of(rows, random, layout);
            const std::string name = "m " + std::to_string(m) + " n " + std::to_string(n) +
                                     " layout " + std::to_string(layout);
            check_text(text, n, m, name);
            check_text(text, n + 1, m, name + ", one row more than given");
            // One row made short: a line feed within its cells, or a carriage return as its
            // last cell before the line feed.
            const std::size_t at = random() % text.size();
            std::string broken = text;
            broken[at] = random() % 2 == 0 ? '\n' : '\r';
            check_text(broken, n, m, name + ", byte " + std::to_string(at) + " changed");
        }
}

// A checkerboard beside a spine down the first column: 31 or 32 labels in every row, the
// regions changed every few dozen rows, the spine's blot moved each time. The largest blot is
// the spine, or a square above them, which ends in the first region.
void check_regions(std::mt19937& random) {
    for (int32_t m : {62, 63, 64}) {
        const auto width = static_cast<std::size_t>(m);
        const bool square = m != 62;
        Picture rows(square ? 100 : 0, std::string(width, '1'));
        rows.push_back(std::string(width, '0'));
        for (int i = 0; i < 3000; ++i) {
            std::string row(width, '0');
            for (std::size_t c = static_cast<std::size_t>(i % 2); c < width; c += 2) row[c] = '1';
            row[0] = '1';
            if (random() % 5 == 0) row[1] = '1';
            rows.push_back(row);
        }
        const auto n = static_cast<int32_t>(rows.size());
        if (square) EXPECT_EQ("the square is the largest", flood_fill(rows).largest, 100 * m);
        check_text(lines_of(rows, random, 0), n, m, "regions, m " + std::to_string(m));
    }
}

// One column of runs of ink around the windows' sizes (4096 rows of one cell a window): the
// largest run ends inside the picture or reaches its last row, laid out or not.
void check_columns(std::mt19937& random) {
    for (const std::vector<int>& runs :
         {std::vector<int>{1, 4095, 4096, 4097, 10000, 3}, std::vector<int>{2, 10000, 9999, 64},
          std::vector<int>{31, 32, 33, 12000}}) {
        for (int layout : {0, 1}) {
            Picture rows;
            for (int run : runs) {
                rows.insert(rows.end(), static_cast<std::size_t>(run), "1");
                if (run != runs.back()) rows.insert(rows.end(), 1 + random() % 40, "0");
            }
            check_text(lines_of(rows, random, layout), static_cast<int32_t>(rows.size()), 1,
                       "column, layout " + std::to_string(layout));
        }
    }
}

}  // namespace

int main() {
    std::mt19937 random(20270104);
    check_random(random);
    check_regions(random);
    check_columns(random);
    std::printf("rejected %lld, handed over for a long line %lld\n",
                static_cast<long long>(rejected), static_cast<long long>(handed_over));
    EXPECT_EQ("pictures rejected", rejected > 500, true);
    EXPECT_EQ("pictures handed over for a long line", handed_over > 0, true);
    return check::finish("blot.narrow");
}
