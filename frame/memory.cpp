// The global operator new and delete of every program that links the frame: large blocks in
// huge pages, the rest from malloc.
//
// Computes: the storage of every new-expression and standard container, all forms (plain,
//           array, nothrow, aligned, sized delete); blocks from `large_block` bytes up (and
//           an alignment of at most a huge page) in a mapping of their own, aligned to a
//           huge page and advised to use huge pages (platform::map_block), the others, and
//           large ones the system does not map so, from malloc.
// Method:   a solver's big arrays are written once soon after they are allocated, and in
//           4 KiB pages the page faults cost more than the writing. Mapped blocks are listed
//           in a small table of base and size, since an unsized delete[] must still find the
//           size; a mapped block begins on a huge-page boundary, so only a pointer on one is
//           looked up there, and one not found there came from malloc. A full table sends
//           further large blocks to malloc. The table is the one global state; a spin lock
//           guards it, taken only on the large-block paths.
// Cost:     a small block as malloc; a large one a few system calls and, per 2 MiB touched,
//           one fault; the address space of malloc's block (one huge page more while it is
//           being mapped), and memory as malloc's but for a touched huge page, committed whole.
// Rejects:  nothing; too little memory throws std::bad_alloc (the nothrow forms give null)
//           after the new-handler, where one is set, could not make room, as the standard
//           forms do.
// The sanitizer builds (where the sanitizers keep checking the heap) and the Windows build
// keep the standard allocator: FRAME_STANDARD_ALLOCATOR.
#ifndef FRAME_STANDARD_ALLOCATOR

#include "memory.hpp"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform.hpp"

namespace frame {

namespace {

struct Mapped {
    void* base = nullptr;
    std::size_t size = 0;
};

std::atomic_flag table_lock = ATOMIC_FLAG_INIT;
Mapped table[mapped_block_slots];

class TableGuard {
  public:
    TableGuard() {
        while (table_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~TableGuard() { table_lock.clear(std::memory_order_release); }
    TableGuard(const TableGuard&) = delete;
    TableGuard& operator=(const TableGuard&) = delete;
};

bool on_huge_page_boundary(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % platform::huge_page == 0;
}

// A mapped block of at least `size` bytes, listed; null where the system maps none or the
// table is full.
void* map_large(std::size_t size) {
    const TableGuard guard;
    for (Mapped& slot : table) {
        if (slot.base != nullptr) continue;
        void* block = platform::map_block(size);
        if (block != nullptr) slot = {block, size};
        return block;
    }
    return nullptr;
}

// Unmaps `block` where the table lists it; false for a block from malloc.
bool unmap_listed(void* block) {
    if (!on_huge_page_boundary(block)) return false;
    const TableGuard guard;
    for (Mapped& slot : table) {
        if (slot.base != block) continue;
        platform::unmap_block(block, slot.size);
        slot = {};
        return true;
    }
    return false;
}

void* try_allocate(std::size_t size, std::size_t alignment) {
    if (size >= large_block && alignment <= platform::huge_page) {
        if (void* block = map_large(size)) return block;
    }
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size == 0 ? 1 : size);
    // aligned_alloc wants a size that is a multiple of the alignment (a power of two).
    const std::size_t rounded = size == 0 ? alignment : (size + alignment - 1) & ~(alignment - 1);
    if (rounded < size) return nullptr;
    return std::aligned_alloc(alignment, rounded);
}

// As the standard operator new: the new-handler is called until it makes room or there is
// none.
void* allocate(std::size_t size, std::size_t alignment) {
    for (;;) {
        if (void* block = try_allocate(size, alignment)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* allocate_or_null(std::size_t size, std::size_t alignment) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void release(void* block) noexcept {
    if (block == nullptr || unmap_listed(block)) return;
    std::free(block);
}

constexpr std::size_t plain = alignof(std::max_align_t);

std::size_t value(std::align_val_t alignment) {
    return static_cast<std::size_t>(alignment);
}

}  // namespace

bool maps_large_blocks() {
    return true;
}
std::size_t mapped_blocks() {
    const TableGuard guard;
    std::size_t count = 0;
    for (const Mapped& slot : table) count += slot.base != nullptr ? 1 : 0;
    return count;
}

}  // namespace frame

void* operator new(std::size_t size) {
    return frame::allocate(size, frame::plain);
}
void* operator new[](std::size_t size) {
    return frame::allocate(size, frame::plain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return frame::allocate_or_null(size, frame::plain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return frame::allocate_or_null(size, frame::plain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return frame::allocate(size, frame::value(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return frame::allocate(size, frame::value(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return frame::allocate_or_null(size, frame::value(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return frame::allocate_or_null(size, frame::value(alignment));
}

void operator delete(void* block) noexcept {
    frame::release(block);
}
void operator delete[](void* block) noexcept {
    frame::release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    frame::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    frame::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    frame::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    frame::release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    frame::release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    frame::release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    frame::release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    frame::release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    frame::release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    frame::release(block);
}

#else

#include <cstddef>

#include "memory.hpp"

namespace frame {
bool maps_large_blocks() {
    return false;
}
std::size_t mapped_blocks() {
    return 0;
}
}  // namespace frame

#endif
