// pattern, judged as `pattern`: every rotation written out and matched on its own.
//
// Wrong: it is right on every instance, but slow: each of the n rotations is searched for
// the segments from its start, each search looking through up to n bytes, so a text of a
// hundred thousand bytes with a pattern that begins with a star costs some 10^10 steps. The
// segments' occurrences in the text written twice should be found once, not once per
// rotation.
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
        const std::string& opening = segments[0];
        if (!w.starts_with(opening)) {
            return false;
        }
        pos = opening.size();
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
    if (segments.size() == 1 && first == 1) {
        return pos == w.size();  // one segment, no star: it must be the whole window
    }
    const std::string& last = segments.back();
    return w.size() - pos >= last.size() && w.ends_with(last);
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
