// The merge sort: stable for an ordering with ties, safe for any relation.
//
// With ties it must give exactly what std::stable_sort gives, at sizes around its run length
// and its merge widths. Under relations that are no ordering at all (cyclic, random, always
// true, wrapping products) it must end within O(n log n) comparisons, hand the relation only
// elements of the range, leave a permutation of the range and touch nothing beside it (guards
// on both sides; the sanitizer build sees the rest). Each failed check prints file:line, the
// expression, the case, the value got and the value expected.
#include "frame/merge_sort.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tests/check.hpp"

namespace {

using check::failures;
using check::show;

struct Item {
    int32_t key = 0;
    int32_t id = 0;  // position before the sort; guards beside the range hold `guard`
};
constexpr int32_t guard = -1;

const std::vector<std::size_t> sizes = {0,  1,  2,  3,  15,  16,  17,  31,  32,   33,
                                        47, 63, 64, 65, 100, 255, 256, 257, 1000, 4099};

std::vector<Item> random_items(std::size_t n, int32_t distinct_keys, std::mt19937& random) {
    std::vector<Item> items(n);
    for (std::size_t i = 0; i < n; ++i)
        items[i] = {static_cast<int32_t>(random() % static_cast<uint32_t>(distinct_keys)),
                    static_cast<int32_t>(i)};
    return items;
}

// Stable: equal keys keep their order, exactly as std::stable_sort leaves them.
void check_stable(std::mt19937& random) {
    const auto by_key = [](const Item& a, const Item& b) { return a.key < b.key; };
    for (std::size_t n : sizes) {
        for (int32_t distinct : {1, 2, 5, 1000}) {
            for (int shape = 0; shape < 3; ++shape) {
                std::vector<Item> items = random_items(n, distinct, random);
                if (shape == 1) std::stable_sort(items.begin(), items.end(), by_key);
                if (shape == 2) std::reverse(items.begin(), items.end());
                std::vector<Item> want = items;
                std::stable_sort(want.begin(), want.end(), by_key);
                frame::merge_sort(items, by_key);
                const std::string name = "n " + std::to_string(n) + ", " +
                                         std::to_string(distinct) + " keys, shape " +
                                         std::to_string(shape);
                int32_t mismatches = 0;
                for (std::size_t i = 0; i < n; ++i)
                    mismatches += items[i].key != want[i].key || items[i].id != want[i].id;
                EXPECT_EQ(name, mismatches, 0);
            }
        }
    }
}

// The comparisons that a bottom-up merge sort with insertion-sorted runs of 16 may make:
// 120 per run, n per merge level. Twice that, as the bound of "it ends".
std::size_t comparison_bound(std::size_t n) {
    std::size_t levels = 0;
    while ((std::size_t{16} << levels) < n) ++levels;
    return 2 * (8 * n + n * levels) + 16;
}

struct Relation {
    const char* name;
    bool (*less)(const Item&, const Item&);
    int32_t distinct_keys;  // keys drawn from [0, distinct_keys); 0: any 32-bit value
};

uint32_t mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9e3779b9u ^ (b + 0x7f4a7c15u) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    return h ^ (h >> 13);
}

// Products that keep their low 32 bits, as a solver with 32-bit values compares ratios.
int32_t wrapped_product(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

const Relation relations[] = {
    {"always true", [](const Item&, const Item&) { return true; }, 1000},
    {"always false", [](const Item&, const Item&) { return false; }, 1000},
    {"rock paper scissors",
     [](const Item& a, const Item& b) { return (b.key - a.key + 3) % 3 == 1; }, 3},
    {"random bit",
     [](const Item& a, const Item& b) {
         return (mix(static_cast<uint32_t>(a.key), static_cast<uint32_t>(b.key)) & 1) != 0;
     },
     1 << 30},
    {"random bit on ids",
     [](const Item& a, const Item& b) {
         return (mix(static_cast<uint32_t>(a.id), static_cast<uint32_t>(b.id)) & 1) != 0;
     },
     5},
    {"less or equal", [](const Item& a, const Item& b) { return a.key <= b.key; }, 10},
    {"wrapping products",
     [](const Item& a, const Item& b) {
         return wrapped_product(a.key, b.id + 1) < wrapped_product(b.key, a.id + 1);
     },
     0},
};

void sort_guarded(std::size_t n, const Relation& relation, std::mt19937& random) {
    constexpr std::size_t margin = 8;
    std::vector<Item> items = random_items(n, std::max(relation.distinct_keys, 1), random);
    if (relation.distinct_keys == 0)
        for (Item& item : items) item.key = static_cast<int32_t>(random());
    const std::vector<Item> before = items;
    std::vector<Item> guarded(n + 2 * margin, Item{guard, guard});
    std::copy(items.begin(), items.end(), guarded.begin() + margin);

    std::size_t comparisons = 0;
    std::size_t strangers = 0;  // arguments that are no element of the range
    const std::size_t bound = comparison_bound(n);
    auto counted = [&](const Item& a, const Item& b) {
        ++comparisons;
        for (const Item* x : {&a, &b})
            if (x->id < 0 || static_cast<std::size_t>(x->id) >= n ||
                x->key != before[static_cast<std::size_t>(x->id)].key)
                ++strangers;
        return comparisons <= bound && relation.less(a, b);
    };
    frame::merge_sort(std::span<Item>(guarded).subspan(margin, n), counted);
    // And once more on a range with nothing beside it, for the sanitizers to watch.
    frame::merge_sort(std::span<Item>(items), relation.less);

    const std::string name = std::string(relation.name) + ", n " + std::to_string(n);
    EXPECT_EQ(name, comparisons <= bound, true);
    EXPECT_EQ(name, strangers, std::size_t{0});
    std::size_t guards_moved = 0;
    for (std::size_t i = 0; i < margin; ++i) {
        guards_moved += guarded[i].id != guard || guarded[i].key != guard;
        guards_moved += guarded[margin + n + i].id != guard || guarded[margin + n + i].key != guard;
    }
    EXPECT_EQ(name, guards_moved, std::size_t{0});
    for (const std::span<const Item> result :
         {std::span<const Item>(guarded).subspan(margin, n), std::span<const Item>(items)}) {
        std::vector<int32_t> seen(n, 0);
        std::size_t lost = 0;
        for (const Item& item : result) {
            if (item.id < 0 || static_cast<std::size_t>(item.id) >= n ||
                seen[static_cast<std::size_t>(item.id)]++ != 0 ||
                item.key != before[static_cast<std::size_t>(item.id)].key)
                ++lost;
        }
        EXPECT_EQ(name + ", permutation", lost, std::size_t{0});
    }
}

void check_any_relation(std::mt19937& random) {
    for (const Relation& relation : relations)
        for (std::size_t n : sizes) sort_guarded(n, relation, random);
    // "Always false" keeps the input as it is.
    std::vector<Item> items = random_items(100, 7, random);
    const std::vector<Item> before = items;
    frame::merge_sort(items, relations[1].less);
    int32_t moved = 0;
    for (std::size_t i = 0; i < items.size(); ++i) moved += items[i].id != before[i].id;
    EXPECT_EQ("always false keeps the order", moved, 0);
}

}  // namespace

int main() {
    std::mt19937 random(7);
    check_stable(random);
    check_any_relation(random);
    return check::finish("frame.merge_sort");
}
