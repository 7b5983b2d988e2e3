// show_<problem> <deliverable> <input> <answer> <svg>: draws the instance in <input> with the
// answer that <deliverable> wrote to <answer>, as an SVG document written to <svg>.
//
// Status 0 with the picture written; 1 when the drawing refuses (the answer does not fit the
// instance, or the instance is beyond what is drawn), 2 when a file cannot be read or written,
// 64 on wrong arguments; every failure is one line "show: <why>" on standard error.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "show/show.hpp"

namespace {

bool read_file(const char* name, std::string& bytes) {
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return false;
    char piece[1 << 16];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "show: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return fail(64, "usage: show <deliverable> <input> <answer> <svg>");
    std::string input, answer;
    if (!read_file(argv[2], input))
        return fail(2, std::string(argv[2]) + ": cannot read: " + std::strerror(errno));
    if (!read_file(argv[3], answer))
        return fail(2, std::string(argv[3]) + ": cannot read: " + std::strerror(errno));
    std::string svg;
    try {
        svg = show::draw({argv[1], input, answer});
    } catch (const show::Refused& refused) {
        return fail(1, refused.what());
    } catch (const std::bad_alloc&) {
        return fail(1, "not enough memory to draw this instance");
    }
    std::FILE* file = std::fopen(argv[4], "wb");
    if (file == nullptr)
        return fail(2, std::string(argv[4]) + ": cannot create: " + std::strerror(errno));
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    if (std::fclose(file) != 0 || !written)
        return fail(2, std::string(argv[4]) + ": cannot write: " + std::strerror(errno));
    return 0;
}
