#include "engine/base/ref.hpp"

#include <vector>

namespace Engine {
namespace {

// Slot 0 belongs to the application and is never given out.
constexpr uint32_t kApplicationSlot[] = {1};

struct Slots {
    std::vector<uint32_t> generations{kApplicationSlot[0]};
    std::vector<uint32_t> free;
};

// Never destroyed: handles are read until the process ends.
Slots& AllSlots() {
    static Slots* slots = new Slots;
    return *slots;
}

}  // namespace

const uint32_t* Life::generations_ = kApplicationSlot;

Tracked::Tracked() {
    Slots& slots = AllSlots();
    if (slots.free.empty()) {
        slots.free.push_back(static_cast<uint32_t>(slots.generations.size()));
        slots.generations.push_back(1);
        Life::generations_ = slots.generations.data();
    }
    const uint32_t slot = slots.free.back();
    slots.free.pop_back();
    life_ = Life(slot, slots.generations[slot]);
}

void Tracked::EndLife() {
    if (!life_.Alive()) return;
    Slots& slots = AllSlots();
    ++slots.generations[life_.slot_];
    slots.free.push_back(life_.slot_);
}

}  // namespace Engine
