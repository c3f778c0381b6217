#include "engine/scene/update_lists.hpp"

#include <deque>
#include <map>
#include <vector>

namespace Engine {
namespace {

// A component that leaves empties its slot, so that a running pass keeps its place. Passes step over the gaps, which
// are closed once they are a quarter of the list: closing them writes to every component behind the first gap.
struct List {
    std::vector<Component*> slots;
    size_t gaps = 0;
};

struct State {
    std::deque<Ref<Component>> pendingStarts;
    std::map<int, List> byPriority[kUpdateHookCount];
};

State& Shared() {
    static State* state = new State;
    return *state;
}

}  // namespace

void UpdateLists::Enter(Component& component) {
    if (!component.started_) Shared().pendingStarts.emplace_back(&component);
    for (int hook = 0; hook < kUpdateHookCount; ++hook) {
        if (!component.type_->overrides[hook]) continue;
        List& list = Shared().byPriority[hook][component.type_->priority];
        component.updateSlots_[hook] = static_cast<int>(list.slots.size());
        list.slots.push_back(&component);
    }
}

void UpdateLists::Leave(Component& component) {
    for (int hook = 0; hook < kUpdateHookCount; ++hook) {
        if (!component.type_->overrides[hook]) continue;
        List& list = Shared().byPriority[hook][component.type_->priority];
        list.slots[component.updateSlots_[hook]] = nullptr;
        ++list.gaps;
    }
}

void UpdateLists::RunPendingStarts() {
    std::deque<Ref<Component>>& pending = Shared().pendingStarts;
    while (!pending.empty()) {
        Component* component = pending.front();
        pending.pop_front();
        if (!component || !component->active_ || component->started_) continue;
        component->started_ = true;
        component->OnStart();
    }
}

void UpdateLists::Run(UpdateHook hook) {
    constexpr void (Component::* kMethods[])() = {&Component::OnFixedStep, &Component::OnFrame,
                                                  &Component::OnLateFrame};
    const int index = static_cast<int>(hook);
    for (auto& [priority, list] : Shared().byPriority[index]) {
        if (list.gaps > 0 && list.gaps * 4 >= list.slots.size()) {
            list.gaps = 0;
            std::erase(list.slots, nullptr);
            for (int slot = 0; slot < std::ssize(list.slots); ++slot) list.slots[slot]->updateSlots_[index] = slot;
        }
        // Whoever enters during the pass waits for the next one, so nobody is called twice.
        for (size_t slot = 0, count = list.slots.size(); slot < count; ++slot) {
            Component* component = list.slots[slot];
            if (component && component->started_) (component->*kMethods[index])();
        }
    }
}

}  // namespace Engine
