// What the two blot solvers share: the wording of a size that cannot be read, the answer
// line, and the turning of a row's bytes into one bit per cell.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "frame/failure.hpp"
#include "frame/scanner.hpp"
#include "frame/writer.hpp"

namespace blot {

// "blot.in: the number of rows: not a number: \"x\"" for a text that should have been a
// signed 32-bit decimal integer (an empty text is one the input ended before).
inline std::string unreadable_size(std::string_view text, std::string_view what) {
    std::string message = "blot.in: " + std::string(what);
    if (text.empty()) return message + ": missing, the input ends before it";
    std::size_t pos = 0;
    int64_t ignored = 0;
    const bool digits = frame::parse_decimal(text, pos, ignored) != frame::ParseStatus::no_digits &&
                        pos == text.size();
    return message + (digits ? ": out of range: " : ": not a number: ") + frame::quote_bytes(text);
}

// Bit b of the result is set where bytes[b] is "1", for the eight bytes from `bytes`.
inline uint64_t ink_byte_bits(const char* bytes) {
    constexpr uint64_t low7 = 0x7f7f7f7f7f7f7f7f;
    constexpr uint64_t high = 0x8080808080808080;
    uint64_t x = 0;
    std::memcpy(&x, bytes, 8);
    // y has a zero byte exactly where x holds "1"; adding 0x7f to the low seven bits of a
    // byte carries into its high bit unless they are all 0, so t's high bit is set for every
    // byte of y that is not 0 (without carries between bytes).
    const uint64_t y = x ^ 0x3131313131313131;
    const uint64_t t = ((y & low7) + low7) | y;
    const uint64_t ink = ~t & high;
    // Gathers the high bit of byte b into bit 56 + b; the partial products never overlap.
    if constexpr (std::endian::native == std::endian::little)
        return ((ink >> 7) * 0x0102040810204080) >> 56;
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(bytes[b] == '1') << b;
    return bits;
}

// "row 2 holds 1 cell, 3 expected": the part of the message after the row's name.
inline std::string short_row(std::size_t held, int32_t m) {
    return " holds " + std::to_string(held) + (held == 1 ? " cell, " : " cells, ") +
           std::to_string(m) + " expected";
}

// Bit b of the result is set where bytes[b] is "1", for the 64 bytes from `bytes`.
inline uint64_t ink_word(const char* bytes) {
#ifdef __SSE2__
    // Sixteen bytes compared at once; SSE2 is part of every x86-64 processor.
    const __m128i one = _mm_set1_epi8('1');
    uint64_t word = 0;
    for (std::size_t block = 0; block < 4; ++block) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * block));
        const auto bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, one)));
        word |= static_cast<uint64_t>(bits) << (16 * block);
    }
    return word;
#else
    uint64_t word = 0;
    for (std::size_t block = 0; block < 8; ++block)
        word |= ink_byte_bits(bytes + 8 * block) << (8 * block);
    return word;
#endif
}

// One bit per cell, set where the byte is "1", for the bytes cells[0] to cells[count - 1]:
// cell k is bit k % 64 of words[k / 64]. Writes (count + 63) / 64 words; the bits past
// `count` are 0. Many bytes are tested at a time: the rows are random ink, where a branch per
// byte is mispredicted about a third of the time.
inline void ink_words(const char* cells, std::size_t count, uint64_t* words) {
    std::size_t k = 0;
    for (; k + 64 <= count; k += 64) words[k / 64] = ink_word(cells + k);
    if (k == count) return;
    uint64_t word = 0;
    std::size_t j = k;
    for (; j + 8 <= count; j += 8) word |= ink_byte_bits(cells + j) << (j - k);
    for (; j < count; ++j) word |= static_cast<uint64_t>(cells[j] == '1') << (j - k);
    words[k / 64] = word;
}

// The number of blots, a blank, the size of the largest blot.
inline void write_answer(frame::Writer& out, int64_t blots, int64_t largest) {
    out.put_int(blots).put(' ').put_int(largest).line_end();
}

}  // namespace blot
