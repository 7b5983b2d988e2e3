// The frame's one door to the operating system: files by handle and by name, standard error,
// memory for the input, the machine's memory and what names a temporary file. `run.cpp` holds
// the logic of the bindings (what is created when, what a failure takes back) and calls only
// this; `platform_posix.cpp` implements it with POSIX calls, `platform_emscripten.cpp` for
// WebAssembly (the two share their file calls, `platform_posix_files.cpp`), and
// `platform_windows.cpp` with the Win32 API, the build choosing one.
//
// An error is the system's own number (errno, or a Win32 error code), 0 for success;
// `error_text` gives its plain words, on Windows the same as glibc's strerror gives where the
// two systems have an equivalent ("No such file or directory", "Permission denied", "No space
// left on device", "Is a directory"), the system's own text otherwise.
//
// Text mode: on Windows every "\n" written to a file or to standard error becomes "\r\n";
// elsewhere bytes are written as they are. Reading is always binary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace frame::platform {

using Error = int;

std::string error_text(Error error);
bool not_found(Error error);       // the file, or a folder on its path, does not exist
bool already_exists(Error error);  // a new file's name is taken
// Opening `path` for writing failed with `error` because it is a pipe that no process reads.
bool pipe_without_reader(const std::string& path, Error error);

// What a file is, as a device number and a file number: the same file whatever name leads to it.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    bool operator==(const FileId&) const = default;
};

// An open file. It closes itself, unchecked, unless `close` (checked) came first.
class File {
  public:
    File() = default;
    ~File() { discard(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool is_open() const { return handle_ != closed; }

    Error open_to_read(const std::string& name);
    // Created, or an existing file truncated. A pipe that no process reads fails at once
    // (`pipe_without_reader`) instead of waiting for a reader for ever.
    Error create(const std::string& name);
    Error create_new(const std::string& name);  // only where nothing has the name yet
    void swap(File& other) noexcept { std::swap(handle_, other.handle_); }

    // The size of a regular file; 0 for anything else (a device, a pipe) or where unknown.
    std::uint64_t regular_size() const;
    // The identity of a regular file; none for anything else.
    std::optional<FileId> identity() const;
    // The permission bits of the file (POSIX; none on Windows), and setting them.
    std::optional<std::uint32_t> permissions() const;
    Error set_permissions(std::uint32_t bits);

    // Reads up to `room` bytes; `got` is 0 at the end. Interrupted reads are retried.
    Error read(char* into, std::size_t room, std::size_t& got);
    // Writes all of `bytes`, as text, going on after short and interrupted writes.
    Error write(std::string_view bytes);
    Error truncate();  // to no bytes at all
    Error close();     // checked; the file is closed whatever it returns
    void discard();    // closed, unchecked

  private:
    friend void empty_on_signal(const File* file);
    static constexpr std::intptr_t closed = -1;
    std::intptr_t handle_ = closed;  // a descriptor, or a Windows handle
};

// Files by name.
enum class PathKind { regular, other, missing, unseen };  // unseen: it cannot be looked at
PathKind kind_of(const std::string& path);
std::optional<FileId> identity_of(const std::string& path);
// The path a name leads to: the name itself, or the file that a symbolic link there names.
std::string resolved(const std::string& name);
// Whether this process may write the file: 0, or the error that writing it would meet.
Error check_writable(const std::string& path);
Error truncate_file(const std::string& path);
Error remove_file(const std::string& path);
Error replace_file(const std::string& from, const std::string& to);  // `to` replaced at once
// The characters that end a folder's name in a path.
extern const char* const path_separators;

// Standard error, written whole where it can be, waiting where it is a pipe that is full.
// Returns 0 or the error that stopped it (a pipe whose reader has gone, a full device); the
// error line's own failure cannot be reported anywhere. Needs no memory.
Error write_error_stream(std::string_view bytes);

// Signals that end a run from outside. `prepare_signals`, once at start: SIGPIPE and SIGXFSZ
// are ignored, so that a write to a pipe whose reader has gone, or past a file-size limit,
// fails with an error that the run reports like any other failed write; SIGTERM, SIGINT,
// SIGHUP and SIGXCPU (unless ignored at start, as nohup and a shell's background jobs leave
// some of them) first take back the unfinished answer, then end the program by the same
// signal, as if it had not been caught. What they take back is set as the run goes:
// `remove_on_signal`: a temporary answer file, removed by name (the characters must stay in
// place until the name is set anew; null for none); `empty_on_signal`: an output written
// directly, emptied (null for none). On Windows, SIGINT and SIGTERM alone exist.
void prepare_signals();
void remove_on_signal(const char* temporary);
void empty_on_signal(const File* file);

// Where standard input, output and error are closed at start, they are opened on the null
// device (`null_device`), so that no file the program opens takes their place. Returns 0 or
// the error that prevented it.
Error open_standard_streams();
extern const char* const null_device;

// Memory for the input's bytes, in a mapping of its own: `grow_memory` returns a block of
// `capacity` bytes that begins with the `old_capacity` bytes at `data` (a null `data` and 0
// for the first), or null when there is no memory for it, `data` then untouched. A block
// from `huge_page` bytes up is asked for in huge pages where the system has them.
constexpr std::size_t huge_page = std::size_t{1} << 21;
char* grow_memory(char* data, std::size_t old_capacity, std::size_t capacity);
void release_memory(char* data, std::size_t capacity);

// Memory for one large block of a solver's (frame/memory.cpp): `size` bytes at an address
// aligned to `huge_page`, in huge pages where the system has them and faulted in only as it
// is touched; null where the system gives none this way (then the caller takes the block from
// malloc). `unmap_block` is given the same size. POSIX only: the Windows build keeps the
// standard allocator.
void* map_block(std::size_t size);
void unmap_block(void* block, std::size_t size);

// The machine's physical memory in bytes; 0 where the system does not say.
std::uint64_t physical_memory();

// What makes a temporary file's name this run's own: the process number and the clock's
// nanoseconds within the current second.
std::int64_t process_number();
std::int64_t clock_nanoseconds();

}  // namespace frame::platform
