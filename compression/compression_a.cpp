// compression_a: the least-weight prefix cover of a list of strings, over the sorted list.
//
// Computes: the prefixes, each at least one byte long, that cover every string exactly once
//           at the least total weight, a prefix of L bytes weighing 2^(40 - L); where a prefix
//           weighs as much as the entries below it, those entries stay. Strings with
//           different first bytes never share an entry.
// Reads:    compression.in: the count n, then n whitespace-delimited strings of any bytes
//           (strings the input does not hold are empty); writes the total, the number of
//           entries, then the entries in ascending order of unsigned bytes, one a line.
// Method:   the strings read twice, to count them by first byte and then to place each in
//           its first byte's range; sorted (a prefix before its extensions) and freed of
//           duplicates by a radix sort over the bytes, large buckets split through a scratch
//           copy and the others in place, which also records how many bytes each string shares
//           with the one before, its small buckets sorted by comparison (on the eight bytes
//           copied beside each string alone, where every string of the bucket ends within
//           them); then `compress_range` on each run of strings with one first byte, splitting
//           by the next byte and capping by the shared prefix.
// Cost:     O(B + k log k) time for k strings of B bytes in all (the evaluation visits each
//           string at most once per depth, at most 40); memory the input, 17 bytes per string
//           (25 for an input of 4 GiB or more), a scratch copy of the largest run of strings
//           with one first byte (16 bytes a string, 24 beyond 4 GiB), 8 per entry and the
//           sort's pending buckets (at most 12 bytes per string).
// Rejects:  a count that cannot be read (missing, malformed, beyond 32 bits), naming it; a
//           negative count or one above 1073741823; an instance whose cover needs the weight
//           of a string longer than 40 bytes or of a prefix deeper than 40, naming the string.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compression/input.hpp"
#include "compression/string_sorter.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

using compression::Item;
using compression::key_count;
using compression::Starts;
using compression::text_of;
using compression::window_at;

constexpr int32_t max_count = 1073741823;

// An output entry: the first `length` bytes of items[item].
struct Entry {
    uint32_t item;
    uint32_t length;
};

int64_t weight_of(std::size_t length) {
    assert(length <= compression::max_weighed_length);
    return int64_t{1} << (40 - length);
}

// The place in the input (from 1) of the string read at `offset`: one more than the number of
// strings read before it. Only a message needs it, so it is counted again then.
uint64_t position_at(std::string_view input, std::size_t offset) {
    frame::Scanner in(input, compression::input_name);
    compression::read_count(in);
    uint64_t position = 1;
    for (std::string_view text = in.token(); !text.empty() && text.data() != input.data() + offset;
         text = in.token())
        ++position;
    return position;
}

// The evaluation of the sorted, duplicate-free list. Ranges are split on the shared lengths
// the sort recorded, without reading the strings, so each string is visited at most once per
// depth. The entries of all ranges go to one list, in ascending order: a range's entries
// follow those of the ranges before it, and a replacing prefix truncates the list back to
// where its range began, so no entries are copied upwards through the recursion.
template <class Offset>
class Evaluator {
  public:
    Evaluator(std::string_view input, std::span<const Item<Offset>> items,
              std::span<const uint8_t> shared)
        : input_(input), items_(items), shared_(shared) {}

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
        const std::size_t mark = count_;
        const Item<Offset>& first = items_[lo];
        int64_t weight = 0;
        if (lo + 1 >= hi || first.length <= d) {
            weight = leaf(lo);
        } else {
            // Every block below would be weighed at depth 41 or more.
            if (d >= compression::max_weighed_length) reject_unweighable(first);
            // Neighbours have the same byte at d exactly when they share more than d bytes.
            for (uint32_t block = lo; block < hi;) {
                uint32_t end = block + 1;
                while (end < hi && shared_[end] > d) ++end;
                // Inside the range neighbours share at least d bytes.
                assert(end == hi || shared_[end] == d);
                // A string alone in its block is longer than d, so no prefix of d + 1 bytes
                // weighs less: it is its own entry, without a call.
                weight += end == block + 1 ? leaf(block) : compress_range(block, end, d + 1);
                block = end;
            }
        }
        const int64_t cap = weight_of(d);
        if (weight > cap) {
            assert(count_ > mark);
            count_ = mark;
            add({lo, static_cast<uint32_t>(std::min<Offset>(d, first.length))});
            weight = cap;
        }
        return weight;
    }

    std::span<const Entry> entries() const { return {entries_.data(), count_}; }

  private:
    // The string at i as its own entry.
    int64_t leaf(uint32_t i) {
        const Item<Offset>& item = items_[i];
        if (item.length > compression::max_weighed_length) reject_unweighable(item);
        add({i, static_cast<uint32_t>(item.length)});
        return weight_of(item.length);
    }

    // Every string is added and most are replaced soon after: the list grows only when it is
    // full, and a replacement only moves the count back, so adding stays a store.
    void add(Entry entry) {
        if (count_ == entries_.size()) entries_.resize(2 * count_ + 64);
        entries_[count_++] = entry;
    }

    [[noreturn]] void reject_unweighable(const Item<Offset>& item) const {
        compression::reject_string(position_at(input_, item.offset), text_of(input_.data(), item),
                                   "is longer than 40 characters and has no integral weight");
    }

    std::string_view input_;
    std::span<const Item<Offset>> items_;
    std::span<const uint8_t> shared_;  // see `sort_distinct`
    std::vector<Entry> entries_;       // the first `count_` are the entries
    std::size_t count_ = 0;
};

