// Checks the count of problem "pattern" (count_matches) against plain matchers of the pattern
// on every rotation.
//
// Two plain versions: a table of which prefixes of the pattern match which prefixes of a
// rotation, for small instances, and the greedy placement of the segments on each rotation
// alone, which that table confirms on the small instances. Instances: tiny random ones over
// one to three letters (the star also as a text byte), powers of short words (their
// rotations repeat), segments long enough for the searches to read far, many segments over near
// powers with breaks (runs), patterns without a star (their rotation looked for whole), short
// segments that follow a rotation of a near power of a longer period (runs that end, and the
// rotations parted by residue), and many segments over more than 4096 rotations, tuned so that
// the placements end near the windows' ends: the sample is decided first, and the rotations
// between two samples are decided from them or placed.
#include "pattern/count.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

int failures = 0;
int shown = 0;  // failures shown in this section
const char* section = "";
std::mt19937_64 random_bits(20250106);

uint32_t below(uint64_t bound) {
    return static_cast<uint32_t>(random_bits() % bound);
}

std::string random_word(std::size_t n, std::string_view alphabet) {
    std::string word(n, 'a');
    for (char& c : word) c = alphabet[below(alphabet.size())];
    return word;
}

// Whether the pattern matches `s` whole: matched[j] says that the pattern's first i bytes
// match the first j bytes of s, row by row.
bool table_matches(std::string_view pattern, std::string_view s) {
    std::vector<char> matched(s.size() + 1, 0), next(s.size() + 1);
    matched[0] = 1;
    for (char p : pattern) {
        if (p == '*') {
            for (std::size_t j = 1; j <= s.size(); ++j) matched[j] |= matched[j - 1];
            continue;
        }
        next[0] = 0;
        for (std::size_t j = 1; j <= s.size(); ++j) next[j] = matched[j - 1] && s[j - 1] == p;
        matched.swap(next);
    }
    return matched[s.size()] != 0;
}

uint64_t table_count(std::string_view pattern, std::string_view text) {
    uint64_t count = 0;
    const std::string doubled = std::string(text) + std::string(text);
    for (std::size_t r = 0; r < text.size(); ++r)
        count += table_matches(pattern, std::string_view(doubled).substr(r, text.size()));
    return count;
}

// The greedy placement on each rotation alone: the first segment at the window's start, the
// last one at its end (unless stars stand there), every other at its first occurrence after
// the one before.
uint64_t greedy_count(std::string_view pattern, std::string_view text) {
    const pattern::Pattern p = pattern::split(pattern);
    const std::string doubled = std::string(text) + std::string(text);
    const std::string_view d = doubled;
    const std::size_t n = text.size();
    if (p.segments.empty()) return n;
    uint64_t count = 0;
    for (std::size_t r = 0; r < n; ++r) {
        std::size_t cursor = r, end = r + n;
        std::size_t first = 0, last = p.segments.size();
        if (!p.leading_star) {
            const std::string_view s = p.segments[0];
            if (s.size() > n || d.substr(r, s.size()) != s) continue;
            cursor += s.size();
            first = 1;
        }
        if (!p.trailing_star) {
            if (last == first) {  // one segment and no star: the whole window
                count += cursor == end;
                continue;
            }
            const std::string_view s = p.segments[--last];
            if (s.size() > end - cursor || d.substr(end - s.size(), s.size()) != s) continue;
            end -= s.size();
        }
        bool fits = true;
        for (std::size_t i = first; i < last && fits; ++i) {
            const std::size_t j = d.find(p.segments[i], cursor);
            fits = j != std::string_view::npos && j + p.segments[i].size() <= end;
            cursor = j + p.segments[i].size();
        }
        count += fits;
    }
    return count;
}

// The count as the solver makes it: no rotation when the segments cannot fit at all.
uint64_t solver_count(std::string_view pattern, std::string_view text) {
    const pattern::Pattern p = pattern::split(pattern);
    uint64_t total = 0;
    for (std::string_view word : p.segments) total += word.size();
    return total <= text.size() ? pattern::count_matches(text, p) : 0;
}

