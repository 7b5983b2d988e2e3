// compression_a: the least-weight prefix cover of a list of strings, over the sorted list.
//
// Computes: the prefixes, each at least one byte long, that cover every string exactly once
//           at the least total weight, a prefix of L bytes weighing 2^(40 - L); where a prefix
//           weighs as much as the entries below it, those entries stay. Strings with
//           different first bytes never share an entry.
// Reads:    compression.in: the count n, then n whitespace-delimited strings of any bytes
//           (strings the input does not hold are empty); writes the total, the number of
//           entries, then the entries in ascending order of unsigned bytes, one a line.
// Method:   the strings sorted (a prefix before its extensions) and freed of duplicates by
//           an in-place radix sort over the bytes, which also records how many bytes each
//           string shares with the one before, its small buckets sorted by comparison (on the
//           four bytes copied beside each string alone, where every string of the bucket ends
//           within them); then `compress_range` on each run of strings with one first byte,
//           splitting by the next byte and capping by the shared prefix.
// Cost:     O(B + k log k) time for k strings of B bytes in all (the evaluation visits each
//           string at most once per depth, at most 40); memory the input, 25 bytes per string,
//           8 per entry and the sort's pending buckets (at most 12 bytes per string).
// Rejects:  a count that cannot be read (missing, malformed, beyond 32 bits), naming it; a
//           negative count or one above 1073741823; an instance whose cover needs the weight
//           of a string longer than 40 bytes or of a prefix deeper than 40, naming the string.
// Verified: the case table and example (cases.compression), the cross-check with its checker and
//           agreement pairs and the literal reference compression/bench/baseline_compression_a.cpp
//           run beside it on the kinds it shares (crosscheck.compression), the sweep
//           (sweep.compression), the fuzz target fuzz_compression_a.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compression/input.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr int32_t max_count = 1073741823;

struct Item {
    std::string_view text;
    uint32_t position;  // in input order, from 1
    uint32_t window;    // the sort's copy of four of its bytes, where the record has room
};

// An output entry: the first `length` bytes of items[item].
struct Entry {
    uint32_t item;
    uint32_t length;
};

int64_t weight_of(std::size_t length) {
    assert(length <= compression::max_weighed_length);
    return int64_t{1} << (40 - length);
}

// The evaluation of the sorted, duplicate-free list. Ranges are split on the shared lengths
// the sort recorded, without reading the strings, so each string is visited at most once per
// depth. The entries of all ranges go to one list, in ascending order: a range's entries
// follow those of the ranges before it, and a replacing prefix truncates the list back to
// where its range began, so no entries are copied upwards through the recursion.
class Evaluator {
  public:
    Evaluator(std::span<const Item> items, std::span<const uint8_t> shared)
        : items_(items), shared_(shared) {}

    // Appends the entries chosen for [lo, hi), whose strings share their first d bytes, in
    // ascending order, and returns their weight. One string, or the shared prefix itself
    // standing first (it then covers the others), is a leaf; otherwise the range splits by
    // the byte at position d. Whatever the range chose, the prefix of d bytes replaces it
    // when that prefix weighs less; on a tie the entries below stay. A string longer than 40
    // bytes, or a prefix deeper than 40, has no integral weight: an input whose evaluation
    // would need one is rejected, which keeps d at 40 or less.
    int64_t compress_range(uint32_t lo, uint32_t hi, uint32_t d) {
        assert(lo < hi && hi <= items_.size());
        assert(d >= 1 && d <= compression::max_weighed_length);
        const std::size_t mark = entries_.size();
        const Item& first = items_[lo];
        int64_t weight = 0;
        if (lo + 1 >= hi || first.text.size() <= d) {
            if (first.text.size() > compression::max_weighed_length) reject_unweighable(first);
            weight = weight_of(first.text.size());
            entries_.push_back({lo, static_cast<uint32_t>(first.text.size())});
        } else {
            // Every block below would be weighed at depth 41 or more.
            if (d >= compression::max_weighed_length) reject_unweighable(first);
            // Neighbours have the same byte at d exactly when they share more than d bytes.
            for (uint32_t block = lo; block < hi;) {
                uint32_t end = block + 1;
                while (end < hi && shared_[end] > d) ++end;
                // Inside the range neighbours share at least d bytes.
                assert(end == hi || shared_[end] == d);
                weight += compress_range(block, end, d + 1);
                block = end;
            }
        }
        const int64_t cap = weight_of(d);
        if (weight > cap) {
            assert(entries_.size() > mark);
            entries_.resize(mark);
            entries_.push_back({lo, std::min(d, static_cast<uint32_t>(first.text.size()))});
            weight = cap;
        }
        return weight;
    }