// The strings, split by their first bytes as `sort_distinct` needs them. They are read twice:
// once to count them by their keys at depth 0, then again to put each record straight into
// its key's range, with its window at depth 0 filled while its bytes are at hand. Splitting
// the records once they are in memory would move each of them again.
template <class Offset>
std::vector<Item<Offset>> read_items(std::string_view input, Starts& start) {
    frame::Scanner in(input, compression::input_name);
    const int32_t n = compression::read_count(in);
    if (n < 0)
        frame::reject("compression.in: the number of strings is negative: " + std::to_string(n));
    if (n > max_count)
        frame::reject("compression.in: the number of strings is above " +
                      std::to_string(max_count) + ": " + std::to_string(n));
    const std::string_view strings = in.rest();
    std::fill(std::begin(start), std::end(start), 0);
    uint32_t read = 0;
    for (; read < static_cast<uint32_t>(n); ++read) {
        const std::string_view text = in.token();
        if (text.empty()) break;
        ++start[2 + static_cast<unsigned char>(text[0])];
    }
    // The strings the input does not hold are empty; being equal, they collapse into one,
    // which stands after every string read.
    const bool missing = read < static_cast<uint32_t>(n);
    start[1] = missing ? 1 : 0;
    for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
    std::vector<Item<Offset>> items(start[key_count]);
    if (missing) items[0] = {static_cast<Offset>(input.size()), 0, 0};
    uint32_t next[key_count];
    std::copy(start, start + key_count, next);
    frame::Scanner again(strings);
    for (uint32_t i = 0; i < read; ++i) {
        const std::string_view text = again.token();
        items[next[1 + static_cast<unsigned char>(text[0])]++] = {
            static_cast<Offset>(text.data() - input.data()), static_cast<Offset>(text.size()),
            window_at(text, 0)};
    }
    return items;
}

template <class Offset>
void solve_with(std::string_view input, frame::Writer& out) {
    Starts start;
    std::vector<Item<Offset>> items = read_items<Offset>(input, start);
    // Of equal strings the one read first stays, so that messages name it.
    const std::vector<uint8_t> shared = compression::sort_distinct(input.data(), items, start);

    Evaluator<Offset> evaluator(input, items, shared);
    int64_t total = 0;
    const auto count = static_cast<uint32_t>(items.size());
    // Neighbours have the same first byte when they share one; only the empty string, which
    // sorts first, counts as the byte 0 without sharing it.
    const auto same_run = [&](uint32_t i) {
        return shared[i] > 0 ||
               (items[i - 1].length == 0 && items[i].length > 0 && input[items[i].offset] == '\0');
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
        out.put(text_of(input.data(), items[entry.item]).substr(0, entry.length)).line_end();
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    // The missing strings stand at the input's end, so offsets go up to its size.
    if (input.size() <= UINT32_MAX)
        solve_with<uint32_t>(input, out);
    else
        solve_with<uint64_t>(input, out);
}

}  // namespace

int main() {
    return frame::run({"compression_a", "compression", frame::Binding::standard_streams, solve});
}
