// The frame every deliverable runs: read the instance, bind the output, solve, report.
//
// A solver is a function from the input bytes to an output writer and a diagnostics writer
// (standard error, used only by the solvers whose rules write trace lines). `main` names the
// deliverable, its problem and one of three bindings, and calls `run`.
//
// In every binding the whole of "<problem>.in" is read first, so an input that cannot be
// opened or read leaves "<problem>.out" alone (a source that never ends, such as a device, is
// refused as too little memory past half the machine's memory: frame/input.hpp). Then:
//   standard_streams  the output is created (or emptied) before solving, as when standard
//                     output is rebound to it at start;
//   own_streams       the same moment and the same behaviour (see `Binding`);
//   late_output       nothing is touched until the answer is complete.
// In all three the answer to a regular file is written to a new temporary file beside it and
// renamed over "<problem>.out" once written and closed: no reader sees it half written, and
// of two runs at once the last to end leaves its whole answer. A failure removes the
// temporary; the output stays as it was (late) or as emptied at start. Where no temporary
// can be made (a folder that may not be written), the programs that create the output at
// start write into it directly and a failure empties it again (removes it where it cannot be
// emptied). A failed write or close is a failure: no run leaves a partial answer.
//
// From outside: a pipe whose reader has gone and a file-size limit make the write fail, as a
// file error, instead of killing the program by SIGPIPE or SIGXFSZ; trace lines that standard
// error cannot take are a failed write too. SIGTERM, SIGINT, SIGHUP and SIGXCPU remove the
// temporary (empty an output written directly), then end the program by the same signal. A
// FIFO that no process reads is a failure to create the output, not a wait for ever. On POSIX
// systems descriptors 0, 1 and 2 are opened on /dev/null first where they are closed, so
// that no file takes their place. Every failure ends as one line "<deliverable>: <message>"
// on standard error and status 1 or 2; too little memory is status 1, "not enough memory for
// this instance".
//
// Every call to the system is behind frame/platform.hpp. On Windows the answer and standard
// error are written in text mode, each "\n" as "\r\n"; the input is read in binary there too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "failure.hpp"
#include "writer.hpp"

namespace frame {

// The two bindings that create the output at start are one behaviour here: rebinding the
// standard streams and opening files of the solver's own differ only in which streams a
// program's own code would use, and no solver reads or writes the standard streams. Both
// names stay, so that each `main` says what its rules say.
enum class Binding { standard_streams, own_streams = standard_streams, late_output };

using Solve = void (*)(std::string_view input, Writer& out, Writer& diag);

struct Program {
    std::string_view name;     // the deliverable, as its problem's manifest names it
    std::string_view problem;  // its problem: files "<problem>.in" and "<problem>.out"
    Binding binding;
    Solve solve;
};

// Runs the deliverable in the current directory; returns its exit status.
int run(const Program& program);

// The machine's physical memory in bytes, 0 where the system does not say: a solver that
// would be granted memory on credit beyond it rejects the instance before it starts.
std::uint64_t physical_memory();

// Runs a solver in-process, for tests, benchmarks and fuzzers: the answer and the diagnostics
// are kept in memory, each up to `budget` bytes. A rejection is an outcome, not an
// error; so is a budget overflow (status -1).
struct Outcome {
    int status = 0;
    std::string out;
    std::string diag;
    std::string message;
};
Outcome run_in_memory(Solve solve, std::string_view input, std::size_t budget);

}  // namespace frame
