// The descriptors under the POSIX platform sides (frame/platform_posix.cpp on Linux,
// frame/platform_emscripten.cpp in WebAssembly, and the file calls they share in
// frame/platform_posix_files.cpp): a File's handle is a descriptor.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "platform.hpp"

namespace frame::platform::posix {

inline int descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

// Opens `name` as `handle`, closed on exec, new files readable and writable as the umask
// allows; returns 0 or the errno.
inline Error open_file(std::intptr_t& handle, const std::string& name, int flags) {
    const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    handle = fd;
    return 0;
}

}  // namespace frame::platform::posix