void compare(std::string_view pattern, std::string_view text, uint64_t want) {
    const uint64_t got = solver_count(pattern, text);
    if (got == want) return;
    ++failures;
    if (++shown <= 5)
        std::printf(
            "FAIL %s: got %llu, expected %llu for the pattern \"%.300s\" (%zu bytes) "
            "and the text \"%.300s\" (%zu bytes)\n",
            section, static_cast<unsigned long long>(got), static_cast<unsigned long long>(want),
            std::string(pattern).c_str(), pattern.size(), std::string(text).c_str(), text.size());
}

void start(const char* name) {
    section = name;
    shown = 0;
}

void tiny() {
    start("tiny instances");
    const std::string_view alphabets[] = {"a", "ab", "abc", "ab*"};
    for (int round = 0; round < 20000; ++round) {
        const std::string_view alphabet = alphabets[below(4)];
        const std::string text = random_word(1 + below(10), alphabet);
        std::string with_star(alphabet);
        with_star += "**";
        const std::string pattern = random_word(1 + below(10), with_star);
        const uint64_t want = table_count(pattern, text);
        if (greedy_count(pattern, text) != want) {
            ++failures;
            std::printf("FAIL the plain versions disagree on \"%s\" \"%s\"\n", pattern.c_str(),
                        text.c_str());
            return;
        }
        compare(pattern, text, want);
    }
}

// Pieces of `w` in order with stars between: a pattern that matches w, often with one byte
// changed, with or without stars at its ends.
std::string cut(std::string_view w, std::size_t pieces, std::size_t longest, bool lead, bool trail,
                std::string_view alphabet) {
    std::string pattern = lead ? "*" : "";
    std::size_t at = lead ? below(w.size()) : 0;
    for (std::size_t k = 0; k < pieces && at < w.size(); ++k) {
        const std::size_t length = std::min<std::size_t>(1 + below(longest), w.size() - at);
        if (k > 0) pattern += '*';
        pattern += w.substr(at, length);
        at += length + below(3);
    }
    if (trail || pattern.empty() || pattern.back() == '*') pattern += '*';
    if (below(3) == 0) {
        const std::size_t i = below(pattern.size());
        if (pattern[i] != '*') pattern[i] = alphabet[below(alphabet.size())];
    }
    return pattern;
}

void powers() {
    start("powers of short words");
    for (int round = 0; round < 3000; ++round) {
        const std::string_view alphabet = below(2) ? "ab" : "abc";
        const std::string word = random_word(1 + below(6), alphabet);
        std::string text;
        for (uint32_t k = 1 + below(30); k > 0; --k) text += word;
        const std::size_t r = below(text.size());
        const std::string w = text.substr(r) + text.substr(0, r);
        const std::string pattern =
            cut(w, 1 + below(8), 1 + below(2 * word.size()), below(2), below(2), alphabet);
        const uint64_t want = greedy_count(pattern, text);
        if (text.size() <= 40 && table_count(pattern, text) != want) {
            ++failures;
            std::printf("FAIL the plain versions disagree on \"%s\" \"%s\"\n", pattern.c_str(),
                        text.c_str());
            return;
        }
        compare(pattern, text, want);
    }
}

// A word of a short period repeated to n bytes with a few bytes changed.
std::string near_power(std::size_t n, std::size_t period, uint32_t breaks,
                       std::string_view alphabet) {
    const std::string word = random_word(period, alphabet);
    std::string text(n, 'a');
    for (std::size_t i = 0; i < n; ++i) text[i] = word[i % period];
    for (uint32_t k = 0; k < breaks; ++k) text[below(n)] = 'z';
    return text;
}

