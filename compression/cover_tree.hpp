// CoverTree: compression_b's tree of characters, compacted, and its least cover in tree order.
//
// Computes: from the distinct strings, each with its end marker "$" appended, sorted (a proper
//           prefix before its extensions) with what each shares with the one before, the tree
//           of their characters as inserting them one by one would grow it, weighed as that
//           tree is (a node of depth d weighs 2^(40 - d), the root and every "$" node 2^62; a
//           node keeps its own weight unless its children weigh less together), and the
//           entries of the least cover, below every node its branches in the reverse order of
//           their first appearance in the input.
// Method:   one node per string and per branching prefix only, built by one pass over the
//           sorted strings with a stack of the open prefixes, each node weighed as it closes.
//           The characters between a node and its parent have one child each: of these the
//           deepest that is not "$" weighs least (weights fall with depth, "$" weighs more
//           than any sum of real ones), so it is the one candidate above the node. A branch
//           first appears with the string of the smallest offset below it; children are
//           ordered by that only where the entries are collected, which visits the nodes
//           above the entries alone.
// Cost:     O(k) for k strings besides the bytes read to weigh them (at most 41 a node);
//           memory 20 bytes a node (24 where offsets take 64 bits), at most 2k nodes.
// Verified: compression/cover_tree_test.cpp against the literal tree, one node per character
//           and child lists searched in order, on random strings over narrow and wide
//           alphabets, with "$" inside, prefixes of others and repeats.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "compression/string_sorter.hpp"

namespace compression {

inline constexpr int64_t marker_weight = int64_t{1} << 62;
inline constexpr unsigned char end_marker = '$';

// An entry of the cover: the first `length` bytes of the string `item` of the sorted list; the
// root's entry, the empty one, has length 0.
struct CoverEntry {
    uint32_t item;
    uint32_t length;
};

struct Cover {
    int64_t total = 0;
    std::vector<CoverEntry> entries;  // in tree order
    bool too_many = false;            // more entries than the capacity: `entries` is cut short
};

template <class Offset>
class CoverTree {
  public:
    // `text` holds the strings' bytes, `items` the distinct strings, each ending with the
    // marker, sorted, and `shared` what each shares with the one before (see `sort_distinct`).
    CoverTree(const char* text, std::span<const Item<Offset>> items,
              std::span<const uint8_t> shared)
        : text_(text), items_(items) {
        build(shared);
    }

    // The least total and the entries in tree order, at most `capacity` of them.
    Cover cover(std::size_t capacity) const {
        Cover result;
        result.total = total_;
        if (root_selected_) {
            add({0, 0}, capacity, result);
        } else {
            for (const uint32_t child : ordered(root_children_)) {
                if (!collect(child, capacity, result)) break;
            }
        }
        return result;
    }

  private:
    static constexpr uint32_t none = 0;  // node 0 is never used, so 0 links to nothing
    static constexpr uint8_t below = 0;  // `entry` of a node whose entries lie below it
    static constexpr uint32_t prefetch_distance = 32;

    struct Node {
        Offset first;          // the smallest offset of a string below: its first appearance
        uint32_t item;         // a string below, which spells the node's prefix
        uint32_t first_child;  // the children in a list, in no particular order
        uint32_t next_sibling;
        uint8_t depth;
        uint8_t entry;  // the length of the node's entry, above it or itself; `below`: none
    };

    // A prefix still open in the pass: its strings so far.
    struct Open {
        int64_t children_weight;
        Offset first;
        uint32_t item;
        uint32_t children;  // a list head, `none` while it has none
        uint8_t depth;
    };

    unsigned char byte_at(uint32_t item, std::size_t at) const {
        return static_cast<unsigned char>(text_[items_[item].offset + at]);
    }

    static int64_t weight_at(std::size_t depth, unsigned char symbol) {
        if (symbol == end_marker) return marker_weight;
        // Every character of a string of at most 40 bytes stands at depth 40 or less; only its
        // end marker stands at 41.
        assert(depth >= 1 && depth <= 40);
        return int64_t{1} << (40 - depth);
    }