    const std::vector<Entry>& entries() const { return entries_; }

  private:
    [[noreturn]] static void reject_unweighable(const Item& item) {
        compression::reject_string(item.position, item.text,
                                   "is longer than 40 characters and has no integral weight");
    }

    std::span<const Item> items_;
    std::span<const uint8_t> shared_;  // see `sort_distinct`
    std::vector<Entry> entries_;
};

std::vector<Item> read_items(frame::Scanner& in) {
    const int32_t n = compression::read_count(in);
    if (n < 0)
        frame::reject("compression.in: the number of strings is negative: " + std::to_string(n));
    if (n > max_count)
        frame::reject("compression.in: the number of strings is above " +
                      std::to_string(max_count) + ": " + std::to_string(n));
    std::vector<Item> items;
    // Every string takes at least one byte and a separator: the input bounds the count.
    items.reserve(std::min<std::size_t>(static_cast<std::size_t>(n), in.remaining() / 2 + 1));
    while (items.size() < static_cast<std::size_t>(n)) {
        const std::string_view text = in.token();
        if (text.empty()) break;
        items.push_back({text, static_cast<uint32_t>(items.size() + 1), 0});
    }
    assert(items.size() <= static_cast<std::size_t>(n));
    // The strings the input does not hold are empty; being equal, they collapse into one.
    if (items.size() < static_cast<std::size_t>(n))
        items.push_back({{}, static_cast<uint32_t>(items.size() + 1), 0});
    return items;
}

// The sort: bytes as unsigned values, a proper prefix before its extensions, and of equal
// strings the one read first in front. Comparing whole strings would read the long prefixes
// that neighbours share again at every comparison. A radix sort over the bytes reads each
// byte of a bucket once per pass and skips a prefix the whole bucket shares in one scan, with
// eight-byte compares; its passes read the bytes from each item's window of four bytes, kept
// next to the view, rather than from the strings scattered over the input, which it reads
// once per four passes. Equal strings are marked as repeats where the sort finds them
// together, and small buckets go to a comparison sort; where every string of a small bucket
// ends inside its window, on the windows and lengths alone, without reaching the strings
// (strings of at most four bytes, for one, are read once, when the windows are first
// filled). On its way the sort records how many bytes each string shares with the one
// before it.

// A bucket [lo, hi) of items that share their first `depth` bytes and whose windows hold
// their bytes from `window` on (window <= depth).
struct Bucket {
    uint32_t lo;
    uint32_t hi;
    std::size_t depth;
    std::size_t window;
};

constexpr std::size_t window_size = 4;

// Below this size a comparison sort from the shared depth beats a pass over 257 counters.
constexpr uint32_t small_bucket = 48;

// Bytes [from, from + 4) of the text, the first one highest, 0 past its end. Two windows
// that differ order as the strings do: where a string has ended, the other's byte is not 0.
uint32_t window_at(std::string_view text, std::size_t from) {
    uint32_t bytes = 0;
    for (std::size_t k = from; k < from + window_size; ++k)
        bytes = bytes << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return bytes;
}

// The item's key at depth d, window <= d < window + 4: 0 when its string ends there,
// otherwise 1 + its byte there.
uint32_t key_at(const Item& item, std::size_t d, std::size_t window) {
    if (item.text.size() == d) return 0;
    return 1 + (item.window >> (8 * (window + window_size - 1 - d)) & 0xff);
}

