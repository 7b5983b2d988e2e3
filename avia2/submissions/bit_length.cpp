// avia2, judged as `avia2`: b taken as the number of binary digits of N.
//
// Wrong: b must be the least positive integer with 2^b at least N, which for N from 3 up is
// the number of binary digits of N - 1. Counting the digits of N itself is the same except
// where N is a power of two: N = 2, 4, 8, ... get one label too many on the first line
// (`3` for N = 4, where 2^2 = 4 is already enough). The shipped example, N = 5, passes.
#include <bit>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main() {
    std::ifstream in("avia2.in");
    int32_t n = 0;
    if (!(in >> n) || n > (1 << 30)) {
        std::cerr << "avia2: avia2.in: the point count N cannot be read or is too large\n";
        return 1;
    }
    int32_t b = n <= 2 ? 1 : static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(n)));
    std::ofstream out("avia2.out", std::ios::binary);
    out << b << "\n";
    if (n < 2) {
        return 0;
    }
    // The label of a pair depends only on its distance: the line for point i is the first
    // n - 1 - i terms of one sequence.
    std::string text;
    std::vector<size_t> ends(static_cast<size_t>(n), 0);
    for (int32_t d = 1; d < n; ++d) {
        if (d > 1) {
            text += ' ';
        }
        text += std::to_string(std::countr_zero(static_cast<uint32_t>(d)) + 1);
        ends[static_cast<size_t>(d)] = text.size();
    }
    for (int32_t i = 0; i + 1 < n; ++i) {
        out.write(text.data(), static_cast<std::streamsize>(ends[static_cast<size_t>(n - 1 - i)]));
        out << '\n';
    }
    return 0;
}
