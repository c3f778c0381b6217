/*
 * Small behaviours that hide, animate or turn their object with no caller beyond the engine's own
 * hooks.
 */
#include "core/components/animation_components.hpp"

#include "engine/scene/references.hpp"

using namespace Engine;

void AutoActive::Describe(Fields& fields) {
    fields.Add("delayDespawnTime", delayDespawnTime);
}

// One routine both hides the object and shows it again, so it has to go on running while the
// object is inactive.
Routine AutoActive::HideForAWhile() {
    Object().SetActive(false);
    co_await Seconds(delayDespawnTime);
    Object().SetActive(true);
}

void AutoAnimator::Describe(Fields& fields) {
    fields.Add("myAnimator", myAnimator);
    fields.Add("stateName", stateName);
}

void AutoAnimator::OnSpawned(Pool&) {
    if (myAnimator) myAnimator->Play(stateName, 0);
}

void AutoRotation::Describe(Fields& fields) {
    fields.Add("Rotation", Rotation);
}

void AutoRotation::OnFixedStep() {
    constexpr float kSmallestSquaredMove = 1e-10f;
    // The squared limit stands for a move of 0.00001 units. lastPos stays as it is on this return,
    // so a slow drift adds up over several steps until it counts.
    if (SqrLength(Object().Position() - lastPos) < kSmallestSquaredMove) return;
    Object().SetLocalRotation(Object().LocalRotation() * FromEuler(Rotation));
    lastPos = Object().Position();
}

void AnimationFinishEvent::Send() const {
    if (owner) owner->Send(finishEventString, stateNameHash);
}

void CheckAnimFinishBehaviour::OnStateEnter(AnimationController& controller, int stateNameHash) {
    // Filled in on the first entry only; later entries keep that owner and hash.
    if (!finishEvent) finishEvent = {&controller.Object(), stateNameHash};
}

void CheckAnimFinishBehaviour::OnStateExit(AnimationController&, int) {
    if (finishEvent) finishEvent->Send();
}

void AnimationCurveBehaviour::Describe(Fields& fields) {
    fields.Add("curve", curve);
}
