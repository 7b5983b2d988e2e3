// compression_b: the least-weight prefix cover of a list of strings, over a character tree.
//
// Computes: a set of prefixes, each of weight 2^(40 - length), that covers every string of the
//           list exactly once, of least total weight; on a tie the prefix is taken rather
//           than the entries below it.
// Reads:    compression.in: n, then n whitespace-delimited strings; writes the total weight,
//           the number of entries, then the entries one per line in tree order (newest
//           branch first).
// Method:   every string with the end marker "$" appended goes into a tree of characters, a
//           new branch at the front of its parent's child list; a node of depth d weighs
//           2^(40 - d), the root and every "$" node 2^62, so a node where a string ends is
//           always taken whole; one marking pass from the newest node to the root keeps a
//           node's own weight unless its children weigh less together.
// Cost:     O(total length x children searched per level, at most 256) for the insertions,
//           whatever the strings' hash values; memory one 16-byte node per character and end
//           marker, up to 6 bytes per input byte of index while inserting.
// Rejects:  a string of more than 40 bytes or holding a zero byte; more than 100010 entries; a
//           count or string that cannot be read; too little memory.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compression/input.hpp"
#include "compression/seen_strings.hpp"
#include "frame/run.hpp"
#include "frame/scanner.hpp"

namespace {

constexpr std::size_t max_length = compression::max_weighed_length;
constexpr int32_t entry_capacity = 100010;
constexpr std::size_t entry_size = max_length + 2;  // the prefix, a line end and a zero byte
constexpr int64_t marker_weight = int64_t{1} << 62;

// The answer's lines, kept until the walk is over: a table of `entry_capacity` entries at
// most, made as large as the answer needs.
class Entries {
  public:
    void add(const char* path) {
        if (used_ == entry_capacity)
            frame::reject("compression.in: the answer needs more than " +
                          std::to_string(entry_capacity) + " entries");
        table_.resize(table_.size() + entry_size);
        std::snprintf(table_.data() + static_cast<std::size_t>(used_) * entry_size, entry_size,
                      "%s\n", path);
        ++used_;
    }
    int32_t used() const { return used_; }
    // Entry i, with its line end.
    std::string_view entry(int32_t i) const {
        return table_.data() + static_cast<std::size_t>(i) * entry_size;
    }

  private:
    std::vector<char> table_;
    int32_t used_ = 0;
};

// Strings are taken in batches, so that the memory latencies of a batch's strings overlap
// instead of adding up; each string is still checked and inserted in input order. A batch of
// 256 keeps more descents going at once than one of 64 (about a tenth faster on 500000
// strings drawn from 100000), and its buffers, some 24 KB, still sit in the fastest cache.
constexpr std::size_t batch_size = 256;

// A string on its way down the tree: `node` is the deepest node of its path found so far,
// `rest` its bytes below that node, `child` the child of `node` being compared (0: none).
struct Descent {
    std::string_view rest;
    uint32_t node;
    uint32_t child;
};

// Links are node numbers; 0, the root, is never a child or a sibling and so means none.
// The bytes sit together at the end, so that a node takes 16 bytes rather than 20.
struct TrieNode {
    int32_t depth;
    uint32_t first_child;
    uint32_t next_sibling;
    unsigned char symbol;
    unsigned char selected;
    unsigned char children;  // how many, up to 255
    unsigned char indexed;   // every child is in the child index
};

// Where a descent finds its next child through the child index instead of the child list.
constexpr uint32_t look_up = std::numeric_limits<uint32_t>::max();

// The children of nodes with many of them, by parent and byte: a lookup in place of a walk
// along a long child list, whose nodes lie far apart in memory. Like the repeat cache it
// never decides alone: an entry that finds no free slot among the first `probe_limit` of its
// own is refused, and its parent is then searched along its list again; so no input can
// make a lookup look at more than `probe_limit` slots. The table is held to a size in
// proportion to the input and freed once the strings are in.
class ChildIndex {
  public:
    explicit ChildIndex(std::size_t input_size) {
        while (most_slots_ <= input_size / 4) most_slots_ *= 2;  // at most half the input
    }