    void build(std::span<const uint8_t> shared) {
        const Offset no_offset = std::numeric_limits<Offset>::max();
        nodes_.reserve(2 * items_.size() + 1);
        nodes_.push_back({});  // node 0: `none`
        std::vector<Open> open;
        open.push_back({0, no_offset, 0, none, 0});  // the root
        for (uint32_t i = 0; i < items_.size(); ++i) {
            // The strings lie scattered over the text in sorted order; weighing a node reads
            // its string, fetched this far ahead so that those reads overlap.
            if (i + prefetch_distance < items_.size())
                __builtin_prefetch(text_ + items_[i + prefetch_distance].offset);
            const uint8_t common = i == 0 ? 0 : shared[i];
            while (open.back().depth > common) {
                const Open node = open.back();
                open.pop_back();
                const uint8_t parent_depth = std::max(open.back().depth, common);
                if (open.back().depth < common)
                    open.push_back({0, no_offset, node.item, none, common});
                attach(open.back(), node, parent_depth);
            }
            assert(items_[i].length > common && items_[i].length <= 255);
            open.push_back({0, items_[i].offset, i, none, static_cast<uint8_t>(items_[i].length)});
        }
        while (open.size() > 1) {
            const Open node = open.back();
            open.pop_back();
            attach(open.back(), node, open.back().depth);
        }
        const Open& root = open.back();
        root_children_ = root.children;
        root_selected_ = root.children == none || marker_weight <= root.children_weight;
        total_ = root_selected_ ? marker_weight : root.children_weight;
    }

    // Weighs `node`, closed, with the characters between it and its parent at
    // `parent_depth`, and adds it to the parent's children.
    void attach(Open& parent, const Open& node, uint8_t parent_depth) {
        const uint8_t depth = node.depth;
        const int64_t own = weight_at(depth, byte_at(node.item, depth - 1u));
        int64_t best = own;
        uint8_t entry = depth;
        if (node.children != none && own > node.children_weight) {
            best = node.children_weight;
            entry = below;
        }
        // The characters with one child each, from depth - 1 up to parent_depth + 1: the
        // deepest that is not the marker weighs least of them, and on a tie with the node it
        // is taken, being the upper one. Where all are "$" they weigh 2^62, which the node
        // never weighs less than; they could tie only with a node of 2^62, and the parent of
        // such a node, or the root, weighs no more than its children and is taken whole, so
        // whichever of them took the tie, no entry below the parent is written.
        std::size_t at = depth - 1u;
        while (at > parent_depth && byte_at(node.item, at - 1u) == end_marker) --at;
        if (at > parent_depth) {
            const int64_t weight = weight_at(at, byte_at(node.item, at - 1u));
            if (weight <= best) {
                best = weight;
                entry = static_cast<uint8_t>(at);
            }
        }
        const auto id = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({node.first, node.item, node.children, parent.children, depth, entry});
        parent.children = id;
        // One child at most is a "$" node, the others weigh 2^39 at most: no overflow.
        parent.children_weight += best;
        parent.first = std::min(parent.first, node.first);
    }

    // The children of a list, the one that first appeared last in front. A node's children
    // begin with different bytes, none of them zero, so there are at most 255.
    std::vector<uint32_t> ordered(uint32_t list) const {
        std::vector<uint32_t> children;
        for (uint32_t child = list; child != none; child = nodes_[child].next_sibling)
            children.push_back(child);
        // Different strings lie at different offsets, so no two children compare equal.
        std::sort(children.begin(), children.end(),
                  [this](uint32_t a, uint32_t b) { return nodes_[a].first > nodes_[b].first; });
        return children;
    }

    // Adds the entries of `node` in tree order; false once the capacity is exceeded.
    bool collect(uint32_t id, std::size_t capacity, Cover& result) const {
        const Node& node = nodes_[id];
        if (node.entry != below) return add({node.item, node.entry}, capacity, result);
        for (const uint32_t child : ordered(node.first_child)) {
            if (!collect(child, capacity, result)) return false;
        }
        return true;
    }

    static bool add(CoverEntry entry, std::size_t capacity, Cover& result) {
        if (result.entries.size() == capacity) {
            result.too_many = true;
            return false;
        }
        result.entries.push_back(entry);
        return true;
    }

    const char* text_;
    std::span<const Item<Offset>> items_;
    std::vector<Node> nodes_;
    uint32_t root_children_ = none;
    bool root_selected_ = true;
    int64_t total_ = marker_weight;
};

}  // namespace compression
