// read_cells: blot_a's reading of one row, its cells up to the first white space, with the
// bits of its ink made on the way, 64 bytes at a time.
//
// Invariant: it stops where the frame's scanner rule (frame::is_space, the end of a
// frame::Scanner token) stops, and nowhere else: white space is found among the bytes of
// code 32 or less of each block with the same six bytes as frame::is_space, and the input's
// last bytes, too few for a block, are read one at a time with frame::is_space itself. The
// ink bits are those of the bytes "1", none past the row's end. blot/token_cells_test.cpp
// compares both with the scanner on random bytes around the blocks' seams.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "frame/scanner.hpp"

namespace blot {

// Bit k is set where byte k of the 64 from `bytes` is "1" (ink), and where it is of code 32
// or less (low), among which white space is.
struct Block {
    uint64_t ink = 0;
    uint64_t low = 0;
};

#ifdef __SSE2__
inline Block classify(const char* bytes) {
    const __m128i one = _mm_set1_epi8('1');
    const __m128i space = _mm_set1_epi8(' ');
    Block block;
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        // An unsigned byte is at most 32 exactly when the minimum with 32 leaves it unchanged.
        const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(v, space), v);
        const auto ink = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, one)));
        block.ink |= static_cast<uint64_t>(ink) << (16 * part);
        block.low |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(low)))
                     << (16 * part);
    }
    return block;
}
#else
inline Block classify(const char* bytes) {
    Block block;
    for (int k = 0; k < 64; ++k) {
        const auto c = static_cast<unsigned char>(bytes[k]);
        block.ink |= static_cast<uint64_t>(c == '1') << k;
        block.low |= static_cast<uint64_t>(c <= ' ') << k;
    }
    return block;
}
#endif

// Bit k is set where byte k of the 64 from `bytes` is white space, among the bytes of `low`.
#ifdef __SSE2__
inline uint64_t spaces(const char* bytes, uint64_t low) {
    uint64_t result = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * part));
        // The blank, or a byte from tab to carriage return: at most 4 above the tab.
        const __m128i from_tab = _mm_sub_epi8(v, _mm_set1_epi8('\t'));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(from_tab, _mm_set1_epi8(4)), from_tab);
        const __m128i space = _mm_or_si128(control, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')));
        result |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(space)))
                  << (16 * part);
    }
    return result & low;
}
#else
inline uint64_t spaces(const char* bytes, uint64_t low) {
    uint64_t result = 0;
    for (; low != 0; low &= low - 1) {
        const int k = std::countr_zero(low);
        if (frame::is_space(static_cast<unsigned char>(bytes[k]))) result |= uint64_t{1} << k;
    }
    return result;
}
#endif

// The first `count` (up to 64) bits set.
inline uint64_t first_bits(std::size_t count) {
    return count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
}

// Reads the cells of a row from `cells`, at most `limit` bytes of which lie in the input and
// `readable` may be read, up to the first white space; writes one bit per inked cell to
// `words` (when not null), the bits past the row's end 0. Returns the number of cells read,
// at most `limit`.
inline std::size_t read_cells(const char* cells, std::size_t limit, std::size_t readable,
                              uint64_t* words) {
    for (std::size_t k = 0; k < limit; k += 64) {
        const std::size_t count = std::min<std::size_t>(64, limit - k);
        const uint64_t in_row = first_bits(count);
        uint64_t ink = 0;
        uint64_t space = 0;
        if (k + 64 <= readable) {
            const Block block = classify(cells + k);
            ink = block.ink & in_row;
            // Bytes of code 32 or less are rare in a row, and white space among them rarer.
            const uint64_t low = block.low & in_row;
            if (low != 0) space = spaces(cells + k, low);
        } else {  // the input's last bytes: no whole block to load
            for (std::size_t j = 0; j < count; ++j) {
                const auto c = static_cast<unsigned char>(cells[k + j]);
                ink |= static_cast<uint64_t>(c == '1') << j;
                space |= static_cast<uint64_t>(frame::is_space(c)) << j;
            }
        }
        if (space != 0) return k + static_cast<std::size_t>(std::countr_zero(space));
        if (words != nullptr) words[k / 64] = ink;
    }
    return limit;
}

}  // namespace blot
