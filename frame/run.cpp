#include "run.hpp"

#include <climits>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "input.hpp"
#include "platform.hpp"

namespace frame {
namespace {

using platform::Error;

constexpr const char* out_of_memory = "not enough memory for this instance";

std::string describe(std::string_view file, std::string_view action, Error error) {
    return file_message(file, action, error);
}

// Standard error. The error line's own failure cannot be reported anywhere and is ignored;
// trace lines that cannot be written are a failed write like any other (`TraceSink`), so a
// run whose standard error is a pipe whose reader has gone does not end as a success with
// its trace lines lost.
class ErrorStreamSink : public Sink {
  public:
    void write(std::string_view bytes) override { (void)platform::write_error_stream(bytes); }
};

class TraceSink : public Sink {
  public:
    void write(std::string_view bytes) override {
        if (const Error error = platform::write_error_stream(bytes))
            file_error(describe("standard error", "write", error));
    }
};

// The answer's file, "<problem>.out", and how a failed or interrupted run takes back what it
// put there.
//
// Every answer to a regular file is written to a new temporary file beside it (beside the
// file a symbolic link leads to) and renamed over it only once written and closed, so no one
// ever sees half an answer there, a signal that ends the run removes the temporary, and of two
// runs at once the last to finish leaves its whole answer. Created at start (`create_early`):
// the output itself is first created or emptied, as the rules of these programs say, and the
// temporary takes the permissions of the file it will replace. Where no temporary can be made
// beside it (a folder that may not be written), the answer goes into the emptied output
// itself, as before, and a failure or a signal empties it again (a truncation that fails
// removes it). Created late (`create_late`): nothing is touched before the answer is complete.
// An output that is no regular file (a device such as /dev/full, a pipe with a reader) is
// written directly and holds nothing to take back.
class OutputFile {
  public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    ~OutputFile() {
        platform::remove_on_signal(nullptr);
        platform::empty_on_signal(nullptr);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void create_early() {
        create();
        if (!created_) return;
        platform::File temporary;
        if (place_temporary(platform::resolved(name_), temporary) != 0) {
            platform::empty_on_signal(&file_);  // written directly
            return;
        }
        if (const std::optional<std::uint32_t> bits = file_.permissions())
            (void)temporary.set_permissions(*bits);  // else those of any new file
        file_.swap(temporary);  // the emptied output is closed as `temporary` ends
    }

    void create_late() {
        using platform::PathKind;
        // A link is followed: the file it leads to is the one replaced.
        const std::string target = platform::resolved(name_);
        const PathKind kind = platform::kind_of(target);
        if (kind == PathKind::other || kind == PathKind::unseen ||
            (kind == PathKind::missing && target != name_)) {
            create();  // a device, a pipe, a directory (which fails), a path it cannot see
            return;
        }
        // A file that may not be written is not replaced either.
        if (const Error error = platform::check_writable(target);
            error != 0 && !platform::not_found(error))
            file_error(describe(name_, "create", error));
        if (const Error error = place_temporary(target, file_))
            file_error(describe(name_, "create", error));
    }

    void write(std::string_view bytes) {
        if (const Error error = file_.write(bytes)) file_error(describe(name_, "write", error));
    }

    // Closes the file, checked, and puts a temporary in place.
    void commit() {
        platform::empty_on_signal(nullptr);  // the answer is whole
        if (const Error error = file_.close()) file_error(describe(name_, "close", error));
        if (temporary_.empty()) return;
        if (const Error error = platform::replace_file(temporary_, target_))
            file_error(describe(name_, "create", error));
        platform::remove_on_signal(nullptr);
        temporary_.clear();
    }

    // Takes back what this run put in place; returns "" or, when that could not be done, a
    // note for the error line.
    std::string abandon() {
        platform::empty_on_signal(nullptr);
        if (!temporary_.empty()) {  // the output is as it was, or as emptied at start
            file_.discard();
            const Error error = platform::remove_file(temporary_);
            platform::remove_on_signal(nullptr);
            if (error == 0 || platform::not_found(error)) return "";
            return "; the unfinished answer " + temporary_ + " could not be removed";
        }
        if (!created_) {  // nothing created, or nothing that can hold an answer
            file_.discard();
            return "";
        }
        bool emptied = false;
        if (file_.is_open()) {
            emptied = file_.truncate() == 0;
            file_.discard();
        }
        if (emptied) return "";
        // By name: the file is closed (a failed close) or cannot truncate. Only the file this
        // run wrote is touched, not one that has taken its place since.
        if (platform::identity_of(name_) != identity_) return "";
        if (platform::truncate_file(name_) == 0) return "";
        if (platform::remove_file(platform::resolved(name_)) == 0) return "";
        return "; the partial answer in " + name_ + " could not be emptied or removed";
    }

  private:
    // The output itself, created or emptied.
    void create() {
        if (const Error error = file_.create(name_)) {
            if (platform::pipe_without_reader(name_, error))
                file_error(name_ + ": cannot create: no process reads this pipe");
            file_error(describe(name_, "create", error));
        }
        if (const std::optional<platform::FileId> id = file_.identity()) {
            created_ = true;
            identity_ = *id;
        }
    }

    // A new temporary file beside `target`, opened as `into`, its name set to be removed by a
    // signal before it exists; returns 0 or the error that prevented it. The name is made of
    // the process number and the clock, never of input; a name taken can only be a file left
    // by an earlier process of the same number.
    Error place_temporary(const std::string& target, platform::File& into) {
        const std::size_t slash = target.find_last_of(platform::path_separators);
        const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
        const std::int64_t now = platform::clock_nanoseconds();
        for (unsigned attempt = 0;; ++attempt) {
            temporary_.assign(target, 0, base);
            temporary_ += '.';
            temporary_.append(target, base);
            temporary_ += '.';
            temporary_ += std::to_string(platform::process_number());
            temporary_ += '.';
            temporary_ += std::to_string(now + attempt);
            platform::remove_on_signal(temporary_.c_str());
            const Error error = into.create_new(temporary_);
            if (error == 0) {
                target_ = target;
                return 0;
            }
            platform::remove_on_signal(nullptr);
            temporary_.clear();
            if (!platform::already_exists(error) || attempt == 99) return error;
        }
    }

    std::string name_;       // "<problem>.out", the name that messages give
    std::string target_;     // what a temporary is renamed over: the output or a link's file
    std::string temporary_;  // set while a temporary exists
    platform::File file_;    // where the answer goes
    bool created_ = false;   // a regular file that this run created or truncated
    platform::FileId identity_;
};

class OutputSink : public Sink {
  public:
    explicit OutputSink(OutputFile& file) : file_(file) {}
    void write(std::string_view bytes) override { file_.write(bytes); }