// The first position from `from` below `limit` where a and b differ, or `limit`.
std::size_t mismatch_from(std::string_view a, std::string_view b, std::size_t from,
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

// How many bytes all items of [lo, hi) share, given that they share `from`.
std::size_t shared_depth(std::span<const Item> items, uint32_t lo, uint32_t hi, std::size_t from) {
    const std::string_view first = items[lo].text;
    std::size_t shared = first.size();
    for (uint32_t i = lo + 1; i < hi && shared > from; ++i) {
        const std::string_view text = items[i].text;
        shared = mismatch_from(first, text, from, std::min(shared, text.size()));
    }
    return shared;
}

// Prefix lengths are kept in a byte: the evaluation only asks whether one exceeds a depth of
// at most 40, which a length capped at 255 answers the same.
uint8_t capped(std::size_t length) {
    return static_cast<uint8_t>(std::min<std::size_t>(length, 255));
}

// Position 0 marks a repeat, for `sort_distinct` to drop.
constexpr uint32_t repeat = 0;

// Equal strings: the one read first goes to the front and stays, the others are repeats.
void first_read_first(std::span<Item> items, uint32_t lo, uint32_t hi) {
    if (lo == hi) return;
    const auto first =
        std::min_element(items.begin() + lo, items.begin() + hi,
                         [](const Item& a, const Item& b) { return a.position < b.position; });
    std::iter_swap(items.begin() + lo, first);
    for (uint32_t i = lo + 1; i < hi; ++i) items[i].position = repeat;
}

// Bytes [from, from + 8) of the text as a number, the first one highest, 0 past its end;
// where two such numbers differ they order as the strings do.
uint64_t eight_bytes_at(std::string_view text, std::size_t from) {
    uint64_t bytes = 0;
    for (std::size_t k = from; k < from + 8; ++k)
        bytes = bytes << 8 | (k < text.size() ? static_cast<unsigned char>(text[k]) : 0u);
    return bytes;
}

// A small bucket is sorted in a local copy that holds eight bytes of each string from the
// shared depth on: most comparisons then decide on those without reaching the strings.
void sort_small(std::span<Item> items, std::span<uint8_t> shared, const Bucket& bucket) {
    struct Keyed {
        uint64_t bytes;
        Item item;
    };
    const std::size_t d = shared_depth(items, bucket.lo, bucket.hi, bucket.depth);
    Keyed keyed[small_bucket];
    const uint32_t size = bucket.hi - bucket.lo;
    assert(size <= small_bucket);
    for (uint32_t i = 0; i < size; ++i) {
        const Item& item = items[bucket.lo + i];
        keyed[i] = {eight_bytes_at(item.text, d), item};
    }
    const auto same = [d](const Keyed& a, const Keyed& b) {
        return a.bytes == b.bytes && a.item.text.substr(d) == b.item.text.substr(d);
    };
    std::sort(keyed, keyed + size, [d](const Keyed& a, const Keyed& b) {
        if (a.bytes != b.bytes) return a.bytes < b.bytes;
        const int order = a.item.text.substr(d).compare(b.item.text.substr(d));
        return order != 0 ? order < 0 : a.item.position < b.item.position;
    });
    // Equal strings now stand together, the one read first in front.
    for (uint32_t i = 0; i < size; ++i) {
        items[bucket.lo + i] = keyed[i].item;
        if (i == 0) continue;
        const std::string_view a = keyed[i - 1].item.text;
        const std::string_view b = keyed[i].item.text;
        if (same(keyed[i - 1], keyed[i]))
            items[bucket.lo + i].position = repeat;
        else
            shared[bucket.lo + i] = capped(mismatch_from(a, b, d, std::min(a.size(), b.size())));
    }
}

// Whether every string of the bucket ends inside its window. The window and the length then
// hold all of a string's bytes past the shared depth, and `sort_in_windows` can order the
// bucket without reading the strings, scattered over the input.
bool ends_in_windows(std::span<const Item> items, const Bucket& bucket) {
    for (uint32_t i = bucket.lo; i < bucket.hi; ++i)
        if (items[i].text.size() > bucket.window + window_size) return false;
    return true;
}

// How many bytes a and b, two different strings that end inside their windows at `window`
// and share what comes before it, share.
std::size_t shared_in_windows(const Item& a, const Item& b, std::size_t window) {
    const std::size_t shorter = std::min(a.text.size(), b.text.size());
    const uint32_t differ = a.window ^ b.window;
    if (differ == 0) return shorter;
    return std::min(shorter, window + static_cast<std::size_t>(std::countl_zero(differ)) / 8);
}

// A small bucket whose strings all end inside their windows. Past its end a window holds
// zeros, so of two equal windows the shorter string is a prefix of the longer and goes first.
void sort_in_windows(std::span<Item> items, std::span<uint8_t> shared, const Bucket& bucket) {
    std::sort(items.begin() + bucket.lo, items.begin() + bucket.hi,
              [](const Item& a, const Item& b) {
                  if (a.window != b.window) return a.window < b.window;
                  if (a.text.size() != b.text.size()) return a.text.size() < b.text.size();
                  return a.position < b.position;
              });
    // Equal strings now stand together, the one read first in front.
    for (uint32_t i = bucket.lo + 1; i < bucket.hi; ++i) {
        const Item& a = items[i - 1];
        Item& b = items[i];
        if (a.window == b.window && a.text.size() == b.text.size())
            b.position = repeat;
        else
            shared[i] = capped(shared_in_windows(a, b, bucket.window));
    }
}

class StringSorter {
  public:
    StringSorter(std::span<Item> items, std::span<uint8_t> shared)
        : items_(items), shared_(shared) {}

    void sort() {
        Bucket all{0, static_cast<uint32_t>(items_.size()), 0, 0};
        load_windows(all);
        hand_on(all);
        while (!pending_.empty()) {
            const Bucket bucket = pending_.back();
            pending_.pop_back();
            split(bucket);
        }
    }

  private:
    // Key 0: the string ends at the depth; key 1 + b: its byte there is b.
    static constexpr std::size_t key_count = 257;
    using Starts = uint32_t[key_count + 1];

    void load_windows(Bucket& bucket) {
        for (uint32_t i = bucket.lo; i < bucket.hi; ++i)
            items_[i].window = window_at(items_[i].text, bucket.depth);
        bucket.window = bucket.depth;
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

    // Sorts the bucket by its first unshared byte in place, then hands on the sub-buckets.
    void split(Bucket bucket) {
        Starts start;
        while (count_keys(bucket, start)) {
            if (items_[bucket.lo].text.size() == bucket.depth) {
                first_read_first(items_, bucket.lo, bucket.hi);
                return;
            }
            // All have the same byte here: skip whatever else they all share at once.
            bucket.depth = shared_depth(items_, bucket.lo, bucket.hi, bucket.depth + 1);
        }
        start[0] = bucket.lo;
        for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
        assert(start[key_count] == bucket.hi);
        permute(bucket, start);
        first_read_first(items_, start[0], start[1]);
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
        if (size < small_bucket && ends_in_windows(items_, bucket))
            sort_in_windows(items_, shared_, bucket);
        else if (size < small_bucket)
            sort_small(items_, shared_, bucket);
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
                Item carried = items_[next[k]];
                for (uint32_t key = key_at(carried, d, w); key != k; key = key_at(carried, d, w))
                    std::swap(carried, items_[next[key]++]);
                items_[next[k]++] = carried;
            }
        }
        // Every key's range is full, so every item was moved into its own.
        assert(std::equal(next, next + key_count, start + 1));
    }

    std::span<Item> items_;
    std::span<uint8_t> shared_;
    std::vector<Bucket> pending_;  // disjoint buckets of two or more items: at most n / 2
};

