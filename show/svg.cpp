/*
 * Builds an SVG document by appending markup to one string, `body_`, in call order, so later
 * shapes paint over earlier ones. The constructor writes the root tag, title, background and
 * caption, the shape methods add elements, and `finish` closes the root. Coordinates and sizes go
 * through `num`, and titles and text through `escape`; colours, path data and extra attributes are
 * copied as given, so callers must pass valid attribute text. The free functions beside the class
 * supply palette colours and split input into lines.
 */
#include "show/svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace show {

std::string escape(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so that bytes from 128 up compare as such and print as two hex digits; a
        // signed char could be negative here.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (byte < 32 || byte >= 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string num(double value) {
    // NaN and infinity would print as words, which SVG does not accept as numbers.
    if (!std::isfinite(value)) return "0";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    // The text ends in a point and two decimals, so stripping zeros stops at the point at the
    // latest: 10.00 becomes "10." and then "10", never "1".
    std::string out(text);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    // Small negatives round to this: -0.001 prints as "-0.00" and is stripped to "-0".
    if (out == "-0") out = "0";
    return out;
}

namespace {

std::string hex_colour(double r, double g, double b) {
    const auto part = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    // Exactly "#rrggbb" and its terminator; the clamp in `part` keeps each component to two hex
    // digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", part(r), part(g), part(b));
    return text;
}

// Hue in turns, saturation and lightness from 0 to 1.
std::string hsl(double hue, double saturation, double lightness) {
    const double c = (1 - std::fabs(2 * lightness - 1)) * saturation;
    // Only the fraction of the hue counts, so `colour` can pass ever larger hues; the result picks
    // one of six sectors.
    const double h = (hue - std::floor(hue)) * 6;
    const double x = c * (1 - std::fabs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    // Shifts all components so that their extremes centre on the lightness: lightness 0.55 and
    // saturation 0.65 give c = 0.585 and components from 0.2575 to 0.8425.
    const double m = lightness - c / 2;
    return hex_colour(r + m, g + m, b + m);
}

}  // namespace

std::string colour(std::size_t index) {
    const double golden = 0.6180339887498949;
    return hsl(0.08 + static_cast<double>(index) * golden, 0.65, index % 2 == 0 ? 0.55 : 0.68);
}

std::string ramp(double where) {
    const double t = std::clamp(where, 0.0, 1.0);
    // Hue runs from 0.16 to 0.66 while lightness falls from 0.85 to 0.30.
    return hsl(0.16 + 0.5 * t, 0.7, 0.85 - 0.55 * t);
}

std::string_view next_line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest of the text is the last line. Empty text also yields an empty
    // line, so callers must test `text` itself to detect the end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

Svg::Svg(double width, double height, std::string_view title, std::string_view data) {
    body_ = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" +
            num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\"";
    if (!data.empty()) {
        body_ += ' ';
        body_ += data;
    }
    body_ += " font-family=\"sans-serif\">\n<title>" + escape(title) + "</title>\n";
    // Must precede all other shapes, or it would cover them.
    rect(0, 0, width, height, "#ffffff");
    text(12, 22, title, 15, "font-weight=\"bold\" class=\"caption\"");
}

void Svg::rect(double x, double y, double w, double h, std::string_view fill,
               std::string_view extra) {
    body_ += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
             num(h) + "\" fill=\"";
    body_ += fill;
    body_ += '"';
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += "/>\n";
}

void Svg::line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
               std::string_view extra) {
    body_ += "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
             num(y2) + "\" stroke=\"";
    body_ += stroke;
    body_ += "\" stroke-width=\"" + num(width) + '"';
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += "/>\n";
}

void Svg::circle(double cx, double cy, double r, std::string_view fill, std::string_view extra) {
    body_ += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\" fill=\"";
    body_ += fill;
    body_ += '"';
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += "/>\n";
}

void Svg::text(double x, double y, std::string_view content, double size, std::string_view extra) {
    body_ += "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + num(size) + '"';
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += '>' + escape(content) + "</text>\n";
}

void Svg::path(std::string_view d, std::string_view stroke, double width, std::string_view extra) {
    body_ += "<path d=\"";
    body_ += d;
    body_ += "\" fill=\"none\" stroke=\"";
    body_ += stroke;
    body_ += "\" stroke-width=\"" + num(width) + '"';
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += "/>\n";
}

// Nesting is not tracked: each call needs its own `close_group` before `finish`.
void Svg::group(std::string_view extra) {
    body_ += "<g";
    if (!extra.empty()) (body_ += ' ') += extra;
    body_ += ">\n";
}

void Svg::close_group() {
    body_ += "</g>\n";
}

// Moves the document out of `body_`, so call it once, after the last element.
std::string Svg::finish() {
    return std::move(body_) + "</svg>\n";
}

}  // namespace show
