// Baseline for blot_b: the steps as the problem states them, with iostreams: rows read with
// getline, two label rows and the label sizes in fixed tables, and every merge relabelling
// the current row up to the cell and the previous row beyond it. For timing only; it relies on
// rows of at least m characters and the tables' limits.
#include <cstdint>
#include <fstream>
#include <string>

static int32_t row_labels[1000002];
static int32_t above_labels[1000002];
static int32_t blot_size[10000001];

int main() {
    std::ifstream in("blot.in");
    int32_t n = 0, m = 0;
    in >> n >> m;
    std::string text;
    std::getline(in, text);
    int32_t next_label = 1, merge_count = 0;
    for (int32_t i = 1; i <= n; ++i) {
        std::getline(in, text);
        for (int32_t j = 0; j <= m; ++j) {
            if (i != 1) above_labels[j] = row_labels[j];
            if (j >= 1) row_labels[j] = text[j - 1] == '1' ? -1 : 0;
        }
        for (int32_t j = 1; j <= m; ++j) {
            if (row_labels[j] != -1) continue;
            int32_t left = row_labels[j - 1], up = above_labels[j];
            if (left == 0) {
                int32_t label = up != 0 ? up : next_label++;
                row_labels[j] = label;
                ++blot_size[label];
                continue;
            }
            if (up != 0 && up != left && blot_size[up] != -1) {
                for (int32_t t = 1; t < j; ++t)
                    if (row_labels[t] == up) row_labels[t] = left;
                for (int32_t t = j + 1; t <= m; ++t)
                    if (above_labels[t] == up) above_labels[t] = left;
                blot_size[left] += blot_size[up];
                blot_size[up] = -1;
                ++merge_count;
            }
            row_labels[j] = left;
            ++blot_size[left];
        }
    }
    int32_t largest = 0;
    for (int32_t l = 1; l < next_label; ++l)
        if (blot_size[l] > largest) largest = blot_size[l];
    std::ofstream out("blot.out");
    out << next_label - merge_count - 1 << ' ' << largest << std::endl;
}
