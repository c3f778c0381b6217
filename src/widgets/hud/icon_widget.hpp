#pragma once

#include "ui/framework/ui_hud.hpp"

class WorldObjectData;
namespace Engine::Ui {
class Image;
}

// Stands for an object on the flat map.
class IconWidget final : public UIHud {
public:
    static Engine::Spawned<IconWidget> Create(const WorldObjectData& object);

    void Describe(Engine::Fields& fields) override;

private:
    void setup(const WorldObjectData& object);

    Engine::Ref<Engine::Ui::Image> icon;
};
