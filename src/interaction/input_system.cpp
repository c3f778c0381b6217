/*
 * Turns recognised gestures into bus messages and into calls of the handler registered for the
 * picked object. StartGameSystem hooks up the gestures and the scene loading; a Single load then
 * calls clearHandler and sets up the recogniser. ActionBlockInput stands apart and keeps one
 * pooled widget in mBlocker.
 */
#include "interaction/input_system.hpp"

#include <algorithm>

#include "core/game_core.hpp"
#include "core/message_system.hpp"
#include "core/messages_config.hpp"
#include "engine/base/log.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/time.hpp"
#include "resources/spawn_system.hpp"

using Engine::Gesture;
using Engine::Gestures;

// Closing first keeps it to one blocker at a time, however often this is called.
void ActionBlockInput::Create() {
    Close();
    mBlocker = Orv::SpawnSystem::SpawnPoolUIWidget<ActionBlockInput>(Orv::SpawnConfig::UIWidgetEnum::ActionBlockInput);
}

void ActionBlockInput::Close() {
    // The pointer is emptied before the widget goes back to the pool, so a second Close does
    // nothing.
    if (const ActionBlockInput* blocker = std::exchange(mBlocker, nullptr)) {
        Orv::SpawnSystem::DespawnPoolObject(&blocker->Object(), Orv::SpawnConfig::PoolType::UIWidget);
    }
}

namespace Orv {
namespace {

// Taps are ignored for this long after the start.
constexpr float kSettleTime = 0.3f;

// The mask works as a remainder as long as kCount is a power of two: with a count of 32, layer 33
// becomes 1.
int Wrapped(int layer) {
    return layer & (Engine::Layers::kCount - 1);
}

}  // namespace

void InputSystem::Describe(Engine::Fields& fields) {
    fields.Add("enableUIDetection", enableUIDetection);
}

void InputSystem::StartGameSystem() {
    Engine::Log::Info("[InputSystem] initialized.");
    Engine::Scenes::Loaded() += {this, &InputSystem::onLevelFinishedLoading};
    subscribeEvent();
}

void InputSystem::subscribeEvent() {
    Gestures().tap += {this, &InputSystem::onTap};
    Gestures().longTap += {this, &InputSystem::onLongTap};
    Gestures().swipeStart += {this, &InputSystem::onSwipeStart};
    Gestures().swipeEnd += {this, &InputSystem::onSwipeEnd};
}

void InputSystem::DestoryGameSystem() {
    Engine::Log::Info("[InputSystem] destroy.");
    Engine::Scenes::Loaded() -= {this, &InputSystem::onLevelFinishedLoading};
}

void InputSystem::onLevelFinishedLoading(const std::string&, Engine::LoadMode mode) {
    // Scenes loaded in another mode leave the registered handlers alone.
    if (mode != Engine::LoadMode::Single) return;
    clearHandler();
    Gestures().longTapSeconds = longTapTime;
    Gestures().detectUi = enableUIDetection;
}

std::vector<InputHandler>::iterator InputSystem::FindHandler(const Engine::SceneObject* owner) {
    return std::ranges::find(handlerObjects, owner, [](const InputHandler& handler) { return handler.owner.Get(); });
}

// The first handler of an owner stays: a second one is ignored until RemoveHandler has taken the
// first out. Without a running system the call does nothing.
void InputSystem::AddHandler(const InputHandler& handler) {
    InputSystem* system = GameCore::GetSystem<InputSystem>();
    if (system && system->FindHandler(handler.owner) == system->handlerObjects.end()) {
        system->handlerObjects.push_back(handler);
    }
}

// Only the owner is compared, not the callbacks.
void InputSystem::RemoveHandler(const InputHandler& handler) {
    InputSystem* system = GameCore::GetSystem<InputSystem>();
    if (!system) return;
    const auto found = system->FindHandler(handler.owner);
    if (found != system->handlerObjects.end()) system->handlerObjects.erase(found);
}

// The result tells whether the layer was new, so a caller can later remove just what it added.
bool InputSystem::AddPiackable3DLayer(int layer) {
    if (IsPickable(layer)) return false;
    SetPickAble3DLayer(layerMaskIn3D().With(Wrapped(layer)));
    return true;
}

void InputSystem::RemovePiackable3DLayer(int layer) {
    SetPickAble3DLayer(layerMaskIn3D().Without(Wrapped(layer)));
}

bool InputSystem::IsPickable(int layer) {
    return layerMaskIn3D().Contains(Wrapped(layer));
}

void InputSystem::onTap(Gesture& gesture) {
    if (Engine::Time::Now() - lastTapTime < kSettleTime) return;
    lastTapTime = Engine::Time::Delta();

    // A picked object wins over the interface; a tap on the interface alone sends nothing and
    // reaches no handler.
    if (gesture.picked) {
        MessageSystem::SendMessage(MessagesConfig::TapObject, gesture.picked);
    } else if (gesture.overUi) {
        return;
    } else {
        // The tap carries its own place: the pointer follows the first finger, not the one that tapped.
        MessageSystem::SendMessage(MessagesConfig::TapNothing, gesture);
    }
    // Looked up only after the message is sent, so no iterator is held while listeners may change
    // the list.
    if (const auto handler = FindHandler(gesture.picked); handler != handlerObjects.end()) handler->tapHandler(gesture);
}

void InputSystem::onLongTap(Gesture& gesture) {
    const auto handler = FindHandler(gesture.picked);
    if (handler != handlerObjects.end()) handler->longTapHandler(gesture);
}

void InputSystem::onSwipeStart(Gesture&) {
    MessageSystem::SendMessage(MessagesConfig::SwipeTap);
}

void InputSystem::onSwipeEnd(Gesture& gesture) {
    MessageSystem::SendMessage(MessagesConfig::SwipeEnd, gesture);
}

}  // namespace Orv
