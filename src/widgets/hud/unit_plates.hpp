#pragma once

#include "engine/time/tween.hpp"
#include "widgets/hud/world_hud_widget.hpp"

namespace Engine::Ui {
class Label;
}

// The name of a castle's owner, in front of its gate.
class CityNameWidget final : public WorldHudWidgetBase {
public:
    static Engine::Spawned<CityNameWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Vec3 Get3DPosition() override;

    Engine::Ref<Engine::SceneObject> playerNameRoot;
    Engine::Ref<Engine::Ui::Label> playerName;
};

// A plate that glides lower while its unit stands in a castle.
class UnitWidget final : public WorldHudWidget {
public:
    float getAdjustOffsetValue() const;
    // Does nothing while it is gliding.
    void adjustOffset(float endValue);

    void Describe(Engine::Fields& fields) override;

private:
    float max2dOffsetY = 1600;
    float min2dOffsetY = 850;
    Engine::Tween tweener;
};
