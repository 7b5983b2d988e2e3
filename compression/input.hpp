// Reading rules and messages that both compression solvers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/failure.hpp"
#include "frame/scanner.hpp"

namespace compression {

inline constexpr std::string_view input_name = "compression.in";

// A prefix of L bytes weighs 2^(40 - L), an integer only up to L = 40.
inline constexpr std::size_t max_weighed_length = 40;

inline int32_t read_count(frame::Scanner& in) {
    return in.expect_int32("the number of strings");
}

// Names a string by its place in the input (counted from 1) and a short, escaped prefix.
[[noreturn]] inline void reject_string(uint64_t position, std::string_view text,
                                       std::string_view what) {
    frame::reject(std::string(input_name) + ": string " + std::to_string(position) + " " +
                  std::string(what) + ": " + frame::quote_bytes(text));
}

}  // namespace compression
