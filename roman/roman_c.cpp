// roman_c: the greater Roman numeral length of the two ends of a range of years.
//
// Reads and traces the range as roman_a does, but looks at nothing between the ends: the
// answer is the larger `numeral_length` of to_year and from_year, even when the first year
// number is the larger one.
// Cost: two digit loops.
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
