// roman_b: the greatest Roman numeral length over a range of years, both ends included.
//
// Computes: the greatest `numeral_length` (the characters of a numeral, digit by digit) of a
//           year number i with from_year <= i <= to_year, 0 for an empty range; year numbers
//           count from 753 BC (753 BC is 1, 1 BC is 753, AD 1 is 754).
// Reads:    roman.in: the first token (such as 44BC-14AD), split at its first "-" (without
//           one both halves are the whole token); each half read as "%d" without its era, its
//           last two characters, and before AD 1 when it ends in "C". Writes the halves, then
//           the year numbers, to standard error as two trace lines, and the length on one line.
// Method:   the range maximum from the digits of the range's two ends (`max_numeral_length`),
//           so no counter steps past the last year number, 2147483647 included.
// Cost:     about a hundred steps whatever the width of the range; constant memory.
// Rejects:  a half without a number, a number or a year number beyond 32 bits, naming the
//           year (after the first trace line).
#include "frame/run.hpp"
#include "roman/roman.hpp"

namespace {

void solve(std::string_view input, frame::Writer& out, frame::Writer& diag) {
    const roman::Years years = roman::token_years(input, diag);
    roman::write_answer(out, roman::max_numeral_length(years.from_year, years.to_year));
}

}  // namespace

int main() {
    return frame::run({"roman_b", "roman", frame::Binding::standard_streams, solve});
}
