/*
 * Cuts integers, tokens, words and lines out of a text held in memory, returning pieces as views
 * into that text, which must outlive them. The integer reads here end in the 64-bit parse_decimal,
 * which takes chunks of eight digits first and the rest singly with overflow checks; the 32-bit
 * form narrows its result. Scanner methods share one position, while the failed state stops only
 * number extraction, not tokens or lines. A failed extraction leaves its starting place behind,
 * from which reject_number builds the message.
 */
#include "scanner.hpp"

#include <limits>

#include "failure.hpp"

namespace frame {

namespace {

// The digits of up to 18 decimal places cannot pass 2^63 - 1, so such a magnitude is
// gathered without overflow checks.
constexpr std::size_t unchecked_digits = 18;

constexpr uint64_t powers_of_ten[9] = {1,      10,      100,      1000,     10000,
                                       100000, 1000000, 10000000, 100000000};

// Gathers the digits from `i` a chunk of eight at a time while eight bytes remain and the
// magnitude stays within `unchecked_digits`; `i` stops at the first byte not gathered.
uint64_t gather_chunks(std::string_view text, std::size_t& i, std::size_t& gathered) {
    uint64_t magnitude = 0;
    gathered = 0;
    // digit_chunk loads eight bytes whatever they hold, so fewer must not be left; `i` must not
    // pass the end, or the unsigned difference would wrap.
    while (text.size() - i >= 8) {
        uint64_t chunk = 0;
        const std::size_t count = detail::digit_chunk(text.data() + i, chunk);
        // After two full chunks 16 digits are held, so a third is taken only with at most 2
        // digits; otherwise `i` stays before it and the checked loop reads them.
        if (count == 0 || gathered + count > unchecked_digits) break;
        magnitude = magnitude * powers_of_ten[count] + chunk;
        gathered += count;
        i += count;
        if (count < 8) break;
    }
    return magnitude;
}

}  // namespace

ParseStatus parse_decimal(std::string_view text, std::size_t& pos, int64_t& value) {
    std::size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::size_t digits_start = i;
    // The magnitude is gathered unsigned; the limit of a negative value is one larger.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    std::size_t gathered = 0;
    uint64_t magnitude = gather_chunks(text, i, gathered);
    bool overflow = false;
    // The rest one digit at a time, checked: the last bytes of the text, or a long number.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        // Tests magnitude * 10 + digit > limit without computing the product, which could wrap.
        // With 922337203685477580 gathered and an 8 next, the positive bound is
        // 922337203685477579, so it overflows; the negative bound is 922337203685477580, so
        // -9223372036854775808 passes.
        if (magnitude > (limit - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
        ++i;
    }
    if (i == digits_start) return ParseStatus::no_digits;
    pos = i;
    if (overflow) return ParseStatus::overflow;
    // Negating while unsigned keeps the magnitude 2^63 defined; it becomes the smallest int64_t.
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return ParseStatus::ok;
}

ParseStatus parse_decimal(std::string_view text, std::size_t& pos, int32_t& value) {
    int64_t wide = 0;
    ParseStatus status = parse_decimal(text, pos, wide);
    if (status != ParseStatus::ok) return status;
    // `pos` is already past the digits here, as in a 64-bit overflow, and `value` stays untouched.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return ParseStatus::overflow;
    value = static_cast<int32_t>(wide);
    return ParseStatus::ok;
}

ParseStatus scan_int(std::string_view text, std::size_t& pos, int32_t& value) {
    while (pos < text.size() && is_space(static_cast<unsigned char>(text[pos]))) ++pos;
    return parse_decimal(text, pos, value);
}

namespace {
template <class Int>
bool parse_whole_as(std::string_view text, Int& value) {
    std::size_t pos = 0;
    // For "12x" the parse succeeds and stores 12, but the result is false because a byte is left
    // over.
    return parse_decimal(text, pos, value) == ParseStatus::ok && pos == text.size();
}
}  // namespace

bool parse_whole(std::string_view text, int32_t& value) {
    return parse_whole_as(text, value);
}
bool parse_whole(std::string_view text, int64_t& value) {
    return parse_whole_as(text, value);
}

std::string_view Scanner::token() {
    skip_space();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !is_space(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return text_.substr(start, pos_ - start);
}

// Unlike in token(), control bytes such as code 1 separate words here.
std::string_view Scanner::word() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 32) ++pos_;
    std::size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > 32) ++pos_;
    return text_.substr(start, pos_ - start);
}

template <class Int>
bool Scanner::extract_any(Int& value) {
    value = 0;
    if (failed_) return false;
    skip_space();
    // Saved before parsing because an overflow moves `pos_` past the digits. Later reads return
    // before this line, so it keeps marking the number that failed.
    number_start_ = pos_;
    Int read = 0;
    if (parse_decimal(text_, pos_, read) != ParseStatus::ok) {
        failed_ = true;
        return false;
    }
    value = read;
    return true;
}

bool Scanner::extract_general(int32_t& value) {
    return extract_any(value);
}
bool Scanner::extract_general(int64_t& value) {
    return extract_any(value);
}

void Scanner::reject_number(std::string_view what) const {
    std::string message(file_name_);
    if (!message.empty()) message += ": ";
    message += what;
    std::size_t start = number_start_;
    while (start < text_.size() && is_space(static_cast<unsigned char>(text_[start]))) ++start;
    if (start >= text_.size()) {
        message += ": missing, the input ends before it";
    } else {
        std::size_t end = start;
        while (end < text_.size() && !is_space(static_cast<unsigned char>(text_[end]))) ++end;
        std::string_view shown = text_.substr(start, end - start);
        std::size_t pos = start;
        int64_t ignored = 0;
        // Parsed again as 64 bits: 99999999999 fails a 32-bit read yet parses here, so any status
        // but no_digits counts as out of range, provided the digits fill the whole token.
        bool too_large = parse_decimal(text_, pos, ignored) != ParseStatus::no_digits && pos == end;
        message += too_large ? ": out of range: " : ": not a number: ";
        message += quote_bytes(shown);
    }
    reject(std::move(message));
}

bool Scanner::line(std::string_view& out) {
    if (at_end()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
        out = text_.substr(pos_);
        pos_ = text_.size();
        return true;
    }
    std::size_t stop = end;
    // The comparison keeps an empty line from looking at the byte before its own start.
    if (stop > pos_ && text_[stop - 1] == '\r') --stop;
    out = text_.substr(pos_, stop - pos_);
    pos_ = end + 1;
    return true;
}

void Scanner::skip_line() {
    std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
}

std::string quote_bytes(std::string_view bytes, std::size_t limit) {
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    std::size_t shown = bytes.size() < limit ? bytes.size() : limit;
    for (std::size_t i = 0; i < shown; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Quotes and backslashes are written in hex too, so the closing quote is unambiguous; a
        // line feed becomes \x0a and the message stays on one line.
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += '"';
    if (shown < bytes.size()) out += "...";
    return out;
}

}  // namespace frame
