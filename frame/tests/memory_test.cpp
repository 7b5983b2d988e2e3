// The frame's operator new and delete (frame/memory.cpp).
//
// Every form of new with its delete, on sizes either side of the large-block threshold and
// with alignments up to and beyond a huge page: the block is aligned, every byte of it can be
// written, and a large one is mapped and unmapped again; a large array freed through an
// unsized delete[] (as unique_ptr<T[]> does); more large blocks than the table lists; too
// little memory as std::bad_alloc, null from the nothrow forms, and the new-handler called
// before giving up. Where the build keeps the standard allocator (the sanitizers), only what
// the standard promises is checked.
#include "frame/memory.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "frame/platform.hpp"
#include "frame/tests/check.hpp"

namespace {

using check::failures;

bool aligned(const void* block, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(block) % alignment == 0;
}

// Writes every byte, so that a block shorter than asked would fault.
void fill(void* block, std::size_t size) {
    if (size > 0) std::memset(block, 0x5a, size);
}

// How many mapped blocks a live block of `size` adds.
std::size_t expected_mapped(std::size_t size, std::size_t alignment) {
    return frame::maps_large_blocks() && size >= frame::large_block &&
                   alignment <= frame::platform::huge_page
               ? 1
               : 0;
}

constexpr std::size_t sizes[] = {0,
                                 1,
                                 100,
                                 frame::large_block - 1,
                                 frame::large_block,
                                 frame::large_block + 1,
                                 frame::platform::huge_page,
                                 3 * frame::platform::huge_page + 5};

// One form of new and its delete, both as lambdas.
template <class New, class Delete>
void check_form(const char* form, std::size_t alignment, New make, Delete release) {
    for (const std::size_t size : sizes) {
        const std::string context = std::string(form) + " of " + std::to_string(size) +
                                    " bytes aligned to " + std::to_string(alignment);
        const std::size_t before = frame::mapped_blocks();
        void* block = make(size);
        EXPECT_EQ(context, block != nullptr, true);
        if (block == nullptr) continue;
        EXPECT_EQ(context, aligned(block, alignment), true);
        fill(block, size);
        EXPECT_EQ(context, frame::mapped_blocks() - before, expected_mapped(size, alignment));
        release(block, size);
        EXPECT_EQ(context + ", freed", frame::mapped_blocks(), before);
    }
}

void check_plain_forms() {
    constexpr std::size_t plain = alignof(std::max_align_t);
    check_form(
        "new", plain, [](std::size_t n) { return ::operator new(n); },
        [](void* p, std::size_t) { ::operator delete(p); });
    check_form(
        "new[]", plain, [](std::size_t n) { return ::operator new[](n); },
        [](void* p, std::size_t) { ::operator delete[](p); });
#ifdef __cpp_sized_deallocation  // declared by <new> only where the compiler uses them
    check_form(
        "new, sized delete", plain, [](std::size_t n) { return ::operator new(n); },
        [](void* p, std::size_t n) { ::operator delete(p, n); });
    check_form(
        "new[], sized delete[]", plain, [](std::size_t n) { return ::operator new[](n); },
        [](void* p, std::size_t n) { ::operator delete[](p, n); });
#endif
    check_form(
        "nothrow new", plain, [](std::size_t n) { return ::operator new(n, std::nothrow); },
        [](void* p, std::size_t) { ::operator delete(p, std::nothrow); });
    check_form(
        "nothrow new[]", plain, [](std::size_t n) { return ::operator new[](n, std::nothrow); },
        [](void* p, std::size_t) { ::operator delete[](p, std::nothrow); });
}

void check_aligned_forms() {
    for (const std::size_t alignment :
         {std::size_t{64}, std::size_t{4096}, frame::platform::huge_page,
          2 * frame::platform::huge_page}) {
        const auto al = static_cast<std::align_val_t>(alignment);
        check_form(
            "aligned new", alignment, [al](std::size_t n) { return ::operator new(n, al); },
            [al](void* p, std::size_t) { ::operator delete(p, al); });
        check_form(
            "aligned new[]", alignment, [al](std::size_t n) { return ::operator new[](n, al); },
            [al](void* p, std::size_t) { ::operator delete[](p, al); });
#ifdef __cpp_sized_deallocation
        check_form(
            "aligned new[], sized delete[]", alignment,
            [al](std::size_t n) { return ::operator new[](n, al); },
            [al](void* p, std::size_t n) { ::operator delete[](p, n, al); });
#endif
        check_form(
            "aligned nothrow new", alignment,
            [al](std::size_t n) { return ::operator new(n, al, std::nothrow); },
            [al](void* p, std::size_t) { ::operator delete(p, al, std::nothrow); });
        check_form(
            "aligned nothrow new[]", alignment,
            [al](std::size_t n) { return ::operator new[](n, al, std::nothrow); },
            [al](void* p, std::size_t) { ::operator delete[](p, al, std::nothrow); });
    }
}

// unique_ptr<T[]> frees with the unsized delete[]: the size must be found from the pointer.
void check_unsized_array() {
    const std::size_t before = frame::mapped_blocks();
    {
        const std::size_t count = 3 * frame::large_block / sizeof(int64_t);
        const auto numbers = std::make_unique_for_overwrite<int64_t[]>(count);
        for (std::size_t i = 0; i < count; ++i) numbers[i] = static_cast<int64_t>(i);
        EXPECT_EQ("an array in a unique_ptr", numbers[count - 1], static_cast<int64_t>(count - 1));
        EXPECT_EQ("an array in a unique_ptr", frame::mapped_blocks() - before,
                  expected_mapped(count * sizeof(int64_t), alignof(int64_t)));
    }
    EXPECT_EQ("an array in a unique_ptr, freed", frame::mapped_blocks(), before);
}

// Past the table's slots, large blocks still come, from malloc, and all are freed.
void check_table_full() {
    const std::size_t before = frame::mapped_blocks();
    std::vector<void*> blocks;
    const std::size_t wanted = frame::mapped_block_slots + 3;
    for (std::size_t i = 0; i < wanted; ++i) {
        void* block = ::operator new(frame::large_block);
        static_cast<char*>(block)[0] = 1;
        static_cast<char*>(block)[frame::large_block - 1] = 2;
        blocks.push_back(block);
    }
    const std::size_t slots = frame::maps_large_blocks() ? frame::mapped_block_slots : 0;
    EXPECT_EQ("more large blocks than slots", frame::mapped_blocks(), slots);
    for (void* block : blocks) ::operator delete(block);
    EXPECT_EQ("more large blocks than slots, freed", frame::mapped_blocks(), before);
}

int handler_calls = 0;
void give_up() {
    ++handler_calls;
    std::set_new_handler(nullptr);
}

// Whether ::operator new(size) throws std::bad_alloc.
bool new_throws(std::size_t size) {
    try {
        void* block = ::operator new(size);
        ::operator delete(block);
    } catch (const std::bad_alloc&) {
        return true;
    }
    return false;
}

// Under the sanitizers an impossible size ends the run by design, so these run only where the
// frame's allocator does.
void check_too_little_memory() {
    if (!frame::maps_large_blocks()) return;
    const std::size_t impossible = SIZE_MAX / 2;
    EXPECT_EQ("new of an impossible size", new_throws(impossible), true);
    EXPECT_EQ("nothrow new of an impossible size",
              ::operator new[](impossible, std::nothrow) == nullptr, true);
    EXPECT_EQ("aligned nothrow new of an impossible size",
              ::operator new (impossible, std::align_val_t{64}, std::nothrow) == nullptr, true);
    EXPECT_EQ("impossible size, nothing left mapped", frame::mapped_blocks(), std::size_t{0});
    std::set_new_handler(give_up);
    EXPECT_EQ("the new-handler, then bad_alloc", new_throws(impossible), true);
    EXPECT_EQ("the new-handler, then bad_alloc", handler_calls, 1);
}

}  // namespace

int main() {
    check_plain_forms();
    check_aligned_forms();
    check_unsized_array();
    check_table_full();
    check_too_little_memory();
    return check::finish("frame.memory");
}
