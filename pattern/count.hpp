// The count of problem "pattern": the pattern cut at its stars, the candidate rotations, and
// their count, decided for all candidates at once or from a sample of them first.
//
// Invariant: a rotation is counted exactly when its first segment stands at its window's
// start (or a star leads), its middle segments placed greedily fit its window, and its last
// segment ends at the window's end (or a star ends the pattern); rotations r and r + period
// spell one string, so only those below the text's period are decided.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/failure.hpp"
#include "frame/run.hpp"
#include "pattern/period.hpp"
#include "pattern/placement.hpp"
#include "pattern/rotations.hpp"
#include "pattern/searcher.hpp"

namespace pattern {

// Patterns with at least this many middle segments look for periodic stretches of the text,
// and decide first a sample of the candidates, when there are at least `min_sampled`.
inline constexpr std::size_t min_segments_for_runs = 32;
inline constexpr uint32_t min_sampled = 4096;
inline constexpr uint32_t min_runs = 64;  // candidates
inline constexpr uint32_t samples = 64;
inline constexpr uint32_t min_part = 32;  // groups per residue, on average, for parting them

// An allocation beyond the machine's memory would be granted on credit and end in the
// out-of-memory killer once touched; such an instance is rejected before it starts.
inline void ensure_memory(uint64_t bytes) {
    const uint64_t memory = frame::physical_memory();
    if (memory > 0 && bytes >= memory) frame::reject("not enough memory for this instance");
}

struct Pattern {
    std::vector<std::string_view> segments;
    bool leading_star = false;
    bool trailing_star = false;
};

inline Pattern split(std::string_view pattern) {
    Pattern p;
    p.leading_star = pattern.front() == '*';
    p.trailing_star = pattern.back() == '*';
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '*') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < pattern.size() && pattern[end] != '*') ++end;
        p.segments.push_back(pattern.substr(i, end - i));
        i = end;
    }
    return p;
}

// The rotations to decide and the segments still to place on them. The candidates are the
// rotations below the text's period; without a leading star only those at which the first
// segment stands, listed in `anchored`. A candidate r starts with the cursor r + `skip`.
struct Instance {
    std::string_view doubled;
    uint32_t n;
    uint32_t period;
    bool leading_star;
    bool trailing_star;
    uint32_t skip;
    std::vector<uint32_t> anchored;
    std::vector<std::string_view> middle;
    std::vector<uint64_t> rest;  // rest[i]: bytes that middle[i] and later still need
    std::string_view last;       // the segment anchored at the window's end, if any
    const Stretches* stretches;

    uint32_t candidates() const {
        return leading_star ? period : static_cast<uint32_t>(anchored.size());
    }
    uint32_t rotation(uint32_t k) const { return leading_star ? k : anchored[k]; }

    // Places the middle segments on `rot` and counts the rotations that match.
    // Where the runs end for staying short (the cursors of neighbouring groups in different
    // residues of the stretches' period), the rotations left are parted by that residue when
    // each part keeps many groups, and each part is placed on its own, in runs again.
    uint64_t decide(Rotations& rot) const {
        rot.fit(rest[0]);
        rot.use_runs(*stretches);
        const uint32_t step = stretches->period();
        if (rot.groups() > 0) {
            const std::vector<uint32_t> id = number(middle);
            const std::size_t next = place_from(rot, doubled, middle, id, rest, 0, step > 1);
            if (next < middle.size() && rot.groups() > 0 && rot.gave_up()) {
                if (rot.groups() < uint64_t{min_part} * step) {
                    place_from(rot, doubled, middle, id, rest, next, false);
                    return ending(rot);
                }
                uint64_t count = 0;
                for (Rotations& part : rot.parts(step)) {
                    part.fit(rest[next]);
                    part.use_runs(*stretches);
                    if (part.groups() > 0) place_from(part, doubled, middle, id, rest, next, false);
                    count += ending(part);
                }
                return count;
            }
        }
        return ending(rot);
    }
    uint64_t ending(Rotations& rot) const {
        rot.finish(rest.back());
        return trailing_star ? rot.count() : rot.count_ending_with(last);
    }

