#pragma once

#include "engine/scene/component.hpp"

namespace Engine {
class MeshRenderer;
}

// Puts the world manager's march lines, drag lines and team links into the scene: see Prefab/World/Lines.
class WorldLineRender final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override;
    void OnFrame() override;

private:
    // Any may be empty. Those of the points keep the mesh that the scene gave them.
    Engine::Ref<Engine::MeshRenderer> MarchLinrMF, MarchPointMF, EnemyMarchLinrMF;
    Engine::Ref<Engine::MeshRenderer> StraightLineMF, StraightPointMF, LinkMF;
};
