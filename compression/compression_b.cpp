// compression_b: least-weight prefix cover of a list of strings, over a character tree.
//
// Every string, with the end marker "$" appended, is inserted into a tree of characters; a
// new branch goes to the front of its parent's child list. A node of depth d weighs
// 2^(40 - d); the root and every "$" node weigh 2^62, more than any sum of real weights, so
// a node where a string ends is always taken whole. `choose_entries` keeps a node's own
// weight unless its children weigh less together (a tie takes the prefix); `collect_entries`
// writes the taken nodes in tree order. Strings of at most 40 bytes and at most 100010
// entries fit the fixed tables; anything beyond them is rejected.
// Cost: inserting a string costs its length times the children searched per level (at most
// 256); marking and collecting visit each node once.
// Checked: the case table, including the instances on which the sorted-list solver decides
// ties the other way, and against a direct tree version and the sorted-list total on random
// instances.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/run.hpp"
#include "common/scanner.hpp"
#include "compression/input.hpp"

namespace {

constexpr std::size_t max_length = compression::max_weighed_length;
constexpr int32_t entry_capacity = 100010;
constexpr std::size_t entry_size = max_length + 2;  // the prefix, a line end and a zero byte
constexpr int64_t marker_weight = int64_t{1} << 62;

// The answer's lines, kept until the walk is over.
char entry_table[entry_capacity][entry_size];

// Each call of `solve` starts from the table as it is at program start: all zero.
class Entries {
  public:
    Entries() = default;
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;
    ~Entries() { std::memset(entry_table, 0, static_cast<std::size_t>(used_) * entry_size); }

    void add(const char* path) {
        if (used_ == entry_capacity)
            frame::reject("compression.in: the answer needs more than " +
                          std::to_string(entry_capacity) + " entries");
        std::snprintf(entry_table[used_], entry_size, "%s\n", path);
        ++used_;
    }
    int32_t used() const { return used_; }

  private:
    int32_t used_ = 0;
};

// Links are node numbers; 0, the root, is never a child or a sibling and so means none.
struct TrieNode {
    int32_t depth;
    unsigned char symbol;
    uint32_t first_child;
    uint32_t next_sibling;
    unsigned char selected;
};

class Trie {
  public:
    Trie() { nodes_.push_back({0, 0, 0, 0, 0}); }

    void insert_string(std::string_view s) {
        uint32_t node = 0;
        for (char c : s) {
            const auto symbol = static_cast<unsigned char>(c);
            uint32_t child = nodes_[node].first_child;
            while (child != 0 && nodes_[child].symbol != symbol) child = nodes_[child].next_sibling;
            if (child == 0) child = add_child(node, symbol);
            node = child;
        }
    }

    // Depth is at most 42: strings hold at most 40 bytes and the end marker.
    int64_t choose_entries(uint32_t node) {
        TrieNode& self = nodes_[node];
        const int64_t v =
            self.depth == 0 || self.symbol == '$' ? marker_weight : int64_t{1} << (40 - self.depth);
        self.selected = 1;
        if (self.first_child == 0) return v;
        // At most one child is a "$" node, the others weigh at most 2^39: no overflow.
        int64_t u = 0;
        for (uint32_t child = self.first_child; child != 0; child = nodes_[child].next_sibling)
            u += choose_entries(child);
        if (v > u) {
            self.selected = 0;
            return u;
        }
        return v;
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
    uint32_t add_child(uint32_t parent, unsigned char symbol) {
        if (nodes_.size() > std::numeric_limits<uint32_t>::max() - 1)
            frame::reject("not enough memory for this instance");
        const auto child = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({nodes_[parent].depth + 1, symbol, 0, nodes_[parent].first_child, 0});
        nodes_[parent].first_child = child;
        return child;
    }

    std::vector<TrieNode> nodes_;
};

void read_strings(frame::Scanner& in, Trie& trie) {
    const int32_t n = compression::read_count(in);
    char input_buffer[max_length + 2];
    for (int32_t i = 1; i <= n; ++i) {
        const std::string_view text = in.token();
        if (text.empty())
            frame::reject("compression.in: string " + std::to_string(i) + " of " +
                          std::to_string(n) + ": missing, the input ends before it");
        if (text.size() > max_length)
            compression::reject_string(i, text, "is longer than 40 characters");
        if (text.find('\0') != std::string_view::npos)
            compression::reject_string(i, text, "holds a zero byte");
        std::memcpy(input_buffer, text.data(), text.size());
        input_buffer[text.size()] = '$';
        input_buffer[text.size() + 1] = 0;
        trie.insert_string(std::string_view(input_buffer, text.size() + 1));
    }
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, compression::input_name);
    Trie trie;
    read_strings(in, trie);
    const int64_t total = trie.choose_entries(0);
    Entries entries;
    char path_buffer[max_length + 1];
    trie.collect_entries(0, 0, path_buffer, entries);

    out.put_int(total).line_end();
    out.put_int(entries.used()).line_end();
    for (int32_t i = 0; i < entries.used(); ++i) out.put(std::string_view(entry_table[i]));
}

}  // namespace

int main() {
    return frame::run({"compression_b", "compression", frame::Binding::standard_streams, solve});
}
