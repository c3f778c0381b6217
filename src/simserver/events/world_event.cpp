#include "simserver/events/world_event.hpp"

#include <algorithm>

#include "ai/ai_manager.hpp"
#include "core/game_time_manager.hpp"
#include "core/message_system.hpp"
#include "data/data_system.hpp"
#include "data/rows/stage_rows.hpp"
#include "engine/base/log.hpp"
#include "engine/base/math.hpp"
#include "sdk/orv_analysis.hpp"
#include "simserver/database/simulate_db_manager.hpp"

namespace WorldEvents {

using namespace Orv;
using namespace Orv::Data;
namespace Log = Engine::Log;

namespace {

bool Holds(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

Engine::Event<int>& WorldEvent::GroupTriggered() {
    static Engine::Event<int> event;
    return event;
}

Engine::Event<>& WorldEvent::ChannelSet() {
    static Engine::Event<> event;
    return event;
}

bool WorldEvent::SetWinLoseState(int group) {
    if (group <= WinActionGroup_Main && group >= WinActionGroup_Sub2) {
        mWinState[WinActionGroup_Main - group] = true;
    } else if (group == LoseActionGroup1 || group == LoseActionGroup2) {
        mLoseState[LoseActionGroup1 - group] = true;
    } else {
        return false;
    }
    return true;
}

EventUnit* WorldEvent::FindChannel(int channel) {
    auto found = mEventChannels.find(channel);
    return found == mEventChannels.end() ? nullptr : &found.value();
}

void WorldEvent::EventValueChange(int channel, int change) {
    if (EventUnit* found = FindChannel(channel)) found->EventValueChange(change);
}

void WorldEvent::EventValueSet(int channel, int value) {
    if (EventUnit* found = FindChannel(channel)) found->EventValueSet(value);
}

int WorldEvent::EventTime() const {
    return mEventChannels.contains(TimerEventID) ? mEventChannels.at(TimerEventID).ValueNow : 0;
}

void WorldEvent::PauseEventCheck(int conditionId) {
    const auto row = DataSystem::GetData<EventConditionJsonData>(conditionId);
    if (!row) return Log::Warning("Event Condition找不到對應的ID {0}", conditionId);
    const bool timed = row->ConditionType() == EventConditionJsonData::emConditionType::Timer;
    EventUnit* channel = FindChannel(timed ? TimerEventID : row->condition_traget());
    if (!channel) return Log::Warning("找不到對應的Checker (Event_Condition ID:{0})", conditionId);
    channel->PauseChecker(conditionId, true);
}

void WorldEvent::CheckCondition(Timing timing, int value) {
    if (timing == Timing::Unknow) return;
    for (const EventConditionChecker& checker : mConditionChecker) {
        if (checker.CheckTiming != timing || checker.CheckValue != value) continue;
        OrvAnalysis::Log(OrvAnalysis::Event::Player_Behaviour,
                         {OrvAnalysis::PlayerBehaviourID(checker.mTableID), OrvAnalysis::GameTime()});
        EventValueChange(checker.mEventID, checker.mChangeValue);
    }
}

void WorldEvent::CheckStrongholdBelongToPlayer() {
    const UnitList castles = Database().GetUnits(Database().PlayerOrvID(), {Unit::eCastle});
    EventValueSet(MyStrongholdCountChangeEventID, static_cast<int>(castles.size()));
    if (const EventUnit* channel = FindChannel(MyStrongholdCountChangeEventID)) {
        MessageSystem::SendMessage(MyStrongholdCountChange, channel);
    }
}

void WorldEvent::UpdateTimer(float deltaTime) {
    if (mEventTimeNow >= mNextCheckTime) {
        EventValueChange(TimerEventID, 1);
        mNextCheckTime = mEventTimeNow + 1;
        if (FindChannel(TimerEventID)) GameTimeManager::Instance().UpdateGameTime(static_cast<float>(EventTime()));
    }
    mEventTimeNow += deltaTime;

    // A spawn runs listeners, which may add and delete spawners.
    for (size_t count = mUnitSpawnList.size(); count > 0; count = std::min(count - 1, mUnitSpawnList.size())) {
        std::shared_ptr(mUnitSpawnList[count - 1])->UpdateSpawnCheck(deltaTime);
    }
}

std::shared_ptr<UnitSpawner> WorldEvent::SpawnerOfTrigger(int triggerId) const {
    const auto found = std::ranges::find(mUnitSpawnList, triggerId, &UnitSpawner::TriggerID);
    return found == mUnitSpawnList.end() ? nullptr : *found;
}

std::shared_ptr<UnitSpawner> WorldEvent::SpawnerOfUnit(int uid) const {
    const auto found = std::ranges::find(mUnitSpawnList, uid, &UnitSpawner::SpawnUnitUID);
    return found == mUnitSpawnList.end() ? nullptr : *found;
}

void WorldEvent::AddSpawnTrigger(const TriggerJsonData& row) {
    if (Holds(mDeletedTrigger, row.ID())) return Log::Info("已被刪除的Trigger {0}，無法重新啟動", row.ID());
    if (SpawnerOfTrigger(row.ID())) return Log::Warning("SpawnList已經包含TriggerID {0} 的Spawner", row.ID());
    const std::optional<Vector2i> hex = ParseHex(row.postion(), "trigger_data", row.ID());
    if (!hex) return;
    const auto spawner = std::make_shared<UnitSpawner>();
    mUnitSpawnList.push_back(spawner);
    spawner->Init(row, SimulateDBManager::HexToVector3s(hex->x, hex->y));
}

void WorldEvent::DeleteSpawnTrigger(int triggerId) {
    if (const std::shared_ptr<UnitSpawner> spawner = SpawnerOfTrigger(triggerId)) {
        std::erase(mUnitSpawnList, spawner);
        spawner->DestroySpawner();
    }
    if (!Holds(mDeletedTrigger, triggerId)) mDeletedTrigger.push_back(triggerId);
}

void WorldEvent::ChangeArmyAI(int triggerId, int aiType) {
    const std::shared_ptr<UnitSpawner> spawner = SpawnerOfTrigger(triggerId);
    if (!spawner) return;
    spawner->AI_Type = aiType;
    if (AIManager* ai = AIManager::Instance()) {
        ai->SwitchUnitAI(spawner->UnitType(), spawner->SpawnUnitUID(), CampaignBehaviour(aiType));
    }
}

void WorldEvent::UnitKilled(int killerUid, int victimUid) {
    const std::shared_ptr<UnitSpawner> spawner = SpawnerOfUnit(victimUid);
    const UnitPtr killer = Database().GetUnit(killerUid);
    if (spawner && killer) spawner->UnitKilled(*this, killer->owner());
}

void WorldEvent::UnitDelete(int uid) {
    if (const std::shared_ptr<UnitSpawner> spawner = SpawnerOfUnit(uid)) spawner->UnitDelete();
}

std::optional<std::array<int, 2>> WorldEvent::GetArmyAIInfo(int uid) const {
    if (const auto spawner = SpawnerOfUnit(uid)) return std::array{spawner->AI_Type, spawner->AI_TargetForce};
    Log::Warning("無法取得AI資訊：{0}", uid);
    return std::nullopt;
}

std::optional<Vector3s> WorldEvent::GetSpawnPos(int uid) const {
    if (const auto spawner = SpawnerOfUnit(uid)) return spawner->SpawnPos();
    Log::Warning("無法取得AI出生點：{0}", uid);
    return std::nullopt;
}

void WorldEvent::EnableAreaTrigger(int areaId) {
    if (mAreaTriggers.contains(areaId)) mAreaTriggers.at(areaId).EnableTrigger();
}

bool WorldEvent::UnitIntoArea(int areaId, int uid) {
    return !mAreaTriggers.contains(areaId) || mAreaTriggers.at(areaId).UnitIntoArea(*this, uid);
}

void WorldEvent::UnitLeaveArea(int areaId, int uid) {
    if (mAreaTriggers.contains(areaId)) mAreaTriggers.at(areaId).UnitOutArea(uid);
}

bool WorldEvent::AreaTriggerRecord::UnitIntoArea(WorldEvent& stage, int uid) {
    if (!Enable || Holds(mInAreaUnits, uid)) return Enable;
    mInAreaUnits.push_back(uid);
    OrvAnalysis::Log(OrvAnalysis::Event::Area_Trigger, {OrvAnalysis::AreaTriggerID(TableID), OrvAnalysis::GameTime()});
    stage.EventValueChange(mTriggerEventID, mEventChangeValue);
    mLeftTimes = Engine::TruncateToInt(mLeftTimes - 1.0);
    Enable = mLeftTimes > 0;
    return Enable;
}

}  // namespace WorldEvents
