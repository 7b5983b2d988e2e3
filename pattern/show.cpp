// pattern's picture: the text, one square per byte in rows of 48, each byte where a matching
// rotation starts marked green (the others grey), and the first matching rotation written out
// below with the pattern's segments placed in it. Past 1200 bytes the bytes are left out and
// every position is a thin bar along the text; pictures are drawn up to 20000 bytes.
//
// Each rotation is decided here by the manual's rules (the segments between the stars placed
// leftmost in order, the first at the window's start unless the pattern begins with a star,
// the last at its end unless it ends with one), and the count of matching positions must be
// the answer's.
#include "show/show.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/scanner.hpp"
#include "show/svg.hpp"

namespace {

// Splits the pattern at its stars once, then tests each rotation as a window of length n into the
// text written twice. The test yields both a verdict and the segment starts; the verdicts colour
// the main picture, and the starts of the first match are kept to draw that rotation below it.
// Nothing is drawn until the number of matches agrees with the answer. The segments are views into
// the request's input, so that input must outlive the split pattern.
struct Pattern {
    std::vector<std::string_view> segments;
    bool leading_star = false, trailing_star = false, has_star = false;
    std::string_view whole;
};

// Cuts at each star and drops empty pieces, so `a**b` gives the segments `a` and `b`, and `*`
// alone gives none. The two end flags keep what the dropped pieces would have told: whether the
// outer segments are anchored.
Pattern split(std::string_view pattern) {
    Pattern p;
    p.whole = pattern;
    p.has_star = pattern.find('*') != std::string_view::npos;
    p.leading_star = !pattern.empty() && pattern.front() == '*';
    p.trailing_star = !pattern.empty() && pattern.back() == '*';
    for (std::size_t i = 0; i < pattern.size();) {
        // After the last star find returns npos; the min turns that into the pattern's end, so the
        // final piece has a proper length and the loop stops.
        const std::size_t end = std::min(pattern.find('*', i), pattern.size());
        if (end > i) p.segments.push_back(pattern.substr(i, end - i));
        i = end + 1;
    }
    return p;
}

// Where the segments stand in `window` when it matches (their starts), or nothing.
bool place(const Pattern& p, std::string_view window, std::vector<std::size_t>& starts) {
    starts.clear();
    // Without a star both ends are anchored to the same single segment, so only equality with the
    // whole window will do.
    if (!p.has_star) {
        if (window != p.whole) return false;
        starts.push_back(0);
        return true;
    }
    std::size_t from = 0, first = 0, limit = window.size();
    std::vector<std::string_view> middle(p.segments.begin(), p.segments.end());
    std::size_t last_start = 0;
    bool fixed_last = false;
    if (!p.leading_star && !middle.empty()) {
        if (!window.starts_with(middle.front())) return false;
        starts.push_back(0);
        from = middle.front().size();
        first = 1;
    }
    // Asking for more than `first` segments keeps one already anchored at the start, as in `a*`,
    // from being used again as the last.
    if (!p.trailing_star && middle.size() > first) {
        const std::string_view last = middle.back();
        if (last.size() > window.size() || !window.ends_with(last)) return false;
        last_start = window.size() - last.size();
        // The anchored ends may not share bytes: for `a*a` in the window `a`, `from` is 1 and
        // `last_start` is 0, so it fails.
        if (last_start < from) return false;
        limit = last_start;
        fixed_last = true;
        middle.pop_back();
    }
    // Taking the leftmost place leaves the most room for later segments, so no backtracking is
    // needed. Cutting the window at `limit` keeps a middle segment off the anchored last one:
    // `a*b*c` in `abbc` gives the starts 0, 1, 3.
    for (std::size_t i = first; i < middle.size(); ++i) {
        const std::size_t at = window.substr(0, limit).find(middle[i], from);
        if (at == std::string_view::npos) return false;
        starts.push_back(at);
        from = at + middle[i].size();
    }
    // Added after the middle ones so that `starts` stays in segment order; draw_rotation pairs the
    // two lists by index.
    if (fixed_last) starts.push_back(last_start);
    return true;
}

std::string glyph(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 32 && byte < 127) return std::string(1, c);
    char code[8];
    std::snprintf(code, sizeof code, "%02x", byte);
    return code;
}

