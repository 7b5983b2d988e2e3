// blot's picture: every blot in a colour of its own, the largest outlined in black.
//
// The picture is read as the answer's program read it: rows as tokens after n and m, or rows
// as lines after the line of m (the two readings of the manual); the first reading whose blots
// the answer counts is drawn, and an answer that fits neither is refused. Up to 160 cells a
// side every cell is drawn; a larger picture is drawn in square blocks of cells (at most 240
// blocks a side), each in the colour of the blot that holds most of its inked cells, blank
// where it holds none, the blocks that hold cells of the largest blot outlined.
#include "show/show.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

using show::num;

constexpr int64_t most_cells = int64_t{1} << 24;

struct Picture {
    int64_t rows = 0, columns = 0;
    std::vector<uint8_t> ink;  // row by row
};

bool fits(int64_t rows, int64_t columns) {
    return rows >= 0 && columns >= 0 && (columns == 0 || rows <= most_cells / columns);
}

std::optional<Picture> by_tokens(std::string_view input) {
    frame::Scanner in(input);
    int64_t rows = 0, columns = 0;
    if (!in.extract(rows) || !in.extract(columns) || !fits(rows, columns)) return std::nullopt;
    Picture picture{rows, columns, std::vector<uint8_t>(static_cast<std::size_t>(rows * columns))};
    if (columns == 0) return picture;
    for (int64_t r = 0; r < rows; ++r) {
        const std::string_view row = in.token();
        if (static_cast<int64_t>(row.size()) < columns) return std::nullopt;
        for (int64_t c = 0; c < columns; ++c)
            picture.ink[static_cast<std::size_t>(r * columns + c)] = row[c] == '1';
    }
    return picture;
}

std::optional<Picture> by_lines(std::string_view input) {
    frame::Scanner in(input);
    int32_t rows = 0, columns = 0;
    const std::string_view first = in.word(), second = in.word();
    if ((!first.empty() && !frame::parse_whole(first, rows)) ||
        (!second.empty() && !frame::parse_whole(second, columns)))
        return std::nullopt;
    if (rows <= 0 || columns <= 0) return Picture{};
    if (!fits(rows, columns)) return std::nullopt;
    in.skip_line();
    Picture picture{rows, columns,
                    std::vector<uint8_t>(static_cast<std::size_t>(int64_t{rows} * columns))};
    for (int64_t r = 0; r < rows; ++r) {
        std::string_view row;
        if (!in.line(row) || static_cast<int64_t>(row.size()) < columns) return std::nullopt;
        for (int64_t c = 0; c < columns; ++c)
            picture.ink[static_cast<std::size_t>(r * columns + c)] = row[c] == '1';
    }
    return picture;
}

// Blots by flood fill: label 0 is blank, blots are 1, 2, ... in scan order.
struct Blots {
    std::vector<int32_t> label;
    std::vector<int64_t> size;  // size[k] of blot k; size[0] unused
    int32_t largest = 0;        // the first largest, 0 when there is none
};

Blots find_blots(const Picture& p) {
    Blots b;
    b.label.assign(p.ink.size(), 0);
    b.size.push_back(0);
    std::vector<std::size_t> queue;
    const auto cols = static_cast<std::size_t>(p.columns);
    for (std::size_t start = 0; start < p.ink.size(); ++start) {
        if (!p.ink[start] || b.label[start] != 0) continue;
        const auto id = static_cast<int32_t>(b.size.size());
        b.size.push_back(0);
        queue.assign(1, start);
        b.label[start] = id;
        while (!queue.empty()) {
            const std::size_t cell = queue.back();
            queue.pop_back();
            ++b.size.back();
            const std::size_t c = cell % cols;
            const auto visit = [&](std::size_t next) {
                if (p.ink[next] && b.label[next] == 0) {
                    b.label[next] = id;
                    queue.push_back(next);
                }
            };
            if (c > 0) visit(cell - 1);
            if (c + 1 < cols) visit(cell + 1);
            if (cell >= cols) visit(cell - cols);
            if (cell + cols < p.ink.size()) visit(cell + cols);
        }
        if (b.largest == 0 || b.size.back() > b.size[static_cast<std::size_t>(b.largest)])
            b.largest = id;
    }
    return b;
}

int64_t largest_size(const Blots& b) {
    return b.largest == 0 ? 0 : b.size[static_cast<std::size_t>(b.largest)];
}

