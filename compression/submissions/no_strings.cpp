// compression, judged as `compression_a`: right covers, until the list holds no string.
//
// Wrong: after sorting, the walk over the blocks starts from the first string, taken with a
// checked access (`s.at(0)`) to see whether it is the empty string. With n = 0 there is no
// string: the answer is the weight 0 and no entries, but here the access throws out_of_range,
// nothing catches it and the program aborts, a runtime error.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t longest_weighed = 40;

using Strings = std::vector<std::string>;

// The least weight of a cover of the sorted block [from, to), whose strings share their first
// `depth` bytes (depth >= 1); its entries go to `entries`, in ascending order.
uint64_t cover(const Strings& s, size_t from, size_t to, size_t depth,
               std::vector<std::string_view>& entries) {
    uint64_t own = uint64_t{1} << (longest_weighed - depth);
    std::string_view prefix = std::string_view(s[from]).substr(0, depth);
    if (s[from].size() == depth) {  // the shared prefix is itself a string: it covers all
        entries.push_back(prefix);
        return own;
    }
    size_t mark = entries.size();
    uint64_t below = 0;
    for (size_t i = from; i < to;) {
        size_t j = i + 1;
        while (j < to && s[j][depth] == s[i][depth]) {
            ++j;
        }
        below += cover(s, i, j, depth + 1, entries);
        i = j;
    }
    if (own < below) {  // on a tie the entries below
        entries.resize(mark);
        entries.push_back(prefix);
        return own;
    }
    return below;
}

// Every string over 40 bytes needs a string of at most 40 bytes of the list as its prefix
// (the empty string, where there is one, stands for a zero byte).
bool covered(const Strings& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].size() <= longest_weighed) {
            continue;
        }
        bool found = s[0].empty() && s[i][0] == '\0';
        for (size_t k = 1; k <= longest_weighed && !found; ++k) {
            found = std::binary_search(s.begin(), s.end(), s[i].substr(0, k));
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main() {
    std::ifstream in("compression.in", std::ios::binary);
    int32_t n = 0;
    if (!(in >> n) || n < 0 || n > 1073741823) {
        std::cerr << "compression_a: compression.in: the number of strings is unreadable, "
                     "negative or too large\n";
        return 1;
    }
    Strings s;
    std::string token;
    for (int32_t i = 0; i < n; ++i) {
        if (!(in >> token)) {
            s.emplace_back();  // the input ends early: the missing strings are empty
            break;
        }
        s.push_back(token);
    }
    std::sort(s.begin(), s.end());  // bytes as unsigned, a prefix before its extensions
    s.erase(std::unique(s.begin(), s.end()), s.end());
    if (!covered(s)) {
        std::cerr << "compression_a: compression.in: a string over 40 bytes is not covered\n";
        return 1;
    }
    std::vector<std::string_view> entries;
    uint64_t total = 0;
    size_t i = 0;
    if (s.at(0).empty()) {
        // The empty string reads as a zero byte: its empty entry weighs as one byte does and
        // covers it with every string that begins with a zero byte.
        entries.emplace_back();
        total += uint64_t{1} << (longest_weighed - 1);
        for (i = 1; i < s.size() && s[i][0] == '\0'; ++i) {
        }
    }
    while (i < s.size()) {  // strings of different first bytes share no entry
        size_t j = i + 1;
        while (j < s.size() && s[j][0] == s[i][0]) {
            ++j;
        }
        total += cover(s, i, j, 1, entries);
        i = j;
    }
    std::ofstream out("compression.out", std::ios::binary);
    out << total << "\n" << entries.size() << "\n";
    for (std::string_view e : entries) {
        out << e << "\n";
    }
    return 0;
}