  private:
    OutputFile& file_;
};

// Reads the input, runs the solver and writes the answer in the program's binding; the
// caller reports what is thrown and has `output` take back what was put in place.
void solve_bound(const Program& program, OutputFile& output, Writer& diag) {
    InputBuffer buffer;
    read_whole_file(std::string(program.problem) + ".in", buffer, input_bound());
    const std::string_view input = buffer.bytes();
    if (program.binding == Binding::late_output) {
        StringSink answer;
        {
            Writer out(answer);
            program.solve(input, out, diag);
            out.flush();
        }
        output.create_late();
        output.write(answer.bytes());
        output.commit();
        return;
    }
    output.create_early();
    OutputSink file(output);
    Writer out(file, std::size_t{1} << 20);
    program.solve(input, out, diag);
    out.flush();
    output.commit();
}

// What ended a run: its status and message; a fixed text where memory ran out.
struct Ending {
    int status = 0;
    std::string message;
    const char* fixed = nullptr;

    void take(const Failure& failure) noexcept {
        status = failure.status();
        try {
            message = failure.message();
        } catch (...) {
            fixed = out_of_memory;
        }
    }
    void out_of_memory_now() noexcept {
        status = status_rejected;
        fixed = out_of_memory;
    }
};

// Runs `body`, turning what it throws into the ending.
template <class Body>
void attempt(Ending& ending, Body body) noexcept {
    try {
        body();
    } catch (const Failure& failure) {
        ending.take(failure);
    } catch (const std::bad_alloc&) {
        ending.out_of_memory_now();
    } catch (const std::length_error&) {
        ending.out_of_memory_now();
    }
}

// The one error line, written in pieces so that it needs no memory.
void report(ErrorStreamSink& error_stream, std::string_view name, const Ending& ending,
            const std::string& note) {
    error_stream.write(name);
    error_stream.write(": ");
    error_stream.write(ending.fixed != nullptr ? std::string_view(ending.fixed)
                                               : std::string_view(ending.message));
    error_stream.write(note);
    error_stream.write("\n");
}

}  // namespace

int run(const Program& program) {
    ErrorStreamSink error_stream;
    TraceSink trace_stream;
    Ending ending;
    std::string note;
    platform::prepare_signals();
    if (const Error error = platform::open_standard_streams(); error != 0) {
        attempt(ending, [&] { file_error(describe(platform::null_device, "open", error)); });
        report(error_stream, program.name, ending, note);
        return ending.status;
    }
    attempt(ending, [&] {
        OutputFile output(std::string(program.problem) + ".out");
        Writer diag(trace_stream, 4096);
        Ending solving;
        attempt(solving, [&] { solve_bound(program, output, diag); });
        if (solving.status != 0) {
            try {
                note = output.abandon();
            } catch (...) {  // out of memory for a note or a path: nothing more can be done
                note.clear();
            }
        }
        try {
            diag.flush();  // the trace lines, before the error line
        } catch (...) {
        }
        ending = std::move(solving);
    });
    if (ending.status != 0) report(error_stream, program.name, ending, note);
    return ending.status;
}

std::uint64_t physical_memory() {
    return platform::physical_memory();
}

Outcome run_in_memory(Solve solve, std::string_view input, std::size_t budget) {
    Outcome outcome;
    StringSink answer(budget);
    StringSink diagnostics(budget);
    Writer out(answer);
    Writer diag(diagnostics);
    try {
        solve(input, out, diag);
        out.flush();
    } catch (const Failure& failure) {
        outcome.status = failure.status();
        outcome.message = failure.message();
    } catch (const OutputBudgetExceeded&) {
        outcome.status = -1;
    } catch (const std::bad_alloc&) {
        outcome.status = status_rejected;
        outcome.message = "not enough memory for this instance";
    } catch (const std::length_error&) {  // as `run` reports it
        outcome.status = status_rejected;
        outcome.message = "not enough memory for this instance";
    }
    try {
        diag.flush();
    } catch (const OutputBudgetExceeded&) {
        outcome.status = -1;
    }
    outcome.out = answer.bytes();
    outcome.diag = diagnostics.bytes();
    return outcome;
}

}  // namespace frame
