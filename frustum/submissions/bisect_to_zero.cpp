// frustum, judged as `frustum`: a bisection that waits for an interval doubles cannot hold.
//
// Wrong: the root of the cubic for cos(theta) is bisected until the interval is narrower
// than 1e-18. Near the root (between 0 and 1) neighbouring doubles lie about 1e-16 apart, so
// once the interval is down to two neighbours its midpoint is one of its ends, the interval
// stops shrinking and the loop never ends: a time limit exceeded on every instance, the
// shipped example included. A fixed number of halvings (the deliverable makes 100) ends.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>

int main() {
    std::ifstream in("frustum.in", std::ios::binary);
    int32_t slant = 0;
    int32_t top = 0;
    if (!(in >> slant >> top) || slant <= 0 || top < 0) {
        std::cerr << "frustum: frustum.in: L and W must be numbers, L positive, W not negative\n";
        return 1;
    }
    const auto l = static_cast<double>(slant);
    const double r = static_cast<double>(top) / 2.0;
    // x^3 + b x^2 + c x + d = 0 for x = cos(theta) at the best angle; its root in [0, 1].
    const double b = 2.0 * r / l;
    const double c = (3.0 * r * r - 2.0 * l * l) / (3.0 * l * l);
    const double d = -r / l;
    double lo = 0.0;
    double hi = 1.0;
    while (hi - lo > 1e-18) {
        const double mid = (lo + hi) / 2.0;
        (((mid + b) * mid + c) * mid + d < 0.0 ? lo : hi) = mid;
    }
    const double big = r + l * lo;
    const double volume =
        std::numbers::pi / 3.0 * l * std::sqrt(1.0 - lo * lo) * (r * r + r * big + big * big);
    FILE* out = std::fopen("frustum.out", "w");
    if (out == nullptr) {
        return 2;
    }
    std::fprintf(out, "%.10f\n", volume);
    return std::fclose(out) == 0 ? 0 : 2;
}
