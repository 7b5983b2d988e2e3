// compression_a: least-weight prefix cover of a list of strings, over the sorted list.
//
// A prefix of L bytes weighs 2^(40 - L). The strings are sorted by unsigned bytes, a prefix
// before its extensions, and freed of duplicates; strings with different first bytes are
// never merged. `compress_range` takes a range sharing its first d bytes: one string, or the
// shared prefix itself standing first (it then covers the others), is a leaf; otherwise the
// range splits by the byte at position d. Whatever the range chose, the prefix of d bytes
// replaces it when that prefix weighs less (2^(40 - d)); on a tie the entries below stay.
// A string longer than 40 bytes, or a prefix deeper than 40, has no integral weight: an
// input whose evaluation would need one is rejected, so the recursion ends by depth 41.
// Cost: the sort is a radix sort over the bytes, in place, that reads each byte up to where a
// string parts from the rest of its bucket about twice and skips a prefix a whole bucket
// shares with word compares; buckets under 48 strings go to a comparison sort from their
// shared depth (O(k log k) comparisons of the unshared tails). The evaluation reads each
// string at most once per depth, and its entries go to one list that a replacing prefix
// truncates, so nothing is copied.
// Checked: the case table, including the instances on which the character-tree solver
// decides ties the other way, against a direct recursive version on random instances, and
// byte for byte (answers, messages, statuses) against the plain comparison sort of strings
// on random instances with duplicates, covered strings and over-long strings.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/run.hpp"
#include "common/scanner.hpp"
#include "compression/input.hpp"

namespace {

constexpr int32_t max_count = 1073741823;

struct Item {
    std::string_view text;
    uint32_t position;  // in input order, from 1
};

// An output entry: the first `length` bytes of items[item].
struct Entry {
    uint32_t item;
    uint32_t length;
};

int64_t weight_of(std::size_t length) {
    return int64_t{1} << (40 - length);
}

class Evaluator {
  public:
    explicit Evaluator(std::span<const Item> items) : items_(items) {}

    // Appends the entries chosen for [lo, hi), whose strings share their first d bytes, in
    // ascending order, and returns their weight.
    int64_t compress_range(uint32_t lo, uint32_t hi, uint32_t d) {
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
            for (uint32_t block = lo; block < hi;) {
                const char byte = items_[block].text[d];
                uint32_t end = block + 1;
                while (end < hi && items_[end].text[d] == byte) ++end;
                weight += compress_range(block, end, d + 1);
                block = end;
            }
        }
        const int64_t cap = weight_of(d);
        if (weight > cap) {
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
        items.push_back({text, static_cast<uint32_t>(items.size() + 1)});
    }
    // The strings the input does not hold are empty; being equal, they collapse into one.
    if (items.size() < static_cast<std::size_t>(n))
        items.push_back({{}, static_cast<uint32_t>(items.size() + 1)});
    return items;
}

// The sort: bytes as unsigned values, a proper prefix before its extensions, and of equal
// strings the one read first in front. Comparing whole strings would read the long prefixes
// that neighbours share again at every comparison; a radix sort over the bytes reads each
// byte of a bucket once per pass and skips a prefix the whole bucket shares in one scan.

// A bucket [lo, hi) of items that share their first `depth` bytes.
struct Bucket {
    uint32_t lo;
    uint32_t hi;
    std::size_t depth;
};

// Below this size a comparison sort from the shared depth beats a pass over 257 counters.
constexpr uint32_t small_bucket = 48;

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

// How many bytes all items of the bucket share: at least its depth.
std::size_t shared_depth(std::span<const Item> items, const Bucket& bucket) {
    const std::string_view first = items[bucket.lo].text;
    std::size_t shared = first.size();
    for (uint32_t i = bucket.lo + 1; i < bucket.hi && shared > bucket.depth; ++i) {
        const std::string_view text = items[i].text;
        shared = mismatch_from(first, text, bucket.depth, std::min(shared, text.size()));
    }
    return shared;
}

void sort_small(std::span<Item> items, const Bucket& bucket) {
    const std::size_t d = shared_depth(items, bucket);
    std::sort(items.begin() + bucket.lo, items.begin() + bucket.hi,
              [d](const Item& a, const Item& b) {
                  const int order = a.text.substr(d).compare(b.text.substr(d));
                  return order != 0 ? order < 0 : a.position < b.position;
              });
}

class StringSorter {
  public:
    explicit StringSorter(std::span<Item> items) : items_(items), keys_(items.size()) {}

