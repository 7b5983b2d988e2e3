// roman_c: the greater Roman numeral length of the two ends of a range of years.
//
// Computes: the larger `numeral_length` (the characters of a numeral, digit by digit) of
//           to_year and from_year, looking at nothing between them, even when the first year
//           number is the larger; year numbers count from 753 BC (753 BC is 1, AD 1 is 754).
// Reads:    roman.in: the first token (such as 44BC-14AD), split at its first "-" (without
//           one both halves are the whole token); each half read as "%d" without its era, its
//           last two characters, and before AD 1 when it ends in "C". Writes the halves, then
//           the year numbers, to standard error as two trace lines, and the length on one line.
// Method:   the lengths of the two ends, digit by digit from a table.
// Cost:     two digit loops; constant memory.
// Rejects:  a half without a number, a number or a year number beyond 32 bits, naming the
//           year (after the first trace line).
#include <algorithm>

#include "frame/run.hpp"
#include "roman/roman.hpp"

namespace {

void solve(std::string_view input, frame::Writer& out, frame::Writer& diag) {
    const roman::Years years = roman::token_years(input, diag);
    roman::write_answer(out, std::max(roman::numeral_length(years.to_year),
                                      roman::numeral_length(years.from_year)));
}

}  // namespace

int main() {
    return frame::run({"roman_c", "roman", frame::Binding::standard_streams, solve});
}
