// The platform layer on POSIX systems (Linux): the output opened without waiting for a FIFO's
// reader, standard error, signals, an anonymous mapping for the input and huge pages for large
// blocks. The file calls it shares with the WebAssembly side are in platform_posix_files.cpp.
// Bytes are written as they are.
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.hpp"
#include "posix_file.hpp"

namespace frame::platform {

using posix::descriptor;
using posix::open_file;

bool pipe_without_reader(const std::string& path, Error error) {
    struct stat info {};
    return error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Opened without blocking: a FIFO that no process reads then fails with ENXIO instead of
// holding the open until a reader comes. Once open the file is made blocking again, so that a
// slow reader is waited for.
Error File::create(const std::string& name) {
    if (const Error error = open_file(handle_, name, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK))
        return error;
    const int flags = ::fcntl(descriptor(handle_), F_GETFL);
    if (flags < 0 || ::fcntl(descriptor(handle_), F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const Error error = errno;
        discard();
        return error;
    }
    return 0;
}

Error check_writable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Standard error is the caller's: it may have been left non-blocking, and is then waited for.
Error write_error_stream(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(STDERR_FILENO, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{STDERR_FILENO, POLLOUT, 0};
            if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
            return errno;
        }
        if (put < 0) return errno;
        if (put == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

namespace {

// What a signal that ends the run takes back; read by the handler, so lock-free atomics.
std::atomic<const char*> temporary_on_signal{nullptr};
std::atomic<int> descriptor_on_signal{-1};
static_assert(std::atomic<const char*>::is_always_lock_free);
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGXCPU};

// Async-signal-safe throughout: unlink, ftruncate, signal and raise. The signal raised again
// is blocked while the handler runs and ends the program, by its default action, as the
// handler returns.
extern "C" void end_by_signal(int sig) {
    const int saved = errno;
    if (const char* name = temporary_on_signal.load()) ::unlink(name);
    if (const int fd = descriptor_on_signal.load(); fd >= 0) (void)::ftruncate(fd, 0);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    errno = saved;
}

}  // namespace

void prepare_signals() {
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    struct sigaction action {};
    action.sa_handler = end_by_signal;
    sigemptyset(&action.sa_mask);
    for (const int sig : ending_signals) sigaddset(&action.sa_mask, sig);
    action.sa_flags = SA_RESTART;
    for (const int sig : ending_signals) {
        struct sigaction before {};
        if (::sigaction(sig, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        ::sigaction(sig, &action, nullptr);
    }
}

void remove_on_signal(const char* temporary) {
    temporary_on_signal.store(temporary);
}

void empty_on_signal(const File* file) {
    descriptor_on_signal.store(file == nullptr ? -1 : descriptor(file->handle_));
}

// A program started with descriptor 0, 1 or 2 closed would be handed the next file it opens
// as that descriptor, and whatever is meant for that stream would land in the file (trace
// lines in the answer).
Error open_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int opened = ::open(null_device, fd == 0 ? O_RDONLY : O_WRONLY);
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

// A fresh buffer filled by read() takes a page fault per 4 KiB page it touches, which costs
// more than the copy itself on a large input; this one asks for huge pages where the system
// allows it and has its pages made ready in one call before the reading. Both are hints:
// where the system refuses them, read() takes the faults instead.
char* grow_memory(char* data, std::size_t old_capacity, std::size_t capacity) {
    void* place = data == nullptr ? ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                                  : ::mremap(data, old_capacity, capacity, MREMAP_MAYMOVE);
    if (place == MAP_FAILED) return nullptr;
    char* block = static_cast<char*>(place);
    if (capacity >= huge_page) ::madvise(block, capacity, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    ::madvise(block + old_capacity, capacity - old_capacity, MADV_POPULATE_WRITE);
#endif
    return block;
}

void release_memory(char* data, std::size_t capacity) {
    ::munmap(data, capacity);
}

// Fresh memory costs a page fault per page touched, far more than writing it when the pages
// are 4 KiB; huge pages cut that 512-fold. The system grants them only to aligned ranges, so
// the mapping is made one huge page larger and trimmed to an aligned start; its end is not
// rounded, so that the block takes no more of the address space than malloc would give it
// (its last part short of a huge page stays in small pages). Its pages are left unpopulated:
// a block reserved for the worst case costs only what is touched.
void* map_block(std::size_t size) {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGE_SIZE));
    if (size == 0 || size > SIZE_MAX - 2 * huge_page) return nullptr;
    const std::size_t length = (size + page - 1) / page * page;
    void* place = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (place == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(place);
    const std::size_t head =
        (huge_page - reinterpret_cast<std::uintptr_t>(start) % huge_page) % huge_page;
    if (head > 0) ::munmap(start, head);
    ::munmap(start + head + length, huge_page - head);  // never empty: head < huge_page
    ::madvise(start + head, length, MADV_HUGEPAGE);
    return start + head;
}

void unmap_block(void* block, std::size_t size) {
    ::munmap(block, size);
}

std::uint64_t physical_memory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long page_size = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0) return 0;
    const auto count = static_cast<std::uint64_t>(pages);
    const auto size = static_cast<std::uint64_t>(page_size);
    return count > UINT64_MAX / size ? UINT64_MAX : count * size;
}

}  // namespace frame::platform
