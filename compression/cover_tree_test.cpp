// compression_b's compacted tree against the literal one: one node per character, each new
// branch put in front of its parent's child list, marked and walked recursively.
//
// Lists are made for the places where the compacted tree must stand in for the chains of
// one-child nodes it leaves out: "$" inside strings (a "$" node weighs 2^62, so an entry may
// stand above a branch, or be the topmost of a run of "$"), strings that are prefixes of
// others once marked (a and a$b), full sets of extensions that tie with their prefix,
// strings of 40 bytes, strings that start with "$" (the root taken whole), repeats, and wide
// alphabets where nodes have up to 248 children. Both must give the same total, the same
// entries in the same order, and the same answer to whether more than a capacity are needed
// (a capacity is set just below, at and above the entries' number). Both offset widths.
#include "compression/cover_tree.hpp"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "compression/string_sorter.hpp"
#include "frame/tests/check.hpp"

namespace {

using compression::Item;
using compression::key_count;
using compression::Starts;

struct Answer {
    int64_t total = 0;
    std::vector<std::string> entries;
    bool too_many = false;

    bool operator==(const Answer&) const = default;
};

std::string show(const Answer& answer) {
    std::string out = std::to_string(answer.total) + (answer.too_many ? " too many" : "") + " [";
    for (const std::string& entry : answer.entries) out += check::show(entry) + " ";
    return out + "]";
}

// The literal tree, as the problem states it.
class PlainTree {
  public:
    explicit PlainTree(const std::vector<std::string>& strings) {
        nodes_.push_back({0, 0, -1, -1, 0});
        for (const std::string& s : strings) insert(0, s + "$");
    }

    Answer answer(std::size_t capacity) {
        Answer result;
        result.total = choose(0);
        std::string path;
        collect(0, path, capacity, result);
        return result;
    }

  private:
    struct Node {
        int depth;
        unsigned char symbol;
        int first_child;
        int next_sibling;
        bool selected;
    };

    void insert(int node, std::string_view rest) {
        for (const char c : rest) {
            const auto symbol = static_cast<unsigned char>(c);
            int child = nodes_[static_cast<std::size_t>(node)].first_child;
            while (child >= 0 && at(child).symbol != symbol) child = at(child).next_sibling;
            if (child < 0) {
                child = static_cast<int>(nodes_.size());
                nodes_.push_back({at(node).depth + 1, symbol, -1, at(node).first_child, false});
                at(node).first_child = child;
            }
            node = child;
        }
    }

    Node& at(int node) { return nodes_[static_cast<std::size_t>(node)]; }

    int64_t choose(int node) {
        const int64_t own = at(node).depth == 0 || at(node).symbol == '$'
                                ? int64_t{1} << 62
                                : int64_t{1} << (40 - at(node).depth);
        at(node).selected = true;
        if (at(node).first_child < 0) return own;
        int64_t below = 0;
        for (int child = at(node).first_child; child >= 0; child = at(child).next_sibling)
            below += choose(child);
        if (own > below) {
            at(node).selected = false;
            return below;
        }
        return own;
    }

    void collect(int node, std::string& path, std::size_t capacity, Answer& result) {
        if (at(node).selected) {
            if (result.entries.size() == capacity)
                result.too_many = true;
            else if (!result.too_many)
                result.entries.push_back(path);
            return;
        }
        for (int child = at(node).first_child; child >= 0; child = at(child).next_sibling) {
            path.push_back(static_cast<char>(at(child).symbol));
            collect(child, path, capacity, result);
            path.pop_back();
        }
    }

