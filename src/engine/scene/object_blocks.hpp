#pragma once

#include <cstddef>

namespace Engine::ObjectBlocks {

// Room for scene objects and components, from blocks of places of one size each, on whole cache lines. The places of
// a block are taken in address order, so things made one after another, such as the parts of a figure and the slot
// that it follows, lie together in memory, and a pass over thousands of them makes fewer trips to it. A freed place
// is the next of its size to be taken; the blocks last as long as the program. Sizes beyond the largest place, and
// every size under the address sanitizer, come from the heap.
void* Take(size_t size);
void Give(void* place, size_t size);

}  // namespace Engine::ObjectBlocks
