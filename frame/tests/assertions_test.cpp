// The solvers' assertions are live exactly where the build says: in the sanitize and fuzz
// builds (SOLVERS_ASSERTIONS), where the sweep and the fuzzers would see a failed one, and off
// in the optimised build. EXPECT_ASSERTIONS is 1 or 0, from the build's setting.
#include <cstdio>

int main() {
#ifdef NDEBUG
    constexpr bool live = false;
#else
    constexpr bool live = true;
#endif
    if (live != (EXPECT_ASSERTIONS != 0)) {
        std::printf("FAIL: assertions are %s, the build asks for them %s\n", live ? "on" : "off",
                    EXPECT_ASSERTIONS ? "on" : "off");
        return 1;
    }
    std::printf("assertions %s, as the build asks\n", live ? "on" : "off");
    return 0;
}
