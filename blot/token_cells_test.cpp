// blot_a's reading of a row (blot::read_cells, 64 bytes at a time) against the frame's
// scanner rule, so that the two cannot drift apart.
//
// The row ends at the first byte that frame::is_space calls white space, as a frame::Scanner
// token ends there; a row read whole sets the bits of its bytes "1", and none past its end.
// Checked: every byte value at every place of a block and around the seams between blocks
// and at the input's end, where too few bytes are left for a block; each of the six white
// space bytes and their neighbours (NUL, 0x0e, 0x1f, 0x21, bytes from 0x80 up, "1" with its
// high bit set) before and after one another; CR LF; random rows of bytes that are mostly
// cells with a little white space, of every length up to four blocks.
#include "blot/token_cells.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "frame/scanner.hpp"
#include "frame/tests/check.hpp"

namespace {

struct Reading {
    std::size_t cells = 0;
    std::vector<uint64_t> words;  // only when the row was read whole
    bool operator==(const Reading&) const = default;
};

std::string show(const Reading& r) {
    std::string text = std::to_string(r.cells);
    text += " cells";
    for (uint64_t w : r.words) {
        text += ' ';
        text += std::to_string(w);
    }
    return text;
}

// As the frame reads it: the row is the token at the row's start, cut to `limit` bytes.
Reading by_scanner(std::string_view input, std::size_t limit) {
    Reading r;
    const bool starts_with_space =
        !input.empty() && frame::is_space(static_cast<unsigned char>(input[0]));
    frame::Scanner scanner(input);
    const std::string_view token = starts_with_space ? std::string_view() : scanner.token();
    r.cells = std::min(limit, token.size());
    if (r.cells == limit) {
        r.words.assign((limit + 63) / 64, 0);
        for (std::size_t k = 0; k < limit; ++k)
            if (input[k] == '1') r.words[k / 64] |= uint64_t{1} << (k % 64);
    }
    return r;
}

// As blot_a reads it; the input is its own allocation, so that the sanitizers see a read
// past its end.
Reading by_blocks(std::string_view input, std::size_t limit) {
    std::vector<char> own(input.begin(), input.end());
    const std::size_t words = (limit + 63) / 64;
    std::vector<uint64_t> bits(words + 1, ~uint64_t{0});  // one guard word after the row
    Reading r;
    r.cells = blot::read_cells(own.data(), limit, own.size(), bits.data());
    EXPECT_EQ("the word after the row", bits[words], ~uint64_t{0});
    if (r.cells == limit)
        r.words.assign(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(words));
    return r;
}

void compare(std::string_view input, std::size_t limit, const std::string& name) {
    const Reading want = by_scanner(input, limit);
    const Reading got = by_blocks(input, limit);
    // Without words (the callers only count cells) the count must be the same.
    std::vector<char> own(input.begin(), input.end());
    const std::size_t counted = blot::read_cells(own.data(), limit, own.size(), nullptr);
    EXPECT_EQ(name + ": " + std::string(input.substr(0, 200)), got, want);
    EXPECT_EQ(name + ", without words", counted, want.cells);
}

// A row of `length` cells ("1" or "0") followed by more bytes, the input `total` long.
std::string cells_of(std::size_t total, std::mt19937& random) {
    std::string s(total, '0');
    for (char& c : s) c = random() % 2 == 0 ? '1' : '0';
    return s;
}

// Every byte value at every place within and around three blocks, in inputs that end at, just
// after and well after the row, and with limits that end in and beyond it.
void check_every_byte(std::mt19937& random) {
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        for (std::size_t total : {std::size_t{64}, std::size_t{130}, std::size_t{200}}) {
            std::string input = cells_of(total, random);
            for (std::size_t at = 0; at < total; ++at) {
                const char kept = input[at];
                input[at] = byte;
                for (std::size_t limit : {total, std::min(total, std::size_t{128}), at + 1})
                    compare(input, limit,
                            "byte " + std::to_string(value) + " at " + std::to_string(at) + " of " +
                                std::to_string(total));
                input[at] = kept;
            }
        }
    }
}

// Each white space byte and its neighbours, pairs of them one after the other, and CR LF, at
// places on both sides of every seam.
void check_white_space(std::mt19937& random) {
    const std::vector<char> bytes = {' ',
                                     '\t',
                                     '\n',
                                     '\v',
                                     '\f',
                                     '\r',
                                     '\0',
                                     '\x08',
                                     '\x0e',
                                     '\x1f',
                                     '!',
                                     '\x7f',
                                     static_cast<char>(0x80),
                                     static_cast<char>(0xa0),
                                     static_cast<char>(0xb1),
                                     static_cast<char>(0xff),
                                     '1',
                                     '0'};
    const std::size_t places[] = {0, 1, 15, 16, 31, 32, 47, 48, 62, 63, 64, 65, 126, 127, 128, 129};
    for (char a : bytes) {
        for (char b : bytes) {
            for (std::size_t at : places) {
                for (std::size_t total : {std::size_t{66}, std::size_t{131}, std::size_t{192}}) {
                    if (at + 1 >= total) continue;
                    std::string input = cells_of(total, random);
                    input[at] = a;
                    input[at + 1] = b;
                    compare(input, total, "a pair at " + std::to_string(at));
                    compare(input, std::min<std::size_t>(total, 64), "a pair, limit 64");
                }
            }
        }
    }
    for (std::size_t at : places) {
        std::string input = cells_of(190, random) + "\r\n" + cells_of(70, random);
        input.insert(at, "\r\n");
        compare(input, input.size(), "CR LF at " + std::to_string(at));
    }
}

// Random rows, a little white space among mostly cells, of every length up to four blocks,
// with the input ending at the row, a little after it or a block after it.
void check_random(std::mt19937& random) {
    const char spaces[] = {' ', '\t', '\n', '\v', '\f', '\r'};
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = random() % 260;
        std::string input = cells_of(length + random() % 3 * (random() % 70), random);
        const int blanks = static_cast<int>(random() % 4);
        for (int k = 0; k < blanks && !input.empty(); ++k) {
            const std::size_t at = random() % input.size();
            input[at] =
                random() % 4 == 0 ? static_cast<char>(random() % 256) : spaces[random() % 6];
        }
        if (input.empty()) continue;
        compare(input, std::min(length + 1, input.size()), "random row");
    }
}

}  // namespace

int main() {
    std::mt19937 random(20240712);
    check_every_byte(random);
    check_white_space(random);
    check_random(random);
    return check::finish("blot.token_cells");
}
