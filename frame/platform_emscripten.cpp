// The platform layer in WebAssembly (Emscripten): the POSIX calls that Emscripten's file system
// gives (an in-memory file system in a browser, a folder of the machine mounted under Node),
// the C library's strerror, memory from malloc. Bytes are written as they are.
//
// What the system has not got is left out, each with the reason:
//   signals    a WebAssembly program receives none; a run is ended from outside by ending its
//              worker or its process, which takes the whole file system view with it;
//   FIFOs      there are none to wait on: creating the output never blocks;
//   mremap, madvise, huge pages
//              the memory is one linear block that only grows: the input grows by realloc,
//              and the solvers keep the standard allocator (FRAME_STANDARD_ALLOCATOR);
//   descriptors 0, 1, 2
//              are the runtime's own and always open.
// Standard error goes to the page or to Node byte for byte through `frame_error_bytes` (the
// runtime's own stream would split it into lines and decode it as UTF-8).
//
// Compiled in the WebAssembly build only; elsewhere (the native lint's pass over every source)
// it is empty.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/heap.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.hpp"

// Hands `size` bytes at `data` to Module.frameErrorBytes (the runner's: the page keeps them,
// Node writes them to its standard error); returns 0, or an errno where there is no taker.
// NOLINTBEGIN: the macro declares a JavaScript function.
EM_JS(int, frame_error_bytes, (const char* data, std::size_t size), {
    if (typeof Module["frameErrorBytes"] != "function") return 5;  // EIO
    Module["frameErrorBytes"](HEAPU8.slice(data, data + size));
    return 0;
});
// NOLINTEND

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
bool pipe_without_reader(const std::string& /*path*/, Error /*error*/) {
    return false;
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
Error File::create(const std::string& name) {
    return open_file(handle_, name, O_WRONLY | O_CREAT | O_TRUNC);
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
    return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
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
    return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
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
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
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

Error write_error_stream(std::string_view bytes) {
    if (bytes.empty()) return 0;
    return frame_error_bytes(bytes.data(), bytes.size());
}

void prepare_signals() {}
void remove_on_signal(const char* /*temporary*/) {}
void empty_on_signal(const File* /*file*/) {}

Error open_standard_streams() {
    return 0;
}

char* grow_memory(char* data, std::size_t /*old_capacity*/, std::size_t capacity) {
    return static_cast<char*>(std::realloc(data, capacity));
}

void release_memory(char* data, std::size_t /*capacity*/) {
    std::free(data);
}

void* map_block(std::size_t /*size*/) {
    return nullptr;
}

void unmap_block(void* /*block*/, std::size_t /*size*/) {}

// The most the program's memory may grow to: what "the machine's memory" is to it.
std::uint64_t physical_memory() {
    return emscripten_get_heap_max();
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

#endif  // __EMSCRIPTEN__
