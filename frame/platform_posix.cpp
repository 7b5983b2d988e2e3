// The platform layer on POSIX systems (Linux): descriptors, errno and strerror, an anonymous
// mapping for the input. Bytes are written as they are.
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

namespace frame::platform {

const char* const path_separators = "/";
const char* const null_device = "/dev/null";

std::string error_text(Error error) {
    return std::strerror(error);
}
bool not_found(Error error) {
    return error == ENOENT;
}
bool already_exists(Error error) {
    return error == EEXIST;
}
bool pipe_without_reader(const std::string& path, Error error) {
    struct stat info {};
    return error == ENXIO && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

namespace {

int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

Error open_file(std::intptr_t& handle, const std::string& name, int flags) {
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
}

}  // namespace

Error File::open_to_read(const std::string& name) {
    return open_file(handle_, name, O_RDONLY);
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
Error File::create_new(const std::string& name) {
    return open_file(handle_, name, O_WRONLY | O_CREAT | O_EXCL);
}

std::uint64_t File::regular_size() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        return static_cast<std::uint64_t>(info.st_size);
    return 0;
}

std::optional<FileId> File::identity() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

std::optional<std::uint32_t> File::permissions() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(info.st_mode & 0777);
}

Error File::set_permissions(std::uint32_t bits) {
    return ::fchmod(descriptor(handle_), static_cast<mode_t>(bits)) == 0 ? 0 : errno;
}

Error File::read(char* into, std::size_t room, std::size_t& got) {
    for (;;) {
        const ssize_t count = ::read(descriptor(handle_), into, room);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        got = static_cast<std::size_t>(count);
        return 0;
    }
}

Error File::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(descriptor(handle_), bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        if (put == 0) return EIO;  // would otherwise never end
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

Error File::truncate() {
    return ::ftruncate(descriptor(handle_), 0) == 0 ? 0 : errno;
}

Error File::close() {
    const int fd = descriptor(handle_);
    handle_ = closed;
    return ::close(fd) == 0 ? 0 : errno;
}

void File::discard() {
    if (handle_ != closed) ::close(descriptor(handle_));
    handle_ = closed;
}

PathKind kind_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? PathKind::missing : PathKind::unseen;
    return S_ISREG(info.st_mode) ? PathKind::regular : PathKind::other;
}

std::optional<FileId> identity_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

std::string resolved(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) return name;
    std::string path(real);
    std::free(real);
    return path;
}

Error check_writable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}
Error truncate_file(const std::string& path) {
    return ::truncate(path.c_str(), 0) == 0 ? 0 : errno;
}
Error remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}
Error replace_file(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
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

std::int64_t process_number() {
    return ::getpid();
}

std::int64_t clock_nanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_nsec;
}

}  // namespace frame::platform
