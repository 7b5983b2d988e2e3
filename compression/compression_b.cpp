// compression_b: the least-weight prefix cover of a list of strings, over a character tree.
//
// Computes: a set of prefixes, each of weight 2^(40 - length), that covers every string of the
//           list exactly once, of least total weight; on a tie the prefix is taken rather
//           than the entries below it.
// Reads:    compression.in: n, then n whitespace-delimited strings; writes the total weight,
//           the number of entries, then the entries one per line in tree order (newest
//           branch first).
// Method:   the tree of characters of the strings, each with the end marker "$" appended,
//           where a node of depth d weighs 2^(40 - d), the root and every "$" node 2^62 (so a
//           node where a string ends is always taken whole), and a node keeps its own weight
//           unless its children weigh less together; below every node the branches stand in
//           the reverse order of their first appearance. Rather than growing that tree one
//           character at a time, searching child lists scattered over memory, the marked
//           strings are sorted by a radix sort over their bytes, repeats dropped, and the tree
//           is built compacted from the sorted list (see compression/cover_tree.hpp): the
//           same tree, weighed and walked the same way, with one node per string and per
//           branching prefix.
// Cost:     O(total length) for the sort and the tree, whatever the alphabet; memory the
//           input twice (the strings are marked in a copy), about 21 bytes per string the
//           cache of recent strings did not find (29 for an input of 4 GiB or more), 20 bytes
//           (24) per tree node, at most two nodes per distinct string, the cache's 4 MB, and 8
//           per entry of the answer.
// Rejects:  a string of more than 40 bytes or holding a zero byte; more than 100010 entries; a
//           count or string that cannot be read; too little memory.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compression/cover_tree.hpp"
#include "compression/input.hpp"
#include "compression/seen_strings.hpp"
#include "compression/string_sorter.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

using compression::Item;
using compression::key_count;
using compression::Starts;

constexpr std::size_t max_length = compression::max_weighed_length;
constexpr std::size_t entry_capacity = 100010;

bool acceptable(std::string_view text) {
    return !text.empty() && text.size() <= max_length && text.find('\0') == std::string_view::npos;
}

// The message for string i of n that `acceptable` refused (an empty one is missing).
[[noreturn]] void reject_string(int64_t i, int32_t n, std::string_view text) {
    if (text.empty())
        frame::reject("compression.in: string " + std::to_string(i) + " of " + std::to_string(n) +
                      ": missing, the input ends before it");
    if (text.size() > max_length)
        compression::reject_string(static_cast<uint64_t>(i), text, "is longer than 40 characters");
    compression::reject_string(static_cast<uint64_t>(i), text, "holds a zero byte");
}

// A cache of the strings read lately spares the sort most repeats where a few hundred
// thousand strings come again and again; held to 262144 slots (4 MB), it costs little where
// every string is new.
constexpr std::size_t recent_slots = std::size_t{1} << 18;

// The strings, checked in input order; those the cache of recent strings does not know are
// copied, each followed by the end marker, one after the other into `marked` (room for
// `room` bytes), and split by their first bytes as `sort_distinct` needs them. The copies
// stand in input order, so the order of their offsets is that of the strings' first
// appearance, as the sort and the tree ask. Copying only these, rather than the whole input,
// spares the memory and the copy of the repeats. The strings are read once, checked, the
// repeats the cache knows left out and the others copied, counted by first byte and listed;
// then each of those is put straight into its range.
template <class Offset>
std::vector<Item<Offset>> read_marked(std::string_view input, char* marked, std::size_t room,
                                      Starts& start) {
    frame::Scanner in(input, compression::input_name);
    const int32_t n = compression::read_count(in);
    std::fill(std::begin(start), std::end(start), 0);
    if (n <= 0) return {};
    compression::SeenStrings recent(recent_slots);
    // Grown as strings are found, never on the word of n.
    std::vector<Offset> offsets;
    std::vector<uint8_t> lengths;
    const char* const input_end = input.data() + input.size();
    std::size_t used = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const std::string_view text = in.token();
        if (!acceptable(text)) reject_string(i, n, text);
        if (recent.known(text, compression::SeenStrings::hash_of(text))) continue;
        // Every string but the last is followed by white space, and the count stands before
        // them all: the copies with their markers never take more than the input's size
        // plus one byte.
        frame::check(text.size() + 1 <= room - used, "text.size() + 1 <= room - used");
        // A string of at most 40 bytes, copied as 40 where both sides have room: a copy of
        // fixed length is a few moves, one of the string's own length a call.
        if (max_length <= static_cast<std::size_t>(input_end - text.data()) &&
            max_length <= room - used)
            std::memcpy(marked + used, text.data(), max_length);
        else
            std::memcpy(marked + used, text.data(), text.size());
        marked[used + text.size()] = static_cast<char>(compression::end_marker);
        ++start[2 + static_cast<unsigned char>(text[0])];
        offsets.push_back(static_cast<Offset>(used));
        lengths.push_back(static_cast<uint8_t>(text.size() + 1));
        used += text.size() + 1;
    }
    for (std::size_t k = 0; k < key_count; ++k) start[k + 1] += start[k];
    std::vector<Item<Offset>> items(start[key_count]);
    uint32_t next[key_count];
    std::copy(start, start + key_count, next);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::string_view with_marker(marked + offsets[i], lengths[i]);
        items[next[1 + static_cast<unsigned char>(with_marker[0])]++] = {
            offsets[i], static_cast<Offset>(with_marker.size()),
            compression::window_at(with_marker, 0)};
    }
    return items;
}

template <class Offset>
void solve_with(std::string_view input, frame::Writer& out) {
    // Reserved for the worst case, every string new; only the part written is touched.
    const std::size_t room = input.size() + 1;
    const std::unique_ptr<char[]> marked(new char[room]);
    Starts start;
    std::vector<Item<Offset>> items = read_marked<Offset>(input, marked.get(), room, start);
    const std::vector<uint8_t> shared = compression::sort_distinct(marked.get(), items, start);
    const compression::Cover cover =
        compression::CoverTree<Offset>(marked.get(), items, shared).cover(entry_capacity);
    if (cover.too_many)
        frame::reject("compression.in: the answer needs more than " +
                      std::to_string(entry_capacity) + " entries");

    out.put_int(cover.total).line_end();
    out.put_uint(cover.entries.size()).line_end();
    for (const compression::CoverEntry& entry : cover.entries) {
        // The root's entry, the empty one, stands for no string.
        if (entry.length > 0)
            out.put(std::string_view(marked.get() + items[entry.item].offset, entry.length));
        out.line_end();
    }
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    // The copies take at most the input's size plus one byte.
    if (input.size() < UINT32_MAX)
        solve_with<uint32_t>(input, out);
    else
        solve_with<uint64_t>(input, out);
}

}  // namespace

int main() {
    return frame::run({"compression_b", "compression", frame::Binding::standard_streams, solve});
}
