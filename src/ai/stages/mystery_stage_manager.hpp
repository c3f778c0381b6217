#pragma once

#include <deque>

#include "ai/stages/stage_runner.hpp"

// Runs the story stage: the player's given armies against two scripted sides, until one of its conditions ends it.
// The static operations act on the stage that was started last, and do nothing once that is gone.
class MysteryStageManager final : public StageRunner {
public:
    static int64_t AllyNPCorvid();
    static int64_t EnemyNPCorvid();
    static bool IsMysteryPlayer(int64_t id) { return id == AllyNPCorvid() || id == EnemyNPCorvid(); }

    static void AddEventValue(int eventID, int valueChange);
    static void AddEventTrigger(int eventID, int triggerValue, const Engine::Delegate<>& action);
    static bool CheckEvent(int eventID, int checkValue);
    // The entry of a living unit, and the living unit of an entry.
    static const MysteryArmy* GetUnitBehaviourSetting(int uid);
    static std::optional<int> GetSpawnUnitUID(int spawnSerID);

    // Without data it only adds the two sides.
    void InitStage(const MysteryStageData* data);
    bool IsRunning() const { return mGameStart; }

    bool IsEndGame(MysteryCondition condition) const;
    bool IsMatchCondition(MysteryCondition condition, const MysteryEvent* event) const;
    bool IsMatchCondition(int conditions, MysteryCondition condition, const MysteryEvent* event) const;
    int CountCondition(int conditions, const MysteryEvent* event) const;
    // At most once.
    void GameEnd();

    void OnFrame() override;

private:
    void Spawn(const UnitSpawner& spawner, const Orv::Network::SocketSimulate::UnitCallback& created) override;
    void BookDeath(MysteryTeamType team) override;
    void JudgeDeath(MysteryTeamType team) override;
    bool HasNoLifeLeft(int serID) const;
    void EndOn(MysteryCondition condition);

    // The in-game settings that the player's next armies are made from.
    std::deque<int> FAKE_PLAYER_TROOPS;
    bool mGameStart = false;
    float mStageTimePass = 0;
    int mAlivePlayerCount = 0;
    int64_t mMaxEnemySpawn = 0;
    int mKillEnemyCount = 0;
};
