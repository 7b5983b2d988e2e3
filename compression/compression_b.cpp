// compression_b: least-weight prefix cover of a list of strings, over a character tree.
//
// Every string, with the end marker "$" appended, is inserted into a tree of characters; a
// new branch goes to the front of its parent's child list. A node of depth d weighs
// 2^(40 - d); the root and every "$" node weigh 2^62, more than any sum of real weights, so
// a node where a string ends is always taken whole. `choose_entries` keeps a node's own
// weight unless its children weigh less together (a tie takes the prefix); `collect_entries`
// writes the taken nodes in tree order. Strings of at most 40 bytes and at most 100010
// entries are accepted; anything beyond them is rejected.
// Cost: a string equal to one inserted before is found in a hash set of views into the input
// (expected O(length)) and skipped, since it would follow the same path and add nothing; a
// new one costs its length times the children searched per level (at most 256). Strings go
// in batches of 64 whose hash slots are fetched ahead and whose new strings walk the tree
// side by side, so that cache misses overlap; checks, insertions and rejections still
// happen in input order. Marking is one pass over the nodes from the newest to the root;
// collecting visits each node once.
// Checked: the case table, including the instances on which the sorted-list solver decides
// ties the other way, against a direct tree version and the sorted-list total on random
// instances, and byte for byte (answers, messages, statuses) against the one-string-at-a-time
// insertion on random instances with repeats, "$" and refused strings.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"
#include "compression/input.hpp"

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
// instead of adding up; each string is still checked and inserted in input order.
constexpr std::size_t batch_size = 64;

// A string on its way down the tree: `node` is the deepest node of its path found so far,
// `rest` its bytes below that node, `child` the child of `node` being compared (0: none).
struct Descent {
    std::string_view rest;
    uint32_t node;
    uint32_t child;
};

// Links are node numbers; 0, the root, is never a child or a sibling and so means none.
// The two bytes sit together at the end, so that a node takes 16 bytes rather than 20.
struct TrieNode {
    int32_t depth;
    uint32_t first_child;
    uint32_t next_sibling;
    unsigned char symbol;
    unsigned char selected;
};

class Trie {
  public:
    Trie() {
        nodes_.push_back({0, 0, 0, 0, 0});
        parents_.push_back(0);
    }

    // Adds `rest`, the bytes of a string below `node` (ending with the end marker).
    void insert_string(uint32_t node, std::string_view rest) {
        for (char c : rest) {
            const auto symbol = static_cast<unsigned char>(c);
            uint32_t child = nodes_[node].first_child;
            while (child != 0 && nodes_[child].symbol != symbol) child = nodes_[child].next_sibling;
            if (child == 0) child = add_child(node, symbol);
            node = child;
        }
    }

    // Follows each descent down the tree as it stands, as far as its string's nodes exist,
    // without adding any. The descents advance in turn, one node each, so that the cache
    // misses of different strings overlap; `insert_string` then goes on from where each
    // stopped, which gives the same tree as inserting from the root.
    void descend(std::span<Descent> descents) const {
        Descent* live[batch_size];
        std::size_t active = 0;
        for (Descent& descent : descents) {
            descent.child = nodes_[descent.node].first_child;
            if (descent.child != 0 && !descent.rest.empty()) live[active++] = &descent;
        }
        while (active > 0) {
            for (std::size_t k = 0; k < active;) {
                Descent& at = *live[k];
                const TrieNode& child = nodes_[at.child];
                if (child.symbol == static_cast<unsigned char>(at.rest.front())) {
                    at.node = at.child;
                    at.rest.remove_prefix(1);
                    at.child = child.first_child;
                } else {
                    at.child = child.next_sibling;
                }
                if (at.child == 0 || at.rest.empty()) {
                    live[k] = live[--active];
                    continue;
                }
                __builtin_prefetch(&nodes_[at.child]);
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
        nodes_.push_back({nodes_[parent].depth + 1, 0, nodes_[parent].first_child, symbol, 0});
        nodes_[parent].first_child = child;
        parents_.push_back(parent);
        return child;
    }

    std::vector<TrieNode> nodes_;
    std::vector<uint32_t> parents_;  // per node, its parent (the root's entry unused)
};

// The strings inserted so far. An equal string follows the same path and creates nothing, so
// it is skipped; on inputs with many repeats this spares most of the tree walks.
class SeenStrings {
  public:
    // The hash of `text`, its slot fetched into the cache ahead of `insert`.
    uint32_t prefetch(std::string_view text) const {
        const uint32_t hash = hash_of(text);
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
        return hash;
    }

    // True when `text`, whose hash `prefetch` gave, was not seen before; it is then
    // remembered (a view into the input).
    bool insert(std::string_view text, uint32_t hash) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        std::size_t at = hash & (slots_.size() - 1);
        for (; slots_[at].data != nullptr; at = (at + 1) & (slots_.size() - 1)) {
            const Slot& slot = slots_[at];
            if (slot.hash == hash && slot.size == text.size() &&
                std::memcmp(slot.data, text.data(), text.size()) == 0)
                return false;
        }
        slots_[at] = {text.data(), static_cast<uint32_t>(text.size()), hash};
        ++used_;
        return true;
    }

  private:
    // Strings here are 1 to 40 bytes long, non-empty views, so a null `data` marks a free slot.
    struct Slot {
        const char* data;
        uint32_t size;
        uint32_t hash;
    };

    static uint32_t hash_of(std::string_view text) {
        uint64_t h = 0x9e3779b97f4a7c15u ^ text.size();
        std::size_t k = 0;
        for (uint64_t word; k + 8 <= text.size(); k += 8) {
            std::memcpy(&word, text.data() + k, 8);
            h = (h ^ word) * 0xff51afd7ed558ccdu;
            h ^= h >> 29;
        }
        uint64_t tail = 0;
        std::memcpy(&tail, text.data() + k, text.size() - k);
        h = (h ^ tail) * 0xc4ceb9fe1a85ec53u;
        return static_cast<uint32_t>(h ^ (h >> 32));
    }

    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(64, 2 * slots_.size()));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.data == nullptr) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].data != nullptr) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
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
void read_strings(frame::Scanner& in, Trie& trie) {
    const int32_t n = compression::read_count(in);
    SeenStrings seen;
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
            if (!seen.insert(text, hashes[checked])) continue;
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
    Trie trie;
    read_strings(in, trie);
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