    std::vector<Node> nodes_;
};

// The compacted tree over the strings as compression_b holds them: one text, each string
// followed by its marker where the white space after it stood.
template <class Offset>
Answer compacted(const std::vector<std::string>& strings, std::size_t capacity) {
    std::string text;
    Starts start{};
    std::vector<std::size_t> offsets;
    for (const std::string& s : strings) {
        offsets.push_back(text.size());
        text += s + "$";
        ++start[2 + static_cast<unsigned char>(s[0])];
    }
    for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
    std::vector<Item<Offset>> items(strings.size());
    uint32_t next[key_count];
    std::copy(start, start + key_count, next);
    for (std::size_t i = 0; i < strings.size(); ++i) {
        const std::string_view marked(text.data() + offsets[i], strings[i].size() + 1);
        items[next[1 + static_cast<unsigned char>(strings[i][0])]++] = {
            static_cast<Offset>(offsets[i]), static_cast<Offset>(marked.size()),
            compression::window_at(marked, 0)};
    }
    const std::vector<uint8_t> shared = compression::sort_distinct(text.data(), items, start);
    const compression::Cover cover =
        compression::CoverTree<Offset>(text.data(), items, shared).cover(capacity);
    Answer result{cover.total, {}, cover.too_many};
    for (const compression::CoverEntry& entry : cover.entries)
        result.entries.push_back(text.substr(items[entry.item].offset, entry.length));
    return result;
}

void check_strings(const std::string& name, const std::vector<std::string>& strings,
                   std::mt19937& random) {
    const Answer plain = PlainTree(strings).answer(SIZE_MAX);
    EXPECT_EQ(name, compacted<uint32_t>(strings, SIZE_MAX), plain);
    const std::size_t count = plain.entries.size();
    for (const std::size_t capacity : {count - 1, count, count + 1}) {
        if (random() % 4 != 0) continue;
        EXPECT_EQ(name + ", capacity " + std::to_string(capacity),
                  compacted<uint64_t>(strings, capacity), PlainTree(strings).answer(capacity));
    }
}

std::string random_bytes(std::size_t length, std::string_view alphabet, std::mt19937& random) {
    std::string s(length, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

// The bytes of a token other than "$": neither white space nor zero.
std::string wide_alphabet() {
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        if (c != ' ' && (c < '\t' || c > '\r') && c != '$') bytes.push_back(static_cast<char>(c));
    return bytes;
}

// Strings grown from each other: random ones, prefixes, extensions, repeats and full sets
// of extensions (which tie with the prefix above them), of at most 40 bytes.
std::vector<std::string> grown(std::size_t count, std::string_view alphabet, std::size_t longest,
                               std::mt19937& random) {
    std::vector<std::string> strings;
    while (strings.size() < count) {
        const std::size_t way = strings.empty() ? 0 : random() % 6;
        const std::string base = strings.empty() ? "" : strings[random() % strings.size()];
        if (way == 1) {
            strings.push_back(base.substr(0, 1 + random() % base.size()));
        } else if (way == 2 && base.size() < 40) {
            strings.push_back(base +
                              random_bytes(1 + random() % (40 - base.size()), alphabet, random));
        } else if (way == 3) {
            strings.push_back(base);
        } else if (way == 4 && base.size() < 40) {
            for (const char c : alphabet.substr(0, std::min<std::size_t>(alphabet.size(), 3)))
                strings.push_back(base + c);
        } else {  // way 0 and 5, and where a string of 40 bytes cannot grow
            strings.push_back(random_bytes(1 + random() % longest, alphabet, random));
        }
    }
    std::shuffle(strings.begin(), strings.end(), random);
    return strings;
}

void check_table() {
    std::mt19937 random(7);
    const std::vector<std::vector<std::string>> table = {
        {"ab", "ac"},
        {"abc", "abd", "abe", "ax"},
        {"a", "b", "c"},
        {"ab$c", "ab$d", "ab$e"},
        {"ab$c", "ab$d", "ab$e", "ab$f"},
        {"xab$c", "xab$d", "xab$e", "xab$f", "xc"},
        {"a", "a$b"},
        {"$"},
        {"$", "$a", "b"},
        {"a$", "a$$", "a$$b"},
        {"a$$$x", "a$$$y"},
        {std::string(40, 'a'), std::string(39, 'a') + "$"},
        {std::string(39, 'q') + "$", std::string(38, 'q') + "$"},
        {"ab", "ac", "ba", "bb", "bc"},
        {"x", "x"},
    };
    for (const std::vector<std::string>& strings : table) {
        std::string name;
        for (const std::string& s : strings) name += s + " ";
        check_strings(name, strings, random);
    }
}

void check_random_lists(std::mt19937& random) {
    const std::string wide = wide_alphabet();
    const std::vector<std::string> alphabets = {"ab", "ab$", "a$", "$", "abcdefgh$", wide};
    for (int round = 0; round < 3000; ++round) {
        const std::string& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
        const std::size_t count = std::vector<std::size_t>{1, 2, 3, 8, 30, 200, 1500}[round % 7];
        const std::size_t longest = std::vector<std::size_t>{1, 3, 8, 40}[round % 4];
        check_strings(std::to_string(count) + " strings of up to " + std::to_string(longest) +
                          " bytes, round " + std::to_string(round),
                      grown(count, alphabet, longest, random), random);
    }
}

}  // namespace

int main() {
    std::mt19937 random(20250104);
    check_table();
    check_random_lists(random);
    return check::finish("compression.cover_tree");
}
