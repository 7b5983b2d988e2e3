#include "run.hpp"

#include <climits>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform.hpp"

namespace frame {
namespace {

using platform::Error;

constexpr const char* out_of_memory = "not enough memory for this instance";

std::string describe(std::string_view file, std::string_view action, Error error) {
    std::string message(file);
    message += ": cannot ";
    message += action;
    message += ": ";
    message += platform::error_text(error);
    return message;
}

// The input's bytes, in memory of their own (platform::grow_memory: on Linux a fresh mapping
// with huge pages asked for and its pages made ready before the reading). The input file
// itself is never mapped: a file cut short while mapped would end the program with a bus
// error.
class InputBuffer {
  public:
    InputBuffer() = default;
    ~InputBuffer() {
        if (data_ != nullptr) platform::release_memory(data_, capacity_);
    }
    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    char* free_space() { return data_ + size_; }
    std::size_t free_size() const { return capacity_ - size_; }
    void grew(std::size_t count) { size_ += count; }

    // Room for at least `wanted` bytes in all; too little memory throws std::bad_alloc.
    void reserve(std::size_t wanted) {
        if (wanted <= capacity_) return;
        constexpr std::size_t huge = platform::huge_page;
        const std::size_t unit = wanted >= huge ? huge : std::size_t{1} << 12;
        if (wanted > SIZE_MAX - unit) throw std::bad_alloc();
        const std::size_t capacity = (wanted + unit - 1) / unit * unit;
        char* place = platform::grow_memory(data_, capacity_, capacity);
        if (place == nullptr) throw std::bad_alloc();
        data_ = place;
        capacity_ = capacity;
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

void read_whole_file(const std::string& name, InputBuffer& input) {
    platform::File file;  // closed, unchecked, however this ends
    if (const Error error = file.open_to_read(name)) file_error(describe(name, "open", error));
    // A regular file is read in one piece of its size and one more byte, which sees the end
    // (or a file that grew); anything else grows the buffer as it comes.
    const std::uint64_t expected = file.regular_size();
    if (expected >= SIZE_MAX) throw std::bad_alloc();
    input.reserve(static_cast<std::size_t>(expected) + 1);
    for (;;) {
        if (input.free_size() == 0) {
            if (input.bytes().size() > SIZE_MAX / 2) throw std::bad_alloc();
            input.reserve(2 * input.bytes().size());
        }
        std::size_t got = 0;
        if (const Error error = file.read(input.free_space(), input.free_size(), got))
            file_error(describe(name, "read", error));
        if (got == 0) break;
        input.grew(got);
    }
    // A zero byte follows the input, as it follows the bytes of a string.
    if (input.free_size() == 0) input.reserve(input.bytes().size() + 1);
}

// Standard error: its own failures cannot be reported anywhere, so they are ignored.
class ErrorStreamSink : public Sink {
  public:
    void write(std::string_view bytes) override { platform::write_error_stream(bytes); }
};

// The answer's file, "<problem>.out", and how a failed run takes back what it put there.
//
// Created at start (`create`): the file itself is created or truncated; a failure afterwards
// empties it (a truncation that fails removes it), by name once a failed close has taken the
// file. Created late (`create_late`): the answer goes to a new temporary file beside the
// output, which is renamed over it only once written and closed; a failure removes the
// temporary, so "<problem>.out" stays as it was and is never seen half written. An output
// that is no regular file (a device such as /dev/full, a pipe) is written directly in both
// cases and holds nothing to take back.
class OutputFile {
  public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}

    void create() {
        if (const Error error = file_.create(name_)) file_error(describe(name_, "create", error));
        if (const std::optional<platform::FileId> id = file_.identity()) {
            created_ = true;
            identity_ = *id;
        }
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
        target_ = target;
        const std::size_t slash = target.find_last_of(platform::path_separators);
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        // The name is new, made of the process number and the clock, never of input.
        const std::int64_t now = platform::clock_nanoseconds();
        for (unsigned attempt = 0;; ++attempt) {
            std::string candidate = folder;
            candidate += '.';
            candidate += base;
            candidate += '.';
            candidate += std::to_string(platform::process_number());
            candidate += '.';
            candidate += std::to_string(now + attempt);
            const Error error = file_.create_new(candidate);
            if (error == 0) {
                temporary_ = std::move(candidate);
                return;
            }
            if (!platform::already_exists(error) || attempt == 99)
                file_error(describe(name_, "create", error));
        }
    }

    void write(std::string_view bytes) {
        if (const Error error = file_.write(bytes)) file_error(describe(name_, "write", error));
    }

    // Closes the file, checked, and puts a temporary in place.
    void commit() {
        if (const Error error = file_.close()) file_error(describe(name_, "close", error));
        if (temporary_.empty()) return;
        if (const Error error = platform::replace_file(temporary_, target_))
            file_error(describe(name_, "create", error));
        temporary_.clear();
    }

    // Takes back what this run put in place; returns "" or, when that could not be done, a
    // note for the error line.
    std::string abandon() {
        if (!temporary_.empty()) {
            file_.discard();
            const Error error = platform::remove_file(temporary_);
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
    std::string name_;       // "<problem>.out", the name that messages give
    std::string target_;     // what a temporary is renamed over: the output or a link's file
    std::string temporary_;  // set while a temporary exists
    platform::File file_;
    bool created_ = false;  // a regular file that this run created or truncated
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
    read_whole_file(std::string(program.problem) + ".in", buffer);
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
    output.create();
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
    Ending ending;
    std::string note;
    if (const Error error = platform::open_standard_streams(); error != 0) {
        attempt(ending, [&] { file_error(describe(platform::null_device, "open", error)); });
        report(error_stream, program.name, ending, note);
        return ending.status;
    }
    attempt(ending, [&] {
        OutputFile output(std::string(program.problem) + ".out");
        Writer diag(error_stream, 4096);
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
