// The reading rules of the scanner, one table per rule.
//
// Integers at the ends of the 32- and 64-bit ranges and one past them, a lone sign, an empty
// or blank text; the sticky failed state of stream extraction; its inline reading of short
// numbers against parse_decimal, near the end of the text too; the exact message of each kind
// of rejected number; the "%d" conversion and the blank of a format string; whole lines with
// CR LF, a bare CR and a last line without a line feed; skip_line; token against word;
// quote_bytes. Each failed check prints file:line, the expression, the case, the value got
// and the value expected.
#include "frame/scanner.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/failure.hpp"
#include "frame/tests/check.hpp"

namespace frame {
inline std::string show(ParseStatus status) {
    switch (status) {
        case ParseStatus::ok:
            return "ok";
        case ParseStatus::no_digits:
            return "no_digits";
        case ParseStatus::overflow:
            return "overflow";
    }
    return "?";
}
}  // namespace frame

namespace {

using frame::ParseStatus;
using namespace std::string_literals;

using check::failures;
using check::show;

constexpr int64_t int64_min = std::numeric_limits<int64_t>::min();
constexpr int64_t int64_max = std::numeric_limits<int64_t>::max();
constexpr int64_t int32_min = std::numeric_limits<int32_t>::min();
constexpr int64_t int32_max = std::numeric_limits<int32_t>::max();
constexpr int64_t untouched = 77;  // the value before a read that must not change it

struct DecimalCase {
    std::string text;
    std::size_t start;
    ParseStatus status;
    int64_t value;  // after the read: `untouched` where it must not change
    std::size_t end;
};

void check_parse_decimal_64() {
    const std::vector<DecimalCase> cases = {
        {"9223372036854775807", 0, ParseStatus::ok, int64_max, 19},
        {"+9223372036854775807", 0, ParseStatus::ok, int64_max, 20},
        {"-9223372036854775808", 0, ParseStatus::ok, int64_min, 20},
        {"-9223372036854775807", 0, ParseStatus::ok, int64_min + 1, 20},
        {"9223372036854775808", 0, ParseStatus::overflow, untouched, 19},
        {"+9223372036854775808", 0, ParseStatus::overflow, untouched, 20},
        {"-9223372036854775809", 0, ParseStatus::overflow, untouched, 20},
        {"9223372036854775810", 0, ParseStatus::overflow, untouched, 19},
        {"18446744073709551615", 0, ParseStatus::overflow, untouched, 20},  // 2^64 - 1
        {"18446744073709551616", 0, ParseStatus::overflow, untouched, 20},  // 2^64
        {"-18446744073709551616", 0, ParseStatus::overflow, untouched, 21},
        {"123456789012345678901234567890 1", 0, ParseStatus::overflow, untouched, 30},
        {"000000000000000000009223372036854775807", 0, ParseStatus::ok, int64_max, 39},
        {"-0", 0, ParseStatus::ok, 0, 2},
        {"+0", 0, ParseStatus::ok, 0, 2},
        {"007", 0, ParseStatus::ok, 7, 3},
        {"12abc", 0, ParseStatus::ok, 12, 2},
        {"12-3", 0, ParseStatus::ok, 12, 2},
        {"ab-42cd", 2, ParseStatus::ok, -42, 5},
        {"-", 0, ParseStatus::no_digits, untouched, 0},
        {"+", 0, ParseStatus::no_digits, untouched, 0},
        {"", 0, ParseStatus::no_digits, untouched, 0},
        {"--1", 0, ParseStatus::no_digits, untouched, 0},
        {"+-1", 0, ParseStatus::no_digits, untouched, 0},
        {"- 1", 0, ParseStatus::no_digits, untouched, 0},
        {" 1", 0, ParseStatus::no_digits, untouched, 0},  // no white space skipped here
        {"x7", 0, ParseStatus::no_digits, untouched, 0},
        {"5", 1, ParseStatus::no_digits, untouched, 1},  // at the end of the text
    };
    for (const DecimalCase& c : cases) {
        std::size_t pos = c.start;
        int64_t value = untouched;
        EXPECT_EQ(c.text, frame::parse_decimal(c.text, pos, value), c.status);
        EXPECT_EQ(c.text, value, c.value);
        EXPECT_EQ(c.text, pos, c.end);
    }
}

void check_parse_decimal_32() {
    const std::vector<DecimalCase> cases = {
        {"2147483647", 0, ParseStatus::ok, int32_max, 10},
        {"-2147483648", 0, ParseStatus::ok, int32_min, 11},
        {"+2147483647", 0, ParseStatus::ok, int32_max, 11},
        {"2147483648", 0, ParseStatus::overflow, untouched, 10},
        {"-2147483649", 0, ParseStatus::overflow, untouched, 11},
        {"4294967295", 0, ParseStatus::overflow, untouched, 10},  // -1 if cut to 32 bits
        {"4294967296", 0, ParseStatus::overflow, untouched, 10},  // 0 if cut to 32 bits
        {"9223372036854775808", 0, ParseStatus::overflow, untouched, 19},
        {"-9223372036854775808", 0, ParseStatus::overflow, untouched, 20},
        {"99999999999999999999999", 0, ParseStatus::overflow, untouched, 23},
        {"-0", 0, ParseStatus::ok, 0, 2},
        {"42;", 0, ParseStatus::ok, 42, 2},
        {"-", 0, ParseStatus::no_digits, untouched, 0},
        {"+", 0, ParseStatus::no_digits, untouched, 0},
        {"", 0, ParseStatus::no_digits, untouched, 0},
    };
    for (const DecimalCase& c : cases) {
        std::size_t pos = c.start;
        int32_t value = static_cast<int32_t>(untouched);
        EXPECT_EQ(c.text, frame::parse_decimal(c.text, pos, value), c.status);
        EXPECT_EQ(c.text, value, c.value);
        EXPECT_EQ(c.text, pos, c.end);
    }
}

void check_parse_whole() {
    struct Case {
        std::string text;
        bool fits32, fits64;
        int64_t value;
    };
    const std::vector<Case> cases = {
        {"123", true, true, 123},
        {"-2147483648", true, true, int32_min},
        {"+7", true, true, 7},
        {"-0", true, true, 0},
        {"2147483648", false, true, int32_max + 1},
        {"-9223372036854775808", false, true, int64_min},
        {"9223372036854775808", false, false, 0},
        {"", false, false, 0},
        {"-", false, false, 0},
        {"+", false, false, 0},
        {"12 ", false, false, 0},
        {" 12", false, false, 0},
        {"1x", false, false, 0},
        {"1\0"s, false, false, 0},
        {"0x10", false, false, 0},
    };
    for (const Case& c : cases) {
        int32_t narrow = 0;
        int64_t wide = 0;
        EXPECT_EQ(c.text, frame::parse_whole(c.text, narrow), c.fits32);
        EXPECT_EQ(c.text, frame::parse_whole(c.text, wide), c.fits64);
        if (c.fits32) EXPECT_EQ(c.text, narrow, c.value);
        if (c.fits64) EXPECT_EQ(c.text, wide, c.value);
    }
}

// The "%d" conversion: white space (the C locale's six bytes) skipped, then a number.
void check_scan_int() {
    struct Case {
        std::string text;
        ParseStatus status;
        int32_t value;
        std::size_t end;  // checked on success only
    };
    const std::vector<Case> cases = {
        {"42", ParseStatus::ok, 42, 2},
        {" \t\n\v\f\r-17x", ParseStatus::ok, -17, 9},
        {"+5 6", ParseStatus::ok, 5, 2},
        {"2147483647", ParseStatus::ok, int32_max, 10},
        {"  -2147483648", ParseStatus::ok, int32_min, 13},
        {"2147483648", ParseStatus::overflow, 0, 0},
        {"-2147483649", ParseStatus::overflow, 0, 0},
        {"", ParseStatus::no_digits, 0, 0},
        {"   \n", ParseStatus::no_digits, 0, 0},
        {"-", ParseStatus::no_digits, 0, 0},
        {" - 5", ParseStatus::no_digits, 0, 0},
        {"+ 5", ParseStatus::no_digits, 0, 0},
        {"x1", ParseStatus::no_digits, 0, 0},
        {"\x01"
         "1",
         ParseStatus::no_digits, 0, 0},  // not white space for "%d"
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        int32_t value = 0;
        EXPECT_EQ(c.text, frame::scan_int(c.text, pos, value), c.status);
        if (c.status == ParseStatus::ok) {
            EXPECT_EQ(c.text, value, c.value);
            EXPECT_EQ(c.text, pos, c.end);
        }
    }
    // "%d %d " then the rest: the blank of the format takes every white space byte.
    const std::string text = "3\t 4 \r\n\n5";
    frame::Scanner in(text);
    int32_t a = 0;
    int32_t b = 0;
    EXPECT_EQ(text, in.scan_int(a), ParseStatus::ok);
    in.skip_space();
    EXPECT_EQ(text, in.scan_int(b), ParseStatus::ok);
    in.skip_space();
    EXPECT_EQ(text, a, 3);
    EXPECT_EQ(text, b, 4);
    EXPECT_EQ(text, in.rest(), std::string_view("5"));
}

// Stream extraction: a failure (nothing left, not a number, out of range) gives 0 and makes
// every later read fail and give 0, in either width, even where a number follows.
void check_extract() {
    {
        const std::string text = "5 99999999999 7";
        frame::Scanner in(text);
        int32_t v = -1;
        EXPECT_EQ(text, in.extract(v), true);
        EXPECT_EQ(text, v, 5);
        EXPECT_EQ(text, in.failed(), false);
        v = -1;
        EXPECT_EQ(text, in.extract(v), false);  // beyond 32 bits
        EXPECT_EQ(text, v, 0);
        EXPECT_EQ(text, in.failed(), true);
        v = -1;
        EXPECT_EQ(text, in.extract(v), false);  // "7" is there, but the state is sticky
        EXPECT_EQ(text, v, 0);
        int64_t w = -1;
        EXPECT_EQ(text, in.extract(w), false);
        EXPECT_EQ(text, w, 0);
        EXPECT_EQ(text, in.failed(), true);
    }
    struct Case {
        std::string text;
        bool wide;          // read as 64-bit
        int reads_ok;       // reads that succeed before the first failure
        int64_t values[3];  // their values
    };
    const std::vector<Case> cases = {
        {"", false, 0, {}},
        {" \t\r\n ", true, 0, {}},
        {"-", false, 0, {}},
        {"- 5 6", true, 0, {}},
        {"+", true, 0, {}},
        {"x 1", false, 0, {}},
        {"+5 -0 12abc", false, 3, {5, 0, 12}},
        {"\t\v\f\r\n42\n", false, 1, {42}},
        {"-2147483648 2147483647 2147483648", false, 2, {int32_min, int32_max}},
        {"-2147483649", false, 0, {}},
        {"-9223372036854775808 9223372036854775807 9223372036854775808",
         true,
         2,
         {int64_min, int64_max}},
        {"-9223372036854775809 1", true, 0, {}},
        {"1 2 3", true, 3, {1, 2, 3}},
        {"1.5", true, 1, {1}},
    };
    for (const Case& c : cases) {
        frame::Scanner in(c.text);
        for (int i = 0; i < 4; ++i) {
            const bool expect_ok = i < c.reads_ok;
            int64_t value = -1;
            bool ok = false;
            if (c.wide) {
                ok = in.extract(value);
            } else {
                int32_t narrow = -1;
                ok = in.extract(narrow);
                value = narrow;
            }
            const std::string read = c.text + ", read " + std::to_string(i + 1);
            EXPECT_EQ(read, ok, expect_ok);
            EXPECT_EQ(read, value, expect_ok ? c.values[i] : 0);
            EXPECT_EQ(read, in.failed(), !expect_ok);
        }
    }
}

// Stream extraction as the rules define it, through parse_decimal alone: what the scanner's
// inline reading of short numbers must agree with.
struct Reference {
    std::string_view text;
    std::size_t pos = 0;
    bool failed = false;
    template <class Int>
    bool extract(Int& value) {
        value = 0;
        if (failed) return false;
        while (pos < text.size() && frame::is_space(static_cast<unsigned char>(text[pos]))) ++pos;
        Int read = 0;
        failed = frame::parse_decimal(text, pos, read) != ParseStatus::ok;
        if (!failed) value = read;
        return !failed;
    }
};

// Three reads of `text` in one width by the scanner and by the reference, compared.
void compare_reads(const std::string& text, bool wide) {
    frame::Scanner in(text);
    Reference reference{text};
    for (int i = 0; i < 3; ++i) {
        std::string read = text;
        read += wide ? ", wide, read " : ", narrow, read ";
        read += std::to_string(i + 1);
        int64_t got = -1;
        int64_t expected = -1;
        bool ok = false;
        bool expected_ok = false;
        if (wide) {
            ok = in.extract(got);
            expected_ok = reference.extract(expected);
        } else {
            int32_t narrow = -1;
            int32_t narrow_expected = -1;
            ok = in.extract(narrow);
            expected_ok = reference.extract(narrow_expected);
            got = narrow;
            expected = narrow_expected;
        }
        EXPECT_EQ(read, ok, expected_ok);
        EXPECT_EQ(read, got, expected);
        EXPECT_EQ(read, in.position(), reference.pos);
        EXPECT_EQ(read, in.failed(), reference.failed);
    }
}

// Numbers of every length from 1 to 11 digits, leading zeros, signs, and what follows them
// (a blank, several, a letter, a sign, a point, the end), at every distance from the end of
// the text: reads of both widths give the values, positions and failures of the reference.
void check_extract_against_parse_decimal() {
    const std::vector<std::string> numbers = {
        "0",       "7",        "42",       "007",        "1234567",     "9999999",
        "0000000", "12345678", "99999999", "00000001",   "2147483647",  "2147483648",
        "-5",      "+5",       "-0000001", "4294967296", "99999999999", "x"};
    const std::vector<std::string> after = {" ", "   ", "\n", "\r\n", "a", "-", ".", "\t9", ""};
    for (const std::string& number : numbers) {
        for (const std::string& tail : after) {
            for (std::size_t padding = 0; padding <= 10; ++padding) {
                std::string text = " ";
                text += number;
                text += tail;
                text.append(padding, '1');
                compare_reads(text, false);
                compare_reads(text, true);
            }
        }
    }
}

// The message of each kind of number that cannot be read, with the status it carries.
void check_rejections() {
    struct Case {
        std::string text;
        std::string file;
        bool wide;
        int skip;  // numbers read first
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "student.in", false, 0, "student.in: n: missing, the input ends before it"},
        {" \n\t ", "student.in", true, 0, "student.in: n: missing, the input ends before it"},
        {"1 2", "lan.in", false, 2, "lan.in: n: missing, the input ends before it"},
        {"x", "student.in", false, 0, "student.in: n: not a number: \"x\""},
        {"  x\ty", "student.in", false, 0, "student.in: n: not a number: \"x\""},
        {"-", "some.in", false, 0, "some.in: n: not a number: \"-\""},
        {"+", "some.in", true, 0, "some.in: n: not a number: \"+\""},
        {"- 5", "some.in", true, 0, "some.in: n: not a number: \"-\""},
        {"12x", "a.in", false, 1, "a.in: n: not a number: \"x\""},
        {"1 2 3 abc", "a.in", true, 3, "a.in: n: not a number: \"abc\""},
        {"2147483648", "a.in", false, 0, "a.in: n: out of range: \"2147483648\""},
        {"-2147483649", "a.in", false, 0, "a.in: n: out of range: \"-2147483649\""},
        {"9223372036854775808", "a.in", true, 0, "a.in: n: out of range: \"9223372036854775808\""},
        {"-9223372036854775809", "a.in", true, 0,
         "a.in: n: out of range: \"-9223372036854775809\""},
        {"99999999999999999999999999", "a.in", true, 0,
         "a.in: n: out of range: \"999999999999999999999999\"..."},
        {"\x01\xff", "a.in", false, 0, "a.in: n: not a number: \"\\x01\\xff\""},
        {"x", "", false, 0, "n: not a number: \"x\""},
    };
    for (const Case& c : cases) {
        frame::Scanner in(c.text, c.file);
        auto read = [&] {
            if (c.wide)
                in.expect_int64("n");
            else
                in.expect_int32("n");
        };
        for (int i = 0; i < c.skip; ++i) read();
        try {
            read();
            EXPECT_EQ(c.text, "no rejection"s, c.message);
        } catch (const frame::Failure& failure) {
            EXPECT_EQ(c.text, failure.status(), frame::status_rejected);
            EXPECT_EQ(c.text, failure.message(), c.message);
        }
    }
    // The example of the header, and reject_number after a failed extract (as a solver that
    // reads its own way reports it).
    const std::string text = "1 2 x";
    frame::Scanner in(text, "article.in");
    int32_t v = 0;
    in.extract(v);
    in.extract(v);
    EXPECT_EQ(text, in.extract(v), false);
    try {
        in.reject_number("count of group 3");
        EXPECT_EQ(text, "no rejection"s, "a rejection"s);
    } catch (const frame::Failure& failure) {
        EXPECT_EQ(text, failure.status(), frame::status_rejected);
        EXPECT_EQ(text, failure.message(), "article.in: count of group 3: not a number: \"x\""s);
    }
    // expect_ after a failed extract still rejects: the failed state is sticky for it too.
    try {
        in.expect_int64("the next one");
        EXPECT_EQ(text, "no rejection"s, "a rejection"s);
    } catch (const frame::Failure& failure) {
        EXPECT_EQ(text, failure.status(), frame::status_rejected);
    }
}

