#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/pointer.hpp"

namespace Engine {
class AnimationController;
class BonePhysics;
}  // namespace Engine
namespace Engine::Ui {
class Image;
class ModelView;
}  // namespace Engine::Ui

// Turns the model of the view beside it steadily, by `Rotation` degrees a second about each axis.
class UIModelViewAutoRotate final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnFixedStep() override;

    Engine::Vec3 Rotation;

private:
    Engine::Ref<Engine::Ui::ModelView> view;
};

namespace OrvExtensions::Object3D {

// Poses the model of the view beside it by hand: the left button turns it, the right one shifts it, the wheel moves the
// camera and the middle button resets all three. While selected (its indicator red), C copies the pose and V pastes it,
// also into another view.
class NavigationControl final : public Engine::Component,
                                public Engine::Ui::PressHandler,
                                public Engine::Ui::DragHandler,
                                public Engine::Ui::ScrollHandler {
public:
    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnFrame() override;

    void OnPointerClick(const Engine::Ui::PointerEvent& event) override;
    void OnDrag(const Engine::Ui::PointerEvent& event) override;
    void OnScroll(const Engine::Ui::PointerEvent& event) override;

    void ClearSelect();
    bool IsSelected() const;

    float SensitivityRotate = 0.4f;
    float SensitivityMove = 0.4f;
    float SensitivityScale = 0.4f;
    Engine::Vec2 Pos{0, 0};
    Engine::Vec3 Rotate{0, 0, 0};
    float Scale = -3;

    // The clipboard that every view shares.
    static inline Engine::Vec2 PosCopy{0, 0};
    static inline Engine::Vec3 RotateCopy{0, 0, 0};
    static inline float ScaleCopy = -3;

private:
    Engine::Ref<Engine::Ui::ModelView> view;
    Engine::Ref<Engine::Ui::Image> selectInfo;
};

}  // namespace OrvExtensions::Object3D

// A hero shown in a view: its cloth and hair settle a moment after it appears, and after a while it strikes a pose
// once.
class SelectHeroActor final : public Engine::Component {
public:
    void Describe(Engine::Fields& fields) override;
    void OnActivate() override;
    void OnStart() override;
    void OnDeactivate() override;

private:
    void SetBonesEnabled(bool enabled) const;

    Engine::Ref<Engine::AnimationController> _animator;
    std::string randomID = "act1";
    int _currentRandomSpan = 15;
    std::vector<Engine::Ref<Engine::BonePhysics>> bones;
};
