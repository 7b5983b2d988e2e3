// What the two blot solvers share: the wording of a size that cannot be read, and the
// answer line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/failure.hpp"
#include "common/scanner.hpp"
#include "common/writer.hpp"

namespace blot {

// "blot.in: the number of rows: not a number: \"x\"" for a text that should have been a
// signed 32-bit decimal integer (an empty text is one the input ended before).
inline std::string unreadable_size(std::string_view text, std::string_view what) {
    std::string message = "blot.in: " + std::string(what);
    if (text.empty()) return message + ": missing, the input ends before it";
    std::size_t pos = 0;
    int64_t ignored = 0;
    const bool digits = frame::parse_decimal(text, pos, ignored) != frame::ParseStatus::no_digits &&
                        pos == text.size();
    return message + (digits ? ": out of range: " : ": not a number: ") + frame::quote_bytes(text);
}

// "row 2 holds 1 cell, 3 expected": the part of the message after the row's name.
inline std::string short_row(std::size_t held, int32_t m) {
    return " holds " + std::to_string(held) + (held == 1 ? " cell, " : " cells, ") +
           std::to_string(m) + " expected";
}

// The number of blots, a blank, the size of the largest blot.
inline void write_answer(frame::Writer& out, int64_t blots, int64_t largest) {
    out.put_int(blots).put(' ').put_int(largest).line_end();
}

}  // namespace blot
