// A small SVG writer for the pictures: shapes and text appended to one document, numbers
// written with two decimals at most, text escaped (bytes outside printable ASCII as \xNN, so
// that any input byte can be shown), and a palette of distinct colours.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace show {

class Svg {
  public:
    // A document of `width` x `height` pixels, `title` as its first line of text (and its
    // <title>), `data` extra attributes of the root element (such as data-blots="6").
    Svg(double width, double height, std::string_view title, std::string_view data = {});

    void rect(double x, double y, double w, double h, std::string_view fill,
              std::string_view extra = {});
    void line(double x1, double y1, double x2, double y2, std::string_view stroke, double width,
              std::string_view extra = {});
    void circle(double cx, double cy, double r, std::string_view fill, std::string_view extra = {});
    // `content` is escaped; `extra` holds attributes such as text-anchor="middle".
    void text(double x, double y, std::string_view content, double size = 12,
              std::string_view extra = {});
    void path(std::string_view d, std::string_view stroke, double width,
              std::string_view extra = {});
    // Elements written by the caller, as they are.
    void raw(std::string_view elements) { body_ += elements; }
    // <g extra>, closed by close_group.
    void group(std::string_view extra);
    void close_group();
    std::string finish();

  private:
    std::string body_;
};

// Text as it may stand in SVG: <, >, &, " as entities, other bytes outside printable ASCII
// as \xNN.
std::string escape(std::string_view bytes);
// A number with at most two decimals, no trailing zeros.
std::string num(double value);
// The `index`-th colour of a palette whose neighbours differ clearly (hues a golden angle
// apart, two lightnesses), as #rrggbb.
std::string colour(std::size_t index);
// A colour on a ramp from pale yellow (0) to dark blue (1).
std::string ramp(double where);
// The whole lines of a text, each without its line feed (and a carriage return before it).
std::string_view next_line(std::string_view& text);

}  // namespace show
