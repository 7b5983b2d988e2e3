// The platform layer, on the system it was built for (under Wine for the Windows build), in a
// folder of its own that the test runs in.
//
// Text written through a file comes out with the platform's line end ("\r\n" on Windows, "\n"
// elsewhere) for every line feed, at the seams of the writer's own buffer too (lines longer
// than it, line feeds at its end); input comes back byte for byte, carriage returns and Ctrl-Z
// included, its size known beforehand; names that are taken, missing or directories give the
// errors the frame's messages quote, in glibc's words on both systems; the kinds and
// identities of paths; truncation by handle and by name, removal and replacement; input memory
// that keeps its bytes as it grows past a huge page; the machine's memory and the parts of a
// temporary name. Each failed check prints file:line, the expression, the case, the value got
// and the value expected.
#include "frame/platform.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tests/check.hpp"

namespace frame::platform {
std::string show(PathKind kind) {
    const char* names[] = {"regular", "other", "missing", "unseen"};
    return names[static_cast<int>(kind)];
}
}  // namespace frame::platform

namespace {

namespace platform = frame::platform;
using check::failures;
using check::show;

#ifdef _WIN32
const std::string line_end = "\r\n";
#else
const std::string line_end = "\n";
#endif

// The bytes of a file, read in binary by the C library; "(none)" when it cannot be opened.
std::string contents(const std::string& name) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) return "(none)";
    std::string bytes;
    char piece[4096];
    for (std::size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
        bytes.append(piece, got);
    std::fclose(file);
    return bytes;
}

void put_binary(const std::string& name, const std::string& bytes) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::string as_text(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        if (c == '\n') {
            text += line_end;
        } else {
            text += c;
        }
    }
    return text;
}

void check_text_written() {
    std::string long_line(40000, 'x');  // longer than the writer's buffer
    std::string seams;                  // line feeds at many offsets of the layer's block
    for (int i = 0; i < 5000; ++i)
        seams += std::string(static_cast<std::size_t>(i % 13), 'y') + '\n';
    const std::vector<std::string> texts = {
        "", "7\n", "a\nb\n\nc", "\n\n\n", "cr\r\nstays\r", long_line + "\n" + long_line, seams,
    };
    for (const std::string& text : texts) {
        platform::File file;
        EXPECT_EQ(text, file.create("text.out"), 0);
        // In pieces of growing sizes, some ending on a line feed, some just before one.
        std::size_t at = 0;
        for (std::size_t piece = 1; at < text.size(); piece = piece * 3 + 1) {
            const std::string_view part = std::string_view(text).substr(at, piece);
            EXPECT_EQ(text, file.write(part), 0);
            at += part.size();
        }
        EXPECT_EQ(text, file.close(), 0);
        EXPECT_EQ(text, contents("text.out"), as_text(text));
    }
}

void check_binary_read() {
    std::string bytes = "1 2\r\n3\r4\x1a";  // Ctrl-Z ends nothing
    bytes += "5\n";
    bytes += std::string("\0\xff", 2);
    bytes += std::string(100000, 'z');
    put_binary("binary.in", bytes);
    platform::File file;
    EXPECT_EQ("binary.in", file.open_to_read("binary.in"), 0);
    EXPECT_EQ("binary.in", file.regular_size(), uint64_t{bytes.size()});
    std::string read;
    std::vector<char> buffer(7000);
    for (;;) {
        std::size_t got = 0;
        EXPECT_EQ("binary.in", file.read(buffer.data(), buffer.size(), got), 0);
        if (got == 0) break;
        read.append(buffer.data(), got);
    }
    EXPECT_EQ("binary.in", read, bytes);
}

