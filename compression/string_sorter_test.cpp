// compression_a's StringSorter against a plain stable sort of the strings.
//
// The records are made as compression_a reads them (placed by their first byte, their
// windows at depth 0, the missing strings one empty string at the input's end) over lists
// made for the sorter's paths: strings sharing prefixes longer than 254 bytes (the cap of
// the shared lengths) and than several windows, equal strings in numbers, strings that end
// inside their window, at its end and just past it, zero bytes against a string's end,
// buckets of 47 to 49 strings (the comparison sorts) and of 255 to 257 (where the split goes
// through the scratch copy), and all of it once more with the scratch copy refused, as where
// memory is short. Both record widths are checked. The sort must give the strings in
// ascending order of unsigned bytes, the one read first of equal strings in front and the
// others marked as repeats, and for each string the bytes it shares with the one before,
// capped at 254; `sort_distinct` then keeps the strings read first.
#include "compression/string_sorter.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tests/check.hpp"

namespace {

// The sorter's scratch copy is its one allocation by `new (std::nothrow) T[]`: refused while
// this is set, as where memory is short.
bool refuse_scratch = false;
int64_t scratch_asked = 0;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++scratch_asked;
    if (refuse_scratch) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using compression::capped;
using compression::Item;
using compression::key_count;
using compression::repeat;
using compression::Starts;

// The list as compression_a holds it: the input, and the records split by their first byte.
template <class Offset>
struct List {
    std::string input;
    std::vector<Item<Offset>> items;
    Starts start{};
};

// The strings joined by blanks, as an input holds them (the sort reads nothing else); with
// `missing`, one empty string at the input's end stands for the strings it does not hold.
// Within a first byte's range the records stand in input order, or shuffled.
template <class Offset>
List<Offset> make_list(const std::vector<std::string>& strings, bool missing, bool shuffle,
                       std::mt19937& random) {
    List<Offset> list;
    std::vector<Item<Offset>> read;
    for (const std::string& s : strings) {
        read.push_back({static_cast<Offset>(list.input.size()), static_cast<Offset>(s.size()), 0});
        list.input += s;
        list.input += ' ';
    }
    std::fill(std::begin(list.start), std::end(list.start), 0);
    list.start[1] = missing ? 1 : 0;
    for (const Item<Offset>& item : read)
        ++list.start[2 + static_cast<unsigned char>(list.input[item.offset])];
    for (std::size_t k = 0; k < key_count; ++k) list.start[k + 1] += list.start[k];
    list.items.resize(list.start[key_count]);
    if (missing) list.items[0] = {static_cast<Offset>(list.input.size()), 0, 0};
    uint32_t next[key_count];
    std::copy(list.start, list.start + key_count, next);
    for (Item<Offset> item : read) {
        const std::string_view text = compression::text_of(list.input.data(), item);
        item.window = compression::window_at(text, 0);
        list.items[next[1 + static_cast<unsigned char>(text[0])]++] = item;
    }
    if (shuffle)
        for (std::size_t k = 1; k < key_count; ++k)
            std::shuffle(list.items.begin() + list.start[k], list.items.begin() + list.start[k + 1],
                         random);
    return list;
}

std::size_t common_prefix(std::string_view a, std::string_view b) {
    std::size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    return k;
}

struct Sorted {
    std::vector<std::string> strings;
    std::vector<uint64_t> offsets;  // of the strings read first; of repeats, `repeat_offset`
    std::vector<int> shared;
    bool operator==(const Sorted&) const = default;
};
constexpr uint64_t repeat_offset = ~uint64_t{0};

std::string show(const Sorted& s) {
    std::string text;
    for (std::size_t i = 0; i < s.strings.size() && text.size() < 300; ++i) {
        text += check::show(s.strings[i]);
        text += '@';
        text +=
            s.offsets[i] == repeat_offset ? std::string("repeat") : std::to_string(s.offsets[i]);
        text += '/';
        text += std::to_string(s.shared[i]);
        text += ' ';
    }
    text += '(';
    text += std::to_string(s.strings.size());
    return text + " strings)";
}

// The plain answer: the records in input order (by offset), stably sorted by their strings;
// each string's shared length with the one before, capped, or the repeat mark.
template <class Offset>
Sorted plain_sort(const List<Offset>& list, bool distinct) {
    std::vector<Item<Offset>> items = list.items;
    std::sort(items.begin(), items.end(),
              [](const Item<Offset>& a, const Item<Offset>& b) { return a.offset < b.offset; });
    const char* input = list.input.data();
    std::stable_sort(items.begin(), items.end(),
                     [input](const Item<Offset>& a, const Item<Offset>& b) {
                         return compression::text_of(input, a) < compression::text_of(input, b);
                     });
    Sorted sorted;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view text = compression::text_of(input, items[i]);
        const bool again = i > 0 && text == compression::text_of(input, items[i - 1]);
        if (again && distinct) continue;
        int shared = 0;
        if (again)
            shared = repeat;
        else if (i > 0)
            shared = capped(common_prefix(text, compression::text_of(input, items[i - 1])));
        sorted.strings.emplace_back(text);
        sorted.offsets.push_back(again ? repeat_offset : items[i].offset);
        sorted.shared.push_back(shared);
    }
    return sorted;
}

