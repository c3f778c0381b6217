#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace WorldEvents {

// One step of a sequence.
struct ActionUnit {
    // Finishes in its first frame.
    static ActionUnit Once(std::string description, std::function<void()> effect);

    std::string Description;
    // Runs once a frame until it answers true. `timePass` is in real seconds, and 0 at the first call.
    std::function<bool(float timePass)> UpdateAction;
    float StartDelay = 0;
};

ActionUnit WaitAction(float seconds);
ActionUnit OpenGameObjAction(Engine::Ref<Engine::SceneObject> target, float delay);

// Plays actions one after the other, with a frame between them, also while the game is paused.
class ActionSequence final : public Engine::Component {
public:
    // On a new child of `parent`.
    static ActionSequence* Create(Engine::SceneObject& parent);

    void AddAction(ActionUnit action) { mAllActions.push_back(std::move(action)); }
    void AddActions(std::vector<ActionUnit> actions);
    const std::deque<ActionUnit>& AllActions() const { return mAllActions; }
    bool EmptyAction() const { return !mCurrentUnit && mAllActions.empty(); }
    // May be called by the running action.
    void Reset();
    // For developers.
    std::string NowAction() const;

    void OnFrame() override;

private:
    std::deque<ActionUnit> mAllActions;
    std::shared_ptr<ActionUnit> mCurrentUnit;
    float mCurrentDelay = 0;
    float mCurrentTimePass = 0;
};

}  // namespace WorldEvents
