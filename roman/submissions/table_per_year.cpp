// roman, judged as `roman_b`: the characters of every year number kept in a table.
//
// Wrong: it fills a table with the characters of each year number from 0 to the last one,
// one byte each, every entry from a shorter one (the year number without its last digit),
// and takes the greatest over the range. For ranges ending below a few million that is
// quick and right; but the last year number may be 2147483647, and a table of 2 GiB does
// not fit any reasonable memory limit. The answer follows from the digits of the two ends.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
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
    // characters[y]: the characters of year number y, one table for every decimal place
    // (thousands have their own letters); negative year numbers count 0.
    static const uint8_t per_digit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
    int32_t best = 0;
    if (*high >= 0) {
        std::vector<uint8_t> characters(static_cast<size_t>(*high) + 1, 0);
        for (int64_t y = 1; y <= *high; ++y) {
            characters[y] = static_cast<uint8_t>(characters[y / 10] + per_digit[y % 10]);
        }
        for (int64_t y = *low < 0 ? 0 : *low; y <= *high; ++y) {
            best = characters[y] > best ? characters[y] : best;
        }
    }
    std::ofstream out("roman.out");
    out << best << "\n";
    return 0;
}
