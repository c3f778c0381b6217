/*
 * Lets a figure or a building's shadows be tried out by hand through their animation controllers.
 * One component draws buttons in the developer window: each pass clears pressButton and a held
 * button sets it again, which keeps OnFrame from asking for Idle. The other turns a building while
 * a touch lasts, paced by a countdown.
 */
#include "army/sprite/sample_controllers.hpp"

#include "core/util/integers.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/dev_gui.hpp"

using namespace Engine;

namespace {

constexpr std::string_view kAttack[] = {"Attack"};
constexpr int kFacingRight = 1;
constexpr int kFacingLeft = 3;
constexpr float kTurnSeconds = 0.2f;

}  // namespace

void Sample2dInputController::OnActivate() {
    DevGui::Pass() += {this, &Sample2dInputController::DrawButtons};
}

void Sample2dInputController::OnDeactivate() {
    DevGui::Pass() -= {this, &Sample2dInputController::DrawButtons};
}

void Sample2dInputController::OnStart() {
    anim = GetComponent<Qv::TwoD::SpriteAnimatorController>();
    if (anim) anim->SetDirection(kFacingRight);
}

void Sample2dInputController::OnFrame() {
    // Attack is on the wait list, so asking for Idle during its run only turns its looping off.
    // The controller does not remember a request, so this one is made again each frame.
    if (anim && !pressButton) anim->Play("Idle", kAttack);
}

void Sample2dInputController::DrawButtons() {
    pressButton = false;
    if (!anim) return;
    DevGui::Window(Object().Name(), [this] {
        if (DevGui::RepeatButton("Attack")) {
            pressButton = true;
            anim->Play("Attack");
        }
        DevGui::SameLine();
        if (DevGui::RepeatButton("<<")) Walk(kFacingLeft, -1);
        DevGui::SameLine();
        if (DevGui::RepeatButton(">>")) Walk(kFacingRight, 1);
    });
}

void Sample2dInputController::Walk(int direction, float sign) {
    pressButton = true;
    anim->SetDirection(direction);
    anim->Play("Move", kAttack);
    // One unit a second: a frame of 0.02 s moves it by 0.02.
    Object().SetPosition(Object().Position() + Object().Right() * sign * Time::Delta());
}

void SampleFakeShadowController::Describe(Fields& fields) {
    fields.Add("delta", delta);
}

void SampleFakeShadowController::OnStart() {
    controller = GetComponent<FakeShadowQv2DController>();
    animator = GetComponent<Qv::TwoD::SpriteAnimator>();
}

void SampleFakeShadowController::OnFrame() {
    const std::span<const Touch> touches = Input::Touches();
    const bool held = !touches.empty() && touches.front().phase != TouchPhase::Ended;
    if (delta <= 0 && held && controller && animator) {
        controller->ChangeDirection(IntExtensionMethods::IterateUp(animator->direction(), animator->maxDirection()));
        delta = kTurnSeconds;
    }
    // This also runs below zero while nothing is held, so a later touch turns the building at
    // once.
    delta -= Time::Delta();
}
