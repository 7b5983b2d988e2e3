// blot, judged as `blot_a`: cells that touch at a corner joined into one blot.
//
// Wrong: a blot is a group of inked cells joined through sides; this fill also steps to the
// four diagonal neighbours, so two blots that meet only at a corner are counted as one. The
// shipped example has no such corner; a checkerboard of n cells, n separate blots of one
// cell, is counted as a single blot.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

struct Tokens {
    const std::string& data;
    size_t at = 0;
    bool next(std::string& token) {
        while (at < data.size() && is_space(data[at])) {
            ++at;
        }
        size_t from = at;
        while (at < data.size() && !is_space(data[at])) {
            ++at;
        }
        token = data.substr(from, at - from);
        return from < at;
    }
};

// A whole token holding a signed 32-bit decimal integer of 0 or more.
bool size_of(Tokens& in, int64_t& value) {
    std::string t;
    if (!in.next(t)) {
        return false;
    }
    size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
    if (i == t.size() || t.size() - i > 10) {
        return false;
    }
    value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return false;
        }
        value = value * 10 + (t[i] - '0');
    }
    return t[0] != '-' ? value <= INT32_MAX : value == 0;
}

struct Picture {
    int64_t rows;
    int64_t columns;
    std::vector<uint8_t> ink;  // row by row; cleared as the fill reaches a cell
};

int64_t fill(Picture& p, int64_t r, int64_t c) {
    if (r < 0 || c < 0 || r >= p.rows || c >= p.columns || p.ink[r * p.columns + c] == 0) {
        return 0;
    }
    p.ink[r * p.columns + c] = 0;
    // The fill keeps its own stack of cells to visit, eight neighbours each.
    int64_t size = 0;
    std::vector<std::pair<int64_t, int64_t>> stack{{r, c}};
    while (!stack.empty()) {
        auto [y, x] = stack.back();
        stack.pop_back();
        ++size;
        for (int64_t dy = -1; dy <= 1; ++dy) {
            for (int64_t dx = -1; dx <= 1; ++dx) {
                int64_t ny = y + dy;
                int64_t nx = x + dx;
                if (ny >= 0 && nx >= 0 && ny < p.rows && nx < p.columns &&
                    p.ink[ny * p.columns + nx] != 0) {
                    p.ink[ny * p.columns + nx] = 0;
                    stack.emplace_back(ny, nx);
                }
            }
        }
    }
    return size;
}

}  // namespace

int main() {
    std::ifstream file("blot.in", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Tokens in{data};
    Picture p{0, 0, {}};
    if (!size_of(in, p.rows) || !size_of(in, p.columns)) {
        std::cerr << "blot_a: blot.in: the number of rows or columns cannot be read\n";
        return 1;
    }
    if (p.rows > 0 && p.columns > 0) {
        p.ink.resize(static_cast<size_t>(p.rows * p.columns));
        std::string row;
        for (int64_t r = 0; r < p.rows; ++r) {
            if (!in.next(row) || static_cast<int64_t>(row.size()) < p.columns) {
                std::cerr << "blot_a: blot.in: row " << r + 1 << " is missing or short\n";
                return 1;
            }
            for (int64_t c = 0; c < p.columns; ++c) {
                p.ink[r * p.columns + c] = row[c] == '1';
            }
        }
    }
    int64_t blots = 0;
    int64_t largest = 0;
    for (int64_t r = 0; r < p.rows && p.columns > 0; ++r) {
        for (int64_t c = 0; c < p.columns; ++c) {
            int64_t size = fill(p, r, c);
            blots += size > 0;
            largest = size > largest ? size : largest;
        }
    }
    std::ofstream out("blot.out");
    out << blots << " " << largest << "\n";
    return 0;
}
