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
// Integers are parsed with overflow detected, never wrapped. No locale, no streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {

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
    std::string_view file_name() const { return file_name_; }

    void skip_space() {
        while (pos_ < text_.size() && is_space(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Empty when no token is left.
    std::string_view token();
    std::string_view word();

    // Stream extraction. On failure (nothing left, not a number, out of range) the value is
    // set to 0, the scanner enters its failed state, and every later extract fails too.
    bool extract(int32_t& value);
    bool extract(int64_t& value);
    bool failed() const { return failed_; }

    // Stream extraction that rejects the instance (status 1) on failure, with a message that
    // names the value: "<problem>.in: count of group 3: not a number: \"x\"".
    int32_t expect_int32(std::string_view what);
    int64_t expect_int64(std::string_view what);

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
    template <class Int>
    bool extract_as(Int& value);
    template <class Int>
    Int expect_as(std::string_view what);

    std::string_view text_;
    std::string_view file_name_;
    std::size_t pos_ = 0;
    std::size_t number_start_ = 0;  // where the last number read began, for messages
    bool failed_ = false;
};

}  // namespace frame