std::vector<std::string> all_lines(std::string_view text) {
    frame::Scanner in(text);
    std::vector<std::string> lines;
    std::string_view line;
    while (lines.size() < 100 && in.line(line)) lines.emplace_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out = std::to_string(lines.size()) + " lines:";
    for (const std::string& l : lines) {
        out += ' ';
        out += show(l);
    }
    return out;
}

// Whole lines: the line feed and one carriage return before it excluded; a last line without
// a line feed is still a line; nothing after a last line feed is no line.
void check_lines() {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"x", {"x"}},
        {"x\n", {"x"}},
        {"x\r\n", {"x"}},
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},
        {"a\r\r\n", {"a\r"}},
        {"a\r", {"a\r"}},  // a carriage return that no line feed follows stays
        {"\n\n", {"", ""}},
        {"  753BC-1AD  \n2", {"  753BC-1AD  ", "2"}},
        {"a\0b\nc"s, {"a\0b"s, "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, joined(all_lines(c.text)), joined(c.lines));

    // After tokens, line() gives the rest of the current line; skip_line() passes it.
    const std::string text = "3 4 junk\r\nrow1\nrow2";
    frame::Scanner in(text);
    EXPECT_EQ(text, in.token(), std::string_view("3"));
    std::string_view line;
    EXPECT_EQ(text, in.line(line), true);
    EXPECT_EQ(text, line, std::string_view(" 4 junk"));
    EXPECT_EQ(text, in.line(line), true);
    EXPECT_EQ(text, line, std::string_view("row1"));

    frame::Scanner sizes(text);
    sizes.word();
    sizes.word();
    sizes.skip_line();
    EXPECT_EQ(text, sizes.line(line), true);
    EXPECT_EQ(text, line, std::string_view("row1"));
    EXPECT_EQ(text, sizes.at_end(), false);
    sizes.skip_line();  // the last line, without a line feed
    EXPECT_EQ(text, sizes.at_end(), true);
    sizes.skip_line();  // at the end it stays there
    EXPECT_EQ(text, sizes.at_end(), true);
    EXPECT_EQ(text, sizes.line(line), false);

    const std::string blank_first = "5\n\nabc";
    frame::Scanner rows(blank_first);
    rows.token();
    rows.skip_line();  // the line feed right after the token ends the first line
    EXPECT_EQ(blank_first, rows.line(line), true);
    EXPECT_EQ(blank_first, line, std::string_view(""));
    EXPECT_EQ(blank_first, rows.line(line), true);
    EXPECT_EQ(blank_first, line, std::string_view("abc"));
}

std::string every(std::string_view text, bool words) {
    frame::Scanner in(text);
    std::string out;
    for (int guard = 0; guard < 100; ++guard) {
        const std::string_view piece = words ? in.word() : in.token();
        if (piece.empty()) break;
        out += show(piece) + " ";
    }
    EXPECT_EQ(text, in.at_end(), true);
    EXPECT_EQ(text, (words ? in.word() : in.token()).empty(), true);
    return out;
}

// A token ends at white space as isspace has it in the C locale; a word at any byte of code
// 32 or less, so control bytes split words but not tokens. Bytes above 126 belong to both.
void check_token_and_word() {
    struct Case {
        std::string text;
        std::string tokens, words;
    };
    const std::vector<Case> cases = {
        {"", "", ""},
        {" \t\r\n\v\f", "", ""},
        {"ab  cd\n", "\"ab\" \"cd\" ", "\"ab\" \"cd\" "},
        {"a\x01"
         "b",
         "\"a\\x01b\" ", "\"a\" \"b\" "},
        {"a\0b"s, "\"a\\x00b\" ", "\"a\" \"b\" "},
        {"c\x7f d\xe9\t", "\"c\\x7f\" \"d\\xe9\" ", "\"c\\x7f\" \"d\\xe9\" "},
        {"\x1f"
         "x\vy",
         "\"\\x1fx\" \"y\" ", "\"x\" \"y\" "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, every(c.text, false), c.tokens);
        EXPECT_EQ(c.text, every(c.text, true), c.words);
    }
    const std::string text = "  12 x";
    frame::Scanner in(text);
    EXPECT_EQ(text, in.token(), std::string_view("12"));
    EXPECT_EQ(text, in.position(), std::size_t{4});
    EXPECT_EQ(text, in.remaining(), std::size_t{2});
    EXPECT_EQ(text, in.rest(), std::string_view(" x"));
}

// A piece of input made fit for a one-line message.
void check_quote_bytes() {
    struct Case {
        std::string bytes;
        std::size_t limit;
        std::string quoted;
    };
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    const std::vector<Case> cases = {
        {"", 24, "\"\""},
        {"abc 123 ~!", 24, "\"abc 123 ~!\""},
        {"a\"b\\c", 24, "\"a\\x22b\\x5cc\""},
        {"\n\r\t\x1f\x7f\x80\xff", 24, "\"\\x0a\\x0d\\x09\\x1f\\x7f\\x80\\xff\""},
        {"\0"s, 24, "\"\\x00\""},
        {alphabet.substr(0, 24), 24, "\"" + alphabet.substr(0, 24) + "\""},
        {alphabet.substr(0, 25), 24, "\"" + alphabet.substr(0, 24) + "\"..."},
        {"abcd", 3, "\"abc\"..."},
        {"abc", 3, "\"abc\""},
        {"\n\n", 1, "\"\\x0a\"..."},
        {"abc", 0, "\"\"..."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bytes, frame::quote_bytes(c.bytes, c.limit), c.quoted);
    EXPECT_EQ(alphabet, frame::quote_bytes(alphabet), "\"" + alphabet.substr(0, 24) + "\"...");
}

}  // namespace

int main() {
    check_parse_decimal_64();
    check_parse_decimal_32();
    check_parse_whole();
    check_scan_int();
    check_extract();
    check_extract_against_parse_decimal();
    check_rejections();
    check_lines();
    check_token_and_word();
    check_quote_bytes();
    return check::finish("frame.scanner");
}
