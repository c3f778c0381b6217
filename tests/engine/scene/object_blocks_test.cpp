#include "engine/scene/object_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"

namespace Testing {
namespace {

using namespace Engine;

struct Place {
    uintptr_t start;
    size_t size;
};

// Every size gets a place of its own on whole cache lines, wide enough for it and apart from every other.
TEST(ObjectBlocks, EverySizeHasRoomOfItsOwn) {
    std::vector<std::pair<void*, size_t>> taken;
    for (size_t size = 1; size <= 1100; size += 7) {
        for (int copy = 0; copy < 3; ++copy) taken.emplace_back(ObjectBlocks::Take(size), size);
    }
    std::vector<Place> places;
    for (const auto& [place, size] : taken) {
        const auto start = reinterpret_cast<uintptr_t>(place);
        EXPECT_EQ(start % ObjectBlocks::kLineBytes, 0u) << size;
        std::fill_n(static_cast<char*>(place), size, char(size));
        places.push_back({start, size});
    }
    std::ranges::sort(places, {}, &Place::start);
    for (size_t i = 1; i < places.size(); ++i) EXPECT_GE(places[i].start, places[i - 1].start + places[i - 1].size);
    for (const auto& [place, size] : taken) {
        EXPECT_TRUE(std::all_of(static_cast<char*>(place), static_cast<char*>(place) + size, [size](char byte) {
            return byte == char(size);
        })) << size;
        ObjectBlocks::Give(place, size);
    }
}

// Things made one after another lie one after another, and a place given back is the next to be taken.
TEST(ObjectBlocks, PlacesFollowEachOtherAndAreTakenAgain) {
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the heap of the address sanitizer gives the room";
#endif
    constexpr size_t kSize = 1000, kPlace = 1024;
    std::vector<uintptr_t> taken;
    for (int i = 0; i < 200; ++i) taken.push_back(reinterpret_cast<uintptr_t>(ObjectBlocks::Take(kSize)));
    // Places given back by earlier tests come first; the rest fill whole blocks in order.
    int inStep = 0;
    for (size_t i = 1; i < taken.size(); ++i) inStep += taken[i] == taken[i - 1] + kPlace;
    EXPECT_GE(inStep, 100);

    void* freed = reinterpret_cast<void*>(taken[50]);
    ObjectBlocks::Give(freed, kSize);
    EXPECT_EQ(ObjectBlocks::Take(kSize), freed);
    for (const uintptr_t place : taken) ObjectBlocks::Give(reinterpret_cast<void*>(place), kSize);
}

template <size_t kAlignment>
struct alignas(kAlignment) AlignedComponent : Component {
    char bytes[40];
};

// A component class gets room on its own alignment, from the blocks or beyond them, and gives it back the way it came.
TEST(ObjectBlocks, ComponentsLieOnTheirOwnAlignment) {
    std::vector<std::pair<std::unique_ptr<Component>, size_t>> made;
    for (int i = 0; i < 8; ++i) {
        made.emplace_back(std::make_unique<AlignedComponent<16>>(), ObjectBlocks::kLineBytes);
        made.emplace_back(std::make_unique<AlignedComponent<128>>(), 128);
        made.emplace_back(std::make_unique<AlignedComponent<4096>>(), 4096);
    }
    for (const auto& [component, alignment] : made) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(component.get()) % alignment, 0u) << alignment;
    }
}

}  // namespace
}  // namespace Testing