// The rotation at byte `first`, with the pattern's segments placed in it (at `starts`).
void draw_rotation(show::Svg& svg, const Pattern& p, std::string_view window, std::size_t first,
                   const std::vector<std::size_t>& starts, double x0, double y, double width) {
    const std::size_t n = window.size();
    svg.text(x0, y,
             "the rotation at byte " + std::to_string(first) + ", the pattern's segments in it:",
             12, "fill=\"#555555\"");
    std::vector<char> in_segment(n, 0);
    const std::vector<std::string_view> segs =
        p.has_star ? p.segments : std::vector<std::string_view>{p.whole};
    for (std::size_t k = 0; k < starts.size() && k < segs.size(); ++k)
        for (std::size_t j = 0; j < segs[k].size(); ++j) in_segment[starts[k] + j] = 1;
    // Squares shrink so that the rotation fits on one line: 96 bytes in a width of 952 get 912 /
    // 96 = 9.5 each, which also selects the smaller font.
    const double u = std::min(19.0, (width - 2 * x0) / static_cast<double>(n));
    for (std::size_t j = 0; j < n; ++j) {
        const double x = x0 + static_cast<double>(j) * u;
        svg.rect(x, y + 10, u - 1, 22, in_segment[j] ? "#f0b429" : "#eeeeee");
        svg.text(x + (u - 1) / 2, y + 25, glyph(window[j]), u < 12 ? 8 : 13,
                 "text-anchor=\"middle\" font-family=\"monospace\"");
    }
}

}  // namespace

std::string show::draw(const Request& request) {
    frame::Scanner in(request.input);
    const std::string_view pattern = in.token(), text = in.token();
    if (text.empty()) throw Refused("the input holds no pattern and text");
    if (text.size() > 20000) throw Refused("pictures are drawn up to texts of 20000 bytes");
    frame::Scanner answer(request.answer);
    int64_t count = 0;
    if (!answer.extract(count)) throw Refused("the answer is not a count");
    const Pattern p = split(pattern);
    // Rotation i is the n bytes from i on, so no window has to be assembled separately.
    const std::string twice = std::string(text) + std::string(text);
    const std::size_t n = text.size();
    std::vector<char> matches(n, 0);
    std::vector<std::size_t> starts, first_starts;
    // The value n means no match yet, as valid starts end at n - 1.
    std::size_t first_match = n;
    int64_t found = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!place(p, std::string_view(twice).substr(i, n), starts)) continue;
        matches[i] = 1;
        ++found;
        if (first_match == n) {
            first_match = i;
            // Copied because the next call to place clears `starts`.
            first_starts = starts;
        }
    }
    if (found != count)
        throw Refused("the answer counts " + std::to_string(count) + " rotations; " +
                      std::to_string(found) + " of the " + std::to_string(n) + " positions match");
    const bool bytes = n <= 1200;
    const std::size_t per_row = bytes ? 48 : 400;
    const double unit = bytes ? 19 : 2.4;
    // Rounds up, so a partly filled last row counts: 100 bytes at 48 per row make 3 rows.
    const std::size_t rows = (n + per_row - 1) / per_row;
    const double x0 = 20, y0 = 84, row_height = bytes ? 30 : 26;
    const double width = std::max(560.0, x0 * 2 + static_cast<double>(std::min(n, per_row)) * unit);
    // A rotation is written out only if one matches and the text is short enough for legible
    // squares.
    const bool example = first_match < n && n <= 96;
    const double height = y0 + static_cast<double>(rows) * row_height + (example ? 90 : 30);
    const std::string title = std::string(request.deliverable) + ": " + std::to_string(count) +
                              " of " + std::to_string(n) + " rotations match";
    Svg svg(
        width, height, title,
        "data-matches=\"" + std::to_string(count) + "\" data-length=\"" + std::to_string(n) + "\"");
    svg.text(x0, 44,
             "pattern " + std::string(pattern.substr(0, 80)) + (pattern.size() > 80 ? "..." : ""),
             12, "font-family=\"monospace\"");
    svg.text(x0, 62, "green: a rotation starting at this byte matches", 12, "fill=\"#555555\"");
    std::string marks;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = x0 + static_cast<double>(i % per_row) * unit;
        const std::size_t row = i / per_row;  // whole rows
        const double y = y0 + static_cast<double>(row) * row_height;
        const char* fill = matches[i] ? "#3a9a4a" : "#d6d6d6";
        marks += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" +
                 num(unit - (bytes ? 2 : 0.4)) + "\" height=\"" + num(bytes ? unit : 20) +
                 "\" fill=\"" + fill + "\"" +
                 (matches[i] ? " class=\"match\" data-start=\"" + std::to_string(i) + "\"" : "") +
                 "/>\n";
        if (bytes) {
            const std::string g = glyph(text[i]);
            // The byte goes into raw markup, so characters such as `<` and `&` must be escaped.
            // Two-digit hex codes take the smaller font to fit the square.
            marks += "<text x=\"" + num(x + (unit - 2) / 2) + "\" y=\"" + num(y + 14) +
                     "\" font-size=\"" + (g.size() > 1 ? "8" : "13") +
                     "\" text-anchor=\"middle\" font-family=\"monospace\"" +
                     (matches[i] ? " fill=\"#ffffff\"" : "") + ">" + escape(g) + "</text>\n";
        }
    }
    svg.group("class=\"text\"");
    svg.raw(marks);
    svg.close_group();
    if (example) {
        draw_rotation(svg, p, std::string_view(twice).substr(first_match, n), first_match,
                      first_starts, x0, y0 + static_cast<double>(rows) * row_height + 20, width);
    }
    return svg.finish();
}
