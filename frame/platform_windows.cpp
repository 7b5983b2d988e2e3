// The platform layer on Windows: the Win32 API, names in UTF-16, files and standard error in
// text mode (every "\n" written as "\r\n"), the input read in binary.
//
// Errors are Win32 error codes. The common ones are given the words glibc's strerror gives
// for their POSIX counterparts, so that a message reads the same on both systems. A directory
// opened as the input or the output is reported as ERROR_DIRECTORY_NOT_SUPPORTED, "Is a
// directory", as on Linux. A link at the output is not followed: the late output replaces the
// name itself.
//
// Compiled in the Windows build only; elsewhere (the Linux lint's pass over every source) it
// is empty.
#ifdef _WIN32

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>

#include "platform.hpp"

namespace frame::platform {

const char* const path_separators = "/\\";
const char* const null_device = "NUL";

namespace {

// ERROR_DIRECTORY_NOT_SUPPORTED, "An operation is not supported on a directory", which MinGW's
// headers do not name.
constexpr Error is_a_directory = 336;

// The words of the POSIX counterpart, as glibc's strerror gives them; null where there is none.
const char* posix_words(Error error) {
    switch (static_cast<DWORD>(error)) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return "No such file or directory";
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_CURRENT_DIRECTORY:
        case ERROR_NETWORK_ACCESS_DENIED:
            return "Permission denied";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "No space left on device";
        case is_a_directory:
            return "Is a directory";
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return "File exists";
        case ERROR_FILE_TOO_LARGE:
            return "File too large";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "Cannot allocate memory";
        case ERROR_TOO_MANY_OPEN_FILES:
            return "Too many open files";
        case ERROR_INVALID_HANDLE:
            return "Bad file descriptor";
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
        case ERROR_IO_DEVICE:
            return "Input/output error";
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return "Broken pipe";
        case ERROR_FILENAME_EXCED_RANGE:
            return "File name too long";
        case ERROR_NOT_SAME_DEVICE:
            return "Invalid cross-device link";
        default:
            return nullptr;
    }
}

std::wstring wide(const std::string& name) {
    const int length = static_cast<int>(name.size());
    const int count = ::MultiByteToWideChar(CP_UTF8, 0, name.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(count), L'\0');
    if (count > 0) ::MultiByteToWideChar(CP_UTF8, 0, name.data(), length, text.data(), count);
    return text;
}

// A File keeps its handle as an integer, as it keeps a descriptor on POSIX systems.
HANDLE handle_of(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens `path` as CreateFileW does; INVALID_HANDLE_VALUE and GetLastError() when it cannot.
HANDLE open_path(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
    return ::CreateFileW(wide(path).c_str(), access, share_all, nullptr, disposition, flags,
                         nullptr);
}

// A file that holds bytes (a disk file, not a device, a pipe or a directory), and its record.
bool regular(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    return ::GetFileType(handle) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(handle, &info) != 0 &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileId id_of(const BY_HANDLE_FILE_INFORMATION& info) {
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

Error open_file(std::intptr_t& handle, const std::string& name, DWORD access, DWORD disposition,
                DWORD flags) {
    const HANDLE opened = open_path(name, access, disposition, flags);
    if (opened == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Writing to a directory is refused as access denied; Linux says what it is.
        if (error == ERROR_ACCESS_DENIED) {
            const DWORD attributes = ::GetFileAttributesW(wide(name).c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return is_a_directory;
        }
        return static_cast<Error>(error);
    }
    handle = reinterpret_cast<std::intptr_t>(opened);
    return 0;
}

// Writes all of `size` bytes at `data`.
Error write_all(HANDLE handle, const char* data, std::size_t size) {
    while (size > 0) {
        const DWORD piece = size > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(size);
        DWORD put = 0;
        if (::WriteFile(handle, data, piece, &put, nullptr) == 0)
            return static_cast<Error>(::GetLastError());
        if (put == 0) return ERROR_WRITE_FAULT;  // would otherwise never end
        data += put;
        size -= put;
    }
    return 0;
}

// Writes `bytes` as text, each "\n" as "\r\n", through a buffer of its own on the stack: no
// memory is asked for, so that the error line can be written when there is none.
Error write_text(HANDLE handle, std::string_view bytes) {
    char chunk[16384];
    std::size_t used = 0;
    while (!bytes.empty()) {
        const std::string_view window = bytes.substr(0, sizeof chunk - 2 - used);
        const std::size_t line = window.find('\n');
        const std::size_t take = line == std::string_view::npos ? window.size() : line;
        std::memcpy(chunk + used, bytes.data(), take);
        used += take;
        bytes.remove_prefix(take);
        if (line != std::string_view::npos) {
            chunk[used++] = '\r';
            chunk[used++] = '\n';
            bytes.remove_prefix(1);
        }
        if (used + 2 >= sizeof chunk || bytes.empty()) {
            if (const Error error = write_all(handle, chunk, used)) return error;
            used = 0;
        }
    }
    return 0;
}

}  // namespace

std::string error_text(Error error) {
    if (const char* words = posix_words(error)) return words;
    char text[512];
    DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
        nullptr, static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
    // The system's sentences end with a full stop and blanks; the messages here end bare.
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '.' ||
                          text[length - 1] == '\r' || text[length - 1] == '\n'))
        --length;
    if (length == 0) return "error " + std::to_string(error);
    return std::string(text, length);
}
bool not_found(Error error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}
bool already_exists(Error error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}
bool pipe_without_reader(const std::string&, Error) {
    return false;  // a named pipe's own errors say what is wrong
}

Error File::open_to_read(const std::string& name) {
    // Backup semantics open a directory too, so that reading it is reported as on Linux.
    return open_file(handle_, name, GENERIC_READ, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN);
}
Error File::create(const std::string& name) {
    return open_file(handle_, name, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
}
Error File::create_new(const std::string& name) {
    return open_file(handle_, name, GENERIC_WRITE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
}

std::uint64_t File::regular_size() const {
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (!regular(handle_of(handle_), info) || ::GetFileSizeEx(handle_of(handle_), &size) == 0 ||
        size.QuadPart <= 0)
        return 0;
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<FileId> File::identity() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!regular(handle_of(handle_), info)) return std::nullopt;
    return id_of(info);
}

std::optional<std::uint32_t> File::permissions() const {
    return std::nullopt;
}

Error File::set_permissions(std::uint32_t) {
    return 0;
}

Error File::read(char* into, std::size_t room, std::size_t& got) {
    got = 0;
    const DWORD piece = room > (DWORD{1} << 30) ? DWORD{1} << 30 : static_cast<DWORD>(room);
    DWORD count = 0;
    const bool read = ::ReadFile(handle_of(handle_), into, piece, &count, nullptr) != 0;
    const DWORD error = read ? 0 : ::GetLastError();
    if (!read || count == 0) {  // the end, or no bytes to be had: a directory says so here
        BY_HANDLE_FILE_INFORMATION info{};
        if (::GetFileInformationByHandle(handle_of(handle_), &info) != 0 &&
            (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return is_a_directory;
    }
    if (!read)
        return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF
                   ? 0  // the end of a pipe or a file
                   : static_cast<Error>(error);
    got = count;
    return 0;
}

Error File::write(std::string_view bytes) {
    return write_text(handle_of(handle_), bytes);
}

Error File::truncate() {
    const LARGE_INTEGER start{};
    if (::SetFilePointerEx(handle_of(handle_), start, nullptr, FILE_BEGIN) == 0 ||
        ::SetEndOfFile(handle_of(handle_)) == 0)
        return static_cast<Error>(::GetLastError());
    return 0;
}

Error File::close() {
    const HANDLE handle = handle_of(handle_);
    handle_ = closed;
    return ::CloseHandle(handle) != 0 ? 0 : static_cast<Error>(::GetLastError());
}

void File::discard() {
    if (handle_ != closed) ::CloseHandle(handle_of(handle_));
    handle_ = closed;
}

PathKind kind_of(const std::string& path) {
    // Opened without asking for access: the kind of a device shows only in its handle.
    const HANDLE handle = open_path(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE)
        return not_found(static_cast<Error>(::GetLastError())) ? PathKind::missing
                                                               : PathKind::unseen;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool is_regular = regular(handle, info);
    ::CloseHandle(handle);
    return is_regular ? PathKind::regular : PathKind::other;
}

std::optional<FileId> identity_of(const std::string& path) {
    const HANDLE handle = open_path(path, 0, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) return std::nullopt;
    return id_of(info);
}

std::string resolved(const std::string& name) {
    return name;
}

Error check_writable(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return static_cast<Error>(::GetLastError());
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? ERROR_ACCESS_DENIED : 0;
}
Error truncate_file(const std::string& path) {
    const HANDLE handle = open_path(path, GENERIC_WRITE, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) return static_cast<Error>(::GetLastError());
    ::CloseHandle(handle);
    return 0;
}
Error remove_file(const std::string& path) {
    return ::DeleteFileW(wide(path).c_str()) != 0 ? 0 : static_cast<Error>(::GetLastError());
}
Error replace_file(const std::string& from, const std::string& to) {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0
               ? 0
               : static_cast<Error>(::GetLastError());
}

Error write_error_stream(std::string_view bytes) {
    const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;  // none: as the null device
    return write_text(handle, bytes);
}

namespace {

// The C runtime's SIGINT (Ctrl-C) and SIGTERM; the handler runs on a thread of its own. The
// temporary's wide name is made when it is set, so the handler only reads it.
std::wstring wide_temporary;
std::atomic<const wchar_t*> temporary_on_signal{nullptr};
std::atomic<HANDLE> handle_on_signal{INVALID_HANDLE_VALUE};

extern "C" void end_by_signal(int sig) {
    if (const wchar_t* name = temporary_on_signal.load()) ::DeleteFileW(name);
    if (const HANDLE handle = handle_on_signal.load(); handle != INVALID_HANDLE_VALUE) {
        const LARGE_INTEGER start{};
        if (::SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) != 0) ::SetEndOfFile(handle);
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void prepare_signals() {
    for (const int sig : {SIGINT, SIGTERM}) {
        const auto before = std::signal(sig, end_by_signal);
        if (before == SIG_IGN) std::signal(sig, SIG_IGN);
    }
}

void remove_on_signal(const char* temporary) {
    temporary_on_signal.store(nullptr);
    if (temporary == nullptr) return;
    wide_temporary = wide(temporary);
    temporary_on_signal.store(wide_temporary.c_str());
}

void empty_on_signal(const File* file) {
    handle_on_signal.store(file == nullptr ? INVALID_HANDLE_VALUE : handle_of(file->handle_));
}

// A closed standard stream has no handle, and no file the program opens takes its place.
Error open_standard_streams() {
    return 0;
}

char* grow_memory(char* data, std::size_t old_capacity, std::size_t capacity) {
    void* place = ::VirtualAlloc(nullptr, capacity, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (place == nullptr) return nullptr;
    if (data != nullptr) {
        std::memcpy(place, data, old_capacity);
        ::VirtualFree(data, 0, MEM_RELEASE);
    }
    return static_cast<char*>(place);
}

void release_memory(char* data, std::size_t) {
    ::VirtualFree(data, 0, MEM_RELEASE);
}

std::uint64_t physical_memory() {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return ::GlobalMemoryStatusEx(&status) != 0 ? status.ullTotalPhys : 0;
}

std::int64_t process_number() {
    return ::GetCurrentProcessId();
}

std::int64_t clock_nanoseconds() {
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const std::uint64_t ticks = (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    return static_cast<std::int64_t>(ticks % 10000000 * 100);  // ticks of 100 ns
}

}  // namespace frame::platform

#endif  // _WIN32
