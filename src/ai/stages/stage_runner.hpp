#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ai/stages/mystery_stage_data.hpp"
#include "core/message.hpp"
#include "engine/scene/component.hpp"
#include "simserver/socket_simulate.hpp"

class PromptMessageWidget;

// What the story stage and the world-script stage have in common: event counters with their triggers, timers, prompts,
// sounds, and a spawner for each entry of the stage file.
class StageRunner : public Engine::Component {
public:
    // The actions that wait on one counter, by the exact value that they wait for.
    struct EventTriggerAction {
        std::map<int, Engine::Event<>> mTriggerActions;
    };

    // Cancels every timed call of the runner, and shows the text in place of the last one.
    void ShowMessage(std::string_view text, float seconds);
    void HideMessage();

    void OnCreate() override;
    void OnDispose() override;

protected:
    static constexpr float kPromptSeconds = 2;

    // One per entry of the stage file, army or building.
    struct UnitSpawner : Engine::Tracked {
        enum class emSpawnState { WaitForTrigger = 0, Alive = 1, DelaySpawn = 2, AllSpawnDone = 3 };

        void DelaySpawn();

        int SerID = 0;
        MysteryTeamType Team = MysteryTeamType::Player;
        int TableID = 0;
        // Into the runner's stage data; none for a building.
        const MysteryArmy* SpawnData = nullptr;
        emSpawnState mState = emSpawnState::WaitForTrigger;
        MysteryEvent mSpawnByEvent;
        std::vector<MysteryEvent> mDeadTrigger;
        Orv::Vector3s mSpawnPos;
        Orv::Unit::EType mType = Orv::Unit::eArmy;
        int64_t MaxSpawn = 1;
        int64_t mSpawnCount = 0;
        float mSpawnCountdown = 0;
        float mSpawnDelay = 0;
        int mRotation = 0;
        int mSpawnUnitUID = -1;
    };

    // Takes the stage, and sets up its timers, prompts and sounds.
    void StartScript(const MysteryStageData& data);
    void ClearScript();
    // An entry that could never spawn is logged and gets none.
    void AddSpawner(const MysteryArmy& army);
    void AddSpawner(const WorldStageBuilding& building);
    // The timers, then the spawners.
    void RunScript();

    // Asks the server for the spawner's unit. It is asked again each frame until `created` has been called.
    virtual void Spawn(const UnitSpawner& spawner, const Orv::Network::SocketSimulate::UnitCallback& created) = 0;
    // A death is booked, then its contributions are made, and then it is judged.
    virtual void BookDeath(MysteryTeamType) {}
    virtual void JudgeDeath(MysteryTeamType) {}

    void ChangeCounter(int eventID, int valueChange);
    void WaitForCounter(int eventID, int triggerValue, const Engine::Delegate<>& action);
    bool CounterReached(int eventID, int checkValue) const;

    const UnitSpawner* SpawnerOfEntry(int serID) const;
    std::optional<int> LivingUnitOfEntry(int serID) const;
    const MysteryArmy* ArmyEntryOfUnit(int uid) const;

    std::optional<MysteryStageData> mStageData;
    std::vector<std::shared_ptr<UnitSpawner>> mUnitSpawnList;

private:
    struct TimeEvent : Engine::Tracked {
        void Start() { mStartCountdown = true; }

        MysteryTimer mEventTimer;
        bool mStartCountdown = false;
        float mTimePass = 0;
    };

    void Enlist(std::shared_ptr<UnitSpawner> spawner, const IStageMoveableUnit& entry, bool hasRow);
    void RunTimers();
    void RunSpawners();
    void OnUnitUpdate(const Orv::IMessage& message);
    // Books the death, makes the spawner's contributions and then lets the runner judge it.
    void UnitDead(UnitSpawner& spawner);

    std::map<int, int> mEventRecord;
    std::map<int, EventTriggerAction> mEventActions;
    std::vector<std::unique_ptr<TimeEvent>> mTimeEventList;
    Engine::Spawned<PromptMessageWidget> mMessageWidget;
};
