#pragma once

#include <cstddef>
#include <new>

namespace Engine::ObjectBlocks {

// Every place starts on a cache line, and so does room from the heap that these functions give.
inline constexpr size_t kLineBytes = 64;

// Room for scene objects and components, from blocks of places of one size each, on whole cache lines. The places of
// a block are taken in address order, so things made one after another, such as the parts of a figure and the slot
// that it follows, lie together in memory, and a pass over thousands of them makes fewer trips to it. A freed place
// is the next of its size to be taken; the blocks last as long as the program. Sizes beyond the largest place, classes
// aligned on more than a line, and everything under the address sanitizer come from the heap, aligned on at least a
// line. Give takes the size and alignment that Take was given.
void* Take(size_t size, std::align_val_t alignment = std::align_val_t{kLineBytes});
void Give(void* place, size_t size, std::align_val_t alignment = std::align_val_t{kLineBytes});

}  // namespace Engine::ObjectBlocks
