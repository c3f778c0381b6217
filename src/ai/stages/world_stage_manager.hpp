#pragma once

#include "ai/stages/stage_runner.hpp"

// Runs a stage file on the world map: two scripted sides fight, with no clock and no end.
class WorldStageManager final : public StageRunner {
public:
    // The scene's manager, made on first use; none only while the scene is torn down.
    static WorldStageManager* Instance();

    // The allied side and the enemy.
    static int64_t NpcID_1();
    static int64_t NpcID_2();
    static bool IsWorldPlayer(int64_t id) { return id == NpcID_1() || id == NpcID_2(); }
    static int64_t GetOwnerByTeamType(MysteryTeamType team);

    // Replaces every unit and AI of the world by the stage's, and lifts the fog.
    static void SwitchWorldStage(const MysteryStageData* data);

    void ClearData() { ClearScript(); }
    // The player's entries are left out.
    void InitData(const MysteryStageData& data);

    void AddEventValue(int eventID, int valueChange) { ChangeCounter(eventID, valueChange); }
    void AddEventTrigger(int eventID, int triggerValue, const Engine::Delegate<>& action) {
        WaitForCounter(eventID, triggerValue, action);
    }

    // The living unit of an entry, and the entry of a living army.
    std::optional<int> GetSpawnUnitUID(int spawnSerID) const { return LivingUnitOfEntry(spawnSerID); }
    const MysteryArmy* GetArmyBehaviourSetting(int uid) const { return ArmyEntryOfUnit(uid); }
    // The entries that this side's attackers end up going for.
    std::vector<int> GetGoalTargets(MysteryTeamType team) const;

    void OnCreate() override;
    void OnFrame() override { RunScript(); }
    void OnDispose() override;

private:
    void Spawn(const UnitSpawner& spawner, const Orv::Network::SocketSimulate::UnitCallback& created) override;
    void OnUnitBeKilled(const Orv::IMessage& message);
};
