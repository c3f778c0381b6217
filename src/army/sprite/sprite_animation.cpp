/*
 * Steers a figure by its own movement and relays its animation events. Fixed steps add up until an
 * update is due; then the ground movement since the last one picks a direction, and the object is
 * turned to the camera's heading. Events arrive through the base class's hook and leave as end
 * notices or as named messages to one receiver. All figures share the camera and the base heading,
 * which ChangeBaseVector sets.
 */
#include "army/sprite/sprite_animation.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/references.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

namespace OrvExtensions::Qv2D {
namespace {

constexpr float kDegreesPerDirection = 45;
// Between the camera's heading and the way of moving that shows direction 0.
constexpr float kBaseTurn = -30;

Vec3 OnGround(Vec3 direction) {
    return {direction.x, 0, direction.z};
}

}  // namespace

SpriteAnimation::AnimationEventData::EventData::EventData(const Clip::Cue& event)
    : IntParameter(event.intArgument.value_or(0)),
      FloatParameter(event.floatArgument.value_or(0)),
      StringParameter(event.textArgument.value_or("")),
      FunctionName(event.name) {}

void SpriteAnimation::AnimationEventData::EventData::Describe(Fields& fields) {
    fields.Add("TheParameterType", TheParameterType);
    fields.Add("IntParameter", IntParameter);
    fields.Add("FloatParameter", FloatParameter);
    fields.Add("StringParameter", StringParameter);
    fields.Add("FunctionName", FunctionName);
}

void SpriteAnimation::AnimationEventData::EventData::SendTo(SceneObject& receiver) const {
    switch (TheParameterType) {
        case ParameterType::Int:
            receiver.Send(FunctionName, IntParameter);
            break;
        case ParameterType::Float:
            receiver.Send(FunctionName, FloatParameter);
            break;
        case ParameterType::String:
            receiver.Send(FunctionName, StringParameter);
            break;
    }
}

void SpriteAnimation::AnimationEventData::Describe(Fields& fields) {
    fields.Add("AnimationName", AnimationName);
    fields.Add("EventDatas", EventDatas);
}

void SpriteAnimation::Describe(Fields& fields) {
    fields.Add("eventReciever", eventReciever);
    fields.Add("animationEventDatas", animationEventDatas);
    fields.Add("timeBetweenUpdateDirection", timeBetweenUpdateDirection);
}

// The base heading is worked out once here, while FixedUpdateMe reads the camera anew at each
// update. After the camera turns, the directions follow it only when this is called again.
void SpriteAnimation::ChangeBaseVector(SceneObject& cameraTransform) {
    _cameraTransform = &cameraTransform;
    baseVector = AngleAxis(kBaseTurn, kUp) * OnGround(cameraTransform.Forward());
}

void SpriteAnimation::SetSpeed(float speed) {
    if (speed < 0) return;
    _speed = speed;
    for (Qv::TwoD::SpriteAnimator* animator : m_SpriteAnimators) {
        if (animator) animator->SetSpeed(speed);
    }
}

void SpriteAnimation::OnStart() {
    // Without this the first update would take the way from the default position to here for a
    // movement.
    oldPosition = Object().Position();
    Play(0);
}

void SpriteAnimation::FixedUpdateMe() {
    timeSinceLastUpdateDirection += Time::kFixedStep;
    if (timeSinceLastUpdateDirection < timeBetweenUpdateDirection) return;
    // Taking the interval off, instead of setting zero, carries the excess into the next wait.
    timeSinceLastUpdateDirection -= timeBetweenUpdateDirection;
    FaceMovement();
    if (_cameraTransform) Object().SetRotation(LookRotation(OnGround(_cameraTransform->Forward())));
}

void SpriteAnimation::FaceMovement() {
    const Vec3 position = Object().Position();
    if (position == oldPosition) return;
    // SignedAngle can be negative, so Repeat first brings it into 0 to 360: -100 becomes 260, and
    // 260 / 45 truncates to direction 5.
    const float yaw = Repeat(SignedAngle(baseVector, OnGround(position - oldPosition), kUp), 360);
    SetDirection(TruncateToInt(yaw / kDegreesPerDirection));
    oldPosition = position;
}

void SpriteAnimation::OnAnimationEvent(std::string_view animationName, int animationEventIndex) {
    // The end index is -1, so it has to leave before the index is used on EventDatas.
    if (animationEventIndex == CommonValue::AnimationeEndEventIndex) return OnAnimationFinished(animationName);
    const auto entry = std::ranges::find(animationEventDatas, animationName, &AnimationEventData::AnimationName);
    if (entry == animationEventDatas.end() || !eventReciever) return;
    if (animationEventIndex >= std::ssize(entry->EventDatas)) {
        return Log::Warning("{} has no message for event {} of {}", Object().Name(), animationEventIndex,
                            animationName);
    }
    // Frame and time events both count from 0 in their own lists, so event 0 of either kind sends
    // the first message.
    entry->EventDatas[animationEventIndex].SendTo(*eventReciever);
}

}  // namespace OrvExtensions::Qv2D
