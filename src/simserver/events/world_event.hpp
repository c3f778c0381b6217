#pragma once

#include <tsl/ordered_map.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/delegate.hpp"
#include "simserver/events/event_unit.hpp"
#include "simserver/events/unit_spawner.hpp"
#include "world/hex/hex_types.hpp"

namespace Orv::Data {
class BuildingSpawnJsonData;
}

namespace WorldEvents {

// The state and the rules of a running campaign stage; the database owns and saves it. Everything flows through event
// channels: deaths, area entries and the player's deeds change them, and their checkers start groups of actions.
class WorldEvent {
public:
    using emOperator = WorldEvents::emOperator;
    using ActionChecker = WorldEvents::ActionChecker;
    using EventUnit = WorldEvents::EventUnit;
    using UnitSpawner = WorldEvents::UnitSpawner;

    // Changes a channel every time that the player does one particular thing.
    struct EventConditionChecker {
        enum class Timing {
            PlayerSpawnBuilding = 0,
            PlayerSpawnSoldierArmyType = 1,
            PlayerSpawnSoldierID = 2,
            PlayerDestroyForce = 3,
            Unknow = 4,
        };

        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(CheckTiming, CheckValue, mEventID, mChangeValue, mTableID);
        }

        Timing CheckTiming = Timing::Unknow;
        int CheckValue = 0;
        int mEventID = -1;
        int mChangeValue = 0;
        int mTableID = 0;
    };
    using Timing = EventConditionChecker::Timing;

    // Changes a channel for each army that enters an area, until its entries are used up.
    struct AreaTriggerRecord {
        void EnableTrigger() { Enable = true; }
        // Gives Enable as it is afterwards.
        bool UnitIntoArea(WorldEvent& stage, int uid);
        void UnitOutArea(int uid) { std::erase(mInAreaUnits, uid); }

        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(TableID, Enable, mLeftTimes, mTriggerEventID, mEventChangeValue, mInAreaUnits);
        }

        int TableID = 0;
        bool Enable = false;
        int mLeftTimes = 0;
        int mTriggerEventID = 0;
        int mEventChangeValue = 0;
        std::vector<int> mInAreaUnits;
    };

    // In order of creation; a channel never moves.
    using Channels = tsl::ordered_map<int, EventUnit>;
    using AreaTriggers = tsl::ordered_map<int, AreaTriggerRecord>;

    // Posted with the channel below as a `const EventUnit*`.
    static constexpr std::string_view MyStrongholdCountChange = "MyStrongholdCountChange";

    // These two channels exist only when a checker watches them.
    static constexpr int MyStrongholdCountChangeEventID = -900;
    static constexpr int TimerEventID = -999;

    // Groups that set a result flag instead of running actions.
    static constexpr int WinActionGroup_Main = -10000;
    static constexpr int WinActionGroup_Sub1 = -10001;
    static constexpr int WinActionGroup_Sub2 = -10002;
    static constexpr int LoseActionGroup1 = -20001;
    static constexpr int LoseActionGroup2 = -20002;

    // Raised with the group of every checker that fires.
    static Engine::Event<int>& GroupTriggered();
    // Raised after every change or set of any channel, once its checkers have run.
    static Engine::Event<>& ChannelSet();

    // The hex of a row's "x,y"; none, with an error line that names the row, for any other text.
    static std::optional<Vector2i> ParseHex(std::string_view text, std::string_view table, int rowId);

    // ---- The start of a stage (stage_setup.cpp). Its players must exist.

    void InitNewStage(int stage);
    // `kind` is a StageJsonData::ConditionType.
    void AddWinConditin(int group, int kind, int target, int value);
    void AddLoseCondition(int group, int kind, int target, int value);
    void AddEventChecker(int checkerId, int channel, emOperator comparison, int checkValue, int actionGroup);
    void AddTimeChecker(int checkerId, int second, int actionGroup);

    int Stage() const { return stage_; }
    // The main goal and the two side goals.
    const std::array<bool, 3>& WinState() const { return mWinState; }
    const std::array<bool, 2>& LoseState() const { return mLoseState; }
    // False for a group that is not reserved.
    bool SetWinLoseState(int group);

    // ---- Channels. One that does not exist ignores every change.

    void EventValueChange(int channel, int change);
    void EventValueSet(int channel, int value);
    const Channels& GetEventChannel() const { return mEventChannels; }
    // In whole seconds; 0 when nothing watches the clock.
    int EventTime() const;
    void PauseEventCheck(int conditionId);

    void CheckCondition(Timing timing, int value);
    void CheckStrongholdBelongToPlayer();
    // Once a frame, with scaled time.
    void UpdateTimer(float deltaTime);

    // ---- Spawners

    void AddSpawnTrigger(const Orv::Data::TriggerJsonData& row);
    // Also bars the trigger for the rest of the stage.
    void DeleteSpawnTrigger(int triggerId);
    void ChangeArmyAI(int triggerId, int aiType);
    void UnitKilled(int killerUid, int victimUid);
    void UnitDelete(int uid);
    // The AI kind and its target force; none, with a warning, for a unit that no spawner made last.
    std::optional<std::array<int, 2>> GetArmyAIInfo(int uid) const;
    std::optional<Orv::Vector3s> GetSpawnPos(int uid) const;
    std::shared_ptr<UnitSpawner> SpawnerOfTrigger(int triggerId) const;

    // ---- Areas

    const AreaTriggers& Areas() const { return mAreaTriggers; }
    void EnableAreaTrigger(int areaId);
    // False while the area is switched off.
    bool UnitIntoArea(int areaId, int uid);
    void UnitLeaveArea(int areaId, int uid);

    template <class Stream>
    void Transfer(Stream& stream) {
        stream.Fields(stage_, mEventTimeNow, mNextCheckTime, RunningActionGroup, mEventChannels, mUnitSpawnList,
                      mConditionChecker, mAreaTriggers, mWinState, mLoseState, mDeletedTrigger);
        std::erase(mUnitSpawnList, nullptr);
    }

    // Started and not yet finished, in that order. After a load they run again from their first step.
    std::vector<int> RunningActionGroup;

private:
    void AddGoal(int group, int kind, int target, int value, emOperator castleComparison);
    static void SpawnStageBuilding(const Orv::Data::BuildingSpawnJsonData& row);
    EventUnit* FindChannel(int channel);
    std::shared_ptr<UnitSpawner> SpawnerOfUnit(int uid) const;

    int stage_ = 0;
    float mEventTimeNow = 0;
    float mNextCheckTime = 0;
    Channels mEventChannels;
    std::vector<std::shared_ptr<UnitSpawner>> mUnitSpawnList;
    std::vector<EventConditionChecker> mConditionChecker;
    AreaTriggers mAreaTriggers;
    std::array<bool, 3> mWinState{};
    std::array<bool, 2> mLoseState{};
    std::vector<int> mDeletedTrigger;
};

}  // namespace WorldEvents