    void sort() {
        pending_.push_back({0, static_cast<uint32_t>(items_.size()), 0});
        while (!pending_.empty()) {
            const Bucket bucket = pending_.back();
            pending_.pop_back();
            split(bucket);
        }
    }

  private:
    // Key 0: the string ends at the depth; key 1 + b: its byte there is b.
    static constexpr std::size_t key_count = 257;

    // Sorts the bucket by its first unshared byte in place, then hands on the sub-buckets.
    void split(Bucket bucket) {
        bucket.depth = shared_depth(items_, bucket);
        const std::size_t d = bucket.depth;
        uint32_t start[key_count + 1] = {};
        for (uint32_t i = bucket.lo; i < bucket.hi; ++i) {
            const std::string_view text = items_[i].text;
            keys_[i] = text.size() == d ? 0 : 1 + static_cast<unsigned char>(text[d]);
            ++start[keys_[i] + 1];
        }
        start[0] = bucket.lo;
        for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
        permute(start);
        // The strings that end here are all equal: only the first of them matters.
        const auto first =
            std::min_element(items_.begin() + start[0], items_.begin() + start[1],
                             [](const Item& a, const Item& b) { return a.position < b.position; });
        if (first != items_.begin() + start[1]) std::iter_swap(items_.begin() + start[0], first);
        for (std::size_t k = 1; k < key_count; ++k) {
            const Bucket sub{start[k], start[k + 1], d + 1};
            if (sub.hi - sub.lo < 2) continue;
            if (sub.hi - sub.lo < small_bucket)
                sort_small(items_, sub);
            else
                pending_.push_back(sub);
        }
    }

    // Moves every item to its key's range, start[k] to start[k + 1], by following cycles.
    void permute(const uint32_t (&start)[key_count + 1]) {
        uint32_t next[key_count];
        std::copy(start, start + key_count, next);
        for (std::size_t k = 0; k < key_count; ++k) {
            while (next[k] < start[k + 1]) {
                Item carried = items_[next[k]];
                uint16_t key = keys_[next[k]];
                while (key != k) {
                    const uint32_t to = next[key]++;
                    std::swap(carried, items_[to]);
                    std::swap(key, keys_[to]);
                }
                items_[next[k]++] = carried;
            }
        }
    }

    std::span<Item> items_;
    std::vector<uint16_t> keys_;   // per item, its key in the pass that is running
    std::vector<Bucket> pending_;  // disjoint buckets of two or more items: at most n / 2
};

void sort_items(std::vector<Item>& items) {
    if (items.size() < 2) return;
    if (items.size() < small_bucket) {
        sort_small(items, {0, static_cast<uint32_t>(items.size()), 0});
        return;
    }
    StringSorter(items).sort();
}

unsigned char first_byte(const Item& item) {
    return item.text.empty() ? 0 : static_cast<unsigned char>(item.text[0]);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, compression::input_name);
    std::vector<Item> items = read_items(in);
    // Among equal strings the earliest stands first and stays, so that messages name it.
    sort_items(items);
    items.erase(std::unique(items.begin(), items.end(),
                            [](const Item& a, const Item& b) { return a.text == b.text; }),
                items.end());

    Evaluator evaluator(items);
    int64_t total = 0;
    const auto count = static_cast<uint32_t>(items.size());
    for (uint32_t lo = 0; lo < count;) {
        uint32_t hi = lo + 1;
        while (hi < count && first_byte(items[hi]) == first_byte(items[lo])) ++hi;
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