    static std::size_t home(uint32_t parent, unsigned char symbol) {
        const uint64_t key = uint64_t{parent} << 8 | symbol;
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15u) >> 32);
    }
    void prefetch(uint32_t parent, unsigned char symbol) const {
        __builtin_prefetch(&slots_[home(parent, symbol) & (slots_.size() - 1)]);
    }

    // The child of `parent` with `symbol`, 0 when the index holds none.
    uint32_t find(uint32_t parent, unsigned char symbol) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = home(parent, symbol) & mask;
        for (int probe = 0; probe < probe_limit; ++probe, at = (at + 1) & mask) {
            const Slot& slot = slots_[at];
            if (slot.child == 0) return 0;
            if (slot.parent == parent && slot.symbol == symbol) return slot.child;
        }
        return 0;
    }

    // False when the entry was refused. Entries that a larger table cannot place are
    // dropped; their parents are named in `dropped` for the caller to search by list.
    bool add(uint32_t parent, unsigned char symbol, uint32_t child,
             std::vector<uint32_t>& dropped) {
        if (2 * (used_ + 1) > slots_.size() && slots_.size() < most_slots_) grow(dropped);
        if (slots_.empty()) return false;
        return place({parent, child, symbol});
    }

    void release() { std::vector<Slot>().swap(slots_); }

  private:
    static constexpr int probe_limit = 8;

    struct Slot {
        uint32_t parent;
        uint32_t child;  // 0: a free slot
        uint32_t symbol;
    };

    bool place(const Slot& entry) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = home(entry.parent, static_cast<unsigned char>(entry.symbol)) & mask;
        for (int probe = 0; probe < probe_limit; ++probe, at = (at + 1) & mask) {
            if (slots_[at].child != 0) continue;
            slots_[at] = entry;
            ++used_;
            return true;
        }
        return false;
    }

    void grow(std::vector<uint32_t>& dropped) {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()), Slot{0, 0, 0});
        old.swap(slots_);
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.child != 0 && !place(slot)) dropped.push_back(slot.parent);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::size_t most_slots_ = 1024;
};

class Trie {
  public:
    explicit Trie(std::size_t input_size) : index_(input_size) {
        // A string of L bytes adds at most L + 1 nodes (its end marker too) and takes L bytes
        // of the input and a separator (the count's, for the last one), so the tree holds at
        // most one node per input byte besides the root. Reserving that much address space at
        // once spares the copies of growing tables; only the pages the nodes fill are
        // touched. Past `most_reserved` nodes the tables grow as they go.
        const std::size_t nodes = std::min(input_size + 2, most_reserved);
        nodes_.reserve(nodes);
        parents_.reserve(nodes);
        nodes_.push_back({0, 0, 0, 0, 0, 0, 0});
        parents_.push_back(0);
    }

    // Adds `rest`, the bytes of a string below `node` (ending with the end marker).
    void insert_string(uint32_t node, std::string_view rest) {
        for (char c : rest) {
            const auto symbol = static_cast<unsigned char>(c);
            uint32_t child = find_child(node, symbol);
            if (child == 0) child = add_child(node, symbol);
            node = child;
        }
    }

    // The child index is needed only while strings go in.
    void strings_done() { index_.release(); }

