#pragma once

#include <any>
#include <map>

#include "engine/base/delegate.hpp"
#include "engine/scene/scene_object.hpp"

namespace Engine {
class Camera;
}

class BaseState;

// Keeps one state current. Each state is a component on a child object that is active only while the state is current.
class StateController : public Engine::Component {
public:
    // The class of the current state; none before the first switch.
    const Engine::ComponentType* currentState() const { return _currentState; }

    template <class State>
    bool IsIn() const {
        return _currentState == &Engine::ComponentType::Of<State>();
    }

    // Asking for the current state without `reset` only runs `finishEvent`.
    void SetState(const Engine::ComponentType& state, std::any data = {}, Engine::Delegate<> finishEvent = {},
                  bool reset = false);

    template <class State>
    void SetState(std::any data = {}, Engine::Delegate<> finishEvent = {}, bool reset = false) {
        static_assert(std::is_base_of_v<BaseState, State>);
        SetState(Engine::ComponentType::Of<State>(), std::move(data), std::move(finishEvent), reset);
    }

    void StateFinished() { SwitchToDefaultState(); }

    virtual void SwitchToDefaultState() = 0;
    void OnActivate() override { SwitchToDefaultState(); }

private:
    BaseState* FindOrCreateState(const Engine::ComponentType& state);
    Engine::SceneObject* RecordedObject(const Engine::ComponentType* state) const;

    // Only the objects that this controller made itself.
    std::map<const Engine::ComponentType*, Engine::Ref<Engine::SceneObject>> _stateDict;
    const Engine::ComponentType* _currentState = nullptr;
};

// One state of a StateController.
class BaseState : public Engine::Component {
public:
    void Init(StateController* controller, Engine::Delegate<> finishEvent);

    // Enters the state. Without data, that of the previous trigger stays.
    virtual bool Trigger(const std::any& data);
    void OnCreate() override;
    // Runs the finish callback while this state is still current, then goes to the default state if asked to.
    virtual void Finish(bool toDefaultState);

    template <class State>
    void SwitchState(std::any data = {}, Engine::Delegate<> finishEvent = {}) {
        if (_simulatorController) _simulatorController->SetState<State>(std::move(data), std::move(finishEvent), false);
    }

    // The first touch: its screen position, or the largest float in x and y when there is none; and its phase.
    static Engine::Vec3 focusPos();
    static bool isTouchDown();
    static bool isDragging();
    static bool isPressing();
    static bool isTouchUp();

protected:
    // The main camera.
    Engine::Camera* _camera();

    // The data that the state was triggered with; none when there is none or it is not exactly a T.
    template <class T>
    const T* DataSource() const {
        return std::any_cast<T>(&_dataSource);
    }

    std::any _dataSource;
    Engine::Ref<StateController> _simulatorController;
    Engine::Delegate<> _finishEvent;

private:
    Engine::Ref<Engine::Camera> _cameraCache;
};
