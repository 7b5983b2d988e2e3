#include "run.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>

namespace frame {
namespace {

constexpr const char* out_of_memory = "not enough memory for this instance";

std::string describe(std::string_view file, std::string_view action, int error) {
    std::string message(file);
    message += ": cannot ";
    message += action;
    message += ": ";
    message += std::strerror(error);
    return message;
}

// A program started with descriptor 0, 1 or 2 closed would be handed the next file it opens
// as that descriptor, and whatever is meant for that stream would land in the file (trace
// lines in the answer). Each closed one is opened on /dev/null first. Returns the error
// number when that cannot be done, 0 otherwise.
int open_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) return errno;
        if (opened != fd) {  // the lowest free descriptor is `fd`, so this is only a safeguard
            const int moved = ::dup2(opened, fd);
            const int error = errno;
            ::close(opened);
            if (moved < 0) return error;
        }
    }
    return 0;
}

// The input's bytes, in anonymous memory of their own. A fresh buffer filled by read() takes a
// page fault per 4 KiB page it touches, which costs more than the copy itself on a large
// input; this one asks for huge pages where the system allows it and has its pages made
// ready in one call before the reading. The input file itself is never mapped: a file cut
// short while mapped would end the program with a bus error.
class InputBuffer {
  public:
    InputBuffer() = default;
    ~InputBuffer() {
        if (data_ != nullptr) ::munmap(data_, capacity_);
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
        constexpr std::size_t huge = std::size_t{1} << 21;
        const std::size_t unit = wanted >= huge ? huge : std::size_t{1} << 12;
        if (wanted > SIZE_MAX - unit) throw std::bad_alloc();
        const std::size_t capacity = (wanted + unit - 1) / unit * unit;
        void* place = data_ == nullptr ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                       : ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE);
        if (place == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<char*>(place);
        const std::size_t old_capacity = capacity_;
        capacity_ = capacity;
        // Both are hints: where the system refuses them, read() takes the faults instead.
        if (capacity >= huge) ::madvise(data_, capacity, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
        ::madvise(data_ + old_capacity, capacity - old_capacity, MADV_POPULATE_WRITE);
#endif
    }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

void read_whole_file(const std::string& name, InputBuffer& input) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) file_error(describe(name, "open", errno));
    try {
        // A regular file is read in one piece of its size and one more byte, which sees the
        // end (or a file that grew); anything else grows the buffer as it comes.
        struct stat info {};
        std::size_t expected = 0;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            expected = static_cast<std::size_t>(info.st_size);
        input.reserve(expected + 1);
        for (;;) {
            if (input.free_size() == 0) {
                if (input.bytes().size() > SIZE_MAX / 2) throw std::bad_alloc();
                input.reserve(2 * input.bytes().size());
            }
            ssize_t got = ::read(fd, input.free_space(), input.free_size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) file_error(describe(name, "read", errno));
            if (got == 0) break;
            input.grew(static_cast<std::size_t>(got));
        }
        // A zero byte follows the input, as it follows the bytes of a string.
        if (input.free_size() == 0) input.reserve(input.bytes().size() + 1);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

// Writes all of `bytes`, going on after a short write or an interrupted one.
void write_all(int fd, std::string_view bytes, const std::string& name) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) file_error(describe(name, "write", errno));
        if (put == 0) file_error(describe(name, "write", EIO));  // would otherwise never end
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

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

// The path a name leads to: the name itself, or the file that a symbolic link names.
std::string resolved(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) return name;
    std::string path(real);
    std::free(real);
    return path;
}

// The answer's file, "<problem>.out", and how a failed run takes back what it put there.
//
// Created at start (`create`): the file itself is created or truncated; a failure afterwards
// empties it (a truncation that fails removes it), by name once a failed close has taken the
// descriptor. Created late (`create_late`): the answer goes to a new temporary file beside the
// output, which is renamed over it only once written and closed; a failure removes the
// temporary, so "<problem>.out" stays as it was and is never seen half written. An output
// that is no regular file (a device such as /dev/full, a pipe) is written directly in both
// cases and holds nothing to take back.
class OutputFile {
  public:
    explicit OutputFile(std::string name) : name_(std::move(name)) {}
    ~OutputFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void create() {
        fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) file_error(describe(name_, "create", errno));
        struct stat info {};
        if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
            created_ = true;
            device_ = info.st_dev;
            inode_ = info.st_ino;
        }
    }

    void create_late() {
        // A link is followed: the file it leads to is the one replaced.
        const std::string target = resolved(name_);
        struct stat info {};
        if (::stat(target.c_str(), &info) != 0 ? errno != ENOENT || target != name_
                                               : !S_ISREG(info.st_mode)) {
            create();  // a device, a pipe, a directory (which fails), a path it cannot see
            return;
        }
        // A file that may not be written is not replaced either.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
            file_error(describe(name_, "create", errno));
        target_ = target;
        const std::size_t slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        // The name is new (O_EXCL), made of the process number and the clock, never of input.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        for (unsigned attempt = 0;; ++attempt) {
            std::string candidate = folder;
            candidate += '.';
            candidate += base;
            candidate += '.';
            candidate += std::to_string(::getpid());
            candidate += '.';
            candidate += std::to_string(now.tv_nsec + attempt);
            fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                temporary_ = std::move(candidate);
                return;
            }
            if (errno != EEXIST || attempt == 99) file_error(describe(name_, "create", errno));
        }
    }

    void write(std::string_view bytes) { write_all(fd_, bytes, name_); }

    // Closes the file, checked, and puts a temporary in place.
    void commit() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) file_error(describe(name_, "close", errno));
        if (temporary_.empty()) return;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0)
            file_error(describe(name_, "create", errno));
        temporary_.clear();
    }

    // Takes back what this run put in place; returns "" or, when that could not be done, a
    // note for the error line.
    std::string abandon() {
        if (!temporary_.empty()) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            if (::unlink(temporary_.c_str()) == 0 || errno == ENOENT) return "";
            return "; the unfinished answer " + temporary_ + " could not be removed";
        }
        if (!created_) {  // nothing created, or nothing that can hold an answer
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
            return "";
        }
        bool emptied = false;
        if (fd_ >= 0) {
            emptied = ::ftruncate(fd_, 0) == 0;
            ::close(fd_);
            fd_ = -1;
        }
        if (emptied) return "";
        // By name: the descriptor is gone (a failed close) or cannot truncate. Only the file
        // this run wrote is touched, not one that has taken its place since.
        struct stat info {};
        if (::stat(name_.c_str(), &info) != 0 || info.st_dev != device_ || info.st_ino != inode_)
            return "";
        if (::truncate(name_.c_str(), 0) == 0) return "";
        if (::unlink(resolved(name_).c_str()) == 0) return "";
        return "; the partial answer in " + name_ + " could not be emptied or removed";
    }

  private:
    std::string name_;       // "<problem>.out", the name that messages give
    std::string target_;     // what a temporary is renamed over: the output or a link's file
    std::string temporary_;  // set while a temporary exists
    int fd_ = -1;
    bool created_ = false;  // a regular file that this run created or truncated
    dev_t device_ = 0;
    ino_t inode_ = 0;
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
    if (const int error = open_standard_descriptors(); error != 0) {
        attempt(ending, [&] { file_error(describe("/dev/null", "open", error)); });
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