    // Every candidate, or those whose indices `pick` lists in increasing order.
    uint64_t decide_all() const {
        if (leading_star) {
            Rotations rot = Rotations::every(doubled, n, period);
            return decide(rot);
        }
        Rotations rot(doubled, n, candidates());
        for (uint32_t r : anchored) rot.add(r, r + skip);
        return decide(rot);
    }
    uint64_t decide_picked(const std::vector<uint32_t>& pick) const {
        Rotations rot(doubled, n, static_cast<uint32_t>(pick.size()));
        for (uint32_t k : pick) rot.add(rotation(k), rotation(k) + skip);
        return decide(rot);
    }
};

// Candidates placed past the ends of their windows: the final cursors of the candidates
// whose indices `pick` lists, or `none` for those that fail.
inline std::vector<uint32_t> final_cursors(const Instance& in, const std::vector<uint32_t>& pick) {
    Rotations rot(in.doubled, in.n, static_cast<uint32_t>(pick.size()));
    for (uint32_t k : pick) rot.add(in.rotation(k), in.rotation(k) + in.skip);
    rot.fit(in.rest[0]);
    rot.use_runs(*in.stretches);
    if (rot.groups() > 0) place_all(rot, in.doubled, in.middle, in.rest);
    rot.finish(in.rest.back());
    std::vector<uint32_t> cursor(pick.size(), none);
    rot.each([&](uint32_t i, uint32_t c) { cursor[i] = c; });
    return cursor;
}

// The candidates listed (increasing) at whose window's end the last segment ends, or all of
// them when a star ends the pattern.
inline uint64_t count_ending(const Instance& in, const std::vector<uint32_t>& listed) {
    if (in.trailing_star) return listed.size();
    Searcher search(in.doubled, in.last);
    uint64_t count = 0;
    for (uint32_t k : listed) {
        const uint32_t e = in.rotation(k) + in.n - search.length();
        count += search.first<true>(e, uint64_t{e} + search.length()) == e ? 1 : 0;
    }
    return count;
}

// The count from a sample: about `samples` candidates spread evenly, the last one included,
// are placed first. Greedy placement is monotone: a candidate between two samples a < b ends
// at or before b's final cursor. So when b fits the window of the first candidate after a,
// all between match but for the last segment. The other candidates between samples are
// placed, when they are few; otherwise every candidate is (returns false). Needs at least
// `samples` candidates.
inline bool count_sampled(const Instance& in, uint64_t& count) {
    const uint32_t total = in.candidates();
    assert(total >= samples);
    const uint32_t stride = total / samples;
    std::vector<uint32_t> pick;
    for (uint32_t k = 0; k < total; k += stride) pick.push_back(k);
    if (pick.back() != total - 1) pick.push_back(total - 1);
    const std::vector<uint32_t> cursor = final_cursors(in, pick);
    const uint64_t need = in.rest.back();
    std::vector<uint32_t> matched, open;  // candidates that fit, candidates still open
    for (std::size_t i = 0; i < pick.size(); ++i) {
        if (i > 0 && pick[i] > pick[i - 1] + 1) {
            const uint32_t from = pick[i - 1] + 1, to = pick[i];  // the candidates between
            const bool fit = cursor[i] != none &&
                             uint64_t{cursor[i]} + need <= uint64_t{in.rotation(from)} + in.n;
            for (uint32_t k = from; k < to; ++k) (fit ? matched : open).push_back(k);
        }
        if (cursor[i] != none) matched.push_back(pick[i]);
        if (open.size() > total / 2) return false;
    }
    count = count_ending(in, matched) + (open.empty() ? 0 : in.decide_picked(open));
    return true;
}

// Whether `word`, as long as the text, spells one of its rotations, decided without the
// doubled text: 1 or 0, or -1 when undecided. Each rotation r at which the word's first
// `whole_prefix` bytes stand (found by one search, those that wrap compared directly) is
// compared whole, in two pieces; after `whole_tries` such rotations that differ further on
// (a text near a power of a short word, where that prefix stands often) it gives up, so that
// it costs at most a few passes over the text.
inline constexpr uint32_t whole_prefix = 64;
inline constexpr uint32_t whole_tries = 4;

