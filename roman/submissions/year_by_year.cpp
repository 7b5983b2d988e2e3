// roman, judged as `roman_b`: every year of the range counted, one after the other.
//
// Wrong: it reads the range as `roman_b` does and counts the numeral characters of every year
// number from the first to the last. Over a few thousand years that is instant and right;
// but a range may span four thousand million year numbers (`2147483647BC-2147482894AD`),
// and the scan then takes far longer than any time limit (a time limit exceeded), where the
// answer follows from the digits of the two ends.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The characters of the numeral of a year number, one table for every decimal place
// (thousands have their own letters); negative year numbers count 0.
int32_t characters(int64_t year) {
    static const int32_t per_digit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
    int32_t count = 0;
    for (; year > 0; year /= 10) {
        count += per_digit[year % 10];
    }
    return count;
}

// The year number of a half such as `753BC`: its number read from the half without its last
// two characters, before AD 1 where the half ends in `C`. Nothing where it holds no number
// or leaves the 32-bit range.
std::optional<int64_t> year_of(const std::string& half) {
    std::string text = half.size() > 1 ? half.substr(0, half.size() - 2) : half;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i++] == '-';
    }
    if (i == text.size() || text[i] < '0' || text[i] > '9') {
        return std::nullopt;
    }
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > int64_t{INT32_MAX} + 1) {
            return std::nullopt;
        }
    }
    v = negative ? -v : v;
    if (v > INT32_MAX || v < INT32_MIN) {
        return std::nullopt;
    }
    int64_t year = !half.empty() && half.back() == 'C' ? 754 - v : v + 753;
    if (year > INT32_MAX || year < INT32_MIN) {
        return std::nullopt;
    }
    return year;
}

}  // namespace

int main() {
    std::ifstream in("roman.in", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t from = 0;
    while (from < data.size() && is_space(data[from])) {
        ++from;
    }
    size_t to = from;
    while (to < data.size() && !is_space(data[to])) {
        ++to;
    }
    std::string token = data.substr(from, to - from);
    size_t dash = token.find('-');
    std::string first = dash == std::string::npos ? token : token.substr(0, dash);
    std::string second = dash == std::string::npos ? token : token.substr(dash + 1);
    std::cerr << first << " " << second << "\n";
    std::optional<int64_t> low = year_of(first);
    std::optional<int64_t> high = year_of(second);
    if (!low || !high) {
        std::cerr << "roman_b: roman.in: the " << (low ? "second" : "first") << " year \""
                  << (low ? second : first) << "\" cannot be read\n";
        return 1;
    }
    std::cerr << *low << " " << *high << "\n";
    int32_t best = 0;
    for (int64_t year = *low; year <= *high; ++year) {
        int32_t count = characters(year);
        best = count > best ? count : best;
    }
    std::ofstream out("roman.out");
    out << best << "\n";
    return 0;
}
