// frustum, judged as `frustum`: the right method in single precision.
//
// Wrong: it solves the cubic for cos(theta) by bisection and evaluates the volume there, as
// the deliverable does, but in `float`, which carries about 7 significant digits. The answer
// is written with 10 decimals, and the deliverable's digits are those of a double (15 to 17
// significant): `2 1` must give `7.2728887718`, this gives a volume a few units off in its
// seventh digit.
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
    const auto l = static_cast<float>(slant);
    const float r = static_cast<float>(top) / 2.0F;
    // x^3 + b x^2 + c x + d = 0 for x = cos(theta) at the best angle; its root in [0, 1].
    const float b = 2.0F * r / l;
    const float c = (3.0F * r * r - 2.0F * l * l) / (3.0F * l * l);
    const float d = -r / l;
    float lo = 0.0F;
    float hi = 1.0F;
    for (int i = 0; i < 100; ++i) {
        const float mid = (lo + hi) / 2.0F;
        (((mid + b) * mid + c) * mid + d < 0.0F ? lo : hi) = mid;
    }
    const float big = r + l * lo;
    const float volume = std::numbers::pi_v<float> / 3.0F * l * std::sqrt(1.0F - lo * lo) *
                         (r * r + r * big + big * big);
    FILE* out = std::fopen("frustum.out", "w");
    if (out == nullptr) {
        return 2;
    }
    std::fprintf(out, "%.10f\n", static_cast<double>(volume));
    return std::fclose(out) == 0 ? 0 : 2;
}
