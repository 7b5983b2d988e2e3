// StringSorter: compression_a's sort of the strings of the list, as records that point into
// the input, with how many bytes each shares with the one before it.
//
// Invariant: after `sort_distinct` the strings ascend strictly in the order of their unsigned
// bytes (a proper prefix before its extensions), of equal strings only the one read first is
// left, and shared[i] is the length of the prefix that string i shares with string i - 1,
// capped at 254 (0 for the first). Whatever way a bucket is split (through the scratch copy
// or in place, by windows, by comparison), the result is that one order.
// compression/string_sorter_test.cpp checks it against a plain stable sort.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace compression {

// A string of the list, by where it stands in the input. Strings are read in order, so input
// order is the order of their offsets (the strings the input does not hold are one empty
// string at its end). Where the input is shorter than 4 GiB, offsets and lengths take 32 bits
// and a record 16 bytes (24 otherwise): the sort moves records, and smaller ones move faster.
template <class Offset>
struct Item {
    Offset offset;
    Offset length;
    uint64_t window;  // the sort's copy of eight of its bytes
};

template <class Offset>
std::string_view text_of(const char* input, const Item<Offset>& item) {
    return {input + item.offset, static_cast<std::size_t>(item.length)};
}

// The sort: bytes as unsigned values, a proper prefix before its extensions, and of equal
// strings the one read first in front. Comparing whole strings would read the long prefixes
// that neighbours share again at every comparison. A radix sort over the bytes reads each
// byte of a bucket once per pass and skips a prefix the whole bucket shares in one scan, with
// eight-byte compares; its passes read the bytes from each item's window of eight bytes,
// kept in the record, rather than from the strings scattered over the input, which it reads
// once per eight passes. A bucket is split through a scratch copy, read in order and written
// to the sub-buckets, since moving its items along cycles in place waits on memory at every
// step; only where the copy does not fit in memory, or the list is small, along cycles. Equal
// strings are marked as repeats where the sort finds them together, and small buckets go to a
// comparison sort; where every string of a small bucket ends inside its window, on the
// windows and lengths alone, without reaching the strings (strings of at most eight bytes,
// for one, are read once, when they are read from the input). On its way the sort records
// how many bytes each string shares with the one before it.

// A bucket [lo, hi) of items that share their first `depth` bytes and whose windows hold
// their bytes from `window` on (window <= depth).
struct Bucket {
    uint32_t lo;
    uint32_t hi;
    std::size_t depth;
    std::size_t window;
};

inline constexpr std::size_t window_size = 8;

// Key 0: the string ends at the depth; key 1 + b: its byte there is b. A bucket split by its
// keys at one depth holds key k's items from start[k] to start[k + 1].
inline constexpr std::size_t key_count = 257;
using Starts = uint32_t[key_count + 1];

// Below this size a comparison sort from the shared depth beats a pass over 257 counters.
inline constexpr uint32_t small_bucket = 48;

// From this size on a bucket is split through the scratch copy: following cycles in place,
// each move waits for the one before it, which costs more than the copy even while the
// bucket fits in the caches.
inline constexpr uint32_t scattered_bucket = 1 << 8;

// Bytes [from, from + 8) of the text, the first one highest, 0 past its end. Two windows
// that differ order as the strings do: where a string has ended, the other's byte is not 0.
inline uint64_t window_at(std::string_view text, std::size_t from) {
    uint64_t bytes = 0;
    if (from + window_size <= text.size()) {
        // All eight inside the string: one load, which compilers make of this pattern.
        for (std::size_t k = from; k < from + window_size; ++k)
            bytes = bytes << 8 | static_cast<unsigned char>(text[k]);
        return bytes;
    }
    if (from >= text.size()) return 0;
    for (std::size_t k = from; k < text.size(); ++k)
        bytes = bytes << 8 | static_cast<unsigned char>(text[k]);
    // Fewer than eight bytes were read: the shift is below 64.
    return bytes << 8 * (from + window_size - text.size());
}

// The item's key at depth d, window <= d < window + 8: 0 when its string ends there,
// otherwise 1 + its byte there.
template <class Offset>
uint32_t key_at(const Item<Offset>& item, std::size_t d, std::size_t window) {
    if (item.length == d) return 0;
    return 1 + (item.window >> (8 * (window + window_size - 1 - d)) & 0xff);
}