inline int spells_rotation(std::string_view text, std::string_view word) {
    const std::size_t n = text.size();
    const std::size_t prefix = std::min<std::size_t>(n, whole_prefix);
    uint32_t tries = 0;
    // Whether rotation r, whose first `prefix` bytes are the word's, is the word.
    const auto spells = [&](std::size_t r) {
        ++tries;
        return text.substr(r) == word.substr(0, n - r) && text.substr(0, r) == word.substr(n - r);
    };
    Searcher search(text, word.substr(0, prefix));
    for (uint32_t from = 0; tries < whole_tries;) {
        const uint32_t r = search.first<true>(from, n);  // r + prefix <= n
        if (r == none) break;
        if (spells(r)) return 1;
        from = r + 1;
    }
    // The rotations whose first `prefix` bytes wrap round the text's end.
    for (std::size_t r = n - prefix + 1; r < n && tries < whole_tries; ++r) {
        const std::size_t tail = n - r;  // bytes before the wrap, fewer than `prefix`
        if (text.substr(r) == word.substr(0, tail) &&
            text.substr(0, prefix - tail) == word.substr(tail, prefix - tail) && spells(r))
            return 1;
    }
    return tries < whole_tries ? 0 : -1;
}

// The rotations of `text` that a pattern without a star, `word` of the text's length, matches:
// each one it spells. The rotations below the text's period are distinct strings (two equal
// ones would make their distance a period of the text), and the doubled text repeats with
// that period, so the word spells one rotation, then once per repeat, exactly when it occurs
// in the doubled text at all: one scan, where deciding the rotations one by one would cost a
// call each.
inline uint64_t count_whole(std::string_view text, std::string_view doubled,
                            std::string_view word) {
    Searcher search(doubled, word);
    if (search.first<true>(0, doubled.size()) == none) return 0;
    return text.size() / root_period(text);
}

// The rotations of `text` that `p` matches. A text that is a power of a shorter word decides
// the rotations below its period alone and counts each once per repeat; without a leading
// star the candidates are those at which the first segment stands, found by one search.
inline uint64_t count_matches(std::string_view text, const Pattern& p) {
    const uint32_t n = static_cast<uint32_t>(text.size());
    const std::vector<std::string_view>& seg = p.segments;
    const std::size_t q = seg.size();
    if (q == 0) return n;  // stars only
    ensure_memory(uint64_t{n} * 34 + 4096);
    // Without a star the pattern spells the whole window: of another length, no rotation.
    const bool whole = q == 1 && !p.leading_star && !p.trailing_star;
    if (whole && seg[0].size() != n) return 0;
    if (whole) {
        const int spelled = spells_rotation(text, seg[0]);
        if (spelled >= 0) return spelled == 1 ? n / root_period(text) : 0;
    }
    std::string doubled;
    doubled.reserve(2 * std::size_t{n});
    doubled.append(text).append(text);
    if (whole) return count_whole(text, doubled, seg[0]);
    Instance in{doubled, n,      root_period(text), p.leading_star, p.trailing_star, 0, {}, {}, {},
                {},      nullptr};
    // Rotations r and r + period spell the same string.
    const uint64_t repeats = n / in.period;
    if (!p.leading_star) {
        Searcher search(doubled, seg[0]);
        in.skip = search.length();
        // The occurrences that start below the period, in one scan rather than a call per r.
        const uint64_t limit = uint64_t{in.period} - 1 + in.skip;
        for (uint32_t r = search.first<true>(0, limit); r != none && r < in.period;
             r = search.first<true>(r + 1, limit))
            in.anchored.push_back(r);
        if (q == 1) return p.trailing_star || in.skip == n ? in.anchored.size() * repeats : 0;
    }
    const std::size_t first_middle = p.leading_star ? 0 : 1;
    const std::size_t end_middle = p.trailing_star ? q : q - 1;
    in.middle.assign(seg.begin() + first_middle, seg.begin() + end_middle);
    in.last = p.trailing_star ? std::string_view{} : seg.back();
    in.rest.assign(in.middle.size() + 1, in.last.size());
    for (std::size_t k = in.middle.size(); k-- > 0;)
        in.rest[k] = in.rest[k + 1] + in.middle[k].size();
    // Many segments over a text with a short period broken at few places: runs pay.
    const bool many = in.middle.size() >= min_segments_for_runs;
    const Stretches stretches(many && in.candidates() >= min_runs ? doubled : "", n);
    in.stretches = &stretches;
    uint64_t count = 0;
    if (!many || in.candidates() < min_sampled || !count_sampled(in, count))
        count = in.decide_all();
    return count * repeats;
}

}  // namespace pattern
