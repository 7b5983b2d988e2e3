#include "writer.hpp"

#include <cstring>

namespace frame {

void StringSink::write(std::string_view bytes) {
    if (bytes.size() > budget_ - bytes_.size()) throw OutputBudgetExceeded();
    bytes_.append(bytes);
}

Writer& Writer::put(std::string_view bytes) {
    if (bytes.empty()) return *this;  // an empty view may hold no pointer to copy from
    if (bytes.size() > buffer_.size() - used_) {
        flush();
        if (bytes.size() >= buffer_.size()) {
            sink_.write(bytes);
            return *this;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return *this;
}

Writer& Writer::put_uint(uint64_t value) {
    char digits[20];
    int count = 0;
    do {
        digits[19 - count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return put(std::string_view(digits + 20 - count, static_cast<std::size_t>(count)));
}

Writer& Writer::put_int(int64_t value) {
    if (value < 0) {
        put('-');
        // The magnitude in unsigned arithmetic: exact for the least 64-bit value too.
        return put_uint(0 - static_cast<uint64_t>(value));
    }
    return put_uint(static_cast<uint64_t>(value));
}

void Writer::flush() {
    if (used_ == 0) return;
    std::size_t used = used_;
    used_ = 0;
    sink_.write(std::string_view(buffer_.data(), used));
}

}  // namespace frame
