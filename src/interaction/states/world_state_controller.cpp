/*
 * Switches the map's interaction state when a message asks for it, and converts screen points to
 * ground points for the states. The request carries the target state's own data as std::any, which
 * passes through SetState untouched, and the state reads it back by type in Trigger. The
 * controller hears such requests from OnActivate until OnDeactivate.
 */
#include "interaction/states/world_state_controller.hpp"

#include "core/message_system.hpp"
#include "engine/render/camera.hpp"
#include "interaction/states/dragging_army_state.hpp"
#include "interaction/states/world_craft_state.hpp"
#include "interaction/states/world_view_state.hpp"
#include "ui/screens/ui_story.hpp"
#include "ui/ui_system.hpp"
#include "world/hex/hex_utility.hpp"

using Orv::MessageSystem;

Engine::Vec3 GroundUnder(Engine::Vec2 screenPoint) {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? HexUtility::GroundPoint(camera->ScreenRay(screenPoint)) : Engine::Vec3();
}

void WorldStateController::SwitchToDefaultState() {
    SetState<WorldViewState>();
}

void WorldStateController::OnActivate() {
    StateController::OnActivate();
    MessageSystem::AddListener(WorldStateControllerStateChange, {this, &WorldStateController::onChangeState}, false);
}

void WorldStateController::OnDeactivate() {
    MessageSystem::RemoveListener(WorldStateControllerStateChange, {this, &WorldStateController::onChangeState}, false);
}

void WorldStateController::onChangeState(const Orv::IMessage& message) {
    const ProxyData* change = message.Payload<ProxyData>();
    // A message without a ProxyData is dropped, and so is one that arrives while the controller is
    // inactive.
    if (!change || !IsActiveAndEnabled()) return;
    switch (change->state) {
        case StateID::WorldView:
            return SetState<WorldViewState>(change->source, change->finish);
        case StateID::WorldCraft:
            return SetState<WorldCraftState>(change->source, change->finish);
        case StateID::DragMarch:
            return SetState<DraggingArmyState>(change->source, change->finish);
        case StateID::WorldUIState:
            return SetState<WorldUIState>(change->source, change->finish);
        case StateID::StoryTalking:
            return SetState<WorldStoryState>(change->source, change->finish);
        // A value outside the enum leaves the current state running.
        default:
            return;
    }
}

bool WorldStoryState::Trigger(const std::any& data) {
    BaseState::Trigger(data);
    const Data* story = DataSource<Data>();
    // The story gets -1 when the state was entered without its Data. The callback given to the
    // story screen is what finishes this state.
    UIStory::Open(story ? story->id : -1, {this, [this] { Finish(true); }});
    return true;
}

void WorldStoryState::OnDeactivate() {
    Orv::UiSystem::SwitchTo(Orv::UIConfig::UIID::UIMain);
}
