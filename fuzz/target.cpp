// A libFuzzer target for one deliverable: its `solve` on the fuzz bytes, in memory.
//
// The build compiles this file once per deliverable with SOLVER_SOURCE naming the solver's
// source, SOLVER_NAME the deliverable and SOLVER_TRACE_LINES its trace lines; the source is
// included whole, its `main` renamed out of the way, so the target calls exactly the
// function `main` hands to the frame.
//
// Normal outcomes: an answer, a rejection or file error (the frame's exception), and an
// answer larger than the budget (a valid instance may have a huge answer). Everything else
// stops the run: a sanitizer report, an exception the frame does not know, an answer that
// does not end with a line end, a message that is not one line, diagnostics where the
// deliverable writes none, or a second call on the same bytes that ends differently (a
// call must start from the state at program start, whatever the call before it left).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define main solver_unused_main
#include SOLVER_SOURCE
#undef main

namespace {

// Far more than the answer of a fuzz-sized input needs, except where a count alone asks
// for a huge answer; those end at the budget quickly, which keeps the run fast.
constexpr std::size_t answer_budget = std::size_t{1} << 20;

// The trace lines the deliverable's rules write to standard error on every run (from its
// problem's manifest).
constexpr std::size_t trace_lines = SOLVER_TRACE_LINES;

std::size_t count_lines(std::string_view text) {
    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

[[noreturn]] void finding(const char* what, const frame::Outcome& outcome) {
    std::fprintf(stderr, "%s: %s (status %d, message \"%s\")\n", SOLVER_NAME, what, outcome.status,
                 outcome.message.c_str());
    std::abort();
}

void judge(const frame::Outcome& outcome) {
    const std::string_view diag = outcome.diag;
    switch (outcome.status) {
        case -1:  // the answer outgrew the budget
            return;
        case 0:
            if (outcome.out.empty() || outcome.out.back() != '\n')
                finding("an answer that does not end with a line end", outcome);
            break;
        case frame::status_rejected:
        case frame::status_file_error:
            if (outcome.message.empty() || outcome.message.find('\n') != std::string::npos)
                finding("a failure message that is not one line", outcome);
            break;
        default:
            finding("an exit status other than 0, 1 or 2", outcome);
    }
    if (trace_lines > 0) {
        if (outcome.status == 0 ? count_lines(diag) != trace_lines || diag.back() != '\n'
                                : count_lines(diag) > trace_lines)
            finding("trace lines other than those the rules give", outcome);
    } else if (!diag.empty()) {
        finding("diagnostics from a deliverable that writes none", outcome);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const frame::Outcome first = frame::run_in_memory(solve, input, answer_budget);
    judge(first);
    const frame::Outcome again = frame::run_in_memory(solve, input, answer_budget);
    if (again.status != first.status || again.out != first.out || again.diag != first.diag ||
        again.message != first.message)
        finding("a second call on the same input ended differently", again);
    return 0;
}
