/*
 * Switches a controller between states that live on child objects, and answers simple questions
 * about the first touch. SetState deactivates the recorded object of the old state, marks the new
 * one as current, then finds or creates its component and calls Init and Trigger on it, in that
 * order. A state leaves through Finish, which runs its callback and can send the controller back
 * to its default state.
 */
#include "core/state_controller.hpp"

#include <limits>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

using namespace Engine;

namespace {

// Other fingers are ignored. Without a touch the answer is false for any phase, so all four touch
// queries are false then.
bool FirstTouchIs(TouchPhase phase) {
    const std::span<const Touch> touches = Input::Touches();
    return !touches.empty() && touches.front().phase == phase;
}

BaseState* FindState(const std::vector<BaseState*>& candidates, const ComponentType& state) {
    // Compares the exact class, so a state derived from the wanted one does not match.
    const auto isWanted = [&state](const BaseState* candidate) { return &candidate->GetComponentType() == &state; };
    const auto found = std::ranges::find_if(candidates, isWanted);
    return found == candidates.end() ? nullptr : *found;
}

}  // namespace

void StateController::SetState(const ComponentType& state, std::any data, Delegate<> finishEvent, bool reset) {
    if (!reset && _currentState == &state) {
        finishEvent();
        return;
    }
    if (SceneObject* leaving = RecordedObject(_currentState)) leaving->SetActive(false);
    // Set before the state is entered, because OnCreate, if it runs late, compares against it to
    // decide whether the state may stay active.
    _currentState = &state;
    if (BaseState* entering = FindOrCreateState(state)) {
        entering->Init(this, std::move(finishEvent));
        entering->Trigger(data);
    }
}

BaseState* StateController::FindOrCreateState(const ComponentType& state) {
    // A recorded object comes first, then a state already placed among the children, and only then
    // a new one. If a recorded object has been destroyed, its entry is empty and gets overwritten
    // below.
    if (const SceneObject* recorded = RecordedObject(&state)) return recorded->GetComponent<BaseState>();
    if (BaseState* placed = FindState(Object().GetComponentsInChildren<BaseState>(), state)) return placed;
    SceneObject* object = SceneObject::Create(state.name, &Object());
    _stateDict[&state] = object;
    return dynamic_cast<BaseState*>(object->AddComponent(state));
}

SceneObject* StateController::RecordedObject(const ComponentType* state) const {
    // Before the first switch the current state is null, which is not in the map, so there is
    // nothing to deactivate.
    const auto recorded = _stateDict.find(state);
    return recorded == _stateDict.end() ? nullptr : recorded->second.Get();
}

void BaseState::Init(StateController* controller, Delegate<> finishEvent) {
    _simulatorController = controller;
    _finishEvent = std::move(finishEvent);
}

bool BaseState::Trigger(const std::any& data) {
    if (data.has_value()) _dataSource = data;
    Object().SetActive(true);
    return true;
}

void BaseState::OnCreate() {
    // Under an inactive controller this hook comes late, when the state may already be the current one.
    const bool isCurrent = _simulatorController && _simulatorController->currentState() == &GetComponentType();
    // Normally this runs before Init, when no controller is known yet, so a new state starts
    // inactive and Trigger activates it.
    if (!isCurrent) Object().SetActive(false);
}

void BaseState::Finish(bool toDefaultState) {
    // The callback may give this state another.
    const Delegate<> finishEvent = _finishEvent;
    finishEvent();
    if (toDefaultState && _simulatorController) _simulatorController->SwitchToDefaultState();
    _finishEvent = nullptr;
    // After this, a Trigger without data finds none. A state left through SetState alone keeps its
    // data for the next time.
    _dataSource.reset();
}

Vec3 BaseState::focusPos() {
    constexpr float kNowhere = std::numeric_limits<float>::max();
    const std::span<const Touch> touches = Input::Touches();
    return touches.empty() ? Vec3(kNowhere, kNowhere, 0) : Vec3(touches.front().position, 0);
}

bool BaseState::isTouchDown() {
    return FirstTouchIs(TouchPhase::Began);
}

bool BaseState::isDragging() {
    return FirstTouchIs(TouchPhase::Moved);
}

bool BaseState::isPressing() {
    return FirstTouchIs(TouchPhase::Stationary);
}

bool BaseState::isTouchUp() {
    return FirstTouchIs(TouchPhase::Ended);
}

Camera* BaseState::_camera() {
    // Looked up again only when the cached reference is empty. While the cached camera exists it
    // is kept, even if another becomes the main one.
    if (!_cameraCache) _cameraCache = Camera::Main();
    return _cameraCache;
}
