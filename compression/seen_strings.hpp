// SeenStrings: compression_b's cache of the strings read before, which spares the sort the
// repeats: a hash table of views into the input, each lookup bounded to a few slots, its size
// bounded too where asked.
//
// Invariant: `known` is true only for a string equal, byte for byte, to one remembered
// before; a string it has not remembered, or has forgotten, is answered false and is sorted
// with the others, where a repeat adds nothing. So the cache can only spare work, never change
// the answer, whatever strings an input chooses (strings of one hash included), and no lookup
// looks at more than `probe_limit` slots. compression/seen_strings_test.cpp checks it against
// a plain set on strings made to share their hash.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace compression {

// Strings inserted before, a cache in front of the tree. An equal string follows the same path
// and creates nothing, so a string found here is skipped; on inputs with many repeats this
// spares most of the tree walks. The cache never decides alone: a lookup looks at no more
// than `probe_limit` slots, a string not found in them goes down the tree (which adds nothing
// for a repeat), and one that finds no free slot among them is not remembered. So strings
// chosen to collide cost at most `probe_limit` comparisons more than the tree walk each,
// never a walk along a growing cluster: the hash has no worst case an input can choose.
class SeenStrings {
  public:
    // A table of at most `most_slots` slots (a power of two, 64 or more): once it has grown
    // to that, a string that finds no free slot takes the place of the one at its home slot,
    // so that the table follows the strings that come again now, within a fixed size.
    explicit SeenStrings(std::size_t most_slots = std::size_t{1}
                                                  << (std::numeric_limits<std::size_t>::digits - 2))
        : most_slots_(most_slots) {}

    // The hash of `text`, its slot fetched into the cache ahead of `known`.
    uint32_t prefetch(std::string_view text) const {
        const uint32_t hash = hash_of(text);
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        return hash;
    }

    // True when `text`, whose hash `prefetch` gave, was remembered before, so that it is a
    // repeat; otherwise it is remembered (a view into the input) where a slot is free within
    // the limit.
    bool known(std::string_view text, uint32_t hash) {
        if (2 * (used_ + 1) > slots_.size() && slots_.size() < most_slots_) grow();
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        for (int probe = 0; probe < probe_limit; ++probe, at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.data == nullptr) {
                slots_[at] = {text.data(), static_cast<uint32_t>(text.size()), hash};
                ++used_;
                return false;
            }
            if (slot.hash == hash && slot.size == text.size() && same_bytes(slot.data, text))
                return true;
        }
        if (slots_.size() >= most_slots_)
            slots_[hash & mask] = {text.data(), static_cast<uint32_t>(text.size()), hash};
        return false;
    }

    // The hash `prefetch` gives: one 32-bit value for the text's bytes and length. Inputs can
    // be made of strings that share it; `known` still compares the bytes. The bytes after the
    // last whole word are read by loads inside them (overlapping where they must), not
    // copied into a word first: a load of a word just written byte by byte waits for the
    // writes, which costs more than the rest of the hash.
    static uint32_t hash_of(std::string_view text) {
        const char* const data = text.data();
        const std::size_t size = text.size();
        uint64_t h = 0x9e3779b97f4a7c15u ^ size;
        std::size_t k = 0;
        for (uint64_t word; k + 8 <= size; k += 8) {
            std::memcpy(&word, data + k, 8);
            h = (h ^ word) * 0xff51afd7ed558ccdu;
            h ^= h >> 29;
        }
        // The 0 to 7 bytes after the last whole word, by loads inside them.
        const char* const last = data + k;
        const std::size_t rest = size - k;
        uint64_t tail = 0;
        if (rest >= 4) {
            uint32_t low = 0;
            uint32_t high = 0;
            std::memcpy(&low, last, 4);
            std::memcpy(&high, last + rest - 4, 4);
            tail = low | uint64_t{high} << 32;
        } else if (rest > 0) {
            tail = static_cast<unsigned char>(last[0]) |
                   uint64_t{static_cast<unsigned char>(last[rest / 2])} << 8 |
                   uint64_t{static_cast<unsigned char>(last[rest - 1])} << 16;
        }
        h = (h ^ tail) * 0xc4ceb9fe1a85ec53u;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

  private:
    // Whether the `text.size()` bytes at `data` are those of `text`. The strings are short and
    // most lookups find their string: compared inline, eight bytes at a time, rather than by
    // a call that costs more than the comparison itself.
    static bool same_bytes(const char* data, std::string_view text) {
        std::size_t k = 0;
        for (uint64_t x, y; k + 8 <= text.size(); k += 8) {
            std::memcpy(&x, data + k, 8);
            std::memcpy(&y, text.data() + k, 8);
            if (x != y) return false;
        }
        for (; k < text.size(); ++k)
            if (data[k] != text[k]) return false;
        return true;
    }

    // At half load, few strings of random hashes find no free slot within this many.
    static constexpr int probe_limit = 8;

    // Strings here are 1 to 40 bytes long, non-empty views, so a null `data` marks a free slot.
    struct Slot {
        const char* data;
        uint32_t size;
        uint32_t hash;
    };

    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        used_ = 0;
        for (const Slot& slot : old) {
            if (slot.data == nullptr) continue;
            std::size_t at = slot.hash & mask;
            int probe = 0;
            for (; probe < probe_limit && slots_[at].data != nullptr; ++probe) at = (at + 1) & mask;
            if (probe == probe_limit) continue;  // forgotten: the tree still knows it
            slots_[at] = slot;
            ++used_;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::size_t most_slots_;
};

}  // namespace compression