// Segments of 30 to 150 bytes, where a search reads far and its transition table takes
// over from plain steps (after 32 bytes) and hands over to the failure links (at 64 matched
// bytes): anchored first and last segments and middle ones, over near powers.
void long_segments() {
    start("long segments");
    for (int round = 0; round < 1500; ++round) {
        const std::string_view alphabet = below(2) ? "ab" : "abc";
        const std::size_t n = 60 + below(340);
        const std::string text = near_power(n, 1 + below(8), below(3), alphabet);
        const std::size_t r = below(n);
        const std::string w = text.substr(r) + text.substr(0, r);
        const std::string pattern =
            cut(w, 1 + below(4), 30 + below(120), below(2), below(2), alphabet);
        compare(pattern, text, greedy_count(pattern, text));
    }
}

// Patterns without a star over texts either side of the 64-byte prefix that the whole-word
// check looks for: rotations, rotations with one byte changed (often past the prefix, so
// that it stands but the rotation differs), over random texts and near powers of short
// words, where the prefix stands at many rotations and the check gives up for the full
// search. Every answer of the check (spells, does not, undecided) must occur.
void whole_words() {
    start("patterns without a star");
    uint32_t outcomes[3] = {0, 0, 0};
    for (int round = 0; round < 3000; ++round) {
        const std::string_view alphabet = below(2) ? "ab" : "abc";
        const std::size_t n = 1 + below(below(4) == 0 ? 64 : 300);
        const std::string text =
            below(2) ? random_word(n, alphabet) : near_power(n, 1 + below(8), below(4), alphabet);
        const std::size_t r = below(n);
        std::string word = text.substr(r) + text.substr(0, r);
        if (below(2)) word[below(n)] = alphabet[below(alphabet.size())];
        const std::string doubled = text + text;
        const bool plain = doubled.find(word) != std::string::npos;
        const int spelled = pattern::spells_rotation(text, word);
        ++outcomes[spelled + 1];
        if (spelled >= 0 && spelled != (plain ? 1 : 0)) {
            ++failures;
            std::printf("FAIL spells_rotation gives %d for \"%s\" in \"%s\"\n", spelled,
                        word.c_str(), text.c_str());
            return;
        }
        compare(word, text, greedy_count(word, text));
    }
    if (outcomes[0] == 0 || outcomes[1] == 0 || outcomes[2] == 0) {
        ++failures;
        std::printf("FAIL the whole-word check gave up %u times, said no %u, yes %u\n", outcomes[0],
                    outcomes[1], outcomes[2]);
    }
}

// At least 32 middle segments over at least 64 rotations: the periodic stretches are looked
// for, and the rotations move in runs where the text has a short period.
void runs() {
    start("many segments over near powers");
    for (int round = 0; round < 400; ++round) {
        const std::string_view alphabet = below(2) ? "ab" : "abc";
        const std::size_t n = 64 + below(500);
        const std::size_t period = 1 + below(8);
        const std::string text = near_power(n, period, below(5), alphabet);
        const std::size_t r = below(n);
        const std::string w = text.substr(r) + text.substr(0, r);
        std::string pattern = below(2) ? "*" : w.substr(0, 1 + below(period));
        const std::size_t longest = 1 + below(2 * period + 2);
        std::size_t total = 0;
        const std::size_t count = 34 + below(60);
        for (std::size_t k = 0; k < count && total < n; ++k) {
            const std::size_t length = 1 + below(longest);
            const std::size_t at = below(w.size() - length + 1);
            pattern += '*';
            pattern += w.substr(at, length);
            total += length + below(2 * period);
        }
        pattern += below(2) ? "*" : w.substr(w.size() - 1 - below(period));
        compare(pattern, text, greedy_count(pattern, text));
    }
}