template <class Offset>
Sorted as_sorted(const List<Offset>& list, const std::vector<Item<Offset>>& items,
                 const std::vector<uint8_t>& shared) {
    Sorted sorted;
    for (std::size_t i = 0; i < items.size(); ++i) {
        sorted.strings.emplace_back(compression::text_of(list.input.data(), items[i]));
        sorted.offsets.push_back(shared[i] == repeat ? repeat_offset : items[i].offset);
        sorted.shared.push_back(shared[i]);
    }
    return sorted;
}

// Whether the records are the list's records, each once (the repeats included).
template <class Offset>
bool same_records(std::vector<Item<Offset>> a, std::vector<Item<Offset>> b) {
    const auto by_offset = [](const Item<Offset>& x, const Item<Offset>& y) {
        return x.offset < y.offset;
    };
    std::sort(a.begin(), a.end(), by_offset);
    std::sort(b.begin(), b.end(), by_offset);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Item<Offset>& x, const Item<Offset>& y) {
                          return x.offset == y.offset && x.length == y.length;
                      });
}

template <class Offset>
void check_list(const std::string& name, const std::vector<std::string>& strings, bool missing,
                std::mt19937& random) {
    for (bool refused : {false, true}) {
        const bool shuffle = random() % 2 == 0;
        const List<Offset> list = make_list<Offset>(strings, missing, shuffle, random);
        const std::string context = name + (refused ? ", no scratch copy" : "") +
                                    (shuffle ? ", shuffled" : "") + ", " +
                                    std::to_string(sizeof(Offset) * 8) + "-bit records";
        refuse_scratch = refused;
        // The sort itself, repeats and all.
        std::vector<Item<Offset>> items = list.items;
        std::vector<uint8_t> shared(items.size(), 0);
        if (items.size() >= 2)
            compression::StringSorter<Offset>(list.input.data(), items, shared).sort(list.start);
        EXPECT_EQ(context, same_records(items, list.items), true);
        EXPECT_EQ(context, as_sorted(list, items, shared), plain_sort(list, false));
        // And with the repeats dropped.
        items = list.items;
        const std::vector<uint8_t> distinct =
            compression::sort_distinct(list.input.data(), items, list.start);
        EXPECT_EQ(context + ", distinct", as_sorted(list, items, distinct), plain_sort(list, true));
        refuse_scratch = false;
    }
}

std::string random_bytes(std::size_t length, const std::string& alphabet, std::mt19937& random) {
    std::string s(length, ' ');
    for (char& c : s) c = alphabet[random() % alphabet.size()];
    return s;
}