// Whether the strings ascend strictly and `shared` holds what each shares with the one before.
[[maybe_unused]] bool ascending_with_shared(std::span<const Item> items,
                                            std::span<const uint8_t> shared) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::string_view a = items[i - 1].text;
        const std::string_view b = items[i].text;
        if (!(a < b) || shared[i] != capped(mismatch_from(a, b, 0, std::min(a.size(), b.size()))))
            return false;
    }
    return true;
}

// Sorts the items and keeps, of equal strings, only the one read first. Returns, per string,
// how many bytes it shares with the one before it (capped at 255; 0 for the first): the sort
// finds these on its way, and the evaluation then splits ranges without reading the strings.
std::vector<uint8_t> sort_distinct(std::vector<Item>& items) {
    std::vector<uint8_t> shared(items.size(), 0);
    if (items.size() < 2) return shared;
    StringSorter(items, shared).sort();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].position == repeat) continue;
        items[kept] = items[i];
        shared[kept] = shared[i];
        ++kept;
    }
    items.resize(kept);
    shared.resize(kept);
    assert(ascending_with_shared(items, shared));
    return shared;
}

unsigned char first_byte(const Item& item) {
    return item.text.empty() ? 0 : static_cast<unsigned char>(item.text[0]);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, compression::input_name);
    std::vector<Item> items = read_items(in);
    // Of equal strings the one read first stays, so that messages name it.
    const std::vector<uint8_t> shared = sort_distinct(items);

    Evaluator evaluator(items, shared);
    int64_t total = 0;
    const auto count = static_cast<uint32_t>(items.size());
    // Neighbours have the same first byte when they share one; only the empty string, which
    // sorts first, counts as the byte 0 without sharing it.
    const auto same_run = [&](uint32_t i) {
        return shared[i] > 0 || (items[i - 1].text.empty() && first_byte(items[i]) == 0);
    };
    for (uint32_t lo = 0; lo < count;) {
        uint32_t hi = lo + 1;
        while (hi < count && same_run(hi)) ++hi;
        total += evaluator.compress_range(lo, hi, 1);
        lo = hi;
    }

    out.put_int(total).line_end();
    out.put_uint(evaluator.entries().size()).line_end();
    for (const Entry& entry : evaluator.entries())
        out.put(items[entry.item].text.substr(0, entry.length)).line_end();
}

}  // namespace

int main() {
    return frame::run({"compression_a", "compression", frame::Binding::standard_streams, solve});
}
