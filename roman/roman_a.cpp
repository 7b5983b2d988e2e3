// roman_a: the greatest Roman numeral length over a range of years, its last year left out.
//
// The first token of "roman.in" is the range (44BC-14AD); its halves and their year numbers
// go to standard error as two trace lines. The answer is the greatest `numeral_length` of a
// year number i with from_year <= i < to_year, 0 for an empty range.
// Cost: the range maximum follows from the digits of its two ends, about a hundred steps
// whatever the width; checked against a plain scan by roman/ranges_test.cpp.
#include <cstdint>

#include "frame/run.hpp"
#include "roman/roman.hpp"

namespace {

void solve(std::string_view input, frame::Writer& out, frame::Writer& diag) {
    const roman::Years years = roman::token_years(input, diag);
    roman::write_answer(out,
                        roman::max_numeral_length(years.from_year, int64_t{years.to_year} - 1));
}

}  // namespace

int main() {
    return frame::run({"roman_a", "roman", frame::Binding::standard_streams, solve});
}