    // Follows each descent down the tree as it stands, as far as its string's nodes exist,
    // without adding any. The descents advance in turn, one node each, so that the cache
    // misses of different strings overlap; `insert_string` then goes on from where each
    // stopped, which gives the same tree as inserting from the root.
    //
    // A node whose children are all in the child index is not searched along its list: the
    // descent asks the index at its next turn (`look_up`), its slot fetched ahead meanwhile.
    void descend(std::span<Descent> descents) const {
        Descent* live[batch_size];
        std::size_t active = 0;
        for (Descent& descent : descents) {
            if (descent.rest.empty()) continue;
            descent.child = first_to_compare(descent);
            if (descent.child != 0) live[active++] = &descent;
        }
        while (active > 0) {
            for (std::size_t k = 0; k < active;) {
                Descent& at = *live[k];
                const auto symbol = static_cast<unsigned char>(at.rest.front());
                if (at.child == look_up) at.child = index_.find(at.node, symbol);
                if (at.child != 0) {
                    const TrieNode& child = nodes_[at.child];
                    if (child.symbol == symbol) {
                        at.node = at.child;
                        at.rest.remove_prefix(1);
                        at.child = at.rest.empty() ? 0 : first_to_compare(at);
                    } else {
                        at.child = child.next_sibling;
                    }
                }
                if (at.child == 0 || at.rest.empty()) {
                    live[k] = live[--active];
                    continue;
                }
                if (at.child != look_up) __builtin_prefetch(&nodes_[at.child]);
                ++k;
            }
        }
    }

    // Marks every node and returns the root's least weight. A child is always numbered
    // after its parent, so one pass from the last node to the root meets every node after
    // all of its children: it adds each node's least weight to its parent's sum in place of
    // a walk down the child lists, and the sums, being exact, do not depend on the order.
    int64_t choose_entries() {
        std::vector<int64_t> below(nodes_.size(), 0);  // per node, its children's weights summed
        for (std::size_t node = nodes_.size() - 1; node > 0; --node)
            below[parents_[node]] += choose_entry(nodes_[node], below[node]);
        return choose_entry(nodes_[0], below[0]);
    }

    // A node with an end-marker child is always selected, so the walk stays at depth 40 or
    // less and `path` (41 bytes) holds every prefix with its zero byte.
    void collect_entries(int32_t d, uint32_t node, char* path, Entries& entries) const {
        const TrieNode& self = nodes_[node];
        if (self.selected) {
            path[d] = 0;
            entries.add(path);
            return;
        }
        for (uint32_t child = self.first_child; child != 0; child = nodes_[child].next_sibling) {
            path[d] = static_cast<char>(nodes_[child].symbol);
            collect_entries(d + 1, child, path, entries);
        }
    }

  private:
    static constexpr std::size_t most_reserved = std::size_t{1} << 26;

    // Children are indexed once a node has this many.
    static constexpr unsigned char index_from = 8;

    // Where a descent at `at.node` (with bytes left) goes on: the first child of the list, or
    // the index, whose slot is fetched now.
    uint32_t first_to_compare(const Descent& at) const {
        const TrieNode& self = nodes_[at.node];
        if (!self.indexed) return self.first_child;
        index_.prefetch(at.node, static_cast<unsigned char>(at.rest.front()));
        return look_up;
    }

    uint32_t find_child(uint32_t node, unsigned char symbol) const {
        if (nodes_[node].indexed) return index_.find(node, symbol);
        uint32_t child = nodes_[node].first_child;
        while (child != 0 && nodes_[child].symbol != symbol) child = nodes_[child].next_sibling;
        return child;
    }

    // Puts the children of `parent` in the index as its list grows: all of them once it has
    // `index_from`, each new one after that. A parent of which one child is refused (or
    // dropped) is searched along its list from then on.
    void index_child(uint32_t parent, uint32_t child) {
        TrieNode& self = nodes_[parent];
        if (self.children < 255) ++self.children;
        if (self.indexed) {
            self.indexed = index_.add(parent, nodes_[child].symbol, child, dropped_) ? 1 : 0;
        } else if (self.children == index_from) {
            bool all = true;
            for (uint32_t c = self.first_child; c != 0 && all; c = nodes_[c].next_sibling)
                all = index_.add(parent, nodes_[c].symbol, c, dropped_);
            self.indexed = all ? 1 : 0;
        }
        for (const uint32_t lost : dropped_) nodes_[lost].indexed = 0;
        dropped_.clear();
    }

