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
#include "posix_file.hpp"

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

using posix::open_file;

bool pipe_without_reader(const std::string& /*path*/, Error /*error*/) {
    return false;
}

// No FIFO here to wait on: the output is opened as it is.
Error File::create(const std::string& name) {
    return open_file(handle_, name, O_WRONLY | O_CREAT | O_TRUNC);
}

Error check_writable(const std::string& path) {
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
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

}  // namespace frame::platform

#endif  // __EMSCRIPTEN__
