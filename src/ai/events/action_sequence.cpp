/*
 * Runs queued steps one at a time on unscaled time. A step is taken from the queue in one frame,
 * waits out its StartDelay, and is then called each frame until it answers true, which frees the
 * place for the next.
 */
#include "ai/events/action_sequence.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/time/time.hpp"

using namespace Engine;

namespace WorldEvents {

ActionUnit ActionUnit::Once(std::string description, std::function<void()> effect) {
    return {std::move(description), [effect = std::move(effect)](float) {
                effect();
                return true;
            }};
}

ActionUnit WaitAction(float seconds) {
    return {"WaitAction", [seconds](float timePass) { return timePass >= seconds; }};
}

ActionUnit OpenGameObjAction(Ref<SceneObject> target, float delay) {
    return {"OpenGameObjAction", [=](float timePass) {
                // The target is checked when the delay is over; if it is gone by then the step
                // still ends, so the sequence goes on.
                if (timePass >= delay && target) target->SetActive(true);
                return timePass >= delay;
            }};
}

ActionSequence* ActionSequence::Create(SceneObject& parent) {
    return SceneObject::Create("Action Sequence", &parent)->AddComponent<ActionSequence>();
}

void ActionSequence::AddActions(std::vector<ActionUnit> actions) {
    std::ranges::move(actions, std::back_inserter(mAllActions));
}

void ActionSequence::Reset() {
    mAllActions.clear();
    mCurrentUnit.reset();
    // The delay goes too, or the next action would first have to wait out that of the dropped one.
    mCurrentDelay = mCurrentTimePass = 0;
}

std::string ActionSequence::NowAction() const {
    if (!mCurrentUnit) return "無Action";
    if (mCurrentDelay <= 0) return mCurrentUnit->Description;
    return fmt::format("倒數{0}秒開始：{1}", std::ceil(mCurrentDelay), mCurrentUnit->Description);
}

void ActionSequence::OnFrame() {
    mCurrentDelay = std::max(0.0f, mCurrentDelay - Time::UnscaledDelta());
    if (mCurrentDelay > 0) return;
    // This copy keeps the action alive while it runs, even if it calls Reset, which drops
    // mCurrentUnit.
    if (const std::shared_ptr<ActionUnit> running = mCurrentUnit) {
        if (running->UpdateAction(mCurrentTimePass)) mCurrentUnit.reset();
        // Added after the call, so the first call gets 0. At 0.1 s a frame, WaitAction(0.25) sees
        // 0, 0.1, 0.2 and 0.3, and ends on the fourth call.
        mCurrentTimePass += Time::UnscaledDelta();
    } else if (!mAllActions.empty()) {
        mCurrentUnit = std::make_shared<ActionUnit>(std::move(mAllActions.front()));
        mAllActions.pop_front();
        Log::Info("Action執行 ----> WorldEvents.{0}", mCurrentUnit->Description);
        mCurrentDelay = mCurrentUnit->StartDelay;
        mCurrentTimePass = 0;
    }
}

}  // namespace WorldEvents
