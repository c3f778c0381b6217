#pragma once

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
bool NeedSwap(Engine::Vec3 a, Engine::Vec3 b, SortBy sortBy);

// Sorts handles of components by where their objects stand. It is stable, and quick on last frame's order.
template <class Handle>
void Sort(std::vector<Handle>& input, SortBy sortBy) {
    std::vector<Engine::Vec3> positions;
    positions.reserve(input.size());
    for (const Handle& component : input) positions.push_back(component->Object().Position());
    for (size_t i = 1; i < input.size(); ++i) {
        for (size_t j = i; j > 0 && NeedSwap(positions[j - 1], positions[j], sortBy); --j) {
            std::swap(input[j - 1], input[j]);
            std::swap(positions[j - 1], positions[j]);
        }
    }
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
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer_;
};

// Numbers the sprites of all figures from the back to the front, every frame. The first register to be enabled makes it.
class RenderingOrderManager final : public UpdateRegister {
public:
    static constexpr int MAX = 200;

    // None until then, and after the scene has gone.
    static RenderingOrderManager* instance();

    // One without renderers is ignored.
    void Add(RenderingOrderRegister* t);
    void Remove(RenderingOrderRegister* t) { Generic::SmartList::Remove(list, t); }

    void OnCreate() override;
    void LateUpdateMe() override;
    void OnDispose() override;

private:
    std::vector<Engine::Ref<RenderingOrderRegister>> list;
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
