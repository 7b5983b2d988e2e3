// roman, judged as `roman_b`: the range taken without its last year.
//
// Wrong: `roman_b` counts every year number from the first to the last, both included; this
// program stops one year short, as a half-open loop `year < last` does. The shipped example
// passes (its longest year lies inside the range), but a range of one year answers 0
// (`2012AD-2012AD` must give 8) and so does any range whose last year is the longest.
#include <algorithm>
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

// The most characters of a year number in [low, high] (a table for every decimal place,
// thousands with letters of their own), 0 <= low <= high, from their digits:
// where the two first part, either follow low's digits (anything larger after them), or take
// a digit strictly between and then the best digit, 8, everywhere, or follow high's digits
// (anything smaller after them).
int32_t most(int64_t low, int64_t high) {
    static const int32_t per_digit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
    std::string a = std::to_string(low);
    std::string b = std::to_string(high);
    a.insert(0, b.size() - a.size(), '0');
    size_t n = b.size();
    int32_t shared = 0;
    size_t p = 0;
    for (; p < n && a[p] == b[p]; ++p) {
        shared += per_digit[a[p] - '0'];
    }
    if (p == n) {
        return shared;
    }
    auto free_rest = [&](size_t from) { return static_cast<int32_t>(4 * (n - from)); };
    int32_t best = 0;
    for (int d = a[p] - '0' + 1; d < b[p] - '0'; ++d) {
        best = std::max(best, per_digit[d] + free_rest(p + 1));
    }
    // At least low's digits: keep them up to i, then a larger digit and anything after.
    int32_t kept = per_digit[a[p] - '0'];
    for (size_t i = p + 1; i <= n; ++i) {
        if (i == n) {
            best = std::max(best, kept);
            break;
        }
        for (int d = a[i] - '0' + 1; d <= 9; ++d) {
            best = std::max(best, kept + per_digit[d] + free_rest(i + 1));
        }
        kept += per_digit[a[i] - '0'];
    }
    // At most high's digits: keep them up to i, then a smaller digit and anything after.
    kept = per_digit[b[p] - '0'];
    for (size_t i = p + 1; i <= n; ++i) {
        if (i == n) {
            best = std::max(best, kept);
            break;
        }
        for (int d = 0; d < b[i] - '0'; ++d) {
            best = std::max(best, kept + per_digit[d] + free_rest(i + 1));
        }
        kept += per_digit[b[i] - '0'];
    }
    return shared + best;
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
    if (*high - 1 >= 1 && *high - 1 >= *low) {
        best = most(*low < 0 ? 0 : *low, *high - 1);
    }
    std::ofstream out("roman.out");
    out << best << "\n";
    return 0;
}
