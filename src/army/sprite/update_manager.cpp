#include "army/sprite/update_manager.hpp"

#include "engine/io/fields.hpp"
#include "engine/scene/scene_object.hpp"

using namespace Engine;

namespace Qv::TwoD {
namespace {

Ref<UpdateManager> current;

}  // namespace

void UpdateRegister::OnActivate() {
    if (!current) SceneObject::Create("Update Manager")->AddComponent<UpdateManager>();
    active_ = true;
    // Through the setter, for an entry that it still has from before, which would otherwise keep its old flag.
    SetResting(!WantsCalls());
    current->Add(this);
}

void UpdateRegister::OnDeactivate() {
    active_ = false;
    SetResting(false);
    if (current) current->Remove(this);
}

void UpdateRegister::RefreshListing() {
    if (active_) SetResting(!WantsCalls());
}

void UpdateRegister::SetResting(bool resting) {
    if (std::exchange(resting_, resting) != resting && current) current->Rest(this);
}

UpdateManager* UpdateManager::instance() {
    return current;
}

void UpdateManager::OnCreate() {
    current = this;
    for (List* list : {&fixedSteps, &frames, &lateFrames}) list->entries.reserve(MAX);
}

void UpdateManager::OnDispose() {
    // Those that outlive it are listed by no manager, and need not search the next one's lists when they rest or go.
    for (List* list : {&fixedSteps, &frames, &lateFrames}) {
        for (const List::Entry& entry : list->entries) {
            if (UpdateRegister* item = entry.item) {
                std::ranges::fill(item->slots_, UpdateRegister::kUnlisted);
                std::ranges::fill(item->listings_, 0);
            }
        }
        *list = {};
    }
    if (current == this) current = nullptr;
}

void UpdateManager::Add(UpdateRegister* t) {
    if (!t) return;
    const unsigned hooks = t->Hooks();
    if (hooks & UpdateRegister::kFixedStep) Add(fixedSteps, 0, t);
    if (hooks & UpdateRegister::kFrame) Add(frames, 1, t);
    if (hooks & UpdateRegister::kLateFrame) Add(lateFrames, 2, t);
}

void UpdateManager::Remove(UpdateRegister* t) {
    // From every list, whatever it says now.
    if (!t) return;
    Remove(fixedSteps, 0, t);
    Remove(frames, 1, t);
    Remove(lateFrames, 2, t);
}

namespace {

template <class Entries>
bool Holds(const Entries& entries, size_t slot, const UpdateRegister* t) {
    return slot < entries.size() && !entries[slot].gone && entries[slot].item.Get() == t;
}

}  // namespace

void UpdateManager::Add(List& list, int which, UpdateRegister* t) {
    uint32_t& slot = t->slots_[which];
    // One listed twice keeps the place of its first entry, which is the one that goes first.
    if (!Holds(list.entries, slot, t)) slot = static_cast<uint32_t>(list.entries.size());
    list.entries.push_back({.item = t, .resting = t->resting_});
    ++t->listings_[which];
}

void UpdateManager::Rest(const UpdateRegister* t) {
    Rest(fixedSteps, 0, t);
    Rest(frames, 1, t);
    Rest(lateFrames, 2, t);
}

void UpdateManager::Rest(List& list, int which, const UpdateRegister* t) {
    const int listings = t->listings_[which];
    if (listings <= 0) return;
    const uint32_t slot = t->slots_[which];
    if (listings == 1 && Holds(list.entries, slot, t)) {
        list.entries[slot].resting = t->resting_;
        return;
    }
    for (List::Entry& entry : list.entries) {
        if (!entry.gone && entry.item.Get() == t) entry.resting = t->resting_;
    }
}

void UpdateManager::Remove(List& list, int which, UpdateRegister* t) {
    if (t->listings_[which] <= 0) return;
    uint32_t& slot = t->slots_[which];
    size_t index = slot;
    // Listed more than once, it goes out by its first entry, which the slot need not be after it came back.
    if (t->listings_[which] > 1 || !Holds(list.entries, index, t)) {
        // A second entry of the same register, or one that a manager before this one listed.
        const auto found = std::ranges::find_if(
            list.entries, [t](const List::Entry& entry) { return !entry.gone && entry.item.Get() == t; });
        if (found == list.entries.end()) {
            t->listings_[which] = 0;
            return;
        }
        index = static_cast<size_t>(found - list.entries.begin());
    }
    if (index == slot) slot = UpdateRegister::kUnlisted;
    --t->listings_[which];
    list.entries[index].gone = true;
    ++list.gaps;
    // As if the entries behind had moved up: the pass then passes over the one that moved into its place.
    if (list.cursor != List::kIdle && index <= list.cursor) ++list.removedBehind;
}

void UpdateManager::CloseGaps(List& list, int which) {
    // Passes step over gaps at little cost: they are closed once they are a quarter of the list.
    if (list.gaps == 0 || list.gaps * 4 < list.entries.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        List::Entry& entry = list.entries[i];
        if (entry.gone) continue;
        if (UpdateRegister* item = entry.item; item && item->slots_[which] == i) {
            item->slots_[which] = static_cast<uint32_t>(kept);
        }
        list.entries[kept++] = std::move(entry);
    }
    list.entries.resize(kept);
    list.gaps = 0;
}

void UpdateManager::CallAll(List& list, int which, void (UpdateRegister::*hook)()) {
    CloseGaps(list, which);
    // By index, because a call may add to the list or take out of it.
    for (size_t i = 0; i < list.entries.size(); ++i) {
        const List::Entry& entry = list.entries[i];
        if (entry.gone || entry.resting) continue;
        UpdateRegister* component = entry.item;
        if (!component) continue;
        list.cursor = i;
        list.removedBehind = 0;
        (component->*hook)();
        list.cursor = List::kIdle;
        // Each entry taken out at or before this one passes over the next one still there.
        for (size_t skips = list.removedBehind; skips > 0 && i + 1 < list.entries.size();) {
            if (!list.entries[++i].gone) --skips;
        }
    }
}

void TransformKeeper::Describe(Fields& fields) {
    fields.Add("m_KeepScale", m_KeepScale);
    fields.Add("m_KeepPosition", m_KeepPosition);
}

void TransformKeeper::OnCreate() {
    scale = Object().LocalScale();
    position = Object().LocalPosition();
}

void TransformKeeper::OnLateFrame() {
    if (m_KeepScale) Object().SetLocalScale(scale);
    if (m_KeepPosition) Object().SetLocalPosition(position);
}

}  // namespace Qv::TwoD
