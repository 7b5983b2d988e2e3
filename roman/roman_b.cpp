// roman_b: the greatest Roman numeral length over a range of years, both ends included.
//
// Reads and traces the range as roman_a does; the answer is the greatest `numeral_length` of
// a year number i with from_year <= i <= to_year, 0 for an empty range.
// Cost: the range maximum follows from the digits of its two ends, about a hundred steps
// whatever the width (no counter steps past the last year number, 2147483647 included);
// checked against a plain scan by roman/ranges_test.cpp.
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
