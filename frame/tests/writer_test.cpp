// The writer and the in-memory sink.
//
// Integer formatting at the ends of the 64-bit ranges and against std::to_string on many
// values; that nothing reaches the sink before a flush or a full buffer, and that every byte
// reaches it once, in order, whatever the sizes of the pieces (larger than the buffer, exactly
// its size, empty) and of the buffer; a failing sink's exception coming out of the writer; the
// in-memory sink's budget, met exactly and passed by one byte. Each failed check prints
// file:line, the expression, the case, the value got and the value expected.
#include "frame/writer.hpp"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/failure.hpp"
#include "frame/tests/check.hpp"

namespace {

using check::failures;
using check::show;

// Keeps every write apart, to see what reached the sink and when.
class RecordingSink : public frame::Sink {
  public:
    void write(std::string_view bytes) override {
        pieces.emplace_back(bytes);
        joined.append(bytes);
        if (bytes.empty()) ++empty_writes;
    }
    const std::string& all() const { return joined; }
    std::vector<std::string> pieces;
    std::string joined;
    int empty_writes = 0;
};

// Fails every write, as a file sink does on a full disk.
class FailingSink : public frame::Sink {
  public:
    void write(std::string_view) override { frame::file_error("x.out: cannot write"); }
};

std::string formatted(int64_t value, std::size_t capacity = 64) {
    RecordingSink sink;
    frame::Writer out(sink, capacity);
    out.put_int(value);
    out.flush();
    return sink.all();
}

std::string formatted_unsigned(uint64_t value) {
    RecordingSink sink;
    frame::Writer out(sink);
    out.put_uint(value);
    out.flush();
    return sink.all();
}

void check_integers() {
    struct Case {
        int64_t value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "0"},
        {1, "1"},
        {-1, "-1"},
        {9, "9"},
        {10, "10"},
        {-10, "-10"},
        {1000000007, "1000000007"},
        {std::numeric_limits<int32_t>::min(), "-2147483648"},
        {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {std::numeric_limits<int64_t>::min() + 1, "-9223372036854775807"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, formatted(c.value), c.text);
    EXPECT_EQ("UINT64_MAX", formatted_unsigned(std::numeric_limits<uint64_t>::max()),
              std::string("18446744073709551615"));
    EXPECT_EQ("10^19", formatted_unsigned(10000000000000000000u),
              std::string("10000000000000000000"));
    EXPECT_EQ("0u", formatted_unsigned(0), std::string("0"));

    // Every magnitude, both signs, against the standard library.
    std::mt19937_64 random(15);
    for (int round = 0; round < 20000; ++round) {
        const int shift = round % 64;
        const auto value = static_cast<int64_t>(random() >> shift);
        EXPECT_EQ(std::to_string(value), formatted(value), std::to_string(value));
        const uint64_t u = random() >> shift;
        EXPECT_EQ(std::to_string(u), formatted_unsigned(u), std::to_string(u));
    }

    // The least value where it does not fit in what is left of a small buffer: the sign in
    // one block, the digits in the next, nothing lost.
    RecordingSink sink;
    frame::Writer out(sink, 64);
    out.put(std::string(60, 'x'));
    out.put_int(std::numeric_limits<int64_t>::min()).line_end();
    out.flush();
    EXPECT_EQ("INT64_MIN after 60 bytes", sink.all(),
              std::string(60, 'x') + "-9223372036854775808\n");

    // A separator and a number: the same bytes as the two written apart, for every count of
    // digits (each power of ten and its neighbours) and at every place in a small buffer.
    RecordingSink joined;
    RecordingSink apart;
    frame::Writer together(joined, 64);
    frame::Writer separately(apart, 64);
    uint64_t power = 1;
    for (int exponent = 0; exponent < 20; ++exponent) {
        for (const uint64_t value : {power - 1, power, power + 1}) {
            together.put_separated(' ', value);
            separately.put(' ').put_uint(value);
        }
        if (exponent < 19) power *= 10;
    }
    together.put_separated(',', std::numeric_limits<uint64_t>::max()).flush();
    separately.put(',').put_uint(std::numeric_limits<uint64_t>::max()).flush();
    EXPECT_EQ("put_separated", joined.all(), apart.all());
}

// What reaches the sink, and when.
void check_blocks() {
    {
        RecordingSink sink;
        frame::Writer out(sink, 64);
        out.put("abc").put('d').put_int(-5).line_end();
        EXPECT_EQ("before a flush", sink.pieces.size(), std::size_t{0});
        out.flush();
        EXPECT_EQ("one flush", sink.all(), std::string("abcd-5\n"));
        EXPECT_EQ("one flush", sink.pieces.size(), std::size_t{1});
        out.flush();  // nothing new: nothing written, not even an empty piece
        EXPECT_EQ("second flush", sink.pieces.size(), std::size_t{1});
        EXPECT_EQ("second flush", sink.empty_writes, 0);
    }
    {
        // A piece larger than the buffer: what was buffered goes first, then the piece.
        RecordingSink sink;
        frame::Writer out(sink, 64);
        const std::string big(1000, 'b');
        out.put("ab");
        out.put(big);
        out.put("cd");
        out.flush();
        EXPECT_EQ("large piece", sink.all(), "ab" + big + "cd");
        EXPECT_EQ("large piece", sink.empty_writes, 0);
    }
    {
        // Empty pieces, a null one included, change nothing, even on a full buffer.
        RecordingSink sink;
        frame::Writer out(sink, 64);
        out.put(std::string_view());
        out.put("");
        EXPECT_EQ("empty pieces", sink.pieces.size(), std::size_t{0});
        out.put(std::string(64, 'f'));  // fills the buffer
        const std::size_t written = sink.pieces.size();
        out.put(std::string_view());
        out.put(std::string());
        EXPECT_EQ("empty pieces", sink.pieces.size(), written);
        out.flush();
        EXPECT_EQ("empty pieces", sink.all(), std::string(64, 'f'));
        EXPECT_EQ("empty pieces", sink.empty_writes, 0);
        const std::size_t flushed = sink.pieces.size();
        out.put(std::string_view()).flush();
        EXPECT_EQ("empty pieces", sink.pieces.size(), flushed);
    }
}

// Random pieces on buffers of several sizes: at every flush the sink holds exactly what was
// put, and between flushes a prefix of it; no piece is empty.
void check_random_pieces() {
    std::mt19937 random(2024);
    for (std::size_t capacity :
         {std::size_t{0}, std::size_t{1}, std::size_t{64}, std::size_t{100}, std::size_t{4096}}) {
        const std::string name = "capacity " + std::to_string(capacity);
        RecordingSink sink;
        frame::Writer out(sink, capacity);
        std::string model;
        std::size_t checked = 0;
        for (int step = 0; step < 3000; ++step) {
            switch (random() % 6) {
                case 0: {
                    const auto c = static_cast<char>('a' + random() % 26);
                    out.put(c);
                    model += c;
                    break;
                }
                case 1: {
                    const std::string piece(random() % 300, static_cast<char>('A' + step % 26));
                    out.put(piece);
                    model += piece;
                    break;
                }
                case 2: {
                    const auto v = static_cast<int64_t>(random()) * (step % 2 == 0 ? -1 : 1);
                    out.put_int(v);
                    model += std::to_string(v);
                    break;
                }
                case 3:
                    out.line_end();
                    model += '\n';
                    break;
                case 4:
                    out.put(std::string_view());
                    break;
                default:
                    if (random() % 8 == 0) {
                        out.flush();
                        EXPECT_EQ(name, sink.all() == model, true);
                    }
            }
            // What reached the sink since the last step continues what was put, in order.
            const std::string& so_far = sink.all();
            if (so_far.size() != checked) {
                EXPECT_EQ(name, so_far.size() <= model.size(), true);
                EXPECT_EQ(name,
                          so_far.compare(checked, std::string::npos, model, checked,
                                         so_far.size() - checked) == 0,
                          true);
                checked = so_far.size();
            }
        }
        out.flush();
        EXPECT_EQ(name, sink.all(), model);
        EXPECT_EQ(name, sink.empty_writes, 0);
    }
}

// A sink's failure is the writer's failure: it comes out of flush, and out of a put that
// hands over a full buffer.
void check_failing_sink() {
    FailingSink sink;
    {
        frame::Writer out(sink, 64);
        out.put("answer");
        try {
            out.flush();
            EXPECT_EQ("flush", std::string_view("no failure"), std::string_view("a file error"));
        } catch (const frame::Failure& failure) {
            EXPECT_EQ("flush", failure.status(), frame::status_file_error);
            EXPECT_EQ("flush", failure.message(), std::string("x.out: cannot write"));
        }
    }
    frame::Writer out(sink, 64);
    try {
        out.put(std::string(500, 'z'));
        EXPECT_EQ("large put", std::string_view("no failure"), std::string_view("a file error"));
    } catch (const frame::Failure& failure) {
        EXPECT_EQ("large put", failure.status(), frame::status_file_error);
    }
}

bool budget_exceeded(frame::StringSink& sink, std::string_view bytes) {
    try {
        sink.write(bytes);
        return false;
    } catch (const frame::OutputBudgetExceeded&) {
        return true;
    }
}

bool flush_exceeds(frame::Writer& out) {
    try {
        out.flush();
        return false;
    } catch (const frame::OutputBudgetExceeded&) {
        return true;
    }
}

// The in-memory sink holds up to its budget, exactly; a write past it is refused whole.
void check_budget() {
    frame::StringSink ten(10);
    EXPECT_EQ("budget 10", budget_exceeded(ten, "12345"), false);
    EXPECT_EQ("budget 10", budget_exceeded(ten, "67890"), false);
    EXPECT_EQ("budget 10, full", budget_exceeded(ten, ""), false);
    EXPECT_EQ("budget 10, full", budget_exceeded(ten, "x"), true);
    EXPECT_EQ("budget 10, full", ten.bytes(), std::string("1234567890"));

    frame::StringSink nine(9);
    EXPECT_EQ("budget 9", budget_exceeded(nine, "1234"), false);
    EXPECT_EQ("budget 9", budget_exceeded(nine, "567890"), true);  // one byte too many
    EXPECT_EQ("budget 9", nine.bytes(), std::string("1234"));
    EXPECT_EQ("budget 9", budget_exceeded(nine, "56789"), false);
    EXPECT_EQ("budget 9", nine.bytes(), std::string("123456789"));

    frame::StringSink none(0);
    EXPECT_EQ("budget 0", budget_exceeded(none, ""), false);
    EXPECT_EQ("budget 0", budget_exceeded(none, "a"), true);
    EXPECT_EQ("budget 0", none.bytes(), std::string());

    frame::StringSink unlimited;
    const std::string block(1 << 16, 'u');
    for (int i = 0; i < 64; ++i) unlimited.write(block);
    EXPECT_EQ("no budget", unlimited.bytes().size(), std::size_t{64} << 16);

    // Through a writer: the budget counts what is flushed, not what is buffered.
    frame::StringSink sink(100);
    frame::Writer out(sink, 4096);
    out.put(std::string(100, 'w'));
    EXPECT_EQ("writer, budget 100", flush_exceeds(out), false);
    EXPECT_EQ("writer, budget 100", sink.bytes().size(), std::size_t{100});
    out.put('!');
    EXPECT_EQ("writer, budget 100", flush_exceeds(out), true);
    EXPECT_EQ("writer, budget 100", sink.bytes(), std::string(100, 'w'));
}

}  // namespace

int main() {
    check_integers();
    check_blocks();
    check_random_pieces();
    check_failing_sink();
    check_budget();
    return check::finish("frame.writer");
}
