#pragma once

#include "engine/time/tween.hpp"
#include "ui/framework/widget_animation_controller.hpp"

namespace Engine::Ui {
class Label;
}

// A wonder is found: its name over the map while the camera flies around it and back. It holds the camera meanwhile.
class GreatestWonderWidget final : public Velora::UI::WidgetAnimationController {
public:
    static constexpr int kWonderEffect = 2014;
    static constexpr std::string_view kCameraPath = "Prefab/Camera/WonderCamera/WonderCameraRoot";

    static Engine::Spawned<GreatestWonderWidget> Create(Engine::Vec3 position, int stringID);

    void setup(Engine::Vec3 position, int stringID);

    void Show() override;
    void Describe(Engine::Fields& fields) override;

private:
    void onHide() override;
    void FlyAround(Engine::Vec3 position);

    Engine::Ref<Engine::Ui::Label> wonderTitle, wonderName, wonderDescription;
    Engine::Spawned<Engine::SceneObject> wonderCameraRoot, particle;
    Engine::Vec3 mainCameraOriginalPos{}, mainCameraOriginalRot{};
    Engine::TweenSequence flight_;
    // Without a camera or a path to fly, the splash closes as it opens.
    bool grounded_ = false;
};
