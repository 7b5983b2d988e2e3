// Scanner: the reading rules of the solvers, over an input held whole in memory.
//
// Each rule exists once here:
//   token()            whitespace-delimited token (white space as the C locale's isspace)
//   word()             run of bytes above code 32, after skipping bytes of code 32 or less
//   extract(v)         stream extraction of a signed 32- or 64-bit integer, with its sticky
//                      failed state: after one failed read every later read fails and gives 0
//   expect_int32/64    the same read, but a failure rejects the instance with a message
//   scan_int(v)        the "%d" conversion (white space, optional sign, digits); skip_space()
//                      is the blank of a format string such as "%d %d "
//   line(l)            a whole line, the line feed and a carriage return before it excluded
//   skip_line()        past the next line feed
// Integers are parsed with overflow detected, never wrapped. No locale, no streams. The
// common number of stream extraction (up to seven digits, no sign, a byte other than a digit
// within the eight bytes at its start) is read inline, in the caller's loop, eight bytes at a
// time; every other case, and every failure, goes through parse_decimal.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace frame {

namespace detail {

// The leading decimal digits of the eight bytes at `bytes`: how many there are (0 to 8), and
// in `chunk` their value. No branch per digit: the bytes are tested and combined as one word.
inline std::size_t digit_chunk(const char* bytes, uint64_t& chunk) {
    uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap64(word);
    // A byte of `d` is below 10 exactly where the byte was a digit; adding 0x76 to its low
    // seven bits carries into its high bit from 10 on (never into the next byte).
    const uint64_t d = word ^ 0x3030303030303030u;
    const uint64_t other =
        (((d & 0x7f7f7f7f7f7f7f7fu) + 0x7676767676767676u) | d) & 0x8080808080808080u;
    const std::size_t count =
        other == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(other)) / 8;
    if (count == 0) return 0;
    // The digits moved to the high bytes, zeros (leading zero digits) below them; then pairs,
    // fours and eights of digits are combined by multiplications.
    uint64_t v = d << (8 * (8 - count));
    v = ((v & 0x0f0f0f0f0f0f0f0fu) * 2561) >> 8;
    v = ((v & 0x00ff00ff00ff00ffu) * 6553601) >> 16;
    v = ((v & 0x0000ffff0000ffffu) * 42949672960001u) >> 32;
    chunk = v;
    return count;
}

}  // namespace detail

enum class ParseStatus { ok, no_digits, overflow };

// Optional sign ("+" or "-") then decimal digits, starting at `pos`; on success `pos` moves
// past the digits. On no_digits `pos` is unchanged; on overflow it moves past the digits and
// `value` is untouched. This is the core of every integer rule below.
ParseStatus parse_decimal(std::string_view text, std::size_t& pos, int64_t& value);
ParseStatus parse_decimal(std::string_view text, std::size_t& pos, int32_t& value);

// The "%d" conversion on a text, as sscanf(text, "%d", &v) reads it: white space skipped,
// then parse_decimal. Returns no_digits for a text without a number (an empty one included).
ParseStatus scan_int(std::string_view text, std::size_t& pos, int32_t& value);

// A whole text that must be one decimal integer, optional sign included.
bool parse_whole(std::string_view text, int32_t& value);
bool parse_whole(std::string_view text, int64_t& value);

inline bool is_space(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

class Scanner {
  public:
    // `file_name` is used only in messages ("<problem>.in: ...").
    explicit Scanner(std::string_view text, std::string_view file_name = {})
        : text_(text), file_name_(file_name) {}

    bool at_end() const { return pos_ >= text_.size(); }
    std::size_t position() const { return pos_; }
    std::string_view rest() const { return text_.substr(pos_); }
    std::size_t remaining() const { return text_.size() - pos_; }

    void skip_space() {
        while (pos_ < text_.size() && is_space(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Empty when no token is left.
    std::string_view token();
    std::string_view word();

    // Stream extraction. On failure (nothing left, not a number, out of range) the value is
    // set to 0, the scanner enters its failed state, and every later extract fails too.
    bool extract(int32_t& value) { return extract_as(value); }
    bool extract(int64_t& value) { return extract_as(value); }
    bool failed() const { return failed_; }

    // Stream extraction that rejects the instance (status 1) on failure, with a message that
    // names the value: "<problem>.in: count of group 3: not a number: \"x\"".
    int32_t expect_int32(std::string_view what) { return expect_as<int32_t>(what); }
    int64_t expect_int64(std::string_view what) { return expect_as<int64_t>(what); }

    // The "%d" conversion at the current position.
    ParseStatus scan_int(int32_t& value) { return frame::scan_int(text_, pos_, value); }

    // False at the end of the input. A last line without a line feed is still a line.
    bool line(std::string_view& out);
    void skip_line();

    // Rejects (status 1) with "<file>: <what>: <why it cannot be read>" for a read that
    // failed at the current position; used by the expect_ forms and by solvers whose
    // rules read numbers another way.
    [[noreturn]] void reject_number(std::string_view what) const;

  private:
    // The common number, read inline: false where the general reading must decide (past the
    // white space it would skip itself first, nothing else changed). Seven digits fit every
    // width, and the byte after them is no digit, so parse_decimal would read the same value
    // and stop at the same byte.
    template <class Int>
    bool extract_short(Int& value) {
        if (failed_) return false;
        skip_space();
        if (text_.size() - pos_ < 8) return false;
        uint64_t chunk = 0;
        const std::size_t count = detail::digit_chunk(text_.data() + pos_, chunk);
        if (count == 0 || count == 8) return false;
        number_start_ = pos_;
        pos_ += count;
        value = static_cast<Int>(chunk);
        return true;
    }
    template <class Int>
    bool extract_as(Int& value) {
        return extract_short(value) || extract_general(value);
    }
    template <class Int>
    Int expect_as(std::string_view what) {
        Int value = 0;
        if (!extract_as(value)) reject_number(what);
        return value;
    }
    bool extract_general(int32_t& value);
    bool extract_general(int64_t& value);
    template <class Int>
    bool extract_any(Int& value);

    std::string_view text_;
    std::string_view file_name_;
    std::size_t pos_ = 0;
    std::size_t number_start_ = 0;  // where the last number read began, for messages
    bool failed_ = false;
};

}  // namespace frame
