/*
 * Loads an input into one growable buffer and turns system errors into file errors.
 * `read_whole_file` reserves room from the reported size, then alternates reads into the buffer's
 * free space with `grew`, until a read gives nothing. Passing the bound ends in std::bad_alloc.
 */
#include "input.hpp"

#include <algorithm>
#include <climits>
#include <new>

#include "failure.hpp"

namespace frame {

std::string file_message(std::string_view file, std::string_view action, platform::Error error) {
    std::string message(file);
    message += ": cannot ";
    message += action;
    message += ": ";
    message += platform::error_text(error);
    return message;
}

InputBuffer::~InputBuffer() {
    if (data_ != nullptr) platform::release_memory(data_, capacity_);
}

// Rounds up to whole units: 5000 bytes become 8192. The block's address may change, so take
// `bytes()` and `free_space()` anew afterwards.
void InputBuffer::reserve(std::size_t wanted) {
    if (wanted <= capacity_) return;
    constexpr std::size_t huge = platform::huge_page;
    const std::size_t unit = wanted >= huge ? huge : std::size_t{1} << 12;
    // Keeps the rounding sum below from wrapping to a small capacity.
    if (wanted > SIZE_MAX - unit) throw std::bad_alloc();
    const std::size_t capacity = (wanted + unit - 1) / unit * unit;
    char* place = platform::grow_memory(data_, capacity_, capacity);
    if (place == nullptr) throw std::bad_alloc();
    data_ = place;
    capacity_ = capacity;
}

void read_whole_file(const std::string& name, InputBuffer& input, std::uint64_t bound) {
    platform::File file;  // closed, unchecked, however this ends
    if (const platform::Error error = file.open_to_read(name))
        file_error(file_message(name, "open", error));
    const std::uint64_t expected = file.regular_size();
    // Leaves room for the one added below.
    if (expected >= SIZE_MAX) throw std::bad_alloc();
    // The most bytes kept; one more read proves the source gave more than that.
    const std::uint64_t most = std::min<std::uint64_t>(std::max(bound, expected), SIZE_MAX - 1);
    input.reserve(static_cast<std::size_t>(expected) + 1);
    for (;;) {
        const std::size_t size = input.bytes().size();
        if (size > most) throw std::bad_alloc();
        // Doubles, but to no more than one byte past `most`: with 8192 bytes full and `most` 10000
        // it asks for 10001. As `size` is at most `most` here, the request always exceeds it.
        if (input.free_size() == 0) {
            if (size > SIZE_MAX / 2) throw std::bad_alloc();
            input.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(2 * size, most + 1)));
        }
        std::size_t got = 0;
        if (const platform::Error error = file.read(input.free_space(), input.free_size(), got))
            file_error(file_message(name, "read", error));
        if (got == 0) break;
        input.grew(got);
    }
    // A zero byte follows the input, as it follows the bytes of a string.
    if (input.free_size() == 0) input.reserve(input.bytes().size() + 1);
}

// An unknown memory size, given as 0, means no bound.
std::uint64_t input_bound() {
    const std::uint64_t memory = platform::physical_memory();
    return memory == 0 ? UINT64_MAX : memory / 2;
}

}  // namespace frame
