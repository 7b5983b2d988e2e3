// inject: a preload library that makes the file calls of a program fail or fall short, or
// sends the program a signal at a chosen call, for the fault test (faults.py). It stands
// between the program and the C library's open, read, write, close, ftruncate, truncate and
// rename; what it does is chosen by environment variables:
//
//   FAULT_SHORT=N     every read and write of a file moves at most 1 + (call number % N)
//                     bytes (N = 1: one byte per call)
//   FAULT_EINTR=1     every odd-numbered read and write of a file first fails with EINTR,
//                     having moved nothing
//   FAULT_FAIL=read|write|close, FAULT_AT=K, FAULT_ERRNO=E
//                     the K-th call (from 1) of that kind fails with errno E (default EIO);
//                     a failing close still releases the descriptor, as Linux's does
//   FAULT_TRUNCATE=1  every ftruncate and truncate fails with EIO
//   FAULT_NOTEMP=1    every open of a new file (O_EXCL) fails with EACCES, as in a folder that
//                     may not be written: no temporary file can be made beside the output
//   FAULT_KILL=S, FAULT_KILL_AT=KIND:K
//                     just before the K-th call of KIND (read, write, close, open, rename), the
//                     program sends itself signal S; with S = SIGSTOP it stops there until it
//                     is continued, then makes the call. The opens counted are those for
//                     writing; a MIDDLE K is given by faults.py as a number.
//
// "A file" is any descriptor but the standard streams 0, 1 and 2, so the error line and the
// trace lines pass untouched; the closes counted are those of descriptors written to, so
// K = 1 is the close of the output whatever else the program opened and closed.
// The library holds no state but counters, and none of it is used unless a variable is set.
// Under AddressSanitizer it is preloaded after the sanitizer's runtime, whose interceptors
// then hand their calls on to it.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFn = ssize_t (*)(int, void*, size_t);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using CloseFn = int (*)(int);
using FtruncateFn = int (*)(int, off_t);
using TruncateFn = int (*)(const char*, off_t);
using OpenFn = int (*)(const char*, int, ...);
using RenameFn = int (*)(const char*, const char*);

enum class Kind { none, read, write, close, open, rename };

Kind kind_named(const char* text, std::size_t length) {
    static const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"read", Kind::read},
                 {"write", Kind::write},
                 {"close", Kind::close},
                 {"open", Kind::open},
                 {"rename", Kind::rename}};
    for (const auto& k : kinds)
        if (std::strlen(k.name) == length && std::strncmp(k.name, text, length) == 0) return k.kind;
    return Kind::none;
}

struct Settings {
    bool loaded = false;
    long short_limit = 0;
    bool eintr = false;
    Kind fail = Kind::none;
    long fail_at = 0;
    int fail_errno = EIO;
    bool fail_truncate = false;
    bool no_temporary = false;
    int kill_signal = 0;
    Kind kill_kind = Kind::none;
    long kill_at = 0;
};

Settings settings;
long read_calls = 0;
long write_calls = 0;
long close_calls = 0;
long calls_of[6];  // per kind, for FAULT_KILL_AT
constexpr int tracked = 4096;
bool written[tracked];  // descriptors that received a write since they were opened

long number(const char* name) {
    const char* text = std::getenv(name);
    return text == nullptr ? 0 : std::strtol(text, nullptr, 10);
}

const Settings& current() {
    if (!settings.loaded) {
        settings.loaded = true;
        settings.short_limit = number("FAULT_SHORT");
        settings.eintr = number("FAULT_EINTR") != 0;
        const char* fail = std::getenv("FAULT_FAIL");
        if (fail != nullptr) {
            if (std::strcmp(fail, "read") == 0) settings.fail = Kind::read;
            if (std::strcmp(fail, "write") == 0) settings.fail = Kind::write;
            if (std::strcmp(fail, "close") == 0) settings.fail = Kind::close;
        }
        settings.fail_at = number("FAULT_AT");
        if (number("FAULT_ERRNO") != 0)
            settings.fail_errno = static_cast<int>(number("FAULT_ERRNO"));
        settings.fail_truncate = number("FAULT_TRUNCATE") != 0;
        settings.no_temporary = number("FAULT_NOTEMP") != 0;
        settings.kill_signal = static_cast<int>(number("FAULT_KILL"));
        if (const char* at = std::getenv("FAULT_KILL_AT")) {
            if (const char* colon = std::strchr(at, ':')) {
                settings.kill_kind = kind_named(at, static_cast<std::size_t>(colon - at));
                settings.kill_at = std::strtol(colon + 1, nullptr, 10);
            }
        }
    }
    return settings;
}

