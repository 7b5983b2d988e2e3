// roman_d: the greatest greedy Roman numeral length over the range on the first line, with
// a year before AD 1 counted as 753 - v.
//
// The first line of "roman.in" (at most 255 characters, blanks kept) is cut around its first
// "-"; a year is AD only when its era is exactly "AD". The answer is the greatest
// `greedy_length` of a year number from from_year to to_year, both included, 0 for an empty
// range. "roman.out" is created only once the answer is known; nothing goes to standard error.
// Cost: the range maximum needs the first and last thousand only, at most 3000 steps;
// checked against a plain scan by roman/ranges_test.cpp.
#include "frame/run.hpp"
#include "roman/roman.hpp"

namespace {

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    const roman::Years years = roman::line_years(input, 753);
    roman::write_answer(out, roman::max_greedy_length(years.from_year, years.to_year));
}

}  // namespace

int main() {
    return frame::run({"roman_d", "roman", frame::Binding::late_output, solve});
}
