#pragma once

#include "ui/framework/widget_animation_controller.hpp"

class CutImage;
class WorldObjectData;
namespace Engine::Ui {
class Button;
class Image;
}  // namespace Engine::Ui

// A portrait button for an army, with an arrow towards it while it is off the screen.
class UnitViewWidget final : public Velora::UI::WidgetAnimationController {
public:
    static Engine::Spawned<UnitViewWidget> CreateByUnit(WorldObjectData& object, Engine::SceneObject* parent);
    // Only a group's emblem, which is the same for all of them.
    static Engine::Spawned<UnitViewWidget> CreateByGroup(int groupID, Engine::SceneObject* parent);

    void Describe(Engine::Fields& fields) override;
    void OnFrame() override;

private:
    // None for a group.
    void Bind(WorldObjectData* object);
    void setupByUnit(WorldObjectData& object);
    void OnClicked();

    Engine::Ref<Engine::Ui::Button> UnitButton;
    Engine::Ref<Engine::Ui::Image> GroupImage;
    Engine::Ref<CutImage> UnitImage;
    Engine::Ref<Engine::Ui::Image> DirectionImage;
    Engine::Ref<WorldObjectData> worldObjectData;
    Engine::Vec2 centerScreenPoint;
};
