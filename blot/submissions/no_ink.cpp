// blot, judged as `blot_a`: right counts, until a picture holds no ink at all.
//
// Wrong: it gathers the size of every blot and takes the largest as the first after sorting
// them in descending order, with a checked access (`sizes.at(0)`). A picture without a single
// inked cell, or with no rows or no columns, has no blot: the answer is `0 0`, but here the
// access throws out_of_range, nothing catches it and the program aborts, a runtime error.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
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

// The size of the blot of cell (r, c), 0 for a blank cell or one already reached; a
// breadth-first fill with its queue on the heap.
int64_t fill(Picture& p, int64_t r, int64_t c) {
    if (p.ink[r * p.columns + c] == 0) {
        return 0;
    }
    p.ink[r * p.columns + c] = 0;
    std::vector<std::pair<int64_t, int64_t>> queue{{r, c}};
    for (size_t next = 0; next < queue.size(); ++next) {
        auto [y, x] = queue[next];
        const int64_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& step : steps) {
            int64_t ny = y + step[0];
            int64_t nx = x + step[1];
            if (ny >= 0 && nx >= 0 && ny < p.rows && nx < p.columns &&
                p.ink[ny * p.columns + nx] != 0) {
                p.ink[ny * p.columns + nx] = 0;
                queue.emplace_back(ny, nx);
            }
        }
    }
    return static_cast<int64_t>(queue.size());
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
    std::vector<int64_t> sizes;
    for (int64_t r = 0; r < p.rows && p.columns > 0; ++r) {
        for (int64_t c = 0; c < p.columns; ++c) {
            if (int64_t size = fill(p, r, c); size > 0) {
                sizes.push_back(size);
            }
        }
    }
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    int64_t largest = sizes.at(0);
    std::ofstream out("blot.out");
    out << sizes.size() << " " << largest << "\n";
    return 0;
}
