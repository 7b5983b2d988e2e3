// Reading the instance (frame/input.hpp): a regular file whole, whatever the bound; a source
// that is no regular file (a FIFO fed by a thread, /dev/zero) whole up to the bound and
// refused as too little memory one byte past it, having taken no more than about the bound;
// a file that cannot be opened or read as a file error with the frame's message. Runs in a
// folder of its own.
#include "frame/input.hpp"

#include <cstdio>
#include <filesystem>
#include <new>
#include <string>
#include <thread>

#include "frame/failure.hpp"
#include "frame/tests/check.hpp"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using check::failures;

constexpr std::uint64_t mib = std::uint64_t{1} << 20;

// What reading `name` with `bound` gives: "bytes" and its size, "memory" (std::bad_alloc)
// with the size held then, or the file error's message.
struct Read {
    std::string outcome;
    std::size_t size = 0;
    std::string bytes;
};

Read read(const std::string& name, std::uint64_t bound) {
    frame::InputBuffer buffer;
    Read result;
    try {
        frame::read_whole_file(name, buffer, bound);
        result.outcome = "bytes";
        result.bytes = buffer.bytes();
    } catch (const std::bad_alloc&) {
        result.outcome = "memory";
    } catch (const frame::Failure& failure) {
        result.outcome = failure.message();
    }
    result.size = buffer.bytes().size();
    return result;
}

std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
    return bytes;
}

void check_regular_files() {
    const std::string bytes = pattern(3 * mib + 5);
    {
        std::FILE* file = std::fopen("regular.in", "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // A regular file is bounded by its size alone.
    const Read whole = read("regular.in", mib);
    EXPECT_EQ("a regular file larger than the bound", whole.outcome, "bytes");
    EXPECT_EQ("a regular file larger than the bound", whole.bytes == bytes, true);
    EXPECT_EQ("a missing file", read("missing.in", mib).outcome,
              "missing.in: cannot open: No such file or directory");
    std::filesystem::create_directory("folder.in");
    EXPECT_EQ("a directory", read("folder.in", mib).outcome,
              "folder.in: cannot read: Is a directory");
}

// WebAssembly has neither FIFOs nor threads to fill them.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// A FIFO that a thread fills with `size` bytes, read with `bound`.
Read read_fifo(std::size_t size, std::uint64_t bound) {
    std::filesystem::remove("fifo.in");
    ::mkfifo("fifo.in", 0600);
    const std::string bytes = pattern(size);
    std::thread writer([&] {
        const int fd = ::open("fifo.in", O_WRONLY);
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const ssize_t put = ::write(fd, rest.data(), rest.size());
            if (put <= 0) break;  // the reader gave up: it has read enough
            rest.remove_prefix(static_cast<std::size_t>(put));
        }
        ::close(fd);
    });
    Read result = read("fifo.in", bound);
    writer.join();
    if (result.outcome == "bytes" && result.bytes != bytes) result.outcome = "other bytes";
    return result;
}

void check_streams() {
    const std::size_t bound = 3 * mib + 4099;  // neither a page nor a huge page
    EXPECT_EQ("a FIFO below the bound", read_fifo(mib, bound).outcome, "bytes");
    EXPECT_EQ("a FIFO of exactly the bound", read_fifo(bound, bound).outcome, "bytes");
    EXPECT_EQ("an empty FIFO", read_fifo(0, bound).outcome, "bytes");
    const std::string past = read_fifo(bound + 1, bound).outcome;
    EXPECT_EQ("a FIFO one byte past the bound", past, "memory");
    if (past != "memory") return;  // an unbounded read of /dev/zero would take all memory
    // An endless device: refused having read about the bound, no more.
    const Read endless = read("/dev/zero", bound);
    EXPECT_EQ("/dev/zero", endless.outcome, "memory");
    EXPECT_EQ("/dev/zero: what was held", endless.size > bound, true);
    EXPECT_EQ("/dev/zero: what was held", endless.size <= bound + 4 * mib, true);
    EXPECT_EQ("the programs' bound", frame::input_bound() > 0, true);
}
#endif

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "frame-input-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    check_regular_files();
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    check_streams();
#endif
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    return check::finish("frame.input");
}
