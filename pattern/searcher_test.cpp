// Checks `Searcher` of problem "pattern" against a naive search, std::string_view::find.
//
// Every call's answer is compared with the first occurrence at or after `from` that ends by
// `limit`, over calls as the placements make them (`from` and `limit` non-decreasing, gaps
// skipped, plain and far calls mixed, restarts). The texts are random over small and full
// alphabets and periodic with a few breaks, where matches run long; the words are short,
// around the 64 matched bytes where the transition table hands over to the failure links,
// and around 64 KiB, where the borders are found through the table.
#include "pattern/searcher.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "frame/tests/check.hpp"

namespace {

using pattern::none;
using pattern::Searcher;

int failures = 0;
std::mt19937_64 random_bits(20250104);

uint32_t below(uint64_t bound) {
    return static_cast<uint32_t>(random_bits() % bound);
}

// The first occurrence of `word` at or after `from` that ends at or before `limit`: a later
// occurrence ends later, so the first one at or after `from` decides.
uint32_t naive_first(std::string_view text, std::string_view word, uint32_t from, uint64_t limit) {
    const std::size_t j = text.find(word, from);
    if (j == std::string_view::npos || j + word.size() > limit) return none;
    return static_cast<uint32_t>(j);
}

std::string random_text(std::size_t n, unsigned alphabet) {
    std::string text(n, 'a');
    for (char& c : text)
        c = static_cast<char>(alphabet == 256 ? below(256) : 'a' + below(alphabet));
    return text;
}

// A word of `period` bytes repeated, with `breaks` bytes changed at random places.
std::string periodic_text(std::size_t n, uint32_t period, uint32_t breaks, unsigned alphabet) {
    const std::string word = random_text(period, alphabet);
    std::string text(n, 'a');
    for (std::size_t i = 0; i < n; ++i) text[i] = word[i % period];
    for (uint32_t k = 0; k < breaks && n > 0; ++k) text[below(n)] = static_cast<char>('a' + 3);
    return text;
}

// A word to look for: a piece of the text (so that it occurs), the piece with one byte
// changed (so that a match runs long and fails), or random bytes.
std::string pick_word(std::string_view text, std::size_t length, unsigned alphabet) {
    if (length > text.size() || below(4) == 0) return random_text(length, alphabet);
    std::string word(text.substr(below(text.size() - length + 1), length));
    if (below(3) == 0) word[below(length)] = static_cast<char>('a' + below(alphabet + 1));
    return word;
}

bool report(bool holds, std::string_view text, std::string_view word, const char* what,
            uint32_t from, uint64_t limit, uint32_t got, uint32_t want) {
    if (holds) return true;
    if (++failures <= 10)
        std::printf(
            "FAIL %s: from %u, limit %llu: got %d, expected %d\n  text (%zu bytes) %s\n"
            "  word (%zu bytes) %s\n",
            what, from, static_cast<unsigned long long>(limit), static_cast<int>(got),
            static_cast<int>(want), text.size(), check::show(text.substr(0, 60)).c_str(),
            word.size(), check::show(word.substr(0, 60)).c_str());
    return false;
}

uint32_t first(Searcher& search, bool far, uint32_t from, uint64_t limit) {
    return far ? search.first<true>(from, limit) : search.first<false>(from, limit);
}

// Every occurrence in turn, each asked for from just after the one before, by the kind of
// call `far` says (or a mix), then again after a restart.
void every_match(std::string_view text, std::string_view word) {
    Searcher search(text, word);
    for (int round = 0; round < 2; ++round) {
        const int kind = static_cast<int>(below(3));  // plain, far, mixed
        uint32_t from = 0;
        for (;;) {
            const bool far = kind == 2 ? below(2) == 0 : kind == 1;
            const uint32_t got = first(search, far, from, text.size());
            const uint32_t want = naive_first(text, word, from, text.size());
            if (!report(got == want, text, word, "every match", from, text.size(), got, want))
                return;
            if (got == none) break;
            from = got + 1;
        }
        search.restart();
    }
}

// Calls with growing `from` and `limit` that skip stretches of the text, and calls that
// repeat the last `from` (answered from the occurrence already found).
void skipping_calls(std::string_view text, std::string_view word) {
    Searcher search(text, word);
    const uint32_t n = static_cast<uint32_t>(text.size());
    uint32_t from = 0;
    uint64_t limit = 0;
    while (from <= n) {
        limit =
            std::max<uint64_t>(limit, from + word.size() + below(3 * word.size() + 70)) + below(2);
        const bool far = below(2) == 0;
        const uint32_t got = first(search, far, from, limit);
        const uint32_t want = naive_first(text, word, from, limit);
        if (!report(got == want, text, word, "skipping", from, limit, got, want)) return;
        const uint32_t gap = below(4) == 0 ? 0 : below(below(2) ? 4 : 2 * word.size() + 100);
        from += gap;
    }
}

void short_words() {
    const std::size_t lengths[] = {1, 2, 3, 4, 5, 7, 8, 31, 32, 33, 63, 64, 65, 66, 100, 129};
    const unsigned alphabets[] = {1, 2, 3, 4, 256};
    for (int round = 0; round < 1500; ++round) {
        const unsigned alphabet = alphabets[below(5)];
        const std::size_t length = lengths[below(16)];
        const std::size_t n = below(4) == 0 ? below(80) : length + below(1500);
        const std::string text = below(2) ? random_text(n, alphabet)
                                          : periodic_text(n, 1 + below(8), below(5), alphabet);
        const std::string word = pick_word(text, length, alphabet);
        every_match(text, word);
        skipping_calls(text, word);
        if (failures > 0) return;
    }
}

// Words around 64 KiB whose borders are long: pieces of a periodic text with breaks, in a
// text a few thousand bytes longer, so that every occurrence stays cheap to confirm.
void long_words() {
    const std::size_t lengths[] = {65535, 65536, 65537};
    for (int round = 0; round < 12; ++round) {
        const std::size_t length = lengths[round % 3];
        const uint32_t period = 1 + below(7);
        const std::string text = periodic_text(length + 1500 + below(1500), period,
                                               below(2) ? 0 : 1 + below(3), 2 + below(2));
        std::string word(text.substr(below(text.size() - length + 1), length));
        if (round % 4 == 3) word[below(length)] = 'e';  // occurs nowhere: a long match fails
        every_match(text, word);
        skipping_calls(text, word);
        if (failures > 0) return;
    }
}

}  // namespace

int main() {
    short_words();
    long_words();
    if (failures != 0) {
        std::printf("pattern.searcher: %d failures\n", failures);
        return 1;
    }
    std::printf("pattern.searcher: every answer equals the naive search's\n");
    return 0;
}
