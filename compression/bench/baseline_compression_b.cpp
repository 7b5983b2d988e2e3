// Baseline for compression_b: the steps as the problem states them: one heap node per
// character, child lists searched linearly, the fixed entry table filled with sprintf and
// written with printf-style output. For timing only; it relies on strings of at most 40
// characters and at most 100010 entries.
#include <cstdint>
#include <cstdio>
#include <cstring>

// Builds a character trie from the input strings and picks the lightest set of prefixes covering
// them. Each string ends in a '$' node, so one that is a prefix of another still has its own leaf.
// choose_entries must run before collect_entries, which follows the selected marks it leaves and
// fills entry_table for main to print.
struct TrieNode {
    int32_t depth;
    unsigned char symbol;
    TrieNode* first_child;
    TrieNode* next_sibling;
    unsigned char selected;
};

static char entry_table[100010][42];
static int32_t entry_counter = 0;
static char path_buffer[64];

static void insert_string(TrieNode* node, int32_t d, const char* s) {
    if (!*s) return;
    TrieNode* child = node->first_child;
    while (child && child->symbol != static_cast<unsigned char>(*s)) child = child->next_sibling;
    if (!child) {
        // Goes in front of its siblings, so child lists, and with them the output, run from the
        // newest branch to the oldest.
        child = new TrieNode{d + 1, static_cast<unsigned char>(*s), nullptr, node->first_child, 0};
        node->first_child = child;
    }
    insert_string(child, d + 1, s + 1);
}

static int64_t choose_entries(TrieNode* node) {
    // 2^62 outweighs every real prefix; testing '$' first also keeps a depth of 41 out of the
    // shift, where 40 - 41 is negative.
    int64_t v = (node->depth == 0 || node->symbol == '$') ? int64_t{1} << 62
                                                          : int64_t{1} << (40 - node->depth);
    node->selected = 1;
    if (!node->first_child) return v;
    int64_t u = 0;
    for (TrieNode* c = node->first_child; c; c = c->next_sibling) u += choose_entries(c);
    // On a tie the shorter prefix stays: for ab and ac, u is 2^38 + 2^38 = 2^39, equal to the
    // weight of a.
    if (v > u) {
        node->selected = 0;
        return u;
    }
    return v;
}

static void collect_entries(int32_t d, TrieNode* node) {
    // Nodes below a selected one may be marked too; returning here keeps them out.
    if (node->selected) {
        path_buffer[d] = 0;
        std::snprintf(entry_table[entry_counter], 42, "%.40s\n", path_buffer);
        ++entry_counter;
        return;
    }
    for (TrieNode* c = node->first_child; c; c = c->next_sibling) {
        path_buffer[d] = static_cast<char>(c->symbol);
        collect_entries(d + 1, c);
    }
}

int main() {
    std::FILE* in = std::fopen("compression.in", "r");
    std::FILE* out = std::fopen("compression.out", "w");
    if (!in || !out) return 2;
    TrieNode root{0, 0, nullptr, nullptr, 0};
    int32_t n = 0;
    if (std::fscanf(in, "%d", &n) != 1) n = 0;
    char buffer[64];
    for (int32_t i = 0; i < n; ++i) {
        if (std::fscanf(in, "%40s", buffer) != 1) buffer[0] = 0;
        std::strcat(buffer, "$");
        insert_string(&root, 0, buffer);
    }
    std::fprintf(out, "%lld\n", static_cast<long long>(choose_entries(&root)));
    collect_entries(0, &root);
    std::fprintf(out, "%d\n", entry_counter);
    for (int32_t i = 0; i < entry_counter; ++i) std::fputs(entry_table[i], out);
    std::fclose(out);
}
