/*
 * Gathers small pieces in one block, flushed before a piece that does not fit, so bytes reach the
 * sink in order.
 */
#include "writer.hpp"

#include <cstring>

namespace frame {

void StringSink::write(std::string_view bytes) {
    // The stored size never passes the budget, so the subtraction cannot wrap: with 4 of 9 bytes
    // held, 6 more throw.
    if (bytes.size() > budget_ - bytes_.size()) throw OutputBudgetExceeded();
    bytes_.append(bytes);
}

Writer& Writer::put(std::string_view bytes) {
    if (bytes.empty()) return *this;  // an empty view may hold no pointer to copy from
    if (bytes.size() > capacity_ - used_) {
        flush();
        if (bytes.size() >= capacity_) {
            sink_.write(bytes);
            return *this;
        }
    }
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return *this;
}

const char Writer::digit_pairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void Writer::flush() {
    if (used_ == 0) return;
    std::size_t used = used_;
    // Reset before the write, so after a sink throws, the next flush does not send these bytes
    // again.
    used_ = 0;
    sink_.write(std::string_view(buffer_.get(), used));
}

}  // namespace frame