// The outline of the cells of a grid for which `inside(r, c)` holds, as path segments of
// `unit` pixels from (x0, y0).
template <class Inside>
std::string outline(int64_t rows, int64_t columns, double x0, double y0, double unit,
                    Inside inside) {
    std::string d;
    const auto segment = [&](int64_t r1, int64_t c1, int64_t r2, int64_t c2) {
        d += 'M' + num(x0 + static_cast<double>(c1) * unit) + ' ' +
             num(y0 + static_cast<double>(r1) * unit) + 'L' +
             num(x0 + static_cast<double>(c2) * unit) + ' ' +
             num(y0 + static_cast<double>(r2) * unit);
    };
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < columns; ++c) {
            if (!inside(r, c)) continue;
            if (r == 0 || !inside(r - 1, c)) segment(r, c, r, c + 1);
            if (r + 1 == rows || !inside(r + 1, c)) segment(r + 1, c, r + 1, c + 1);
            if (c == 0 || !inside(r, c - 1)) segment(r, c, r + 1, c);
            if (c + 1 == columns || !inside(r, c + 1)) segment(r, c + 1, r + 1, c + 1);
        }
    }
    return d;
}

std::string cells(int64_t count) {
    return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

// The first reading of the picture whose blots the answer counts, into `picture`; its blots.
Blots read_matching(std::string_view input, int64_t count, int64_t largest, Picture& picture) {
    std::string found;
    for (auto* read : {by_tokens, by_lines}) {
        std::optional<Picture> candidate = read(input);
        if (!candidate) continue;
        Blots b = find_blots(*candidate);
        const auto blot_count = static_cast<int64_t>(b.size.size()) - 1;
        if (blot_count == count && largest_size(b) == largest) {
            picture = std::move(*candidate);
            return b;
        }
        if (found.empty())
            found = "; the picture holds " + std::to_string(blot_count) +
                    " blots, the largest of " + cells(largest_size(b));
    }
    throw show::Refused("the answer says " + std::to_string(count) + " blots, the largest of " +
                        cells(largest) +
                        (found.empty() ? "; the picture cannot be read, or is larger than " +
                                             std::to_string(most_cells) + " cells"
                                       : found));
}

// Each block of `block` x `block` cells in the colour of the blot that holds most of its
// inked cells: the label shown per block, 0 for none.
std::vector<int32_t> blocks_shown(const Picture& p, const Blots& blots, int64_t block,
                                  int64_t grid_rows, int64_t grid_columns) {
    const auto cols = static_cast<std::size_t>(p.columns);
    std::vector<int32_t> shown(static_cast<std::size_t>(grid_rows * grid_columns), 0);
    std::vector<std::pair<int32_t, int64_t>> tally;
    for (int64_t gr = 0; gr < grid_rows; ++gr) {
        for (int64_t gc = 0; gc < grid_columns; ++gc) {
            tally.clear();
            for (int64_t r = gr * block; r < std::min(p.rows, (gr + 1) * block); ++r) {
                for (int64_t c = gc * block; c < std::min(p.columns, (gc + 1) * block); ++c) {
                    const int32_t id = blots.label[static_cast<std::size_t>(r) * cols + c];
                    if (id == 0) continue;
                    auto at = std::find_if(tally.begin(), tally.end(),
                                           [&](const auto& t) { return t.first == id; });
                    if (at == tally.end()) {
                        tally.emplace_back(id, 1);
                    } else {
                        ++at->second;
                    }
                }
            }
            if (tally.empty()) continue;
            shown[static_cast<std::size_t>(gr * grid_columns + gc)] =
                std::max_element(tally.begin(), tally.end(), [](const auto& x, const auto& y) {
                    return x.second < y.second;
                })->first;
        }
    }
    return shown;
}

// The drawn squares that hold cells of the largest blot.
std::vector<uint8_t> squares_of_largest(const Picture& p, const Blots& blots, int64_t block,
                                        int64_t squares, int64_t grid_columns) {
    const auto cols = static_cast<std::size_t>(p.columns);
    std::vector<uint8_t> in_largest(static_cast<std::size_t>(squares), 0);
    for (std::size_t i = 0; i < blots.label.size(); ++i) {
        if (blots.label[i] != blots.largest) continue;
        const auto r = static_cast<int64_t>(i / cols) / block;
        const auto c = static_cast<int64_t>(i % cols) / block;
        in_largest[static_cast<std::size_t>(r * grid_columns + c)] = 1;
    }
    return in_largest;
}

}  // namespace

