#include "run.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

namespace frame {
namespace {

std::string describe(std::string_view file, std::string_view action, int error) {
    std::string message(file);
    message += ": cannot ";
    message += action;
    message += ": ";
    message += std::strerror(error);
    return message;
}

std::string read_whole_file(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) file_error(describe(name, "open", errno));
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char block[1 << 16];
    for (;;) {
        ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int error = errno;
            ::close(fd);
            file_error(describe(name, "read", error));
        }
        if (got == 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

// Writes to an open file descriptor; a failed write is a file error.
class FileSink : public Sink {
  public:
    FileSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t put = ::write(fd_, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) file_error(describe(name_, "write", errno));
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

  private:
    int fd_;
    std::string name_;
};

// Standard error: its own failures cannot be reported anywhere, so they are ignored.
class ErrorStreamSink : public Sink {
  public:
    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t put = ::write(STDERR_FILENO, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }
};

int create_output(const std::string& name) {
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) file_error(describe(name, "create", errno));
    return fd;
}

void close_output(int fd, const std::string& name) {
    if (::close(fd) != 0) file_error(describe(name, "close", errno));
}

// Runs the solver and the binding; the caller reports what is thrown. `output_fd` is the
// output created at start, so that a failure can empty it.
void solve_bound(const Program& program, int& output_fd, Writer& diag) {
    const std::string input_name = std::string(program.problem) + ".in";
    const std::string output_name = std::string(program.problem) + ".out";
    const std::string input = read_whole_file(input_name);

    if (program.binding == Binding::late_output) {
        StringSink answer;
        {
            Writer out(answer);
            program.solve(input, out, diag);
            out.flush();
        }
        int fd = create_output(output_name);
        output_fd = fd;
        FileSink file(fd, output_name);
        file.write(answer.bytes());
        output_fd = -1;
        close_output(fd, output_name);
        return;
    }

    output_fd = create_output(output_name);
    FileSink file(output_fd, output_name);
    Writer out(file, std::size_t{1} << 20);
    program.solve(input, out, diag);
    out.flush();
    int fd = output_fd;
    output_fd = -1;
    close_output(fd, output_name);
}

}  // namespace

int run(const Program& program) {
    ErrorStreamSink error_stream;
    Writer diag(error_stream, 4096);
    int output_fd = -1;
    int status = 0;
    std::string message;
    try {
        solve_bound(program, output_fd, diag);
    } catch (const Failure& failure) {
        status = failure.status();
        message = failure.message();
    } catch (const std::bad_alloc&) {
        status = status_rejected;
        message = "not enough memory for this instance";
    } catch (const std::length_error&) {
        status = status_rejected;
        message = "not enough memory for this instance";
    }
    if (status != 0 && output_fd >= 0) {
        // No partial answer: whatever reached the file is taken back. A device such as
        // /dev/full cannot be truncated, and holds nothing to take back.
        [[maybe_unused]] int ignored = ::ftruncate(output_fd, 0);
        ::close(output_fd);
    }
    try {
        diag.flush();
    } catch (...) {
    }
    if (status != 0) {
        std::string line(program.name);
        line += ": ";
        line += message;
        line += '\n';
        error_stream.write(line);
    }
    return status;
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
