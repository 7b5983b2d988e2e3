// Baseline for avia2: every label computed by testing bits one by one and written through an
// iostream, as the problem states the steps. For timing only.
#include <cstdint>
#include <fstream>

static int32_t lowest_differing_bit(int32_t i, int32_t j) {
    uint32_t x = static_cast<uint32_t>(i ^ j);
    int32_t k = 0;
    while (!(x >> k & 1u)) ++k;
    return k + 1;
}

int main() {
    std::ifstream in("avia2.in");
    std::ofstream out("avia2.out");
    int32_t n = 0;
    in >> n;
    int32_t b = 1;
    if (n > 2)
        for (b = 2; (int64_t{1} << b) < n; ++b) {
        }
    out << b << '\n';
    if (n < 2) return 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        for (int32_t j = i + 1; j < n; ++j) {
            if (j != i + 1) out << ' ';
            out << lowest_differing_bit(i, j);
        }
        out << '\n';
    }
}
