// pattern, judged as `pattern`: the ends anchored, but allowed to overlap.
//
// Wrong: unless the pattern begins with a star its first segment must stand at the window's
// start, and unless it ends with one its last segment must end at the window's end; this
// program checks both but forgets that the last segment must also begin after everything
// placed before it. So the two ends may share bytes: `a*a a` counts 1 where no rotation of
// `a` holds two separate a's (the answer is 0), and `ab abab` counts the rotations that
// begin and end with `ab` although a pattern without a star must be the whole rotation.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The first two tokens of the input; false when there are fewer.
bool tokens(const std::string& data, std::string& pattern, std::string& text) {
    std::string* into[2] = {&pattern, &text};
    size_t at = 0;
    for (std::string* token : into) {
        while (at < data.size() && is_space(data[at])) {
            ++at;
        }
        size_t from = at;
        while (at < data.size() && !is_space(data[at])) {
            ++at;
        }
        if (from == at) {
            return false;
        }
        *token = data.substr(from, at - from);
    }
    return true;
}

bool matches(std::string_view w, const std::vector<std::string>& segments, bool lead, bool trail) {
    size_t pos = 0;
    size_t first = 0;
    size_t end = segments.size();
    if (!lead && !segments.empty()) {
        if (!w.starts_with(segments[0])) {
            return false;
        }
        pos = segments[0].size();
        first = 1;
    }
    if (!trail && end > first) {
        --end;  // the last segment is anchored at the end, below
    }
    for (size_t i = first; i < end; ++i) {
        size_t found = w.find(segments[i], pos);
        if (found == std::string_view::npos) {
            return false;
        }
        pos = found + segments[i].size();
    }
    if (trail || segments.empty()) {
        return true;
    }
    if (end == first && first == 1 && segments.size() == 1) {
        return w.ends_with(segments[0]);  // one segment, no star: it must be the whole window
    }
    return w.ends_with(segments.back());
}

}  // namespace

int main() {
    std::ifstream in("pattern.in", std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string pattern;
    std::string text;
    if (!tokens(data, pattern, text)) {
        std::cerr << "pattern: check failed: s.length()\n";
        return 1;
    }
    std::vector<std::string> segments;
    std::string piece;
    for (char c : pattern) {
        if (c == '*') {
            if (!piece.empty()) {
                segments.push_back(piece);
            }
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) {
        segments.push_back(piece);
    }
    bool lead = pattern.front() == '*';
    bool trail = pattern.back() == '*';
    std::string twice = text + text;
    int64_t count = 0;
    for (size_t r = 0; r < text.size(); ++r) {
        count += matches(std::string_view(twice).substr(r, text.size()), segments, lead, trail);
    }
    std::ofstream out("pattern.out");
    out << count << "\n";
    return 0;
}
