#pragma once

#include "engine/time/tween.hpp"
#include "widgets/hud/world_hud_widget.hpp"

namespace Engine::Ui {
class Slider;
}

// The yes and no over a building that is being placed.
class ComfirmWidgetStyle01 final : public UIHud {
public:
    static Engine::Spawned<ComfirmWidgetStyle01> Create(Engine::SceneObject* target, std::function<void()> yes,
                                                        std::function<void()> no);

    void setup(Engine::SceneObject* target, std::function<void()> yes, std::function<void()> no);
    void SetTarget(Engine::SceneObject* target) { SetTargetTransform(target); }

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Button> yesBtn, noBtn;
};

// A badge of what a march is doing, at a point of the screen.
class StatusWidget final : public Velora::UI::WidgetAnimationController {
public:
    enum class Status { none, march, camping, fighting, gathing, returnTown, moving };

    // Neither set up nor shown.
    static Engine::Spawned<StatusWidget> Create();
    static void Close();

    void Setup(float x, float y, Status status);
    // In pixels of the screen; it stands `offset` above the point.
    void SetPos(float x, float y);
    Status status() const { return _status; }
    void SetStatus(Status status);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override { CacheBoxes(); }
    void OnActivate() override { CacheBoxes(); }

private:
    void CacheBoxes();

    float offset = 100;
    Status _status = Status::none;
    Engine::Ref<Engine::SceneObject> _march, _camping, _fighting, _gathing, _returnTown, _moving;
    Engine::Ref<Engine::SceneObject> _transform, _parent;
};

// A bar that empties until the object's end time.
class BuildTimerBarWidget final : public WorldHudWidgetBase {
public:
    static Engine::Spawned<BuildTimerBarWidget> Create(WorldObjectData& object);

    void Setup(WorldObjectData& object) override;

    void Describe(Engine::Fields& fields) override;

private:
    Engine::Ref<Engine::Ui::Slider> sliderBar;
    Engine::Tween tween;
};
