// The placement of the middle segments of problem "pattern" on `Rotations`: one segment at a
// time, or a block of segments repeated many times as one map over the cursors.
//
// Invariant: whichever way a segment is placed, each rotation ends with the cursor and the
// fate that placing the segments one by one gives it; a block is taken only where it repeats
// exactly (equal segments by their numbers from `number`).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "pattern/rotations.hpp"
#include "pattern/searcher.hpp"

namespace pattern {

// Blocks of up to this many segments are looked for among the repeats of the pattern.
inline constexpr std::size_t max_block = 16;

// Numbers the segments so that equal segments get equal numbers. A segment equal to the one
// before takes its number; the others are sorted as records that hold their first eight
// bytes, which decide most comparisons without reading the segments.
inline std::vector<uint32_t> number(const std::vector<std::string_view>& words) {
    struct Key {
        uint64_t prefix;  // the first eight bytes, the first one highest, zeros after the end
        uint64_t length;
        uint32_t index;
    };
    std::vector<Key> keys;
    std::vector<uint32_t> id(words.size(), none);  // none: as the one before
    for (uint32_t i = 0; i < words.size(); ++i) {
        if (i > 0 && words[i] == words[i - 1]) continue;
        uint64_t prefix = 0;
        for (std::size_t k = 0; k < 8; ++k)
            prefix =
                prefix << 8 | (k < words[i].size() ? static_cast<unsigned char>(words[i][k]) : 0);
        keys.push_back({prefix, words[i].size(), i});
    }
    // Byte-wise order: equal prefixes of two words of at most eight bytes leave the shorter
    // one first; longer words are compared whole.
    const auto less = [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (a.length <= 8 && b.length <= 8) return a.length < b.length;
        return words[a.index] < words[b.index];
    };
    std::sort(keys.begin(), keys.end(), less);
    uint32_t next = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k > 0 && less(keys[k - 1], keys[k])) ++next;
        id[keys[k].index] = next;
    }
    for (std::size_t i = 1; i < words.size(); ++i)
        if (id[i] == none) id[i] = id[i - 1];
    return id;
}

// The map c -> cursor after placing `block` greedily from c, over every cursor 0 to 2n and
// `none` (index 2n + 1), raised to the power `times`, applied to the rotations. A block of b
// segments repeated M times so costs b scans of the doubled text and log M squarings of the
// map, whatever the number of groups; the map is non-decreasing, so the cursors of the groups
// stay in order.
inline void place_repeated(Rotations& rot, std::string_view doubled,
                           const std::vector<std::string_view>& block, uint64_t times,
                           uint64_t rest) {
    const uint32_t end = static_cast<uint32_t>(doubled.size()) + 1;  // index of `none`
    std::vector<uint32_t> step(std::size_t{end} + 1);
    for (uint32_t c = 0; c <= end; ++c) step[c] = c;
    for (std::string_view word : block) {
        Searcher search(doubled, word);
        // step[] is non-decreasing, so the searcher's calls come in order.
        for (uint32_t c = 0; c < end && step[c] != end; ++c) {
            const uint32_t j = search.first<false>(step[c], doubled.size());
            if (j == none) {
                std::fill(step.begin() + c, step.end() - 1, end);
                break;
            }
            step[c] = j + search.length();
        }
    }
    // step[c] > c below `none`, so squaring in increasing c reads only entries not yet squared.
    std::vector<uint32_t> power = std::move(step);
    for (;;) {
        if (times & 1) rot.map(power, end, times == 1 ? rest : 0);
        times >>= 1;
        if (times == 0) break;
        for (uint32_t c = 0; c < end; ++c) power[c] = power[power[c]];
    }
}

// Places the middle segments (and the last one when a star follows it) on every rotation.
// rest[i]: the bytes that segments i and later, the anchored last one included, still need.
// The longest repeated block ahead is placed as one map where the groups it would otherwise
// be placed on outweigh the map's size, and not while runs may still begin; a segment equal
// to the one before reuses its searcher. place_from() starts at middle[first], with the
// segments' numbers `id`; with `part` set, it stops after the segment at which the runs end
// for staying short and returns the index of the next segment (else m, or the index after
// which no rotation is left).
inline std::size_t place_from(Rotations& rot, std::string_view doubled,
                              const std::vector<std::string_view>& middle,
                              const std::vector<uint32_t>& id, const std::vector<uint64_t>& rest,
                              std::size_t first, bool part) {
    const std::size_t m = middle.size();
    // run_end[b]: a position from which id[j] == id[j + b] holds for every j below it.
    std::vector<std::size_t> run_start(max_block + 1, 1), run_end(max_block + 1, 0);
    const uint64_t positions = doubled.size() + 2;
    std::optional<Searcher> search;  // kept for a segment that equals the one before
    for (std::size_t i = first; i < m;) {
        std::size_t best_b = 0;
        uint64_t best_times = 0;
        // b * times <= m - i and bits >= 1: with few groups left no block can pay.
        const bool may_pay = rot.units() * (m - i) > 4 * positions;
        for (std::size_t b = 1; may_pay && b <= max_block && i + 2 * b <= m; ++b) {
            if (run_start[b] > i || run_end[b] < i) {
                run_start[b] = i;
                run_end[b] = i;
                while (run_end[b] + b < m && id[run_end[b]] == id[run_end[b] + b]) ++run_end[b];
            }
            const uint64_t times = 1 + (run_end[b] - i) / b;
            if (times >= 2 && b * times > best_b * best_times) best_b = b, best_times = times;
        }
        const uint64_t bits = best_times ? std::bit_width(best_times) : 0;
        if (best_b > 0 && !rot.may_run() &&
            rot.units() * best_b * best_times > 2 * positions * (best_b + bits)) {
            const std::vector<std::string_view> block(middle.begin() + i,
                                                      middle.begin() + i + best_b);
            i += best_b * best_times;
            place_repeated(rot, doubled, block, best_times, rest[i]);
            search.reset();
        } else {
            if (search && i > first && id[i] == id[i - 1])
                search->restart();
            else
                search.emplace(doubled, middle[i]);
            const bool before = rot.gave_up();
            rot.place(*search, rest[i + 1]);
            ++i;
            if (part && !before && rot.gave_up()) return i;
        }
        if (rot.groups() == 0) return i;
    }
    return m;
}

inline void place_all(Rotations& rot, std::string_view doubled,
                      const std::vector<std::string_view>& middle,
                      const std::vector<uint64_t>& rest) {
    place_from(rot, doubled, middle, number(middle), rest, 0, false);
}

}  // namespace pattern
