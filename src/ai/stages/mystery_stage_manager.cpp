/*
 * Sets up the story stage from its data and decides when and how it ends. InitStage gives the
 * script to StageRunner, adds the spawners and takes the totals that the end conditions are
 * measured against. Three paths then lead to GameEnd: the clock in OnFrame, a unit's death through
 * JudgeDeath, and a counter that reaches the custom end event. The static event and unit lookups
 * go through `current`, which InitStage sets, so they have no effect before it.
 */
#include "ai/stages/mystery_stage_manager.hpp"

#include "data/data_system.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/time/time.hpp"
#include "simserver/database/simulate_db_manager.hpp"

using namespace Orv;
using Data::Database;
namespace Log = Engine::Log;

namespace {

// Added to the player's own id, so both sides' ids can be worked out at any time without being
// stored: player 7 gives 10007 for the ally and 10008 for the enemy.
constexpr int64_t kAllyIdOffset = 10000;
constexpr int64_t kEnemyIdOffset = 10001;

constexpr int kAllyNameText = 1000005;
constexpr int kEnemyNameText = 1000006;
constexpr int kDefeatText = 300003;

constexpr int kFirstPlayerTroop = 11;
constexpr int kSecondPlayerTroop = 15;

Engine::Ref<MysteryStageManager> current;

}  // namespace

int64_t MysteryStageManager::AllyNPCorvid() {
    return Database().PlayerOrvID() + kAllyIdOffset;
}

int64_t MysteryStageManager::EnemyNPCorvid() {
    return Database().PlayerOrvID() + kEnemyIdOffset;
}

void MysteryStageManager::AddEventValue(int eventID, int valueChange) {
    if (current) current->ChangeCounter(eventID, valueChange);
}

void MysteryStageManager::AddEventTrigger(int eventID, int triggerValue, const Engine::Delegate<>& action) {
    if (current) current->WaitForCounter(eventID, triggerValue, action);
}

bool MysteryStageManager::CheckEvent(int eventID, int checkValue) {
    return current && current->CounterReached(eventID, checkValue);
}

const MysteryArmy* MysteryStageManager::GetUnitBehaviourSetting(int uid) {
    return current ? current->ArmyEntryOfUnit(uid) : nullptr;
}

std::optional<int> MysteryStageManager::GetSpawnUnitUID(int spawnSerID) {
    return current ? current->LivingUnitOfEntry(spawnSerID) : std::nullopt;
}

void MysteryStageManager::InitStage(const MysteryStageData* data) {
    current = this;
    FAKE_PLAYER_TROOPS = {kFirstPlayerTroop, kSecondPlayerTroop};
    Database().AddMysteryPlayer(AllyNPCorvid(), kAllyNameText, Database().PlayerTeamID());
    Database().AddMysteryPlayer(EnemyNPCorvid(), kEnemyNameText, Database().EnemyTeamID());
    mGameStart = data != nullptr;
    if (!data) return ClearScript();

    // StartScript clears the previous script, so it has to come before the spawners are added. The
    // loop below runs over the copy in mStageData and not over `data`, since a spawner keeps a
    // pointer to its entry.
    StartScript(*data);
    for (const MysteryArmy& army : mStageData->AllArmySpawn) AddSpawner(army);
    mStageTimePass = 0;
    // Counted from the spawners and not from the file, so an entry that was dropped is not waited
    // for. Enemies count by lives: one with RespawnTimes 2 and one with 0 give 3 + 1 = 4 kills for
    // AllEnemyDead.
    mMaxEnemySpawn = mAlivePlayerCount = mKillEnemyCount = 0;
    for (const std::shared_ptr<Spawner>& spawner : mSpawners) {
        if (spawner->Team == MysteryTeamType::Player) ++mAlivePlayerCount;
        if (spawner->Team == MysteryTeamType::Enemy) mMaxEnemySpawn += spawner->MaxSpawn;
    }
    // The custom end is not polled. IsEndGame passes no event, so CustomEvent does not match
    // there, and the counter's own trigger calls GameEnd instead.
    if (data->EndGameConditions & static_cast<int>(MysteryCondition::CustomEvent)) {
        WaitForCounter(data->CustomEndGameEvent.SerID, data->CustomEndGameEvent.Value,
                       {this, &MysteryStageManager::GameEnd});
    }
}

void MysteryStageManager::OnFrame() {
    if (!mGameStart) return;
    mStageTimePass += Engine::Time::Delta();
    // Judged before the script runs: if the time ends the stage on this frame, no timer fires and
    // nothing spawns any more.
    EndOn(MysteryCondition::StageTimeUp);
    if (mGameStart) RunScript();
}