// Strings from a few stems, some longer than 254 bytes, each cut or extended a little, with
// repeats: neighbours share long prefixes and end inside, at and past their windows.
std::vector<std::string> stemmed(std::size_t count, const std::string& alphabet,
                                 std::size_t longest_stem, std::mt19937& random) {
    std::vector<std::string> stems(4);
    for (std::string& stem : stems)
        stem = random_bytes(random() % (longest_stem + 1), alphabet, random);
    std::vector<std::string> strings;
    strings.reserve(count);
    while (strings.size() < count) {
        if (!strings.empty() && random() % 5 == 0) {  // a repeat of an earlier string
            strings.push_back(strings[random() % strings.size()]);
            continue;
        }
        std::string s = stems[random() % stems.size()];
        const std::size_t cut = random() % 3 == 0 ? random() % (s.size() + 1) : s.size();
        s.resize(cut);
        // Ends around the windows from the stem's end on: 0 to 17 more bytes.
        s += random_bytes(random() % 18, alphabet, random);
        if (s.empty()) s = alphabet.substr(0, 1);
        strings.push_back(s);
    }
    return strings;
}

// `count` strings with one first byte, so that they make a bucket of that size below depth
// 0, and again sharing a longer prefix, so that a bucket of that size is split deeper down.
void check_bucket_sizes(std::mt19937& random) {
    for (std::size_t count : {2, 3, 46, 47, 48, 49, 50, 254, 255, 256, 257, 258, 600}) {
        for (const std::string_view prefix : {"x", "xyz", "abcdefghij"}) {
            std::vector<std::string> strings;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t tail = random() % 12;
                strings.push_back(std::string(prefix) + random_bytes(tail, "ab\x01", random));
            }
            // A few others around them, before and after in order.
            strings.push_back("w");
            strings.push_back(std::string(prefix) + "\xff");
            const std::string name = std::to_string(count) + " under " + std::string(prefix);
            check_list<uint32_t>(name, strings, random() % 2 == 0, random);
            check_list<uint64_t>(name, strings, random() % 2 == 0, random);
        }
    }
}

void check_random_lists(std::mt19937& random) {
    const std::string alphabets[] = {"ab", std::string("a\x00", 2), std::string("\x00\x01\xff", 3),
                                     "abcdefgh", std::string("\x00", 1) + "a\x80\xfe\xff"};
    for (int round = 0; round < 120; ++round) {
        const std::string& alphabet = alphabets[round % 5];
        const std::size_t count =
            std::vector<std::size_t>{2, 5, 40, 100, 300, 800, 2000}[round % 7];
        const std::size_t longest_stem = round % 3 == 0 ? 300 : round % 3 == 1 ? 20 : 5;
        const std::vector<std::string> strings = stemmed(count, alphabet, longest_stem, random);
        const std::string name = "stems of up to " + std::to_string(longest_stem) + ", " +
                                 std::to_string(count) + " strings of the bytes " + alphabet;
        check_list<uint32_t>(name, strings, round % 4 == 0, random);
        if (round % 3 == 0) check_list<uint64_t>(name, strings, round % 4 == 1, random);
    }
}

// Equal strings only, of every length around the windows; a string and its extensions by
// zero bytes, which a window cannot tell from its end.
void check_equal_and_zero(std::mt19937& random) {
    for (std::size_t length : {1, 7, 8, 9, 15, 16, 17, 255, 256}) {
        const std::string s = random_bytes(length, "ab", random);
        check_list<uint32_t>("equal strings", std::vector<std::string>(300, s), false, random);
        check_list<uint64_t>("equal strings", std::vector<std::string>(20, s), true, random);
        check_list<uint64_t>("equal strings", std::vector<std::string>(60, s), false, random);
        std::vector<std::string> zeros;
        for (std::size_t extra = 0; extra <= 18; ++extra)
            for (int copy = 0; copy < 15; ++copy) zeros.push_back(s + std::string(extra, '\0'));
        std::shuffle(zeros.begin(), zeros.end(), random);
        check_list<uint32_t>("zero bytes past " + std::to_string(length), zeros, true, random);
        zeros.resize(30);
        check_list<uint32_t>("zero bytes, few", zeros, false, random);
    }
}

}  // namespace

int main() {
    std::mt19937 random(20240713);
    check_bucket_sizes(random);
    check_equal_and_zero(random);
    check_random_lists(random);
    // The scratch copy was asked for, and refused where the test said so: the fallback ran.
    EXPECT_EQ("the scratch copy was asked for", scratch_asked > 0, true);
    return check::finish("compression.string_sorter");
}
