/*
 * Steers a figure by turning a way in the world into a direction number for its animation
 * controller. OnCreate looks that controller up and fits the direction tools to it; without one,
 * playing and turning do nothing. The shadow variant takes the number itself and moves a shadow
 * and a mesh to match.
 */
#include "army/sprite/qv2d_controller.hpp"

#include "core/util/transforms.hpp"
#include "engine/base/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/references.hpp"

using namespace Engine;
using namespace Qv::TwoD;

void Qv2DController::Describe(Fields& fields) {
    fields.Add("defaultDir", defaultDir);
}

void Qv2DController::OnCreate() {
    qvAnimator = GetComponent<SpriteAnimatorController>();
    if (!qvAnimator) return Log::Warning("{} has no sprite animations to steer", Object().Name());
    dir = DirectionTools(qvAnimator->maxDirection());
    // A number remembered under another count of directions would be wrong now.
    memo_.Forget();
    qvAnimator->SetDirection(defaultDir);
    Play("idle");
}

void Qv2DController::Play(std::string_view animationName, WaitList waitAnims) {
    if (qvAnimator) qvAnimator->Play(animationName, waitAnims);
}

void Qv2DController::LookAt(Vec3 facingPosition) {
    // Bypasses the memo, so turnedTo() keeps its earlier answer.
    if (qvAnimator) qvAnimator->SetDirection(dir.GetDirection(Object().Position(), facingPosition));
}

void Qv2DController::ChangeDirection(Vec3 dirVect) {
    if (qvAnimator) qvAnimator->SetDirection(memo_.Of(dir, dirVect.x, dirVect.z));
}

void FakeShadowQv2DController::DirInfo::Describe(Fields& fields) {
    fields.Add("position", position);
    fields.Add("rotate", rotate);
    fields.Add("scale", scale);
}

void FakeShadowQv2DController::Describe(Fields& fields) {
    Qv2DController::Describe(fields);
    fields.Add("realObject", realObject);
    fields.Add("dirInfos", dirInfos);
}

void FakeShadowQv2DController::OnCreate() {
    Qv2DController::OnCreate();
    const auto* animator = GetComponent<SpriteAnimator>();
    if (animator && animator->shadowRenderer()) dirTrans = &animator->shadowRenderer()->Object();
}

void FakeShadowQv2DController::ChangeDirection(int dir) {
    // The zero check also guards the division below.
    if (!qvAnimator || qvAnimator->maxDirection() == 0) return;
    qvAnimator->SetDirection(dir);
    // The shadow follows the direction read back from the controller, and stays put if the list
    // has no entry for it.
    if (const int shown = qvAnimator->direction(); dirTrans && shown < std::ssize(dirInfos)) {
        dirTrans->SetLocalPosition(dirInfos[shown].position);
        dirTrans->SetLocalScale(dirInfos[shown].scale);
        dirTrans->SetLocalEulerAngles(dirInfos[shown].rotate);
    }
    // With 8 directions a step is 45 degrees, so direction 3 turns the mesh to 135.
    const int degreesPerStep = 360 / qvAnimator->maxDirection();
    const float yaw = static_cast<float>(degreesPerStep) * static_cast<float>(dir);
    if (realObject) TransformExtensionMethods::SetLocalEulerAngleY(*realObject, yaw);
}
