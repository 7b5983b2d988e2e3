// NumberLine: the answer's second line, the item numbers, formatted by the solvers themselves.
//
// The line is most of the answer, one number per item, so its formatting is a large part of
// the run. Item numbers are positive and below 2^31, each followed by one blank here: a block
// of the line's own takes them with one test of room per number and none of sign or width,
// and goes to the writer whole when the next number might not fit (a piece at least the
// writer's block passes to its sink without a copy). `finish` ends the line: student_b keeps
// the last blank and adds the line feed, student_a writes the line feed over the last blank,
// so its numbers are separated by single blanks.
//
// Cost: about 50 instructions for a number of six or seven digits (the writer's put_int and
// blank take about 95): the digit count from the number's bit width, then the digits two at a
// time from a table. 256 KiB for the block.
// Verified: the case table (cases.student; fifty thousand numbers of one to five digits, a
// line longer than the block) and the cross-check of both solvers (crosscheck.student): every
// answer passes through here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "frame/writer.hpp"

namespace student {

class NumberLine {
  public:
    enum class Ending { separated, each_followed };

    explicit NumberLine(frame::Writer& out)
        : out_(out), block_(std::make_unique_for_overwrite<char[]>(capacity)) {}
    NumberLine(const NumberLine&) = delete;
    NumberLine& operator=(const NumberLine&) = delete;

    // `number` below 2^31, as every item number is.
    void put(uint32_t number) {
        if (used_ > capacity - widest) hand_over();
        const std::size_t count = digits(number);
        char* end = block_.get() + used_ + count;
        *end = ' ';
        used_ += count + 1;
        while (number >= 100) {
            const std::size_t pair = number % 100;
            number /= 100;
            end -= 2;
            std::memcpy(end, pairs + 2 * pair, 2);
        }
        if (number >= 10) {
            std::memcpy(end - 2, pairs + std::size_t{2} * number, 2);
        } else {
            end[-1] = static_cast<char>('0' + number);
        }
    }

    // Ends the line with its line feed and hands the rest to the writer, flushing it. The last
    // number is still in the block: a block is handed over only before a number.
    void finish(Ending ending) {
        if (ending == Ending::separated && used_ > 0) {
            block_[used_ - 1] = '\n';
        } else {
            if (used_ == capacity) hand_over();  // a ten-digit number may have filled it
            block_[used_++] = '\n';
        }
        hand_over();
        out_.flush();
    }

  private:
    static constexpr std::size_t capacity = std::size_t{1} << 18;
    static constexpr std::size_t widest = 11;  // ten digits and the blank
    static constexpr char pairs[201] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    // The number of decimal digits, 1 for 0. With t = floor(bit width * log10(2)) (1233 / 4096
    // gives the same floor up to 32 bits) the count is t or t + 1, and t + 1 exactly where the
    // number reaches 10^t. Setting the lowest bit changes no count (every power of ten above 1
    // is even) and makes 0 count as 1.
    static std::size_t digits(uint32_t number) {
        const uint32_t v = number | 1;
        static constexpr uint32_t powers[10] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
        const uint32_t t = static_cast<uint32_t>(std::bit_width(v)) * 1233 >> 12;
        return t + (v >= powers[t]);
    }

    void hand_over() {
        out_.put(std::string_view(block_.get(), used_));
        used_ = 0;
    }

    frame::Writer& out_;
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
};

}  // namespace student
