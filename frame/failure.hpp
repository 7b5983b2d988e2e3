// Failure: the one way a solver stops without an answer.
//
// A solver throws `Failure`; the frame (run.hpp) turns it into the single line
// "<deliverable>: <message>" on standard error and the exit status it carries.
// Status 1: the instance was rejected (a failed check, input outside what the solver
// accepts, too little memory). Status 2: a file could not be opened, read, written or closed.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace frame {

inline constexpr int status_rejected = 1;
inline constexpr int status_file_error = 2;

class Failure : public std::exception {
  public:
    Failure(int status, std::string message) : status_(status), message_(std::move(message)) {}
    int status() const { return status_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    int status_;
    std::string message_;
};

[[noreturn]] inline void reject(std::string message) {
    throw Failure(status_rejected, std::move(message));
}

[[noreturn]] inline void file_error(std::string message) {
    throw Failure(status_file_error, std::move(message));
}

// A failed input check or self-check quotes its condition text exactly.
inline void check(bool holds, std::string_view condition) {
    if (!holds) reject("check failed: " + std::string(condition));
}

// Makes a piece of input fit in a one-line message: at most `limit` bytes shown,
// bytes outside printable ASCII written as \xNN.
std::string quote_bytes(std::string_view bytes, std::size_t limit = 24);

}  // namespace frame
