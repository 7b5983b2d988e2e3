// The file calls the two POSIX platform sides share (Linux, and WebAssembly through
// Emscripten's POSIX file system): errno and strerror, files by descriptor and by name, what
// names a temporary file. What differs between them (creating the output, standard error,
// signals, memory) stays in platform_posix.cpp and platform_emscripten.cpp.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform.hpp"
#include "posix_file.hpp"

namespace frame::platform {

using posix::descriptor;
using posix::open_file;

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

Error File::open_to_read(const std::string& name) {
    return open_file(handle_, name, O_RDONLY);
}

// O_EXCL makes the open fail with EEXIST when the name is taken, even by a dangling link;
// place_temporary() in run.cpp relies on that to move on to another name.
Error File::create_new(const std::string& name) {
    return open_file(handle_, name, O_WRONLY | O_CREAT | O_EXCL);
}

// The result 0 covers an empty file, a device or pipe, and a failed fstat alike.
std::uint64_t File::regular_size() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        return static_cast<std::uint64_t>(info.st_size);
    return 0;
}

// An inode number is unique only within its device, so both are kept. OutputFile::create() takes a
// value here as the sign that the output can be emptied again.
std::optional<FileId> File::identity() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::optional<std::uint32_t> File::permissions() const {
    struct stat info {};
    if (::fstat(descriptor(handle_), &info) != 0) return std::nullopt;
    // Drops the file type and the set-id and sticky bits: 0100644 becomes 0644.
    return static_cast<std::uint32_t>(info.st_mode & 0777);
}

Error File::set_permissions(std::uint32_t bits) {
    return ::fchmod(descriptor(handle_), static_cast<mode_t>(bits)) == 0 ? 0 : errno;
}

// One successful read, which may bring fewer bytes than `room`. Returning 0 with `got` at 0 means
// the end; on an error `got` is left as it was.
Error File::read(char* into, std::size_t room, std::size_t& got) {
    for (;;) {
        const ssize_t count = ::read(descriptor(handle_), into, room);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return errno;
        got = static_cast<std::size_t>(count);
        return 0;
    }
}

// The kernel may take only part: if 4 of 10 bytes go, the next turn offers the other 6. After an
// error, some bytes may already be in the file.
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

// The file offset does not move, so a later write through this handle would leave zero bytes
// before it.
Error File::truncate() {
    return ::ftruncate(descriptor(handle_), 0) == 0 ? 0 : errno;
}

Error File::close() {
    const int fd = descriptor(handle_);
    // Forgotten before the call, so that after a failed close discard() cannot close a descriptor
    // number since given to another file.
    handle_ = closed;
    return ::close(fd) == 0 ? 0 : errno;
}

void File::discard() {
    if (handle_ != closed) ::close(descriptor(handle_));
    handle_ = closed;
}

// stat follows links, so a dangling link counts as missing.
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

// Only a link in the last component is followed; a link that realpath cannot resolve gives `name`
// back.
std::string resolved(const std::string& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    char* real = ::realpath(name.c_str(), nullptr);
    if (real == nullptr) return name;
    std::string path(real);
    std::free(real);
    return path;
}

Error truncate_file(const std::string& path) {
    return ::truncate(path.c_str(), 0) == 0 ? 0 : errno;
}
Error remove_file(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}
// rename replaces `to` in one step but cannot cross file systems, hence a temporary beside its
// target.
Error replace_file(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::int64_t process_number() {
    return ::getpid();
}

std::int64_t clock_nanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Only the part within the second, 0 to 999999999.
    return now.tv_nsec;
}

}  // namespace frame::platform

#endif  // _WIN32
