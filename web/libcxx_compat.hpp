// What the C++ library of Emscripten 3.1.6 (Debian's, an older libc++) lacks of the C++20 that
// the solvers use, supplied for the WebAssembly build alone (included before every source by
// cmake/emscripten.cmake) so that the solvers' sources stay as they are: std::bit_cast,
// std::make_unique_for_overwrite and the fixed-notation floating-point std::to_chars. Each is
// defined only where the library's feature-test macro says it is missing, and each gives what
// the standard's gives: the same bits, an uninitialised array, the correctly rounded digits
// (musl's printf, which here has no locale to follow).
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
                  is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
template <class T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
    static_assert(is_unbounded_array_v<T>);
    return unique_ptr<T>(new remove_extent_t<T>[size]);
}
template <class T>
unique_ptr<T> make_unique_for_overwrite() {
    static_assert(!is_array_v<T>);
    return unique_ptr<T>(new T);
}
#endif

#ifndef __cpp_lib_to_chars
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    if (format != chars_format::fixed || precision < 0) return {last, errc::invalid_argument};
    const ptrdiff_t room = last - first;
    char text[400];  // the digits of the largest double and a precision of up to 50
    if (precision > 50) return {last, errc::invalid_argument};
    const int length = snprintf(text, sizeof text, "%.*f", precision, value);
    if (length < 0 || length >= room) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}
#endif

}  // namespace std
