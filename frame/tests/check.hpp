// What the frame's unit tests share: a count of failed checks, values shown as text (bytes
// outside printable ASCII as \xNN), and EXPECT_EQ(context, actual, expected), which prints
// file:line, the expression, the case, the value got and the value expected when they differ.
// A type of its own is shown by a `show` found next to it (argument-dependent lookup).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace check {

inline int failures = 0;

inline std::string show(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && c != '"' && c != '\\') {
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        }
    }
    if (out.size() > 200) out = out.substr(0, 200) + "...(" + std::to_string(text.size()) + ")";
    return out + "\"";
}
inline std::string show(const char* text) {
    return show(std::string_view(text));
}
inline std::string show(const std::string& text) {
    return show(std::string_view(text));
}
inline std::string show(bool value) {
    return value ? "true" : "false";
}
template <class Int>
requires(std::is_integral_v<Int> && !std::is_same_v<Int, bool>) std::string show(Int value) {
    return std::to_string(value);
}

template <class A, class B>
void expect_eq(const char* file, int line, const char* expression, std::string_view context,
               const A& actual, const B& expected) {
    if (actual == expected) return;
    ++failures;
    std::printf("%s:%d: FAIL %s, on %s: got %s, expected %s\n", file, line, expression,
                show(context).c_str(), show(actual).c_str(), show(expected).c_str());
}

// The test program's end: its status, and one line saying how it went.
inline int finish(const char* test) {
    if (failures != 0) {
        std::printf("%s: %d checks failed\n", test, failures);
        return 1;
    }
    std::printf("%s: every check passed\n", test);
    return 0;
}

}  // namespace check

// `context` names the case (or is its input), shown with the failure.
#define EXPECT_EQ(context, actual, expected) \
    check::expect_eq(__FILE__, __LINE__, #actual, context, actual, expected)
