// Running a solver in memory, as the fuzzers and benchmarks do.
//
// An answer comes back whole without the solver flushing it, trace lines beside it; each way a
// solver stops (a rejection, a failed check, a file error, running out of memory as
// std::bad_alloc or std::length_error, thrown by the solver or by the library) becomes its
// status and its message, the trace lines written before it kept; the answer's budget is met
// exactly or passed by one byte (status -1); an exception the frame does not know is not
// swallowed. Each failed check prints file:line, the expression, the case, the value got and
// the value expected.
#include "frame/run.hpp"

#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/failure.hpp"
#include "frame/tests/check.hpp"
#include "frame/writer.hpp"

namespace {

using check::failures;
using check::show;

// run_in_memory, with an exception that escapes it reported as a failed check.
frame::Outcome outcome_of(std::string_view name, frame::Solve solve, std::string_view input,
                          std::size_t budget) {
    try {
        return frame::run_in_memory(solve, input, budget);
    } catch (const std::exception& e) {
        ++failures;
        std::printf("%s:%d: FAIL run_in_memory, on %s: it let out \"%s\"\n", __FILE__, __LINE__,
                    std::string(name).c_str(), e.what());
        return {-99, "", "", ""};
    }
}

const std::string memory_message = "not enough memory for this instance";

// Solvers, each stopping another way. The answer and the trace line come first, unflushed.
void write_some(frame::Writer& out, frame::Writer& diag) {
    out.put("partial\n");
    diag.put("trace 1").line_end();
}

void answers(std::string_view input, frame::Writer& out, frame::Writer& diag) {
    out.put("read ").put_int(static_cast<int64_t>(input.size())).put(" bytes: ").put(input);
    out.line_end();
    diag.put("trace 1").line_end();
}
void rejects(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    frame::reject("x.in: the count is negative: -1");
}
void fails_a_check(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    frame::check(1 + 1 == 2, "1 + 1 == 2");
    frame::check(false, "N >= 1 && N <= 30");
}
void file_error(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    frame::file_error("x.out: cannot write: No space left on device");
}
void throws_bad_alloc(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    throw std::bad_alloc();
}
void throws_length_error(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    throw std::length_error("vector::reserve");
}
// The library's own refusal: a reservation past max_size, refused before any memory is asked
// for. (A request that reaches the allocator and fails is no test here: the sanitizers stop
// the program at it instead of throwing.)
void reserves_too_much(std::string_view, frame::Writer& out, frame::Writer& diag) {
    write_some(out, diag);
    std::vector<int64_t> table;
    table.reserve(table.max_size() + 1);
}
void throws_unknown(std::string_view, frame::Writer&, frame::Writer&) {
    throw std::runtime_error("not the frame's");
}

struct Ending {
    const char* name;
    frame::Solve solve;
    int status;
    std::string message;
};

void check_endings() {
    const std::vector<Ending> endings = {
        {"a rejection", rejects, 1, "x.in: the count is negative: -1"},
        {"a failed check", fails_a_check, 1, "check failed: N >= 1 && N <= 30"},
        {"a file error", file_error, 2, "x.out: cannot write: No space left on device"},
        {"std::bad_alloc", throws_bad_alloc, 1, memory_message},
        {"std::length_error", throws_length_error, 1, memory_message},
        {"a reservation past max_size", reserves_too_much, 1, memory_message},
    };
    for (const Ending& e : endings) {
        const frame::Outcome outcome = outcome_of(e.name, e.solve, "7", 1 << 20);
        EXPECT_EQ(e.name, outcome.status, e.status);
        EXPECT_EQ(e.name, outcome.message, e.message);
        EXPECT_EQ(e.name, outcome.diag, std::string("trace 1\n"));
    }

    bool escaped = false;
    try {
        frame::run_in_memory(throws_unknown, "", 1 << 20);
    } catch (const std::runtime_error&) {
        escaped = true;
    }
    EXPECT_EQ("an unknown exception", escaped, true);
}

void check_answers() {
    const std::string input("12 -3\0\xff", 7);
    const frame::Outcome outcome = outcome_of("an answer", answers, input, 1 << 20);
    EXPECT_EQ("an answer", outcome.status, 0);
    EXPECT_EQ("an answer", outcome.out, "read 7 bytes: " + input + "\n");
    EXPECT_EQ("an answer", outcome.diag, std::string("trace 1\n"));
    EXPECT_EQ("an answer", outcome.message, std::string());
    // The same call again ends the same: nothing is kept from one call to the next.
    const frame::Outcome again = outcome_of("an answer", answers, input, 1 << 20);
    EXPECT_EQ("a second call", again.out, outcome.out);
    EXPECT_EQ("a second call", again.diag, outcome.diag);
}

// A solver whose input "A T" asks for A bytes of answer, in pieces of 1000 (several blocks
// of its writer in all), and T bytes of trace.
void writes_sizes(std::string_view input, frame::Writer& out, frame::Writer& diag) {
    std::size_t end = 0;
    const std::string sizes(input);
    const std::size_t answer_bytes = std::stoull(sizes, &end);
    const std::size_t trace_bytes = std::stoull(sizes.substr(end));
    const std::string piece(1000, 'a');
    std::size_t left = answer_bytes;
    for (; left >= piece.size(); left -= piece.size()) out.put(piece);
    out.put(std::string_view(piece).substr(0, left));
    diag.put(std::string(trace_bytes, 't'));
}

void check_budget() {
    struct Case {
        std::size_t answer, trace, budget;
        int status;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},
        {1, 0, 0, -1},
        {100, 0, 100, 0},
        {101, 0, 100, -1},
        {200000, 0, 200000, 0},  // several blocks of the writer
        {200001, 0, 200000, -1},
        {100, 100, 100, 0},  // the trace beside an answer that fills the budget
    };
    for (const Case& c : cases) {
        const std::string sizes = std::to_string(c.answer) + " " + std::to_string(c.trace);
        const std::string name = sizes + " bytes, budget " + std::to_string(c.budget);
        const frame::Outcome outcome = outcome_of(name, writes_sizes, sizes, c.budget);
        EXPECT_EQ(name, outcome.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(name, outcome.out, std::string(c.answer, 'a'));
            EXPECT_EQ(name, outcome.diag, std::string(c.trace, 't'));
        }
        EXPECT_EQ(name, outcome.out.size() <= c.budget, true);
    }
}

}  // namespace

int main() {
    check_answers();
    check_endings();
    check_budget();
    return check::finish("frame.run");
}
