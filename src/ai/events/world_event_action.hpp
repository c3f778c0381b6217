#pragma once

#include <optional>

#include "ai/events/action_sequence.hpp"
#include "ai/events/area_army_detector.hpp"
#include "core/message.hpp"

namespace Orv::Data {
class EventActionJsonData;
}

namespace WorldEvents {

// Acts out a campaign stage in the world scene: it drives the stage's clock and areas, plays the groups of actions that
// its checkers start, and opens the result.
class WorldEventAction final : public Engine::Component {
public:
    enum class emActionType {
        AddHero = 1,
        CameraMove,
        CameraReset,
        Conversation,
        ChangeValue,
        ChangeMoney,
        ChangeAI,
        DisableEvent,
        DeletObject,
        EnableTrigger,
        EnableAreaTrigger,
        GiveBuff,
        PlayUIEffect,
        PlayAudio,
        PauseStatus,
        Wait,
        Log,
        FoundPerformance,
        UnlockCultureTree,
        BlockUIInput,
    };

    // Made on first use in each scene.
    static WorldEventAction& Instance();
    // Before the world is reset, so that nothing of this attempt acts on the next.
    static void Unbind();

    // Takes up the groups that were running when the stage was saved, unless it is already decided.
    void Init(std::shared_ptr<WorldEvent> events);
    void AddActionSequence(int group, bool replay);
    // Opens the result, and answers true, once the stage is won or lost.
    bool CheckIntoWinLose() const;
    std::vector<ActionUnit> CreateActionList(int group);
    void EnableAreaTrigger(int areaId);

    void OnFrame() override;
    void OnDispose() override { Release(); }

private:
    void Release();
    std::optional<ActionUnit> CreateAction(const Orv::Data::EventActionJsonData& row);
    void OnGroupTriggered(int group) { AddActionSequence(group, false); }
    void OnUnitBeKilled(const Orv::IMessage& message);
    void OnUnitUpdate(const Orv::IMessage& message);

    static inline Engine::Ref<WorldEventAction> mInstance;

    std::shared_ptr<WorldEvent> mEvents;
    Engine::Ref<ActionSequence> mActSeq;
    std::vector<Engine::Ref<AreaArmyDetector>> mArmyDetector;
    Orv::UnitList mArmyUnits;
    bool mNeedResendArmy = true;
    // Where the camera was before the present chain of groups.
    std::optional<Engine::Vec3> mCameraResetPos;
};

}  // namespace WorldEvents