// The first position from `from` below `limit` where a and b differ, or `limit`.
inline std::size_t mismatch_from(std::string_view a, std::string_view b, std::size_t from,
                                 std::size_t limit) {
    std::size_t k = from;
    for (uint64_t x, y; k + 8 <= limit; k += 8) {
        std::memcpy(&x, a.data() + k, 8);
        std::memcpy(&y, b.data() + k, 8);
        if (x != y) break;
    }
    while (k < limit && a[k] == b[k]) ++k;
    return k;
}

// Prefix lengths are kept in a byte: the evaluation only asks whether one exceeds a depth of
// at most 40, which a length capped at 254 answers the same. The value 255 marks a repeat.
inline uint8_t capped(std::size_t length) {
    return static_cast<uint8_t>(std::min<std::size_t>(length, 254));
}

// The mark of a repeat in `shared`, for `sort_distinct` to drop.
inline constexpr uint8_t repeat = 255;

template <class Offset>
class StringSorter {
  public:
    using Record = Item<Offset>;

    StringSorter(const char* input, std::span<Record> items, std::span<uint8_t> shared)
        : input_(input), items_(items), shared_(shared) {}

    // Sorts items already split by their keys at depth 0, as `start` says, with their windows
    // at depth 0. Every later bucket lies inside one of these, which bounds the scratch copy.
    void sort(const Starts& start) {
        assert(start[0] == 0 && start[1] <= 1 && start[key_count] == items_.size());
        uint32_t largest = 0;
        for (std::size_t k = 1; k < key_count; ++k)
            largest = std::max(largest, start[k + 1] - start[k]);
        if (largest >= scattered_bucket) scratch_.reset(new (std::nothrow) Record[largest]);
        // Each sub-bucket's first string shares nothing with the one before it, as `shared`
        // already says.
        for (std::size_t k = 1; k < key_count; ++k) hand_on({start[k], start[k + 1], 1, 0});
        while (!pending_.empty()) {
            const Bucket bucket = pending_.back();
            pending_.pop_back();
            split(bucket);
        }
    }

  private:
    std::string_view text(const Record& item) const { return text_of(input_, item); }

    void load_windows(Bucket& bucket) {
        for (uint32_t i = bucket.lo; i < bucket.hi; ++i)
            items_[i].window = window_at(text(items_[i]), bucket.depth);
        bucket.window = bucket.depth;
    }

    // How many bytes all items of [lo, hi) share, given that they share `from`.
    std::size_t shared_depth(uint32_t lo, uint32_t hi, std::size_t from) const {
        const std::string_view first = text(items_[lo]);
        std::size_t shared = first.size();
        for (uint32_t i = lo + 1; i < hi && shared > from; ++i) {
            const std::string_view other = text(items_[i]);
            shared = mismatch_from(first, other, from, std::min(shared, other.size()));
        }
        return shared;
    }

    // Equal strings: the one read first goes to the front and stays, the others are repeats.
    void first_read_first(uint32_t lo, uint32_t hi) {
        if (lo == hi) return;
        const auto first =
            std::min_element(items_.begin() + lo, items_.begin() + hi,
                             [](const Record& a, const Record& b) { return a.offset < b.offset; });
        std::iter_swap(items_.begin() + lo, first);
        std::fill(shared_.begin() + lo + 1, shared_.begin() + hi, repeat);
    }

    // Counts the keys at the bucket's depth into start[key + 1]; true when all are one key.
    bool count_keys(Bucket& bucket, Starts& start) {
        if (bucket.depth >= bucket.window + window_size) load_windows(bucket);
        std::fill(std::begin(start), std::end(start), 0);
        for (uint32_t i = bucket.lo; i < bucket.hi; ++i)
            ++start[key_at(items_[i], bucket.depth, bucket.window) + 1];
        const uint32_t first = key_at(items_[bucket.lo], bucket.depth, bucket.window);
        return start[first + 1] == bucket.hi - bucket.lo;
    }

