#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/component.hpp"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

// On the model of a sub-building.
class BuildingSub final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;

    std::shared_ptr<Engine::Texture> ShadowTexture;
};

// On the model of a main building, whose road shows the shadow of its sub-building.
class BuildingMain final : public Engine::Component {
public:
    static constexpr std::string_view road = "road";
    static constexpr std::string_view textureName = "_SubShadow";

    // None takes the shadow away.
    void SetBuildingSub(const BuildingSub* sub);

    void OnCreate() override;

private:
    std::shared_ptr<Engine::Material> material;
};

// Pairs the two, a second after its start, where a scene or template holds both.
class SetBuildingSubToMain final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnStart() override { StartRoutine(PairLater()); }

private:
    Engine::Routine PairLater();

    Engine::Ref<BuildingMain> buildingMain;
    Engine::Ref<BuildingSub> buildingSub;
};
