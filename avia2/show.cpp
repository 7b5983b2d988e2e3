// avia2's picture: the label table as a heat map, row i and column j holding the label of the
// pair (i, j), from 1 (pale) to b (dark), the lower half and the diagonal left blank. Up to 64
// points every pair is a square with its label; beyond, the table is sampled on a grid of at
// most 256 x 256 squares, each showing the label of the pair at its top left corner.
//
// The answer is read as written, and checked: b, then N - 1 lines of N - 1 - i labels each,
// every label the lowest bit in which i and j differ (counted from 1), none above b.
#include "show/show.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

std::string show::draw(const Request& request) {
    frame::Scanner in(request.input);
    int64_t points = 0;
    if (!in.extract(points)) throw Refused("N cannot be read");
    if (points > 4096) throw Refused("pictures are drawn up to 4096 points");
    std::string_view rest = request.answer;
    frame::Scanner head(next_line(rest));
    int64_t bits = 0;
    if (!head.extract(bits)) throw Refused("the answer's first line is not b");
    const int64_t n = std::max<int64_t>(points, 0);
    const int64_t grid = std::min<int64_t>(std::max<int64_t>(n, 1), n <= 64 ? 64 : 256);
    const int64_t step = (n + grid - 1) / std::max<int64_t>(grid, 1);
    const int64_t cells = n <= 1 ? 1 : (n + step - 1) / step;
    std::vector<int32_t> table(static_cast<std::size_t>(cells * cells), 0);
    std::vector<int64_t> tally(64, 0);
    for (int64_t i = 0; i + 1 < n; ++i) {
        frame::Scanner row(next_line(rest));
        for (int64_t j = i + 1; j < n; ++j) {
            int32_t label = 0;
            if (!row.extract(label))
                throw Refused("line " + std::to_string(i + 2) + " of the answer is short");
            const int32_t expected = std::countr_zero(static_cast<uint64_t>(i ^ j)) + 1;
            if (label != expected || label > bits)
                throw Refused("the pair (" + std::to_string(i) + ", " + std::to_string(j) +
                              ") is labelled " + std::to_string(label) + ", not " +
                              std::to_string(expected));
            ++tally[static_cast<std::size_t>(label)];
            if (i % step == 0 && j % step == 0)
                table[static_cast<std::size_t>(i / step * cells + j / step)] = label;
        }
    }
    const double unit = std::clamp(640.0 / static_cast<double>(cells), 2.0, 40.0);
    const double x0 = 40, y0 = 80;
    const double side = unit * static_cast<double>(cells);
    const std::string title = std::string(request.deliverable) + ": the labels of " +
                              std::to_string(n) + " points, b = " + std::to_string(bits);
    Svg svg(std::max(560.0, x0 + side + 200), y0 + side + 40, title,
            "data-points=\"" + std::to_string(n) + "\" data-bits=\"" + std::to_string(bits) + "\"");
    svg.text(x0, 44,
             step == 1 ? "row i, column j: the label of the pair (i, j)"
                       : "every " + std::to_string(step) + "th point: row i, column j",
             12, "fill=\"#555555\"");
    svg.rect(x0, y0, side, side, "#f4f4f4");
    const auto shade = [&](int32_t label) {
        return ramp(bits <= 1 ? 0.5
                              : static_cast<double>(label - 1) / static_cast<double>(bits - 1));
    };
    std::string squares;
    for (int64_t r = 0; r < cells; ++r) {
        for (int64_t c = r + 1; c < cells; ++c) {
            const int32_t label = table[static_cast<std::size_t>(r * cells + c)];
            squares += "<rect x=\"" + num(x0 + static_cast<double>(c) * unit) + "\" y=\"" +
                       num(y0 + static_cast<double>(r) * unit) + "\" width=\"" + num(unit) +
                       "\" height=\"" + num(unit) + "\" fill=\"" + shade(label) +
                       "\" data-label=\"" + std::to_string(label) + "\"/>\n";
            if (unit >= 14)
                squares += "<text x=\"" + num(x0 + (static_cast<double>(c) + 0.5) * unit) +
                           "\" y=\"" + num(y0 + (static_cast<double>(r) + 0.5) * unit + 4) +
                           "\" font-size=\"" + num(std::min(12.0, unit * 0.6)) +
                           "\" text-anchor=\"middle\">" + std::to_string(label) + "</text>\n";
        }
    }
    svg.group("class=\"labels\"");
    svg.raw(squares);
    svg.close_group();
    const double lx = x0 + side + 24;
    svg.text(lx, y0 + 4, "label: pairs", 12, "font-weight=\"bold\"");
    for (int32_t label = 1; label <= std::min<int64_t>(bits, 30); ++label) {
        const double y = y0 + 14 + (label - 1) * 20;
        svg.rect(lx, y, 16, 16, shade(label));
        svg.text(
            lx + 22, y + 12,
            std::to_string(label) + ": " + std::to_string(tally[static_cast<std::size_t>(label)]),
            12);
    }
    return svg.finish();
}
