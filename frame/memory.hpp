// The frame's allocator (frame/memory.cpp) replaces the global operator new and delete of
// every program linked with the frame: blocks from `large_block` bytes up are mapped on their
// own in huge pages, the rest come from malloc. Nothing here need be called; this header is
// for its tests.
#pragma once

#include <cstddef>

namespace frame {

// From this size up a block gets a mapping of its own: below it the huge page it would take
// costs more than the faults it saves.
constexpr std::size_t large_block = std::size_t{1} << 20;

// How many mapped blocks can be live at once; further large blocks come from malloc.
constexpr std::size_t mapped_block_slots = 256;

// Whether this build maps large blocks (false where it keeps the standard allocator, under
// the sanitizers), and how many mapped blocks are live now.
bool maps_large_blocks();
std::size_t mapped_blocks();

}  // namespace frame
