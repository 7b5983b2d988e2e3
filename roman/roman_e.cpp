// roman_e: the greatest single-pass Roman numeral length over the range on the first line.
//
// Reads the range as roman_f does (a year before AD 1 is 754 - v); each of the thirteen
// numeral values is taken at most once (`single_pass_length`). The answer covers both ends,
// 0 for an empty range. "roman.out" is created only once the answer is known.
// Cost: a range reaching 3109 answers 19, every value taken; a lower one is scanned, at most
// 3109 steps. Checked against a plain scan by roman/ranges_test.cpp.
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
