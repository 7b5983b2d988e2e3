// Checks `Rotations` of problem "pattern" against a plain placement, rotation by rotation.
//
// The plain version places the segments on each rotation alone: each at its first
// occurrence at or after the cursor, dropped once its window cannot hold what is still
// needed. The engine must give every rotation left the same final cursor, keep the same
// rotations and count those whose window ends with the last segment alike. Instances: small
// random ones over one to three letters (listed rotations and implied ones after a leading
// star, with and without runs), and texts of a period up to 40 with a few breaks and a
// seam, with many segments cut from them so that runs form, move, split at the stretches'
// ends and hold cursors of mixed residues; the segments are placed one at a time and through
// `place_all`, which also takes repeated blocks as one map.
#include "pattern/rotations.hpp"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pattern/period.hpp"
#include "pattern/placement.hpp"
#include "pattern/searcher.hpp"

namespace {

using pattern::none;
using pattern::Rotations;
using pattern::Searcher;
using pattern::Stretches;

int failures = 0;
const char* section = "";
int shown = 0;  // failures shown in this section

// Starts a section of the test; returns the failures before it.
int start(const char* name) {
    section = name;
    shown = 0;
    return failures;
}

std::mt19937_64 random_bits(20250105);

uint32_t below(uint64_t bound) {
    return static_cast<uint32_t>(random_bits() % bound);
}

std::string random_word(std::size_t n, unsigned alphabet) {
    std::string word(n, 'a');
    for (char& c : word) c = static_cast<char>('a' + below(alphabet));
    return word;
}

// One instance: the rotations to decide (every one below `all` with the cursor r, or the
// listed ones with the cursor r + skip), the middle segments and the last one.
struct Case {
    std::string text;
    std::vector<std::string> middle;
    std::string last;  // empty: a star ends the pattern
    bool every = false;
    uint32_t all = 0;
    uint32_t skip = 0;
    std::vector<uint32_t> listed;
    bool runs = false;   // the stretches are offered
    bool whole = false;  // placed by place_all, as the solver does, instead of one by one

