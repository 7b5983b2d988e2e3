// Reading the instance: the whole input file into memory of its own, once.
//
// A regular file is read in one piece of its size and one more byte, which sees the end (or a
// file that grew). Anything else (a pipe, a FIFO, a device) grows the buffer as it comes, up
// to a bound: a source that never ends, such as /dev/zero or an endless FIFO, is stopped once
// it has given more than the bound, as too little memory, instead of taking all the memory
// the program may have. The bound applies to a regular file only beyond its size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform.hpp"

namespace frame {

// "<file>: cannot <action>: <the system's words for error>", the text of a file error.
std::string file_message(std::string_view file, std::string_view action, platform::Error error);

// The input's bytes, in memory of their own (platform::grow_memory: on Linux a fresh mapping
// with huge pages asked for and its pages made ready before the reading), followed by a zero
// byte. The input file itself is never mapped: a file cut short while mapped would end the
// program with a bus error.
class InputBuffer {
  public:
    InputBuffer() = default;
    ~InputBuffer();
    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    char* free_space() { return data_ + size_; }
    std::size_t free_size() const { return capacity_ - size_; }
    void grew(std::size_t count) { size_ += count; }

    // Room for at least `wanted` bytes in all; too little memory throws std::bad_alloc.
    void reserve(std::size_t wanted);

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// Reads all of file `name`; at most `bound` bytes (beyond a regular file's size), else
// std::bad_alloc. A file that cannot be opened or read is a file error (status 2).
void read_whole_file(const std::string& name, InputBuffer& input, std::uint64_t bound);

// The bound the programs use: half the machine's physical memory, where the system says.
std::uint64_t input_bound();

}  // namespace frame
