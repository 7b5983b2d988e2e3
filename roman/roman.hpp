// Problem "roman": a range of years with eras, such as 753BC-1AD, becomes a range of year
// numbers counted from 753 BC (753 BC is 1, 1 BC is 753, AD 1 is 754), and the answer is the
// greatest number of characters a Roman numeral of a year number in the range needs.
//
// The six solvers combine the pieces here differently:
//   roman_a, roman_b, roman_c  the first token, split at its first "-", trace lines, each
//                              half read as "%d" without its era, BC decided by a last "C";
//                              the length is `numeral_length` (one table for every digit).
//   roman_d, roman_e, roman_f  the first line, cut at fixed offsets around the first "-",
//                              numbers read with the hexadecimal switches, AD only for the
//                              exact era "AD"; `greedy_length` or `single_pass_length`.
//
// Every solver of the problem answers for a whole range of up to 2^32 year numbers. The
// range maxima below give exactly the answer of a scan over every year number, in a few
// hundred steps at most; roman/ranges_test.cpp compares them with plain scans over random
// and boundary ranges.
//
// A year whose number or year number leaves the signed 32-bit range is rejected (status 1).
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "frame/failure.hpp"
#include "frame/scanner.hpp"
#include "frame/writer.hpp"

namespace roman {

inline constexpr std::string_view input_name = "roman.in";

struct Years {
    int32_t from_year = 0;
    int32_t to_year = 0;
};

// ---- Failures -------------------------------------------------------------------------------

// `which` is "first" or "second"; `text` is what the year was read from.
[[noreturn]] inline void reject_year(std::string_view which, std::string_view text,
                                     std::string_view why) {
    std::string message(input_name);
    message += ": the ";
    message += which;
    message += " year ";
    message += frame::quote_bytes(text);
    message += ": ";
    message += why;
    frame::reject(std::move(message));
}

// v + 753 for a year counted as AD, `bc_base` - v otherwise, kept inside 32 bits.
inline int32_t year_number(int64_t v, bool before_ad, int64_t bc_base, std::string_view which,
                           std::string_view text) {
    const int64_t y = before_ad ? bc_base - v : v + 753;
    if (y < std::numeric_limits<int32_t>::min() || y > std::numeric_limits<int32_t>::max())
        reject_year(which, text,
                    "its year number " + std::to_string(y) + " is beyond the 32-bit range");
    return static_cast<int32_t>(y);
}

// ---- Lengths by digit: roman_a, roman_b, roman_c --------------------------------------------

inline constexpr std::array<int32_t, 10> digit_lengths = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
inline constexpr int32_t longest_digit = 4;  // the 8 of every place: VIII, LXXX, DCCC, ...

inline int32_t digit_length(int32_t d) {
    return d >= 1 && d <= 9 ? digit_lengths[d] : 0;
}

// Remainders take the sign of y, so a negative y adds only zeros.
inline int32_t numeral_length(int32_t y) {
    int32_t length = 0;
    while (y != 0) {
        length += digit_length(y % 10);
        y /= 10;
    }
    return length;
}

namespace detail {

inline constexpr int places = 10;  // enough for every 32-bit number
using Digits = std::array<int32_t, places>;

inline Digits digits_of(int64_t y) {
    assert(y >= 0);
    Digits d{};
    for (int p = places - 1; p >= 0; --p, y /= 10) d[p] = static_cast<int32_t>(y % 10);
    assert(y == 0);  // ten places hold every 32-bit number
    return d;
}

// The greatest digit-length sum over the 10-place numbers from place `p` on, between `lo` and
// `hi`; `low_bound` and `high_bound` say whether the places before `p` equal those of lo and
// hi. Once neither bound holds, every remaining place is free and can hold an 8.
inline int32_t best_suffix(const Digits& lo, const Digits& hi, int p, bool low_bound,
                           bool high_bound) {
    if (p == places) return 0;
    if (!low_bound && !high_bound) return longest_digit * (places - p);
    const int32_t first = low_bound ? lo[p] : 0;
    const int32_t last = high_bound ? hi[p] : 9;
    // lo <= hi: where both bounds hold, the places before p are equal, so lo[p] <= hi[p].
    assert(0 <= first && first <= last && last <= 9);
    int32_t best = 0;
    for (int32_t d = first; d <= last; ++d)
        best = std::max(best, digit_lengths[d] + best_suffix(lo, hi, p + 1, low_bound && d == first,
                                                             high_bound && d == last));
    return best;
}

}  // namespace detail

// The greatest `numeral_length` over lo..hi (both included), 0 for an empty range.
// Leading zeros weigh nothing, so the numbers are compared as 10-place digit strings.
inline int32_t max_numeral_length(int64_t lo, int64_t hi) {
    if (hi < 1 || lo > hi) return 0;  // numbers up to 0 all have length 0
    lo = std::max<int64_t>(lo, 0);
    const int32_t best =
        detail::best_suffix(detail::digits_of(lo), detail::digits_of(hi), 0, true, true);
    assert(best <= longest_digit * detail::places);
    return best;
}

// ---- Lengths by numeral value: roman_d, roman_e, roman_f ------------------------------------

struct NumeralValue {
    int32_t value;
    int32_t weight;  // characters: 1 for a single letter, 2 for a subtractive pair
};
inline constexpr std::array<NumeralValue, 13> numeral_values = {{{1000, 1},
                                                                 {900, 2},
                                                                 {500, 1},
                                                                 {400, 2},
                                                                 {100, 1},
                                                                 {90, 2},
                                                                 {50, 1},
                                                                 {40, 2},
                                                                 {10, 1},
                                                                 {9, 2},
                                                                 {5, 1},
                                                                 {4, 2},
                                                                 {1, 1}}};

// Each value taken as often as it fits. Above 3999 every thousand is one more M; they are
// counted in one step, which gives the same count as taking them one by one.
inline int32_t greedy_length(int32_t y) {
    if (y <= 0) return 0;
    int32_t length = y / 1000;
    y %= 1000;
    for (const NumeralValue& n : numeral_values) {
        while (y >= n.value) {
            y -= n.value;
            length += n.weight;
        }
    }
    assert(y == 0);  // the last value is 1
    return length;
}

// Each value taken at most once; what is left after the 1 is dropped.
inline int32_t single_pass_length(int32_t y) {
    int32_t length = 0;
    for (const NumeralValue& n : numeral_values) {
        if (y >= n.value) {
            y -= n.value;
            length += n.weight;
        }
    }
    return length;
}

// From 3109, the sum of all thirteen values, on, what is left before each value is at least
// the sum of that value and the ones after it, so every value is taken: 7 + 6 * 2 characters.
inline constexpr int32_t all_values_sum = 3109;
inline constexpr int32_t all_values_length = 19;

// The greatest `greedy_length` over lo..hi (both included), 0 for an empty range. A year
// number y counts y / 1000 thousands plus the length of y % 1000, so only the first and last
// thousand blocks need a look; a full block in between reaches its thousands plus 12 (888).
inline int32_t max_greedy_length(int64_t lo, int64_t hi) {
    if (hi < 1 || lo > hi) return 0;
    lo = std::max<int64_t>(lo, 0);
    auto best_in_block = [](int64_t block, int64_t first, int64_t last) {
        assert(0 <= first && first <= last && last <= 999);
        int32_t best = 0;
        for (int64_t r = first; r <= last; ++r)
            best = std::max(best, greedy_length(static_cast<int32_t>(r)));
        return static_cast<int32_t>(block) + best;
    };
    const int64_t low_block = lo / 1000;
    const int64_t high_block = hi / 1000;
    if (low_block == high_block) return best_in_block(low_block, lo % 1000, hi % 1000);
    int32_t best =
        std::max(best_in_block(low_block, lo % 1000, 999), best_in_block(high_block, 0, hi % 1000));
    if (high_block - 1 > low_block) best = std::max(best, best_in_block(high_block - 1, 0, 999));
    return best;
}

// The greatest `single_pass_length` over lo..hi (both included), 0 for an empty range.
inline int32_t max_single_pass_length(int64_t lo, int64_t hi) {
    if (hi < 1 || lo > hi) return 0;
    if (hi >= all_values_sum) return all_values_length;
    int32_t best = 0;
    for (int64_t y = std::max<int64_t>(lo, 1); y <= hi; ++y)
        best = std::max(best, single_pass_length(static_cast<int32_t>(y)));
    return best;
}

// ---- Reading the range ----------------------------------------------------------------------

// roman_a, roman_b, roman_c: one half of the first token, without its two era characters,
// read as "%d"; only a last "C" makes the year count before AD 1.
inline int32_t token_year(std::string_view half, std::string_view which) {
    const std::string_view number = half.size() < 2 ? half : half.substr(0, half.size() - 2);
    std::size_t pos = 0;
    int32_t v = 0;
    switch (frame::scan_int(number, pos, v)) {
        case frame::ParseStatus::no_digits:
            reject_year(which, half, "holds no number");
        case frame::ParseStatus::overflow:
            reject_year(which, half, "its number is beyond the 32-bit range");
        case frame::ParseStatus::ok:
            break;
    }
    const bool before_ad = !half.empty() && half.back() == 'C';
    return year_number(v, before_ad, 754, which, half);
}

// Reads the first token, splits it at its first "-" (both halves are the whole token when it
// has none) and converts the halves, writing the two trace lines: the halves before the
// conversion, the year numbers after it.
inline Years token_years(std::string_view input, frame::Writer& diag) {
    frame::Scanner in(input, input_name);
    const std::string_view interval = in.token();
    const std::size_t dash = interval.find('-');
    const std::string_view left_part =
        dash == std::string_view::npos ? interval : interval.substr(0, dash);
    const std::string_view right_part =
        dash == std::string_view::npos ? interval : interval.substr(dash + 1);
    diag.put(left_part).put(' ').put(right_part).line_end();
    diag.flush();
    Years years;
    years.from_year = token_year(left_part, "first");
    years.to_year = token_year(right_part, "second");
    diag.put_int(years.from_year).put(' ').put_int(years.to_year).line_end();
    diag.flush();
    return years;
}

// roman_d, roman_e, roman_f: the first line holds at most this many characters.
inline constexpr std::size_t longest_line = 255;

// The cut rule on a 1-based `start`; out-of-range starts and counts are clamped.
inline std::string_view extract(std::string_view t, int64_t start, int64_t count) {
    const int64_t size = static_cast<int64_t>(t.size());
    if (t.empty()) return {};
    start = std::max<int64_t>(start, 1);
    if (start > size) return {};
    count = std::clamp<int64_t>(count, 0, size - (start - 1));
    return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

inline int32_t hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The number-reading rule: leading blanks, an optional sign, decimal digits, or hexadecimal
// ones after "$", "x", "X", "0x" or "0X". Reading stops at the first non-digit; the sign
// counts only when the digits run to the end of the text.
inline int32_t read_number(std::string_view t, std::string_view which) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    int32_t base = 10;
    if (i < t.size() && (t[i] == '$' || t[i] == 'x' || t[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    constexpr int64_t most_negative = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        const int32_t d = hex_digit(t[i]);
        if (d < 0 || d >= base) break;
        magnitude = magnitude * base + d;
        if (magnitude > most_negative)
            reject_year(which, t, "its number is beyond the 32-bit range");
    }
    const bool signed_value = negative && i == t.size();
    if (!signed_value && magnitude == most_negative)
        reject_year(which, t, "its number is beyond the 32-bit range");
    assert(magnitude < most_negative || (signed_value && magnitude == most_negative));
    return static_cast<int32_t>(signed_value ? -magnitude : magnitude);
}

// Reads the first line (the line end excluded, cut after `longest_line` characters) and
// converts its two years; a year before AD 1 becomes `bc_base` - v.
inline Years line_years(std::string_view input, int64_t bc_base) {
    frame::Scanner in(input, input_name);
    std::string_view interval;
    if (!in.line(interval)) interval = {};  // an empty file holds one empty line
    interval = interval.substr(0, std::min(interval.size(), longest_line));
    const std::size_t dash = interval.find('-');
    const int64_t dash_pos = dash == std::string_view::npos ? 0 : static_cast<int64_t>(dash) + 1;
    const int64_t n = static_cast<int64_t>(interval.size());

    auto convert = [bc_base](std::string_view text, std::string_view era, std::string_view which) {
        return year_number(read_number(text, which), era != "AD", bc_base, which, text);
    };
    Years years;
    years.from_year =
        convert(extract(interval, 1, dash_pos - 3), extract(interval, dash_pos - 2, 2), "first");
    // The second year's text runs to the end of the line, era included; reading stops there.
    years.to_year =
        convert(extract(interval, dash_pos + 1, n - 2), extract(interval, n - 1, 2), "second");
    return years;
}

inline void write_answer(frame::Writer& out, int32_t best) {
    out.put_int(best).line_end();
    out.flush();
}

}  // namespace roman
