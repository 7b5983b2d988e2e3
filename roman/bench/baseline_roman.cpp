// Baseline for the roman solvers: roman <deliverable>. The year numbers as the problem states
// them, then a scan over every year of the range with the deliverable's length rule. The
// literal greedy rule subtracts 1000 once per thousand and never ends on wide ranges, so this
// scan counts the thousands in one step, as a careful straightforward program would.
// For timing only.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

static const int32_t values[13] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
static const int32_t weights[13] = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};

static int32_t numeral_length(int32_t y) {
    static const int32_t digit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
    int32_t n = 0;
    while (y > 0) {
        n += digit[y % 10];
        y /= 10;
    }
    return n;
}

static int32_t greedy_length(int32_t y) {
    if (y <= 0) return 0;
    int32_t n = y / 1000;
    y %= 1000;
    for (int p = 1; p < 13; ++p)
        while (y >= values[p]) {
            y -= values[p];
            n += weights[p];
        }
    return n;
}

static int32_t single_pass_length(int32_t y) {
    int32_t n = 0;
    for (int p = 0; p < 13; ++p)
        if (y >= values[p]) {
            y -= values[p];
            n += weights[p];
        }
    return n;
}

// The "%d" reading of a year text without its last two characters, as a 64-bit value.
static int64_t leading_number(std::string_view t) {
    long long v = 0;
    std::string s(t);
    if (std::sscanf(s.c_str(), "%lld", &v) != 1) v = 0;
    return v;
}

// The line solvers' number reading (decimal only; the benchmark's ranges have no hex).
static int64_t line_number(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    int64_t v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') v = v * 10 + (t[i++] - '0');
    return v;
}

static std::string_view extract(std::string_view t, int64_t start, int64_t count) {
    if (t.empty()) return {};
    if (start < 1) start = 1;
    if (start > static_cast<int64_t>(t.size())) return {};
    if (count < 0) count = 0;
    return t.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string which = argv[1];
    std::ifstream in("roman.in");
    int64_t from = 0, to = 0;
    if (which == "roman_a" || which == "roman_b") {
        std::string interval;
        in >> interval;
        std::size_t q = interval.find('-');
        std::string left = q == std::string::npos ? interval : interval.substr(0, q);
        std::string right = q == std::string::npos ? interval : interval.substr(q + 1);
        std::cerr << left << ' ' << right << '\n';
        auto year = [](const std::string& h) {
            int64_t v = leading_number(h.size() < 2 ? h : h.substr(0, h.size() - 2));
            return !h.empty() && h.back() == 'C' ? 754 - v : v + 753;
        };
        from = year(left);
        to = year(right);
        std::cerr << from << ' ' << to << '\n';
        if (which == "roman_a") --to;
    } else {
        std::string line;
        std::getline(in, line);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string_view t = line;
        std::size_t q = t.find('-');
        int64_t dash = q == std::string_view::npos ? 0 : static_cast<int64_t>(q) + 1;
        int64_t n = static_cast<int64_t>(t.size());
        auto year = [&](std::string_view digits, std::string_view era) {
            int64_t v = line_number(digits);
            if (era == "AD") return v + 753;
            return (which == "roman_d" ? 753 : 754) - v;
        };
        from = year(extract(t, 1, dash - 3), extract(t, dash - 2, 2));
        to = year(extract(t, dash + 1, n - 2), extract(t, n - 1, 2));
    }
    int32_t (*length)(int32_t) = which == "roman_a" || which == "roman_b" ? numeral_length
                                 : which == "roman_e"                     ? single_pass_length
                                                                          : greedy_length;
    int32_t best = 0;
    for (int64_t i = from; i <= to; ++i) {
        const int32_t len = length(static_cast<int32_t>(i));
        if (len > best) best = len;
    }
    std::ofstream out("roman.out");
    out << best << '\n';
}
