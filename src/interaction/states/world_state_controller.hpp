#pragma once

#include <any>
#include <string_view>

#include "core/message.hpp"
#include "core/state_controller.hpp"

// Decides what a touch on the map means: exactly one interaction state listens at a time.
class WorldStateController final : public StateController {
public:
    enum class StateID { WorldView = 0, WorldCraft = 1, DragMarch = 2, WorldUIState = 3, StoryTalking = 4 };

    // Posted with a ProxyData, to switch the state.
    static constexpr std::string_view WorldStateControllerStateChange = "WorldStateControllerStateChange";

    struct ProxyData {
        StateID state = StateID::WorldView;
        // The state's own Data.
        std::any source;
        // Runs when that state finishes; at once when it is the current one already.
        Engine::Delegate<> finish;
    };

    void SwitchToDefaultState() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void onChangeState(const Orv::IMessage& message);
};

// While a screen covers the map, nothing listens to it.
class WorldUIState final : public BaseState {};

// A conversation is being told; the state ends with it.
class WorldStoryState final : public BaseState {
public:
    struct Data {
        int id = 0;
    };

    bool Trigger(const std::any& data) override;
    // The main screen comes back, whatever comes next.
    void OnDeactivate() override;
};

// The point of the ground under a point of the screen; zero without a main camera.
Engine::Vec3 GroundUnder(Engine::Vec2 screenPoint);
