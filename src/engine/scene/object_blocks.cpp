/*
 * Keeps one list of free places for each size class and cuts a new 64 KiB block into places when a
 * list runs empty. Take and Give decide by the same test whether a request belongs to the blocks
 * or to the heap, so each place returns to where it came from. One mutex guards all the lists.
 */
#include "engine/scene/object_blocks.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace Engine::ObjectBlocks {
namespace {

#if __has_feature(address_sanitizer)
// With every object on the heap, the sanitizer sees each one freed and can report a later use.
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif

constexpr size_t kLine = kLineBytes;
constexpr size_t kLargestPlace = 16 * kLine;
constexpr size_t kBlockBytes = 64 * 1024;

class Places {
public:
    // The last entry is taken and Give adds at the end, which makes the place freed last the next
    // one out.
    void* Take(size_t size) {
        std::vector<void*>& free = free_[SizeClass(size)];
        const std::scoped_lock lock(mutex_);
        if (free.empty()) Grow(free, PlaceOf(size));
        void* place = free.back();
        free.pop_back();
        return place;
    }

    void Give(void* place, size_t size) {
        const std::scoped_lock lock(mutex_);
        free_[SizeClass(size)].push_back(place);
    }

private:
    // Sizes 1 to 64 give class 0, 65 to 128 class 1, and 1024 the last, class 15. Zero must not
    // come here, as FromBlocks ensures.
    static size_t SizeClass(size_t size) { return (size + kLine - 1) / kLine - 1; }
    static size_t PlaceOf(size_t size) { return (SizeClass(size) + 1) * kLine; }

    // Listed backwards, so that the lowest place is taken first.
    static void Grow(std::vector<void*>& free, size_t place) {
        // Rounded down: places of 192 bytes come 341 to a block, which then takes 65472 bytes.
        const size_t count = kBlockBytes / place;
        auto* block = static_cast<std::byte*>(::operator new(count * place, std::align_val_t{kLine}));
        free.reserve(free.size() + count);
        for (size_t index = count; index-- > 0;) free.push_back(block + index * place);
    }

    std::mutex mutex_;
    std::array<std::vector<void*>, kLargestPlace / kLine> free_;
};

Places& Shared() {
    // Objects may outlive every static of this file.
    static Places* const places = new Places;
    return *places;
}

// The answer depends only on size and alignment, so Give must receive the values that Take had.
bool FromBlocks(size_t size, std::align_val_t alignment) {
    return kOwnBlocks && size > 0 && size <= kLargestPlace && static_cast<size_t>(alignment) <= kLine;
}

std::align_val_t OnHeap(std::align_val_t alignment) {
    // Used for both new and delete, since an aligned delete must name the alignment of its new.
    return std::max(alignment, std::align_val_t{kLine});
}

}  // namespace

void* Take(size_t size, std::align_val_t alignment) {
    if (!FromBlocks(size, alignment)) return ::operator new(size, OnHeap(alignment));
    return Shared().Take(size);
}

void Give(void* place, size_t size, std::align_val_t alignment) {
    if (!place) return;
    if (!FromBlocks(size, alignment)) return ::operator delete(place, size, OnHeap(alignment));
    Shared().Give(place, size);
}

}  // namespace Engine::ObjectBlocks