    // Sorts the bucket by its first unshared byte, then hands on the sub-buckets.
    void split(Bucket bucket) {
        Starts start;
        while (count_keys(bucket, start)) {
            if (items_[bucket.lo].length == bucket.depth) {
                first_read_first(bucket.lo, bucket.hi);
                return;
            }
            // All have the same byte here: skip whatever else they all share at once.
            bucket.depth = shared_depth(bucket.lo, bucket.hi, bucket.depth + 1);
        }
        start[0] = bucket.lo;
        for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
        assert(start[key_count] == bucket.hi);
        if (scratch_ && bucket.hi - bucket.lo >= scattered_bucket)
            scatter(bucket, start);
        else
            permute(bucket, start);
        first_read_first(start[0], start[1]);
        // Each sub-bucket's first string shares the bucket's depth with the string before it.
        for (std::size_t k = 0; k < key_count; ++k)
            if (start[k] != bucket.lo && start[k] != start[k + 1])
                shared_[start[k]] = capped(bucket.depth);
        for (std::size_t k = 1; k < key_count; ++k)
            hand_on({start[k], start[k + 1], bucket.depth + 1, bucket.window});
    }

    void hand_on(const Bucket& bucket) {
        const uint32_t size = bucket.hi - bucket.lo;
        if (size < 2) return;
        if (size < small_bucket && windows_decide(bucket))
            sort_on_windows(bucket);
        else if (size < small_bucket)
            sort_small(bucket);
        else
            pending_.push_back(bucket);
    }

    // Moves every item to its key's range, start[k] to start[k + 1], by following cycles.
    void permute(const Bucket& bucket, const Starts& start) {
        const std::size_t d = bucket.depth;
        const std::size_t w = bucket.window;
        uint32_t next[key_count];
        std::copy(start, start + key_count, next);
        for (uint32_t k = 0; k < key_count; ++k) {
            while (next[k] < start[k + 1]) {
                Record carried = items_[next[k]];
                for (uint32_t key = key_at(carried, d, w); key != k; key = key_at(carried, d, w))
                    std::swap(carried, items_[next[key]++]);
                items_[next[k]++] = carried;
            }
        }
        // Every key's range is full, so every item was moved into its own.
        assert(std::equal(next, next + key_count, start + 1));
    }

    // Moves every item to its key's range through the scratch copy, keeping their order
    // within each range as `permute` does not; the sort does not depend on either order.
    void scatter(const Bucket& bucket, const Starts& start) {
        const std::size_t d = bucket.depth;
        const std::size_t w = bucket.window;
        Record* const copy = scratch_.get();
        const uint32_t size = bucket.hi - bucket.lo;
        std::copy(items_.begin() + bucket.lo, items_.begin() + bucket.hi, copy);
        uint32_t next[key_count];
        std::copy(start, start + key_count, next);
        for (uint32_t i = 0; i < size; ++i) items_[next[key_at(copy[i], d, w)]++] = copy[i];
        assert(std::equal(next, next + key_count, start + 1));
    }

    // A small bucket is sorted in a local copy that holds eight bytes of each string from the
    // shared depth on: most comparisons then decide on those without reaching the strings.
    void sort_small(const Bucket& bucket) {
        struct Keyed {
            uint64_t bytes;
            std::string_view rest;  // the string from the shared depth on
            Record item;
        };
        const std::size_t d = shared_depth(bucket.lo, bucket.hi, bucket.depth);
        Keyed keyed[small_bucket];
        const uint32_t size = bucket.hi - bucket.lo;
        assert(size <= small_bucket);
        for (uint32_t i = 0; i < size; ++i) {
            const Record& item = items_[bucket.lo + i];
            const std::string_view rest = text(item).substr(d);
            keyed[i] = {window_at(rest, 0), rest, item};
        }
        std::sort(keyed, keyed + size, [](const Keyed& a, const Keyed& b) {
            if (a.bytes != b.bytes) return a.bytes < b.bytes;
            const int order = a.rest.compare(b.rest);
            return order != 0 ? order < 0 : a.item.offset < b.item.offset;
        });
        // Equal strings now stand together, the one read first in front.
        for (uint32_t i = 0; i < size; ++i) {
            items_[bucket.lo + i] = keyed[i].item;
            if (i == 0) continue;
            const std::string_view a = keyed[i - 1].rest;
            const std::string_view b = keyed[i].rest;
            if (keyed[i - 1].bytes == keyed[i].bytes && a == b)
                shared_[bucket.lo + i] = repeat;
            else
                shared_[bucket.lo + i] =
                    capped(d + mismatch_from(a, b, 0, std::min(a.size(), b.size())));
        }
    }

