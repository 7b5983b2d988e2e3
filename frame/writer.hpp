// Writer: buffered output with fast integer formatting, over a Sink.
//
// The writer collects bytes in one block and hands full blocks to its sink; nothing reaches
// the sink between flushes, so a solver flushes exactly where its rules say lines are
// flushed. A sink reports a failed write by throwing (a file sink throws a file error,
// status 2), so a failed write can never end as a success.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace frame {

class Sink {
  public:
    virtual ~Sink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Collects everything in memory, up to a byte budget; a write past the budget throws
// OutputBudgetExceeded (used by in-process callers that must not hold huge answers).
class OutputBudgetExceeded : public std::exception {
  public:
    const char* what() const noexcept override { return "output budget exceeded"; }
};

class StringSink : public Sink {
  public:
    explicit StringSink(std::size_t budget = std::numeric_limits<std::size_t>::max())
        : budget_(budget) {}
    void write(std::string_view bytes) override;
    const std::string& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

  private:
    std::string bytes_;
    std::size_t budget_;
};

class Writer {
  public:
    explicit Writer(Sink& sink, std::size_t capacity = std::size_t{1} << 16)
        : sink_(sink),
          capacity_(capacity < 64 ? 64 : capacity),
          buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {}
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& put(char c) {
        if (used_ == capacity_) flush();
        buffer_[used_++] = c;
        return *this;
    }
    Writer& put(std::string_view bytes);
    Writer& put_int(int64_t value) {
        if (value < 0) {
            put('-');
            // The magnitude in unsigned arithmetic: exact for the least 64-bit value too.
            return put_uint(0 - static_cast<uint64_t>(value));
        }
        return put_uint(static_cast<uint64_t>(value));
    }
    // The digits go straight into the buffer, two at a time from a table; a number that does
    // not fit in what is left of the buffer flushes it first, as a piece of that length would.
    Writer& put_uint(uint64_t value) {
        const std::size_t count = decimal_digits(value);
        if (count > capacity_ - used_) flush();
        write_digits(value, count);
        return *this;
    }
    // `separator`, then the number: the same bytes as put(separator).put_uint(value), with one
    // test of room (for lists of numbers, where that test is a good part of the cost).
    Writer& put_separated(char separator, uint64_t value) {
        const std::size_t count = decimal_digits(value);
        if (count + 1 > capacity_ - used_) flush();
        buffer_[used_++] = separator;
        write_digits(value, count);
        return *this;
    }
    Writer& line_end() { return put('\n'); }
    // Hands the buffered bytes to the sink.
    void flush();

  private:
    static const char digit_pairs[201];  // "00" to "99"

    // The `count` digits of `value` at the end of the buffer, which has room for them.
    void write_digits(uint64_t value, std::size_t count) {
        char* end = buffer_.get() + used_ + count;
        used_ += count;
        while (value >= 100) {
            const std::size_t pair = 2 * static_cast<std::size_t>(value % 100);
            value /= 100;
            end -= 2;
            end[0] = digit_pairs[pair];
            end[1] = digit_pairs[pair + 1];
        }
        if (value >= 10) {
            end[-2] = digit_pairs[2 * value];
            end[-1] = digit_pairs[2 * value + 1];
        } else {
            end[-1] = static_cast<char>('0' + value);
        }
    }

    // The number of decimal digits of `value`, 1 for 0. With t = floor(bit width * log10(2))
    // (1233 / 4096 gives the same floor up to 64 bits) the count is t or t + 1, and t + 1
    // exactly where the value reaches 10^t. Setting the lowest bit changes no count (every
    // power of ten above 1 is even) and makes 0 count as 1.
    static std::size_t decimal_digits(uint64_t value) {
        static constexpr uint64_t powers[20] = {1u,
                                                10u,
                                                100u,
                                                1000u,
                                                10000u,
                                                100000u,
                                                1000000u,
                                                10000000u,
                                                100000000u,
                                                1000000000u,
                                                10000000000u,
                                                100000000000u,
                                                1000000000000u,
                                                10000000000000u,
                                                100000000000000u,
                                                1000000000000000u,
                                                10000000000000000u,
                                                100000000000000000u,
                                                1000000000000000000u,
                                                10000000000000000000u};
        const uint64_t v = value | 1;
        const auto t = static_cast<std::size_t>(std::bit_width(v)) * 1233 >> 12;
        return t + (v >= powers[t] ? 1 : 0);
    }

    Sink& sink_;
    std::size_t capacity_;
    // Left unwritten until used: a large buffer then costs a page fault only per page an
    // answer reaches, not one per page of the whole buffer at start.
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

}  // namespace frame