std::string show::draw(const Request& request) {
    std::string_view rest = request.answer;
    frame::Scanner answer(next_line(rest));
    int64_t count = 0, largest = 0;
    if (!answer.extract(count) || !answer.extract(largest))
        throw Refused("the answer is not two numbers: the count of blots and the largest");
    Picture picture;
    const Blots blots = read_matching(request.input, count, largest, picture);
    const Picture& p = picture;
    const int64_t side = std::max<int64_t>({p.rows, p.columns, 1});
    const bool by_cell = side <= 160;
    const int64_t block = by_cell ? 1 : (side + 239) / 240;
    const int64_t grid_rows = (p.rows + block - 1) / block;
    const int64_t grid_columns = (p.columns + block - 1) / block;
    const double unit =
        by_cell ? std::clamp(760.0 / static_cast<double>(side), 4.0, 48.0)
                : std::max(2.0, 720.0 / static_cast<double>(std::max(grid_rows, grid_columns)));
    const double x0 = 20, y0 = 64;
    const double width = std::max(480.0, x0 * 2 + static_cast<double>(grid_columns) * unit);
    const double height = y0 + static_cast<double>(grid_rows) * unit + 24;
    const std::string title = std::string(request.deliverable) + ": " + std::to_string(count) +
                              (count == 1 ? " blot" : " blots") + ", the largest of " +
                              cells(largest) + (largest > 0 ? " (outlined)" : "");
    Svg svg(width, height, title,
            "data-blots=\"" + std::to_string(count) + "\" data-largest=\"" +
                std::to_string(largest) + "\" data-mode=\"" + (by_cell ? "cells" : "blocks") +
                "\"");
    svg.text(x0, 44,
             std::to_string(p.rows) + " x " + std::to_string(p.columns) +
                 (by_cell ? " cells, one square each"
                          : " cells, drawn in blocks of " + std::to_string(block) + " x " +
                                std::to_string(block) + " (each in its main blot's colour)"),
             12, "fill=\"#555555\"");
    svg.rect(x0, y0, static_cast<double>(grid_columns) * unit,
             static_cast<double>(grid_rows) * unit, "#eeeeee", "class=\"blank\"");
    const auto run_rect = [&](int64_t r, int64_t c, int64_t length) {
        return "<rect x=\"" + num(x0 + static_cast<double>(c) * unit) + "\" y=\"" +
               num(y0 + static_cast<double>(r) * unit) + "\" width=\"" +
               num(static_cast<double>(length) * unit) + "\" height=\"" + num(unit) + "\"/>\n";
    };
    // What each drawn square shows: a blot's label, 0 for blank.
    const std::vector<int32_t> shown =
        by_cell ? blots.label : blocks_shown(p, blots, block, grid_rows, grid_columns);
    // One group per blot drawn, its squares as runs along the rows.
    std::vector<std::string> runs(blots.size.size());
    const auto grid = static_cast<std::size_t>(grid_columns);
    for (int64_t r = 0; r < grid_rows; ++r) {
        for (int64_t c = 0; c < grid_columns;) {
            const int32_t id = shown[static_cast<std::size_t>(r) * grid + c];
            int64_t end = c + 1;
            while (end < grid_columns && shown[static_cast<std::size_t>(r) * grid + end] == id)
                ++end;
            if (id != 0) runs[static_cast<std::size_t>(id)] += run_rect(r, c, end - c);
            c = end;
        }
    }
    for (std::size_t id = 1; id < runs.size(); ++id) {
        if (runs[id].empty()) continue;
        svg.group("class=\"blot\" data-cells=\"" + std::to_string(blots.size[id]) + "\" fill=\"" +
                  colour(id - 1) + "\"");
        svg.raw(runs[id]);
        svg.close_group();
    }
    if (blots.largest != 0) {
        const std::vector<uint8_t> in_largest =
            squares_of_largest(p, blots, block, grid_rows * grid_columns, grid_columns);
        svg.path(outline(grid_rows, grid_columns, x0, y0, unit,
                         [&](int64_t r, int64_t c) {
                             return in_largest[static_cast<std::size_t>(r) * grid + c] != 0;
                         }),
                 "#000000", std::max(1.5, unit / 5), "class=\"largest\" stroke-linecap=\"square\"");
    }
    return svg.finish();
}
