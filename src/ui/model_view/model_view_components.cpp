/*
 * Drives the pose of models shown in a ModelView, and the bone physics and pose animation of a
 * hero. The two view components look for the ModelView on their own object in OnCreate and leave
 * the pose alone without one. They read the present pose from the view before turning or shifting
 * it, so drags continue from a reset or a paste. The hero works by named delayed calls, set on
 * activation and cancelled on deactivation.
 */
#include "ui/model_view/model_view_components.hpp"

#include "engine/animation/animation_controller.hpp"
#include "engine/animation/bone_physics.hpp"
#include "engine/input/input.hpp"
#include "engine/io/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/graphics/image.hpp"
#include "engine/ui/graphics/model_view.hpp"

using Engine::Vec2;
using Engine::Vec3;
using Engine::Ui::PointerButton;
using Engine::Ui::PointerEvent;

void UIModelViewAutoRotate::Describe(Engine::Fields& fields) {
    fields.Add("Rotation", Rotation);
}

void UIModelViewAutoRotate::OnCreate() {
    view = GetComponent<Engine::Ui::ModelView>();
}

void UIModelViewAutoRotate::OnFixedStep() {
    // Each step adds its share of the rate: at 90 a second, half a second of steps adds 45.
    if (view) view->SetTargetRotation(view->TargetRotation() + Rotation * Engine::Time::kFixedStep);
}

namespace OrvExtensions::Object3D {
namespace {

constexpr Engine::Color kSelected{1, 0, 0, 1};
constexpr float kResetDistance = -3.5f;

}  // namespace

void NavigationControl::Describe(Engine::Fields& fields) {
    fields.Add("SensitivityRotate", SensitivityRotate);
    fields.Add("SensitivityMove", SensitivityMove);
    fields.Add("SensitivityScale", SensitivityScale);
}

void NavigationControl::OnCreate() {
    view = GetComponent<Engine::Ui::ModelView>();
    // Without an Image on the parent the view cannot count as selected, and copy and paste stay
    // off.
    if (Engine::SceneObject* parent = Object().Parent()) selectInfo = parent->GetComponent<Engine::Ui::Image>();
}

bool NavigationControl::IsSelected() const {
    // The indicator's colour is the only record of the selection, so recolouring it from elsewhere
    // also changes what counts as selected.
    return selectInfo && selectInfo->GetColor() == kSelected;
}

void NavigationControl::ClearSelect() {
    if (selectInfo) selectInfo->SetColor(Engine::kWhite);
}

void NavigationControl::OnPointerClick(const PointerEvent& event) {
    // A click of any button selects; only the middle one goes on to reset the pose.
    if (selectInfo) selectInfo->SetColor(kSelected);
    if (event.button != PointerButton::Middle || !view) return;
    view->SetCameraDistance(kResetDistance);
    view->SetTargetOffset({0, 0});
    view->SetTargetRotation({0, 0, 0});
}

void NavigationControl::OnDrag(const PointerEvent& event) {
    if (!view) return;
    if (event.button == PointerButton::Left) {
        // Each turn is about the world's axes, whatever way the model faces now.
        Vec3 euler = Engine::ToEuler(Engine::AngleAxis(-event.delta.x * SensitivityRotate, Engine::kUp) *
                                     Engine::FromEuler(view->TargetRotation()));
        view->SetTargetRotation(euler);
        euler = Engine::ToEuler(Engine::AngleAxis(event.delta.y * SensitivityRotate, Engine::kRight) *
                                Engine::FromEuler(euler));
        view->SetTargetRotation(euler);
        Rotate = euler;
    } else if (event.button == PointerButton::Right) {
        Pos = view->TargetOffset() + event.delta * SensitivityMove;
        view->SetTargetOffset(Pos);
    }
}

void NavigationControl::OnScroll(const PointerEvent& event) {
    if (!view) return;
    // The distance is normally negative, so a positive scroll brings the camera closer: from -3.5,
    // a scroll of 1 gives -3.1.
    Scale = view->CameraDistance() + event.scroll.y * SensitivityScale;
    view->SetCameraDistance(Scale);
}

void NavigationControl::OnFrame() {
    // Each view runs this every frame, so the selection decides which of them the keys reach.
    if (!view || !IsSelected()) return;
    if (Engine::Input::KeyReleased(Engine::Key::C)) {
        PosCopy = view->TargetOffset();
        RotateCopy = view->TargetRotation();
        ScaleCopy = view->CameraDistance();
    }
    // Tested after C, so releasing both keys in one frame pastes what was just copied.
    if (Engine::Input::KeyReleased(Engine::Key::V)) {
        view->SetTargetOffset(PosCopy);
        view->SetTargetRotation(RotateCopy);
        view->SetCameraDistance(ScaleCopy);
    }
}

}  // namespace OrvExtensions::Object3D

namespace {

constexpr float kSettleSeconds = 0.1f;
constexpr std::string_view kSettle = "SettleBones", kPose = "RandomPose";

}  // namespace

void SelectHeroActor::Describe(Engine::Fields& fields) {
    fields.Add("_animator", _animator);
    fields.Add("randomID", randomID);
    fields.Add("_currentRandomSpan", _currentRandomSpan);
}

void SelectHeroActor::OnStart() {
    for (Engine::BonePhysics* bone :
         Object().GetComponentsInChildren<Engine::BonePhysics>(Engine::Search::IncludeInactive)) {
        bones.emplace_back(bone);
    }
    // Until they settle (OnActivate has asked for that already) they would swing from where the template stood.
    SetBonesEnabled(false);
}

void SelectHeroActor::OnActivate() {
    // On the first activation the bones are not gathered yet; the call reads the list only when it
    // runs, after OnStart has filled it.
    CallAfter(kSettle, kSettleSeconds, [this] { SetBonesEnabled(true); });
    CallAfter(kPose, static_cast<float>(_currentRandomSpan), [this] {
        if (_animator) _animator->Play(randomID);
    });
}

void SelectHeroActor::OnDeactivate() {
    // The next activation must begin with the bones off again, and a call left pending would
    // switch them on while the hero is away.
    SetBonesEnabled(false);
    CancelCall(kPose);
    CancelCall(kSettle);
}

void SelectHeroActor::SetBonesEnabled(bool enabled) const {
    for (const Engine::Ref<Engine::BonePhysics>& bone : bones) {
        if (bone) bone->SetEnabled(enabled);
    }
}
