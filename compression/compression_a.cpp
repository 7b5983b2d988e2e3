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
// Cost: O(N log N) string comparisons to sort; the evaluation reads each string at most
// once per depth, and its entries go to one list that a replacing prefix truncates, so
// nothing is copied.
// Checked: the case table, including the instances on which the character-tree solver
// decides ties the other way, and against a direct recursive version on random instances.
#include <algorithm>
#include <cstdint>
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

unsigned char first_byte(const Item& item) {
    return item.text.empty() ? 0 : static_cast<unsigned char>(item.text[0]);
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, compression::input_name);
    std::vector<Item> items = read_items(in);
    // string_view compares bytes as unsigned values, a prefix first; among equal strings
    // the earliest stays, so that messages name the first of them.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        const int order = a.text.compare(b.text);
        return order != 0 ? order < 0 : a.position < b.position;
    });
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
