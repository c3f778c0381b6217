#pragma once

#include <string_view>

#include "core/message.hpp"
#include "core/state_controller.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/gestures.hpp"
#include "world/objects/world_object_data.hpp"

// The state that the map is in unless something else is going on: a tap selects and opens the object's menu, and a
// swipe from an own army starts to drag it.
class WorldViewState final : public BaseState {
public:
    struct Data {};

    // Posted whenever the state is entered.
    static constexpr std::string_view TriggerMsg = "WorldViewStateTriggerMsg";
    // What it answers to, each with its payload.
    static constexpr std::string_view dragMarchMsgID = "dragMarchMsgID";          // int: the hero
    static constexpr std::string_view craftBuildingMsgID = "craftBuildingMsgID";  // WorldCraftState::Data
    static constexpr std::string_view processTapArmyMSG = "processTapArmyMSG";    // WorldObjectPtr

    bool Trigger(const std::any& data) override;
    void OnStart() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Listen(bool on);

    void OnDragUpdate(Engine::Gesture& gesture) { gesture.picked = nullptr; }
    void OnDragEnd(Engine::Gesture& gesture) { gesture.picked = nullptr; }
    void OnSwipeStart(Engine::Gesture& gesture);
    void OnSimpleTap(Engine::Gesture& gesture);

    void processTapArmy(const WorldObjectPtr& army, const WorldObjectPtr& previous);
    static void processTapBuilding(const WorldObjectPtr& building);
    void dragMarchEvent(const Orv::IMessage& message);
    void craftBuildingEvent(const Orv::IMessage& message);
    void processTapArmyEvent(const Orv::IMessage& message);

    float _armyClickRangeSqrt = 9;
    Engine::PlayingId _formerSelectVoiceID = 0;
};
