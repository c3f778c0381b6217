#pragma once

#include "widgets/hud/world_hud_widget.hpp"

namespace Engine::Ui {
class Label;
class Slider;
}  // namespace Engine::Ui

// Counts, in game time, while an army makes or breaks camp, and then hides itself.
class CountDownWidget final : public WorldHudWidget {
public:
    // The count begins with Setup.
    static Engine::Spawned<CountDownWidget> Create(WorldObjectData& object);
    // Does nothing once the widget has hidden itself, whoever may have the instance now.
    static void Despawn(Engine::Spawned<CountDownWidget> widget);

    using WorldHudWidget::Setup;
    // `onFinish` runs when the widget goes, also if that is early.
    void Setup(float duration, Engine::Delegate<> onFinish = {});

    void Describe(Engine::Fields& fields) override;
    void OnDeactivate() override;

private:
    Engine::Vec3 Get3DPosition() override { return WorldHudWidget::Get3DPosition() + AboveFormation(); }
    void InvokeUpdate();

    Engine::Delegate<> _finish;
    Engine::Ref<Engine::Ui::Slider> _imgCounter;
    Engine::Ref<Engine::Ui::Label> _ratio;
    double _startTime = 0;
    float _duration = 0;
};

// The button over a camp that turns it back into an army.
class CampToArmyWidget final : public WorldHudWidget {
public:
    static Engine::Spawned<CampToArmyWidget> Create(WorldObjectData& object);
    static void Despawn(Engine::Spawned<CampToArmyWidget> widget);

    using WorldHudWidget::Setup;
    void Setup(Engine::Delegate<> onAction);

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Vec3 Get3DPosition() override { return WorldHudWidget::Get3DPosition() + AboveFormation(); }

    Engine::Ref<Engine::Ui::Button> _btn;
};

// Marks the parts of a camp's widgets that tell about the camp.
class CampInfoWidget final : public Engine::Component {};