    std::vector<uint32_t> rotations() const {
        if (!every) return listed;
        std::vector<uint32_t> r(all);
        for (uint32_t i = 0; i < all; ++i) r[i] = i;
        return r;
    }
    std::vector<uint64_t> rest() const {
        std::vector<uint64_t> rest(middle.size() + 1, last.size());
        for (std::size_t k = middle.size(); k-- > 0;) rest[k] = rest[k + 1] + middle[k].size();
        return rest;
    }
};

// The plain placement: the final cursor of rotation r started at `cursor`, or `none`.
uint32_t plain_cursor(std::string_view doubled, uint32_t n, const Case& c,
                      const std::vector<uint64_t>& rest, uint32_t r, uint64_t cursor) {
    const uint64_t end = uint64_t{r} + n;
    if (cursor + rest[0] > end) return none;
    for (std::size_t i = 0; i < c.middle.size(); ++i) {
        const std::size_t j = doubled.find(c.middle[i], cursor);
        if (j == std::string_view::npos || j + c.middle[i].size() + rest[i + 1] > end) return none;
        cursor = j + c.middle[i].size();
    }
    return static_cast<uint32_t>(cursor);
}

struct Coverage {
    int runs_formed = 0;  // instances in which runs held several groups each
    int implied = 0;
    int listed = 0;
};
Coverage coverage;

void show(const Case& c) {
    std::printf("  text \"%s\" (%zu), %s rotations (skip %u), runs %d, %s, last \"%s\", middle:",
                c.text.c_str(), c.text.size(), c.every ? "implied" : "listed", c.skip, c.runs,
                c.whole ? "place_all" : "one by one", c.last.c_str());
    for (const std::string& w : c.middle) std::printf(" %s", w.c_str());
    std::printf("\n");
}

void expect(bool holds, const Case& c, const char* what, uint64_t i, uint64_t got, uint64_t want) {
    if (holds) return;
    ++failures;
    if (++shown <= 5) {
        std::printf("FAIL %s, %s, at %llu: got %lld, expected %lld\n", section, what,
                    static_cast<unsigned long long>(i), static_cast<long long>(got),
                    static_cast<long long>(want));
        show(c);
    }
}

void run(const Case& c) {
    const uint32_t n = static_cast<uint32_t>(c.text.size());
    const std::string doubled = c.text + c.text;
    const std::vector<uint64_t> rest = c.rest();
    const std::vector<uint32_t> rotation = c.rotations();
    Rotations rot = c.every ? Rotations::every(doubled, n, c.all)
                            : Rotations(doubled, n, static_cast<uint32_t>(rotation.size()));
    if (!c.every)
        for (uint32_t r : rotation) rot.add(r, r + c.skip);
    const Stretches stretches(c.runs ? std::string_view(doubled) : std::string_view(), n);
    rot.fit(rest[0]);
    rot.use_runs(stretches);
    bool formed = false;
    if (c.whole) {
        const std::vector<std::string_view> middle(c.middle.begin(), c.middle.end());
        if (rot.groups() > 0 && !middle.empty()) pattern::place_all(rot, doubled, middle, rest);
    } else {
        for (std::size_t i = 0; i < c.middle.size() && rot.groups() > 0; ++i) {
            Searcher search(doubled, c.middle[i]);
            rot.place(search, rest[i + 1]);
            formed = formed || 2 * rot.units() < rot.groups();
        }
    }
    coverage.runs_formed += formed;
    (c.every ? coverage.implied : coverage.listed) += 1;
    rot.finish(rest.back());

    std::vector<uint32_t> want(rotation.size());
    uint64_t kept = 0;
    uint64_t ending = 0;
    for (std::size_t i = 0; i < rotation.size(); ++i) {
        const uint32_t r = rotation[i];
        want[i] = plain_cursor(doubled, n, c, rest, r, uint64_t{r} + (c.every ? 0 : c.skip));
        if (want[i] == none) continue;
        ++kept;
        ending += doubled.compare(r + n - c.last.size(), c.last.size(), c.last) == 0;
    }
    expect(rot.count() == kept, c, "rotations kept", 0, rot.count(), kept);
    if (!c.last.empty())
        expect(rot.count_ending_with(c.last) == ending, c, "rotations ending with the last", 0,
               rot.count_ending_with(c.last), ending);
    // Implied rotations that no segment touched are not listed by each().
    if (c.middle.empty()) return;
    std::vector<uint32_t> got(rotation.size(), none);
    rot.each([&](uint32_t i, uint32_t cursor) { got[i] = cursor; });
    for (std::size_t i = 0; i < rotation.size(); ++i)
        expect(got[i] == want[i], c, "final cursor of the rotation listed", i, got[i], want[i]);
}

// Picks the rotations: every one below a bound, implied, or a random increasing list.
void pick_rotations(Case& c, uint32_t first_length) {
    const uint32_t n = static_cast<uint32_t>(c.text.size());
    c.every = below(2) == 0;
    c.all = below(3) == 0 ? 1 + below(n) : n;
    c.skip = first_length;
    c.listed.clear();
    const uint32_t keep = 1 + below(4);
    for (uint32_t r = 0; r < n; ++r)
        if (below(4) < keep) c.listed.push_back(r);
    if (c.listed.empty()) c.listed.push_back(below(n));
}

// A segment: a piece of the doubled text, or random letters.
std::string piece(const std::string& doubled, std::size_t length, unsigned alphabet) {
    if (below(4) == 0 || length > doubled.size()) return random_word(length, alphabet);
    return doubled.substr(below(doubled.size() - length + 1), length);
}

void small_random() {
    const int before = start("small random instances");
    for (int round = 0; round < 6000 && failures == before; ++round) {
        Case c;
        const unsigned alphabet = 1 + below(3);
        c.text = random_word(1 + below(24), alphabet);
        const std::string doubled = c.text + c.text;
        const std::size_t count = below(9);
        for (std::size_t k = 0; k < count; ++k)
            c.middle.push_back(piece(doubled, 1 + below(3), alphabet));
        if (below(2)) c.last = piece(doubled, 1 + below(2), alphabet);
        pick_rotations(c, below(4));
        c.runs = below(2) == 0;
        c.whole = below(2) == 0;
        run(c);
    }
}

// A word of a short period repeated, some bytes changed, and a length that need not be a
// multiple of the period (a seam where the doubled text breaks it).
std::string near_power(uint32_t n, uint32_t period, uint32_t breaks, unsigned alphabet) {
    const std::string word = random_word(period, alphabet);
    std::string text(n, 'a');
    for (uint32_t i = 0; i < n; ++i) text[i] = word[i % period];
    for (uint32_t k = 0; k < breaks; ++k) text[below(n)] = static_cast<char>('a' + alphabet);
    return text;
}

void periodic() {
    const int before = start("periodic texts");
    for (int round = 0; round < 1500 && failures == before; ++round) {
        Case c;
        const uint32_t period = 1 + (below(2) ? below(8) : below(40));
        const unsigned alphabet = 2 + below(2);
        const uint32_t n = 40 + below(period > 8 ? 900 : 360);
        c.text = near_power(n, period, below(5), alphabet);
        const std::string doubled = c.text + c.text;
        // Segments cut from the text, of lengths about the period; sometimes one piece many
        // times, or a block of a few repeated, as equal and repeated segments come.
        const std::size_t count = 8 + below(56);
        const int shape = static_cast<int>(below(4));
        std::vector<std::string> block(1 + below(3));
        for (std::string& word : block)
            word = (piece(doubled, 1 + below(2 * period + 3), alphabet));
        for (std::size_t k = 0; k < count; ++k) {
            if (shape == 0)
                c.middle.push_back(block[0]);
            else if (shape == 1)
                c.middle.push_back(block[k % block.size()]);
            else
                c.middle.push_back(
                    piece(doubled, 1 + below(shape == 2 ? 3 : 2 * period + 3), alphabet));
        }
        // Fewer segments where they are long, so that some windows hold them and some not.
        uint64_t total = 0;
        std::size_t fit = 0;
        while (fit < c.middle.size() && total + c.middle[fit].size() <= n)
            total += c.middle[fit++].size();
        c.middle.resize(std::max<std::size_t>(1, fit - below(fit / 4 + 1)));
        if (below(2)) c.last = piece(doubled, 1 + below(period + 1), alphabet);
        pick_rotations(c, below(period + 1));
        c.runs = below(6) != 0;
        c.whole = below(3) == 0;
        run(c);
    }
}

// Few segments of 30 to 150 bytes, where the searches read far: implied rotations are
// grouped by searches that take the transition table and the failure links.
void long_segments() {
    const int before = start("long segments");
    for (int round = 0; round < 1500 && failures == before; ++round) {
        Case c;
        const uint32_t period = 1 + below(8);
        const unsigned alphabet = 2 + below(2);
        const uint32_t n = 60 + below(300);
        c.text = near_power(n, period, below(3), alphabet);
        const std::string doubled = c.text + c.text;
        c.middle.resize(1 + below(3));
        for (std::string& word : c.middle)
            word = piece(doubled, 30 + below(std::min<uint32_t>(121, n - 29)), alphabet);
        if (below(2)) c.last = piece(doubled, 1 + below(40), alphabet);
        pick_rotations(c, below(40));
        c.runs = below(2) == 0;
        c.whole = below(3) == 0;
        run(c);
    }
}

}  // namespace

int main() {
    small_random();
    periodic();
    long_segments();
    std::printf("pattern.rotations: %d instances with runs formed, %d implied, %d listed\n",
                coverage.runs_formed, coverage.implied, coverage.listed);
    if (failures == 0 && coverage.runs_formed < 100) {
        std::printf("FAIL too few instances formed runs\n");
        ++failures;
    }
    if (failures != 0) {
        std::printf("pattern.rotations: %d failures\n", failures);
        return 1;
    }
    std::printf("pattern.rotations: every rotation placed as the plain placement places it\n");
    return 0;
}