void check_errors() {
    platform::File file;
    platform::Error error = file.open_to_read("missing.in");
    EXPECT_EQ("a missing input", platform::not_found(error), true);
    EXPECT_EQ("a missing input", platform::error_text(error),
              std::string("No such file or directory"));

    std::filesystem::create_directory("folder");
    EXPECT_EQ("a directory as input", file.open_to_read("folder"), 0);
    std::size_t got = 0;
    char byte = 0;
    EXPECT_EQ("a directory as input", platform::error_text(file.read(&byte, 1, got)),
              std::string("Is a directory"));
    file.discard();
    EXPECT_EQ("a directory as output", platform::error_text(file.create("folder")),
              std::string("Is a directory"));

    put_binary("taken.out", "old");
    error = file.create_new("taken.out");
    EXPECT_EQ("a name taken", platform::already_exists(error), true);
    EXPECT_EQ("a name taken", platform::error_text(error), std::string("File exists"));
    EXPECT_EQ("a name taken", contents("taken.out"), std::string("old"));
    EXPECT_EQ("a new name", file.create_new("new.out"), 0);
    EXPECT_EQ("a new name", file.close(), 0);
    EXPECT_EQ("removing a missing file", platform::not_found(platform::remove_file("gone")), true);
}

void check_paths() {
    put_binary("first.out", "first");
    put_binary("second.out", "second");
    EXPECT_EQ("a file", platform::kind_of("first.out"), platform::PathKind::regular);
    EXPECT_EQ("a directory", platform::kind_of("folder"), platform::PathKind::other);
    EXPECT_EQ("nothing", platform::kind_of("nothing.out"), platform::PathKind::missing);
    EXPECT_EQ("a name", platform::resolved("first.out"), std::string("first.out"));

    platform::File file;
    EXPECT_EQ("first.out", file.create("first.out"), 0);
    EXPECT_EQ("the same file", file.identity() == platform::identity_of("first.out"), true);
    EXPECT_EQ("another file", file.identity() == platform::identity_of("second.out"), false);
    EXPECT_EQ("no file", platform::identity_of("nothing.out").has_value(), false);
    EXPECT_EQ("first.out", file.write("partial\n"), 0);
    EXPECT_EQ("truncated", file.truncate(), 0);
    EXPECT_EQ("truncated", file.close(), 0);
    EXPECT_EQ("truncated", contents("first.out"), std::string());

    EXPECT_EQ("truncated by name", platform::truncate_file("second.out"), 0);
    EXPECT_EQ("truncated by name", contents("second.out"), std::string());
    put_binary("answer.tmp", "answer");
    EXPECT_EQ("replaced", platform::replace_file("answer.tmp", "second.out"), 0);
    EXPECT_EQ("replaced", contents("second.out"), std::string("answer"));
    EXPECT_EQ("replaced", contents("answer.tmp"), std::string("(none)"));
    EXPECT_EQ("writable", platform::check_writable("second.out"), 0);
    EXPECT_EQ("removed", platform::remove_file("second.out"), 0);
    EXPECT_EQ("removed", platform::kind_of("second.out"), platform::PathKind::missing);
}

void check_memory() {
    char* block = platform::grow_memory(nullptr, 0, 4096);
    EXPECT_EQ("a first block", block != nullptr, true);
    if (block == nullptr) return;
    for (int i = 0; i < 4096; ++i) block[i] = static_cast<char>(i * 7);
    const std::size_t large = 2 * platform::huge_page;
    char* grown = platform::grow_memory(block, 4096, large);
    EXPECT_EQ("a grown block", grown != nullptr, true);
    if (grown == nullptr) return platform::release_memory(block, 4096);
    bool kept = true;
    for (int i = 0; i < 4096; ++i) kept = kept && grown[i] == static_cast<char>(i * 7);
    EXPECT_EQ("a grown block keeps its bytes", kept, true);
    grown[large - 1] = 'e';
    platform::release_memory(grown, large);

    EXPECT_EQ("physical memory", platform::physical_memory() > (uint64_t{1} << 24), true);
    EXPECT_EQ("a process number", platform::process_number() > 0, true);
    const int64_t nanoseconds = platform::clock_nanoseconds();
    EXPECT_EQ("nanoseconds in a second", nanoseconds >= 0 && nanoseconds < 1000000000, true);
}

}  // namespace

int main() {
    std::filesystem::remove_all("platform_files");
    std::filesystem::create_directory("platform_files");
    std::filesystem::current_path("platform_files");
    check_text_written();
    check_binary_read();
    check_errors();
    check_paths();
    check_memory();
    std::filesystem::current_path("..");
    std::filesystem::remove_all("platform_files");
    return check::finish("frame.platform");
}