    // Whether the windows decide much of a small bucket's order: some of them differ, or
    // every string ends inside its window. Where they are all equal and strings go on past
    // them, `sort_small` finds how far they all agree once, rather than every comparison
    // reading the strings past their windows.
    bool windows_decide(const Bucket& bucket) const {
        const uint64_t first = items_[bucket.lo].window;
        bool all_end = true;
        for (uint32_t i = bucket.lo; i < bucket.hi; ++i) {
            if (items_[i].window != first) return true;
            all_end = all_end && items_[i].length <= bucket.window + window_size;
        }
        return all_end;
    }

    // How many bytes a and b, which share what comes before their windows at `window`,
    // share: where the windows differ or a string ends inside its window, read from the
    // windows and lengths alone.
    std::size_t shared_on_windows(const Record& a, const Record& b, std::size_t window) const {
        const std::size_t shorter = std::min(a.length, b.length);
        const uint64_t differ = a.window ^ b.window;
        if (differ != 0)
            return std::min(shorter,
                            window + static_cast<std::size_t>(std::countl_zero(differ)) / 8);
        const std::size_t beyond = window + window_size;
        if (shorter <= beyond) return shorter;
        return mismatch_from(text(a), text(b), beyond, shorter);
    }

    // A small bucket ordered by its windows, and where two are equal, by the lengths when a
    // string ends inside its window (past its end a window holds zeros, so the shorter string
    // is then a prefix of the longer and goes first), otherwise by the bytes past the
    // windows. Most strings are then ordered without being reached, scattered over the input.
    void sort_on_windows(const Bucket& bucket) {
        const std::size_t beyond = bucket.window + window_size;
        const auto past_windows = [this, beyond](const Record& a, const Record& b) {
            return text(a).substr(beyond).compare(text(b).substr(beyond));
        };
        std::sort(items_.begin() + bucket.lo, items_.begin() + bucket.hi,
                  [beyond, &past_windows](const Record& a, const Record& b) {
                      if (a.window != b.window) return a.window < b.window;
                      if (a.length <= beyond || b.length <= beyond) {
                          if (a.length != b.length) return a.length < b.length;
                      } else if (const int order = past_windows(a, b); order != 0) {
                          return order < 0;
                      }
                      return a.offset < b.offset;
                  });
        // Equal strings now stand together, the one read first in front.
        for (uint32_t i = bucket.lo + 1; i < bucket.hi; ++i) {
            const Record& a = items_[i - 1];
            const Record& b = items_[i];
            const std::size_t shared = shared_on_windows(a, b, bucket.window);
            const bool equal = a.length == b.length && shared == a.length;
            shared_[i] = equal ? repeat : capped(shared);
        }
    }

    const char* input_;
    std::span<Record> items_;
    std::span<uint8_t> shared_;
    std::vector<Bucket> pending_;  // disjoint buckets of two or more items: at most n / 2
    // A copy of a large bucket for `scatter`, as large as the largest bucket at depth 1; none
    // when memory is short.
    std::unique_ptr<Record[]> scratch_;
};

// Whether the strings ascend strictly and `shared` holds what each shares with the one before.
template <class Offset>
[[maybe_unused]] bool ascending_with_shared(const char* input, std::span<const Item<Offset>> items,
                                            std::span<const uint8_t> shared) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::string_view a = text_of(input, items[i - 1]);
        const std::string_view b = text_of(input, items[i]);
        if (!(a < b) || shared[i] != capped(mismatch_from(a, b, 0, std::min(a.size(), b.size()))))
            return false;
    }
    return true;
}

// Sorts the items and keeps, of equal strings, only the one read first. Returns, per string,
// how many bytes it shares with the one before it (capped at 254; 0 for the first): the sort
// finds these on its way, and the evaluation then splits ranges without reading the strings.
template <class Offset>
std::vector<uint8_t> sort_distinct(const char* input, std::vector<Item<Offset>>& items,
                                   const Starts& start) {
    std::vector<uint8_t> shared(items.size(), 0);
    if (items.size() < 2) return shared;
    StringSorter<Offset>(input, items, shared).sort(start);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (shared[i] == repeat) continue;
        items[kept] = items[i];
        shared[kept] = shared[i];
        ++kept;
    }
    items.resize(kept);
    shared.resize(kept);
    assert((ascending_with_shared<Offset>(input, items, shared)));
    return shared;
}

}  // namespace compression
