#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "army/sprite/update_manager.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
class SpriteRenderer;
}

namespace Qv::TwoD {

enum class SortBy { Y = 0, Z = 1 };

namespace InsertionSort {

// Whether what stands at `a` belongs after what stands at `b`: the order is by falling y or z, then by falling x.
inline bool NeedSwap(Engine::Vec3 a, Engine::Vec3 b, SortBy sortBy) {
    if (sortBy != SortBy::Y && sortBy != SortBy::Z) return false;
    const int axis = sortBy == SortBy::Y ? 1 : 2;
    return a[axis] < b[axis] || (a[axis] == b[axis] && a.x < b.x);
}

// Sorts handles of components by where their objects stand. It is stable, and quick on last frame's order: the
// positions are sorted with the indices they came from, and the handles are moved only when the order has changed.
template <class Handle>
void Sort(std::vector<Handle>& input, SortBy sortBy) {
    struct Entry {
        Engine::Vec3 position;
        size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) entries.push_back({input[i]->Object().Position(), i});
    bool moved = false;
    for (size_t i = 1; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        size_t j = i;
        for (; j > 0 && NeedSwap(entries[j - 1].position, entry.position, sortBy); --j) entries[j] = entries[j - 1];
        if (j == i) continue;
        entries[j] = entry;
        moved = true;
    }
    if (!moved) return;
    std::vector<Handle> sorted;
    sorted.reserve(input.size());
    for (const Entry& entry : entries) sorted.push_back(std::move(input[entry.index]));
    input = std::move(sorted);
}

}  // namespace InsertionSort

// Has the sprites of one figure ordered as a block. Their sorting orders in the template give the order within it.
class RenderingOrderRegister final : public Engine::Component {
public:
    // By sorting order: 1, -1 or 0.
    static int OrderSort(const Engine::SpriteRenderer& a, const Engine::SpriteRenderer& b);

    // The first one at or below its object, which stands in when the list has been emptied.
    Engine::SpriteRenderer* spriteRenderer() const { return spriteRenderer_; }

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;

private:
    friend class RenderingOrderManager;

    Engine::Ref<Engine::SpriteRenderer> spriteRenderer_;
    // Where the manager last listed it, and how many times it is listed, so that taking it out needs no search.
    size_t listedAt_ = kUnlisted;
    int listings_ = 0;
    static constexpr size_t kUnlisted = SIZE_MAX;
};

// Numbers the sprites of all figures from the back to the front, every frame. The first register to be enabled makes
// it.
class RenderingOrderManager final : public UpdateRegister {
public:
    static constexpr int MAX = 200;

    // None until then, and after the scene has gone.
    static RenderingOrderManager* instance();

    // One without renderers is ignored.
    void Add(RenderingOrderRegister* t);
    // The first occurrence only. It leaves a gap, which costs nothing however long the list, and keeps the order of
    // the others.
    void Remove(RenderingOrderRegister* t);

    void OnCreate() override;
    void LateUpdateMe() override;
    unsigned Hooks() const override { return kLateFrame; }
    void OnDispose() override;

private:
    // Closes the gaps, and those of registers that have gone, keeping the order.
    void CloseGaps();
    // Tells each register where it now stands, after the list has closed up or been sorted.
    void NoteIndices();

    std::vector<Engine::Ref<RenderingOrderRegister>> list;
    size_t gaps = 0;
};

// A register of these renderers, added to an object and offered to the manager.
RenderingOrderRegister* AttachOrderRegister(Engine::SceneObject& object,
                                            const std::vector<Engine::SpriteRenderer*>& renderers);
// Takes a register, if there is one, out of the numbering.
void WithdrawOrderRegister(RenderingOrderRegister* orderRegister);

}  // namespace Qv::TwoD

// Orders all the sprites that its object has when it is first enabled as one block.
class Qv2DGroupOrder final : public Engine::Component {
public:
    void OnActivate() override;
    void OnDeactivate() override { Qv::TwoD::WithdrawOrderRegister(renderOrder); }

private:
    Engine::Ref<Qv::TwoD::RenderingOrderRegister> renderOrder;
};