// Short segments that follow one rotation of a near power of a longer period, a few of them
// changed: the cursors of neighbouring rotations keep different residues modulo the period,
// so the runs end for staying short; the rotations are then parted by residue where each
// part keeps many groups (the shorter periods here), else placed on as they are.
void parted() {
    start("rotations parted by residue");
    for (int round = 0; round < 48; ++round) {
        const std::string_view alphabet = below(2) ? "ab" : "abc";
        const std::size_t n = 2000 + below(3000);
        const std::size_t period = 9 + below(round % 2 ? 8 : 52);
        const std::string text = near_power(n, period, 1 + below(4), alphabet);
        const std::size_t r = below(n);
        const std::string w = text.substr(r) + text.substr(0, r);
        const std::size_t longest = 1 + below(3), gap = below(3);
        std::string pattern = below(4) ? "*" : w.substr(0, 1);
        for (std::size_t at = pattern.size() + below(gap + 1);;) {
            const std::size_t length = 1 + below(longest);
            if (at + length + 1 > n) break;
            std::string word = w.substr(at, length);
            if (below(300) == 0) word[below(length)] = alphabet[below(alphabet.size())];
            pattern.append("*").append(word);
            at += length + below(gap + 1);
        }
        pattern += below(4) ? "*" : w.substr(n - 1);
        compare(pattern, text, greedy_count(pattern, text));
    }
}

// More than 4096 rotations and many short segments, as many as leave the first rotation's
// placements ending just before its window's end (less a few bytes at random), so that the
// samples' final cursors fall on both sides of the windows between them.
void sampled() {
    start("sampled rotations");
    for (int round = 0; round < 8; ++round) {
        // Mostly a's with some b's: a first segment "a" still leaves more than 4096 rotations.
        const bool anchored = round % 2 == 1;
        const std::size_t n = anchored ? 5600 + below(400) : 4100 + below(400);
        std::string text(n, 'a');
        const uint32_t b_per_16 = anchored ? 3 : 4 + below(5);
        for (char& c : text) c = below(16) < b_per_16 ? 'b' : 'a';
        std::string pattern = anchored ? "a" : "*";
        std::string middle;
        const std::size_t slack = below(100);
        std::size_t cursor = anchored ? 1 : 0;  // on rotation 0, placed greedily
        for (;;) {
            const std::string word = random_word(1 + below(3), "ab");
            const std::size_t j = text.find(word, cursor);
            if (j == std::string::npos || j + word.size() + slack + 2 > n) break;
            cursor = j + word.size();
            middle.append("*").append(word);
        }
        pattern += middle;
        pattern += round % 4 < 2 ? "*" : "*b";
        compare(pattern, text, greedy_count(pattern, text));
    }
}

// The sample's test at its edge: a marker that occurs once in the text, at P, ends the
// middle segments, so rotations that reach it late place it in the second copy of the text
// and fail while their window is short of it. P is set so that the sample after some sample
// a has its final cursor one byte past the window of a + 1, which must fail (with a last
// segment equal to the marker's last byte, a + 1 is the only rotation whose window ends
// with it).
void sample_edges() {
    start("the sample's test at its edge");
    for (int round = 0; round < 24; ++round) {
        const std::size_t n = 4096 + below(900);
        std::string text(n, 'a');
        for (char& c : text) c = below(4) == 0 ? 'b' : 'a';
        const std::size_t need = round % 2;  // bytes of the last segment
        const std::size_t m = 2 + below(3);  // bytes of the marker
        const std::size_t a = (1 + below(60)) * (n / 64);
        const std::size_t at = a + 2 - m - need;
        std::string marker(m, 'c');
        if (need == 1) marker.back() = 'd';
        text.replace(at, m, marker);
        std::string pattern;
        for (int k = 0; k < 40; ++k) pattern.append("*").append(random_word(1 + below(2), "ab"));
        pattern.append("*").append(marker).append(need == 1 ? "*d" : "*");
        compare(pattern, text, greedy_count(pattern, text));
    }
}

}  // namespace

int main() {
    // count_matches rejects an instance too large for the machine's memory; none here is.
    try {
        tiny();
        powers();
        long_segments();
        whole_words();
        runs();
        parted();
        sampled();
        sample_edges();
    } catch (const std::exception& error) {
        std::printf("FAIL an instance was rejected: %s\n", error.what());
        ++failures;
    }
    if (failures != 0) {
        std::printf("pattern.count: %d failures\n", failures);
        return 1;
    }
    std::printf("pattern.count: every count equals the plain matchers'\n");
    return 0;
}
