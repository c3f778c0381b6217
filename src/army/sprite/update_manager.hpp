#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/scene/component.hpp"

// Operations on a list of handles, which compare by identity.
namespace Qv::Generic::SmartList {

template <class List, class Item>
void Add(List& list, const Item& item) {
    list.push_back(item);
}

// -1 when it is absent.
template <class List, class Item>
int IndexOf(const List& list, const Item& item) {
    const auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
    return IndexOf(list, item) >= 0;
}

// The first occurrence only.
template <class List, class Item>
bool Remove(List& list, const Item& item) {
    const int index = IndexOf(list, item);
    if (index >= 0) list.erase(list.begin() + index);
    return index >= 0;
}

}  // namespace Qv::Generic::SmartList

namespace Qv::TwoD {

// Base of the sprite components that the scene's UpdateManager calls while they are enabled.
class UpdateRegister : public Engine::Component {
public:
    enum Hook : unsigned { kFixedStep = 1, kFrame = 2, kLateFrame = 4, kEveryHook = 7 };

    virtual void UpdateMe() {}
    virtual void LateUpdateMe() {}
    virtual void FixedUpdateMe() {}
    // The hooks that the class fills in, which are all that the manager calls. Thousands of figures leave most empty.
    virtual unsigned Hooks() const { return kEveryHook; }

    void OnActivate() override;
    void OnDeactivate() override;

protected:
    // Whether the manager should call it now. One that has nothing to do for long spells says no meanwhile, and
    // calls RefreshListing whenever the answer may have changed. It keeps its place in the lists while it rests, so
    // that the calls go in the same order as if it had been called and done nothing.
    virtual bool WantsCalls() const { return true; }
    void RefreshListing();

private:
    friend class UpdateManager;

    void SetResting(bool resting);

    bool active_ = false;
    // Its entries in the manager's lists hold a copy, so that a pass steps over thousands of resting figures without
    // reading them.
    bool resting_ = false;
    // Where the manager last put it in each of its lists, and how many times it is there, so that taking it out
    // needs no search. Small, so that a derived class's own fields start early in its second cache line.
    uint32_t slots_[3] = {kUnlisted, kUnlisted, kUnlisted};
    int listings_[3] = {};
    static constexpr uint32_t kUnlisted = UINT32_MAX;
};

// Drives every sprite component of the scene from one list. The first of them to be enabled makes it.
class UpdateManager final : public Engine::Component {
public:
    static constexpr int MAX = 1000;

    // None until then, and after the scene has gone.
    static UpdateManager* instance();

    // One that is added during a pass is called in that pass.
    void Add(UpdateRegister* t);
    void Remove(UpdateRegister* t);

    void OnCreate() override;
    void OnFixedStep() override { CallAll(fixedSteps, 0, &UpdateRegister::FixedUpdateMe); }
    void OnFrame() override { CallAll(frames, 1, &UpdateRegister::UpdateMe); }
    void OnLateFrame() override { CallAll(lateFrames, 2, &UpdateRegister::LateUpdateMe); }
    void OnDispose() override;

private:
    friend class UpdateRegister;

    // Of the registers that fill in one hook, in the order of adding. One taken out leaves a gap that a later call
    // closes, so removal costs the same however long the list.
    struct List {
        struct Entry {
            Engine::Ref<UpdateRegister> item;
            bool gone = false;
            // The register's own flag, as it was last set.
            bool resting = false;
        };
        std::vector<Entry> entries;
        size_t gaps = 0;
        // While a pass is at an entry: how many entries at or before it have been taken out since.
        size_t cursor = kIdle, removedBehind = 0;
        static constexpr size_t kIdle = SIZE_MAX;
    };

    void Add(List& list, int which, UpdateRegister* t);
    void Remove(List& list, int which, UpdateRegister* t);
    // Copies the register's resting flag into each of its entries.
    void Rest(const UpdateRegister* t);
    static void Rest(List& list, int which, const UpdateRegister* t);
    static void CloseGaps(List& list, int which);
    static void CallAll(List& list, int which, void (UpdateRegister::*hook)());

    List fixedSteps, frames, lateFrames;
};

// Undoes, at the end of each frame, whatever changed its object's local scale or position.
class TransformKeeper final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnLateFrame() override;

private:
    bool m_KeepScale = true;
    bool m_KeepPosition = false;
    Engine::Vec3 scale;
    Engine::Vec3 position;
};

}  // namespace Qv::TwoD