void MysteryStageManager::Spawn(const Spawner& spawner, const Network::SocketSimulate::UnitCallback& created) {
    Network::SocketSimulate& server = Network::SocketSimulate::Instance();
    if (spawner.Team == MysteryTeamType::Player) {
        Log::Info("產生Player 序號{0}", spawner.entry->SerID);
        // Requests take 11, then 15, and then 11 again for each later one, because an empty queue
        // falls back on the first setting.
        const int troop = FAKE_PLAYER_TROOPS.empty() ? kFirstPlayerTroop : FAKE_PLAYER_TROOPS.front();
        if (!FAKE_PLAYER_TROOPS.empty()) FAKE_PLAYER_TROOPS.pop_front();
        server.CreateMysteryPlayer(troop, spawner.mSpawnPos, Database().PlayerOrvID(), created);
    } else {
        Log::Info("產生AI Unit 序號{0}", spawner.entry->SerID);
        const int64_t owner = spawner.Team == MysteryTeamType::NPC ? AllyNPCorvid() : EnemyNPCorvid();
        server.CreateMysteryUnit(owner, spawner.entry->TableID(), spawner.mSpawnPos, created);
    }
}

// Comes before the death's contributions, so if one of them ends the stage through a counter,
// GameEnd already finds this death in the totals. NPC deaths have no total; the VIP is judged by
// its spawner's state.
void MysteryStageManager::BookDeath(MysteryTeamType team) {
    if (team == MysteryTeamType::Enemy) ++mKillEnemyCount;
    if (team == MysteryTeamType::Player) --mAlivePlayerCount;
}

void MysteryStageManager::JudgeDeath(MysteryTeamType team) {
    switch (team) {
        case MysteryTeamType::NPC:
            return EndOn(MysteryCondition::VIPDead);
        case MysteryTeamType::Enemy:
            EndOn(MysteryCondition::AllEnemyDead);
            return EndOn(MysteryCondition::TargetDead);
        case MysteryTeamType::Player:
            return EndOn(MysteryCondition::AllPlayerDead);
    }
}

void MysteryStageManager::EndOn(MysteryCondition condition) {
    if (IsEndGame(condition)) GameEnd();
}

bool MysteryStageManager::IsEndGame(MysteryCondition condition) const {
    return mStageData && IsMatchCondition(mStageData->EndGameConditions, condition, nullptr);
}

// False while the entry is between two lives, and also for an id that has no spawner.
bool MysteryStageManager::HasNoLifeLeft(int serID) const {
    const Spawner* spawner = SpawnerOfEntry(serID);
    return spawner && spawner->mState == Spawner::emSpawnState::AllSpawnDone;
}

bool MysteryStageManager::IsMatchCondition(MysteryCondition condition, const MysteryEvent* event) const {
    if (!mStageData) return false;
    switch (condition) {
        case MysteryCondition::AllPlayerDead:
            return mAlivePlayerCount <= 0;
        case MysteryCondition::AllEnemyDead:
            // Holds at once in a stage without enemies (0 >= 0), as the test above does without
            // player armies. As end conditions they are looked at only when a unit of that side
            // dies, but GameEnd tests them whatever ended the stage.
            return mKillEnemyCount >= mMaxEnemySpawn;
        case MysteryCondition::StageTimeUp:
            return mStageTimePass >= static_cast<float>(mStageData->StageTime);
        case MysteryCondition::VIPDead:
            return HasNoLifeLeft(mStageData->VIP);
        case MysteryCondition::TargetDead:
            return HasNoLifeLeft(mStageData->Target);
        case MysteryCondition::CustomEvent:
            return event && CounterReached(event->SerID, event->Value);
        default:
            return false;
    }
}

bool MysteryStageManager::IsMatchCondition(int conditions, MysteryCondition condition, const MysteryEvent* event) const {
    return (conditions & static_cast<int>(condition)) != 0 && IsMatchCondition(condition, event);
}

int MysteryStageManager::CountCondition(int conditions, const MysteryEvent* event) const {
    int count = 0;
    // Walks the flags 1, 2, 4 and so on up to 32; a flag added after CustomEvent needs a new bound
    // here. Mask 5 with the time up and player armies still alive counts 1, since flag 1 is set
    // but does not hold.
    for (int flag = 1; flag <= static_cast<int>(MysteryCondition::CustomEvent); flag <<= 1) {
        count += IsMatchCondition(conditions, static_cast<MysteryCondition>(flag), event);
    }
    return count;
}

void MysteryStageManager::GameEnd() {
    if (!std::exchange(mGameStart, false)) return;
    // One failed condition that holds means defeat, whatever the successes, whose number only goes
    // into the log. With FailedConditions 0 the stage counts as won however it ended.
    const bool won = CountCondition(mStageData->FailedConditions, &mStageData->CustomFailedEvent) == 0;
    const int successes = CountCondition(mStageData->SuccessConditions, &mStageData->CustomSuccessEvent);
    Log::Warning("秘境關卡：{0}  (Stage Time Pass:{1})", won ? fmt::format("成功，({0}件)", successes) : "失敗",
                 Engine::ToText(mStageTimePass));
    if (!won) ShowMessage(DataSystem::GetString(kDefeatText), kPromptSeconds);
}
