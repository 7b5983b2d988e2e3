// compression_b's cache of seen strings against a plain set: a string it calls known must
// have been seen before, byte for byte, whatever strings share its hash.
//
// Strings of one 32-bit hash and one length are made on purpose, two ways: by brute force
// among short strings (a birthday search, which works for any hash of 32 bits), and, for
// strings of two words and more, by choosing the second word so that the hash's state after
// it is the same for every first word (a family of a dozen strings that all share the whole
// state, more than a lookup looks at). The test checks that they do share it. They are given
// to the cache in random order among random strings and repeats, each a copy of its own (the
// cache holds views into the input, so an equal string lies elsewhere), while its table grows
// from empty; the cache may forget a string, never take one for another. Repeats of the
// random strings must mostly be found, or the cache would spare nothing.
#include "compression/seen_strings.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tests/check.hpp"

namespace {

using compression::SeenStrings;

uint32_t hash_of(std::string_view text) {
    return SeenStrings::hash_of(text);
}

// Bytes a token of the input may hold: neither white space nor the zero byte.
bool token_byte(unsigned char c) {
    return c != 0 && c != ' ' && (c < '\t' || c > '\r');
}

std::string random_token(std::size_t length, std::mt19937& random) {
    std::string s(length, 'a');
    for (char& c : s) c = static_cast<char>('!' + random() % 94);
    return s;
}

// Pairs of different strings of `length` bytes with one hash, found among random ones.
std::vector<std::vector<std::string>> birthday_pairs(std::size_t length, std::size_t tries,
                                                     std::mt19937& random) {
    std::vector<std::pair<uint32_t, std::string>> drawn;
    drawn.reserve(tries);
    for (std::size_t i = 0; i < tries; ++i) {
        std::string s = random_token(length, random);
        const uint32_t h = hash_of(s);
        drawn.emplace_back(h, std::move(s));
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::vector<std::string>> pairs;
    for (std::size_t i = 1; i < drawn.size(); ++i)
        if (drawn[i].first == drawn[i - 1].first && drawn[i].second != drawn[i - 1].second)
            pairs.push_back({drawn[i - 1].second, drawn[i].second});
    return pairs;
}

uint64_t word_of(std::string_view text, std::size_t at) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, 8);
    return word;
}

// The hash's state after the first word of a string of `length` bytes: as `hash_of` computes
// it. Only the family below depends on this; that its members share the hash is checked.
uint64_t state_after_first_word(uint64_t word, std::size_t length) {
    uint64_t h = 0x9e3779b97f4a7c15u ^ length;
    h = (h ^ word) * 0xff51afd7ed558ccdu;
    return h ^ (h >> 29);
}

// `count` different strings of `length` bytes (16 or more) that share the whole state after
// their second word, and so their hash: the first word is free, the second the base's second
// word with the difference of the two states added. Those whose second word would hold a byte
// no token holds are skipped.
std::vector<std::string> one_state_family(std::size_t length, std::size_t count,
                                          std::mt19937& random) {
    const std::string base = random_token(length, random);
    const uint64_t base_state = state_after_first_word(word_of(base, 0), length);
    std::vector<std::string> family = {base};
    while (family.size() < count) {
        std::string s = base;
        const std::string first = random_token(8, random);
        std::memcpy(s.data(), first.data(), 8);
        const uint64_t second =
            word_of(base, 8) ^ base_state ^ state_after_first_word(word_of(s, 0), length);
        std::memcpy(s.data() + 8, &second, 8);
        if (!std::all_of(s.begin(), s.end(), [](char c) { return token_byte(c); })) continue;
        if (std::find(family.begin(), family.end(), s) == family.end()) family.push_back(s);
    }
    return family;
}

int64_t repeats_asked = 0;
int64_t repeats_found = 0;

// Gives the strings of `stream` to a new cache in order, each a copy of its own, and checks
// every answer against a set of the strings given so far. `plain` tells which strings count
// for the cache's use (the random ones, whose hashes do not collide on purpose).
void check_stream(const std::string& name, const std::vector<std::string>& stream,
                  const std::set<std::string>& plain, SeenStrings seen = SeenStrings()) {
    std::set<std::string> given;
    std::deque<std::string> copies;  // the cache holds views: the copies stay in place
    int64_t wrong = 0;
    for (const std::string& s : stream) {
        copies.push_back(s);
        const std::string_view text = copies.back();
        const bool known = seen.known(text, seen.prefetch(text));
        const bool before = given.count(s) != 0;
        if (known && !before) {
            if (++wrong <= 5) EXPECT_EQ(name + ": taken for a string seen before", s, "(none)");
        }
        if (before && plain.count(s) != 0) {
            ++repeats_asked;
            repeats_found += known;
        }
        given.insert(s);
    }
    EXPECT_EQ(name + ": strings taken for others", wrong, int64_t{0});
}

}  // namespace