template <class Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// Counts a call of `kind` and sends the chosen signal before the chosen one.
void maybe_kill(Kind kind) {
    const Settings& s = current();
    if (s.kill_signal == 0 || s.kill_kind != kind) return;
    if (++calls_of[static_cast<int>(kind)] == s.kill_at) kill(getpid(), s.kill_signal);
}

// What a read or write of `count` bytes becomes: -1 with errno set when it is to fail, else
// the number of bytes to move.
ssize_t decide(Kind kind, long call, size_t count) {
    const Settings& s = current();
    if (s.fail == kind && call == s.fail_at) {
        errno = s.fail_errno;
        return -1;
    }
    if (s.eintr && call % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    if (s.short_limit > 0 && count > 0) {
        const auto most = static_cast<size_t>(1 + call % s.short_limit);
        if (count > most) count = most;
    }
    return static_cast<ssize_t>(count);
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static const ReadFn real = next<ReadFn>("read");
    if (fd <= 2) return real(fd, buffer, count);
    maybe_kill(Kind::read);
    const ssize_t allowed = decide(Kind::read, ++read_calls, count);
    if (allowed < 0) return -1;
    return real(fd, buffer, static_cast<size_t>(allowed));
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static const WriteFn real = next<WriteFn>("write");
    if (fd <= 2) return real(fd, buffer, count);
    if (fd < tracked) written[fd] = true;
    maybe_kill(Kind::write);
    const ssize_t allowed = decide(Kind::write, ++write_calls, count);
    if (allowed < 0) return -1;
    return real(fd, buffer, static_cast<size_t>(allowed));
}

int close(int fd) {
    static const CloseFn real = next<CloseFn>("close");
    if (fd <= 2 || fd >= tracked || !written[fd]) return real(fd);
    written[fd] = false;
    maybe_kill(Kind::close);
    const Settings& s = current();
    if (s.fail == Kind::close && ++close_calls == s.fail_at) {
        real(fd);
        errno = s.fail_errno;
        return -1;
    }
    return real(fd);
}

int ftruncate(int fd, off_t length) {
    static const FtruncateFn real = next<FtruncateFn>("ftruncate");
    if (current().fail_truncate) {
        errno = EIO;
        return -1;
    }
    return real(fd, length);
}

int truncate(const char* path, off_t length) {
    static const TruncateFn real = next<TruncateFn>("truncate");
    if (current().fail_truncate) {
        errno = EIO;
        return -1;
    }
    return real(path, length);
}

// Opens for writing are counted; a new file's open (O_EXCL) fails where no temporary may be
// made. open and open64 are the same call under two names; both are taken.
static int open_with(const char* name, const char* path, int flags, mode_t mode) {
    const auto real = next<OpenFn>(name);
    if ((flags & O_ACCMODE) != O_RDONLY) {
        maybe_kill(Kind::open);
        if ((flags & O_EXCL) != 0 && current().no_temporary) {
            errno = EACCES;
            return -1;
        }
    }
    return real(path, flags, mode);
}

// The mode argument, there only where the flags create a file.
static mode_t mode_in(int flags, va_list rest) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = mode_in(flags, rest);
    va_end(rest);
    return open_with("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = mode_in(flags, rest);
    va_end(rest);
    return open_with("open64", path, flags, mode);
}

int rename(const char* from, const char* to) {
    static const RenameFn real = next<RenameFn>("rename");
    maybe_kill(Kind::rename);
    return real(from, to);
}

}  // extern "C"