    // Sets `selected` in the node whose children weigh `u` together and returns its least
    // weight. At most one child is a "$" node, the others weigh at most 2^39: no overflow.
    static int64_t choose_entry(TrieNode& self, int64_t u) {
        const int64_t v =
            self.depth == 0 || self.symbol == '$' ? marker_weight : int64_t{1} << (40 - self.depth);
        self.selected = 1;
        if (self.first_child == 0) return v;
        if (v > u) {
            self.selected = 0;
            return u;
        }
        return v;
    }

    uint32_t add_child(uint32_t parent, unsigned char symbol) {
        if (nodes_.size() > std::numeric_limits<uint32_t>::max() - 1)
            frame::reject("not enough memory for this instance");
        const auto child = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(
            {nodes_[parent].depth + 1, 0, nodes_[parent].first_child, symbol, 0, 0, 0});
        nodes_[parent].first_child = child;
        parents_.push_back(parent);
        index_child(parent, child);
        return child;
    }

    std::vector<TrieNode> nodes_;
    std::vector<uint32_t> parents_;  // per node, its parent (the root's entry unused)
    ChildIndex index_;
    std::vector<uint32_t> dropped_;  // parents whose entries a growing index lost
};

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

// Reads the strings in batches: the batch's hash slots are fetched first, then its strings are
// checked and the repeats skipped in input order up to the first one refused, the new ones
// descend the tree together and are inserted in order, and only then is the refused one
// rejected, as reading one string at a time would.
// A string equal to one inserted before is mostly found in a cache of views into the input (a
// hash table whose lookups look at 8 slots at most) and skipped, since it would follow the
// same path and add nothing; any other goes down the tree, so colliding strings can make the
// cache useless but never make the insertions worse. The children of a node with 8 or more
// are also found through an index by parent and byte (8 slots looked at, at most; a child that
// finds no room there is searched along its list), freed before marking. Strings go in batches
// of 256 whose cache slots are fetched ahead and whose other strings walk the tree side by
// side, so that cache misses overlap; checks, insertions and rejections still happen in input
// order.
void read_strings(frame::Scanner& in, Trie& trie) {
    const int32_t n = compression::read_count(in);
    compression::SeenStrings seen;
    std::string_view batch[batch_size];
    uint32_t hashes[batch_size];
    char buffers[batch_size][max_length + 2];  // a string, the end marker and a zero byte
    Descent descents[batch_size];
    for (int64_t first = 1; first <= n; first += static_cast<int64_t>(batch_size)) {
        const auto wanted =
            static_cast<std::size_t>(std::min(static_cast<int64_t>(batch_size), n - first + 1));
        for (std::size_t k = 0; k < wanted; ++k) {
            batch[k] = in.token();
            hashes[k] = seen.prefetch(batch[k]);
        }
        std::size_t checked = 0;
        std::size_t fresh = 0;
        for (; checked < wanted && acceptable(batch[checked]); ++checked) {
            const std::string_view text = batch[checked];
            if (seen.known(text, hashes[checked])) continue;
            char* buffer = buffers[fresh];
            std::memcpy(buffer, text.data(), text.size());
            buffer[text.size()] = '$';
            buffer[text.size() + 1] = 0;
            descents[fresh++] = {std::string_view(buffer, text.size() + 1), 0, 0};
        }
        trie.descend(std::span(descents, fresh));
        for (std::size_t k = 0; k < fresh; ++k)
            trie.insert_string(descents[k].node, descents[k].rest);
        if (checked < wanted)
            reject_string(first + static_cast<int64_t>(checked), n, batch[checked]);
    }
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, compression::input_name);
    Trie trie(input.size());
    read_strings(in, trie);
    trie.strings_done();
    const int64_t total = trie.choose_entries();
    Entries entries;
    char path_buffer[max_length + 1];
    trie.collect_entries(0, 0, path_buffer, entries);

    out.put_int(total).line_end();
    out.put_int(entries.used()).line_end();
    for (int32_t i = 0; i < entries.used(); ++i) out.put(entries.entry(i));
}

}  // namespace

int main() {
    return frame::run({"compression_b", "compression", frame::Binding::standard_streams, solve});
}
