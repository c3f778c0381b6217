/*
 * Shows a wonder's texts while the main camera flies to it, past it and back, then hides itself.
 * Create clears the current screen, fills the texts, builds the flight and only then calls Show,
 * which pauses the game and takes camera control from the player. onHide undoes all of this: it
 * stops the flight, unpauses, returns the pooled objects, gives control back and restores the main
 * screen.
 */
#include "widgets/stage/greatest_wonder_widget.hpp"

#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "engine/base/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/references.hpp"
#include "engine/ui/graphics/label.hpp"
#include "interaction/cameras/world_camera.hpp"
#include "resources/spawn_system.hpp"
#include "ui/ui_system.hpp"

using namespace Engine;
using namespace Orv;
using UIConfig::StringType;

namespace {

constexpr float kEffectAhead = 8;
constexpr float kApproachSeconds = 1, kCircleSeconds = 4, kReturnSeconds = 1;
constexpr auto kPool = SpawnConfig::PoolType::Particle;

}  // namespace

Spawned<GreatestWonderWidget> GreatestWonderWidget::Create(Vec3 position, int stringID) {
    // None also serves as a mark: onHide switches to UIMain only if the current screen is still
    // None.
    UiSystem::SwitchTo(UIConfig::UIID::None);
    const auto widget =
        SpawnSystem::SpawnPoolUIWidget<GreatestWonderWidget>(SpawnConfig::UIWidgetEnum::GreatestWonderWidget);
    if (!widget) return nullptr;
    widget->setup(position, stringID);
    widget->Show();
    return widget;
}

void GreatestWonderWidget::setup(Vec3 position, int stringID) {
    wonderTitle->SetText(DataSystem::GetString(stringID, StringType::Text1));
    wonderName->SetText(DataSystem::GetString(stringID, StringType::Words));
    wonderDescription->SetText(DataSystem::GetString(stringID, StringType::Text2));
    FlyAround(position);
}

void GreatestWonderWidget::FlyAround(Vec3 position) {
    Camera* camera = Camera::Main();
    // Set before the first early return, so any failure below leaves it true, and Show reads it.
    // It is cleared only once the whole flight is built.
    grounded_ = true;
    if (!camera) return Log::Warning("[GreatestWonderWidget] there is no camera to fly");
    SceneObject& eye = camera->Object();
    // Saved before any tween moves the camera, because the last leg flies back to this pose.
    mainCameraOriginalPos = eye.Position();
    mainCameraOriginalRot = eye.EulerAngles();

    // Spawned under the camera object, so it travels with the view, 8 units ahead.
    particle = SpawnSystem::SpawnPoolParticle(kWonderEffect, &eye);
    if (particle) particle->SetPosition(eye.Position() + eye.Forward() * kEffectAhead);
    wonderCameraRoot = SpawnSystem::SpawnPoolItem(SpawnConfig::ToString(kPool), kCameraPath);
    const SceneObject* near = wonderCameraRoot ? wonderCameraRoot->Find("03") : nullptr;
    const SceneObject* far = wonderCameraRoot ? wonderCameraRoot->Find("01") : nullptr;
    if (!near || !far) {
        return Log::Error("[GreatestWonderWidget] {} needs the children 01 and 03", kCameraPath);
    }
    wonderCameraRoot->SetPosition(position);

    // A leg pairs a move with a turn of equal length, so that Then and With finish them together.
    const auto leg = [&eye](Vec3 to, Quat facing, float seconds) {
        return std::pair{Tweens::Position(eye, to, seconds).Eased(Ease::InOutQuad),
                         Tweens::Rotation(eye, facing, seconds).Eased(Ease::InOutQuad)};
    };
    // The flight goes to child 03 in 1 second, on to child 01 in 4 and home in 1, which makes 6
    // seconds.
    const auto [approach, approachTurn] = leg(near->Position(), near->Rotation(), kApproachSeconds);
    const auto [circle, circleTurn] = leg(far->Position(), far->Rotation(), kCircleSeconds);
    const auto [back, backTurn] = leg(mainCameraOriginalPos, FromEuler(mainCameraOriginalRot), kReturnSeconds);
    flight_.Kill();
    flight_ = TweenSequence(this);
    flight_.Then(approach).With(approachTurn).Then(circle).With(circleTurn).Then(back).With(backTurn);
    // Unscaled time keeps the flight independent of the game's time scale, and its end is what
    // closes the splash.
    flight_.Unscaled().OnComplete([this] { Hide(); });
    grounded_ = false;
}

void GreatestWonderWidget::Show() {
    WidgetAnimationController::Show();
    GameTimeManager::Instance().AutoPause();
    MessageSystem::SendMessage(this, WorldCamera::ToggleCameraControlMsgID, false);
    // Hiding comes last, so the unpause and the return of control in onHide each follow their
    // counterpart above.
    if (grounded_) Hide();
}

void GreatestWonderWidget::onHide() {
    flight_.Kill();
    GameTimeManager::Instance().AutoUnpause();
    // The exchange empties the handle before the object goes back, so a repeated onHide cannot
    // return it twice.
    if (wonderCameraRoot) SpawnSystem::DespawnPoolObject(std::exchange(wonderCameraRoot, nullptr), kPool);
    if (particle) SpawnSystem::DespawnPoolObject(std::exchange(particle, nullptr), kPool);
    MessageSystem::SendMessage(this, WorldCamera::ToggleCameraControlMsgID, true);
    // Nothing else would bring the player's screen back.
    if (UiSystem::GetCurrentUIID() == UIConfig::UIID::None) UiSystem::SwitchTo(UIConfig::UIID::UIMain);
}

void GreatestWonderWidget::Describe(Fields& fields) {
    fields.Require("wonderTitle", wonderTitle);
    fields.Require("wonderName", wonderName);
    fields.Require("wonderDescription", wonderDescription);
}
