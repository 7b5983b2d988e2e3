// frustum: the largest volume of a frustum of a right circular cone, by a cubic's roots.
//
// Computes: the largest volume of a frustum of a right circular cone with slant side L and
//           top diameter W, over the angle between side and bottom.
// Reads:    frustum.in: L and W, signed 32-bit numbers by stream extraction; writes the volume
//           with 10 decimals, as "%.10f" writes it.
// Method:   the angle where the volume's derivative is zero solves a monic cubic in its
//           cosine: one root by bisection, the other two from the deflated quadratic, and the
//           volume taken at the root in [0, 1]. Every rounding of double precision is fixed.
// Cost:     constant.
// Rejects:  a number that cannot be read (missing, malformed, beyond 32 bits), naming it; L
//           of 0 or less; W below 0; a cubic that cannot be bracketed in double precision; a
//           failed self-check, quoting its condition: "fabs(f(result[i], b, c, d) < 1e-9)"
//           (a root that leaves the cubic at 1e-9 or above), "cnt == 1" (not exactly one
//           root in [0, 1]).
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/run.hpp"
#include "frame/scanner.hpp"

// The printed digits depend on every rounding: products and quotients are evaluated left to
// right exactly as written, in double precision, and the target is built without contraction
// into fused multiply-adds. Wider intermediates (x87) would change the last printed digits.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be carried out in double precision");

namespace {

constexpr double pi = 3.141592653589793;
constexpr double half_pi = 1.5707963267948966;
constexpr double tolerance = 1e-9;
constexpr double discriminant_threshold = -1000000000;
constexpr int bisection_steps = 100;

double f(double x, double b, double c, double d) {
    return ((x + b) * x + c) * x + d;
}

double volume_kernel(double L, double W, double theta) {
    const double r = W * 0.5;
    const double R = L * std::cos(theta) + r;
    return L * std::sin(theta) * (r * r + r * R + R * R);
}

[[noreturn]] void unbracketed() {
    frame::reject(
        "frustum.in: the cubic could not be bracketed within the range of double precision");
}

// The roots of x^3 + b x^2 + c x + d: one by bisection, 100 halvings of a bracket doubled
// outward from [-1, 1], the other two from the deflated quadratic.
std::vector<double> solve_cubic(double b, double c, double d) {
    // For every accepted input the first values already bracket; the doubling is bounded by
    // the double range all the same.
    double lo = -1;
    while (!(f(lo, b, c, d) < 0)) {
        lo *= 2;
        if (!std::isfinite(lo)) unbracketed();
    }
    double hi = 1;
    while (!(f(hi, b, c, d) > 0)) {
        hi *= 2;
        if (!std::isfinite(hi)) unbracketed();
    }
    for (int step = 0; step < bisection_steps; ++step) {
        const double mid = (lo + hi) * 0.5;
        if (f(mid, b, c, d) < 0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    assert(lo <= hi);
    std::vector<double> result;
    const double t = (lo + hi) * 0.5;
    result.push_back(t);
    // f(x) = (x - t)(x^2 + p x + q)
    const double p = b + t;
    const double q = c + t * p;
    const double delta = p * p - 4 * q;
    if (delta >= discriminant_threshold) {
        // For a slightly negative delta these are not roots, but they lie below 0 and are
        // never counted.
        const double s = std::sqrt(std::fabs(delta));
        result.push_back((-p - s) * 0.5);
        result.push_back((s - p) * 0.5);
    }
    assert(result.size() == 1 || result.size() == 3);
    // One-sided, as its condition text has always been evaluated: a value far below zero
    // passes.
    for (double x : result)
        frame::check(f(x, b, c, d) < tolerance, "fabs(f(result[i], b, c, d) < 1e-9)");
    return result;
}

// With r = W / 2 and x = cos(theta) for the angle between side and bottom, the volume is
// pi/3 * L sin(theta) * (r^2 + r R + R^2), R = r + L x. Setting its derivative to zero and
// dividing by 3 L^2 gives the monic cubic x^3 + b x^2 + c x + d with b = 2r/L,
// c = (3r^2 - 2L^2) / (3L^2), d = -r/L. The volume is taken at the root in [0, 1]; the
// self-check asks for exactly one there.
double max_volume(double L, double W) {
    const double r = W * 0.5;
    const double b = 2 * r / L;
    const double c = (3 * r * r - 2 * L * L) / (3 * L * L);
    const double d = -r / L;
    const std::vector<double> result = solve_cubic(b, c, d);
    double best = 0;
    int32_t cnt = 0;
    for (double x : result) {
        if (!(0 <= x && x <= 1)) continue;
        ++cnt;
        const double theta = half_pi - std::asin(x);
        const double v = volume_kernel(L, W, theta);
        if (v > best) best = v;
    }
    frame::check(cnt == 1, "cnt == 1");
    return best * pi / 3;
}

void solve(std::string_view input, frame::Writer& out, frame::Writer&) {
    frame::Scanner in(input, "frustum.in");
    const int32_t L = in.expect_int32("the side length L");
    const int32_t W = in.expect_int32("the top diameter W");
    if (L <= 0)
        frame::reject("frustum.in: the side length L is not positive: " + std::to_string(L));
    if (W < 0) frame::reject("frustum.in: the top diameter W is negative: " + std::to_string(W));
    const double volume = max_volume(L, W);
    // Fixed notation with 10 decimals, as "%.10f" writes it, without a locale.
    char text[DBL_MAX_10_EXP + 32];
    const auto written =
        std::to_chars(text, text + sizeof text, volume, std::chars_format::fixed, 10);
    // The text holds the digits of the largest double and more.
    assert(written.ec == std::errc());
    out.put(std::string_view(text, static_cast<std::size_t>(written.ptr - text))).line_end();
}

}  // namespace

int main() {
    return frame::run({"frustum", "frustum", frame::Binding::standard_streams, solve});
}
