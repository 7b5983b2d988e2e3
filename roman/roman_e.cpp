// roman_e: the greatest single-pass Roman numeral length over the range on the first line.
//
// Computes: the greatest `single_pass_length` (each of the thirteen numeral values taken at
//           most once) of a year number from from_year to to_year, both included, 0 for an
//           empty range; a year before AD 1 counts as 754 - v, an AD year as v + 753.
// Reads:    roman.in: the first line (at most 255 characters kept, blanks included), cut at
//           fixed offsets around its first "-": the first year's text and then its two era
//           characters before it, the second year's text after it, its era the line's last two
//           characters. Numbers take an optional sign and hexadecimal digits after "$", "x" or
//           "0x"; a year is AD only when its era is exactly "AD". Writes the length on one
//           line; roman.out is created only once the length is known, and nothing goes to
//           standard error.
// Method:   a range reaching 3109 answers 19, every value taken; a lower one is scanned
//           (`max_single_pass_length`).
// Cost:     at most 3109 steps; constant memory.
// Rejects:  a number or a year number beyond 32 bits, naming the year.
#include "frame/run.hpp"
#include "roman/roman.hpp"

namespace {

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    const roman::Years years = roman::line_years(input, 754);
    roman::write_answer(out, roman::max_single_pass_length(years.from_year, years.to_year));
}

}  // namespace

int main() {
    return frame::run({"roman_e", "roman", frame::Binding::late_output, solve});
}