int main() {
    std::mt19937 random(20240714);
    // Strings that share their hash, each group of one length.
    std::vector<std::vector<std::string>> groups;
    for (std::size_t length : {4, 6, 8}) {
        const auto pairs = birthday_pairs(length, std::size_t{1} << 18, random);
        EXPECT_EQ("pairs of one hash among " + std::to_string(length) + "-byte strings",
                  pairs.size() >= 2, true);
        groups.insert(groups.end(), pairs.begin(), pairs.end());
    }
    for (std::size_t length : {16, 17, 23, 24, 31, 40})
        for (int k = 0; k < 3; ++k) groups.push_back(one_state_family(length, 12, random));
    for (const auto& group : groups)
        for (const std::string& s : group) {
            EXPECT_EQ("one hash: " + s, hash_of(s), hash_of(group[0]));
            EXPECT_EQ("one length: " + s, s.size(), group[0].size());
        }
    std::printf("%lld groups of strings with one hash and length\n",
                static_cast<long long>(groups.size()));

    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> stream;
        std::set<std::string> plain;
        // Random strings of 1 to 40 bytes, many of them again; a few thousand in all, so that
        // the table grows several times.
        const std::size_t distinct = 50 + random() % 3000;
        std::vector<std::string> pool;
        for (std::size_t i = 0; i < distinct; ++i)
            pool.push_back(random_token(1 + random() % 40, random));
        for (std::size_t i = 0; i < distinct * 2; ++i)
            stream.push_back(pool[random() % pool.size()]);
        plain.insert(pool.begin(), pool.end());
        // The strings of one hash, some twice.
        for (const auto& group : groups)
            for (const std::string& s : group) {
                if (plain.count(s) != 0) continue;  // drawn at random too: not crafted then
                stream.push_back(s);
                if (random() % 3 == 0) stream.push_back(s);
            }
        std::shuffle(stream.begin(), stream.end(), random);
        // Half the rounds give each group's strings first, next to each other, into a small
        // table: one taken for another would be taken at once.
        if (round % 2 == 1) {
            std::vector<std::string> first;
            for (const auto& group : groups) first.insert(first.end(), group.begin(), group.end());
            stream.insert(stream.begin(), first.begin(), first.end());
        }
        check_stream("round " + std::to_string(round), stream, plain);
        // A table held to 64 slots is full at once and replaces what it holds: it may forget
        // strings, never take one for another.
        check_stream("round " + std::to_string(round) + ", 64 slots at most", stream, {},
                     SeenStrings(64));
    }
    // Held to 1024 slots, it still finds most repeats of a pool of 100 strings among one-off
    // strings that come in between.
    const int64_t asked_before = repeats_asked;
    const int64_t found_before = repeats_found;
    {
        std::vector<std::string> pool;
        pool.reserve(100);
        for (int i = 0; i < 100; ++i) pool.push_back(random_token(1 + random() % 40, random));
        std::vector<std::string> stream;
        stream.reserve(20000);
        for (int i = 0; i < 20000; ++i)
            stream.push_back(i % 8 == 0 ? random_token(41 + random() % 8, random)
                                        : pool[random() % pool.size()]);
        check_stream("a pool among one-off strings, 1024 slots at most", stream,
                     std::set<std::string>(pool.begin(), pool.end()), SeenStrings(1024));
    }
    EXPECT_EQ("most repeats found within 1024 slots",
              (repeats_found - found_before) * 10 >= (repeats_asked - asked_before) * 9, true);
    std::printf("repeats of random strings found: %lld of %lld\n",
                static_cast<long long>(repeats_found), static_cast<long long>(repeats_asked));
    EXPECT_EQ("most repeats found", repeats_found * 10 >= repeats_asked * 9, true);
    return check::finish("compression.seen_strings");
}
