#pragma once

#include <string_view>
#include <vector>

#include "proto/positions.hpp"
#include "world/hex/hex_types.hpp"

namespace Engine {
class Fields;
}

// A stage file: the armies, buildings and script of a story stage or a world-script stage. It is one JSON object whose
// keys are the field names below, with enumerations as numbers.

enum class MysteryTeamType { Player = 0, Enemy = 1, NPC = 2 };
enum class emStageMoveUnitType { Army = 0, Building = 1 };

// Flags, combined into masks.
enum class MysteryCondition {
    None = 0,
    AllPlayerDead = 1,
    AllEnemyDead = 2,
    StageTimeUp = 4,
    VIPDead = 8,
    TargetDead = 16,
    CustomEvent = 32,
};

enum class MysteryAI {
    Passive_Stay = 0,
    Aggresive_Patrol = 1,  // AI_Value: the steps of a patrol
    LockAttack = 2,        // AI_Value: the entry to attack
    Move_Dead = 3,         // no AI
    Move_Aggresive_Patrol = 4,  // AI_Position: where to go first; then as 1 or 2
    Move_LockAttack = 5,
    Move_Camp = 6,   // AI_Position: where to camp
    TroopUnite = 7,  // AI_Value: the entry to join; world-script stages only
    AlwaysFlee = 8,
    // The campaign's.
    DemoStageAI_Stay = 9,
    DemoStageAI_AttackNearbyStronghold = 10,
    DemoStageAI_AttackTeamStronghold = 11,
};

// For the ai_type of a campaign's trigger row.
MysteryAI CampaignBehaviour(int aiType);

// An event counter and a value. As a trigger it fires when the counter becomes exactly that value, as a contribution it
// adds the value, and as a test it holds from that value up. In a list of final goals, SerID names an entry instead.
struct MysteryEvent {
    void Describe(Engine::Fields& fields);

    int SerID = 0;
    int Value = 0;
};

// Adds Patch to counter EventID, Sec seconds after its trigger or, without one, after the start.
struct MysteryTimer {
    void Describe(Engine::Fields& fields);

    MysteryEvent StartByEvent;
    int Sec = 0;
    int EventID = 0;
    int Patch = 0;
};

struct MysteryMsg {
    void Describe(Engine::Fields& fields);

    MysteryEvent StartByEvent;
    int StringID = 0;
};

struct MysteryAudio {
    void Describe(Engine::Fields& fields);

    MysteryEvent StartByEvent;
    int AudioID = 0;
};

// What the entries of armies and of buildings have in common.
struct IStageMoveableUnit {
    virtual ~IStageMoveableUnit() = default;

    virtual int TableID() const = 0;
    virtual emStageMoveUnitType Type() const = 0;
    const std::vector<int>& Position() const { return SpawnPosition; }
    void SetPosition(std::vector<int> position) { SpawnPosition = std::move(position); }

    int SerID = 0;
    MysteryEvent SpawnByEvent;
    // x, y and z in thousandths.
    std::vector<int> SpawnPosition;
    float SpawnDelay = 0;

protected:
    void DescribeSpawn(Engine::Fields& fields);
};

struct MysteryArmy final : IStageMoveableUnit {
    void Describe(Engine::Fields& fields);

    int TableID() const override { return MonsterID; }
    emStageMoveUnitType Type() const override { return emStageMoveUnitType::Army; }
    MysteryTeamType TeamType() const { return Army; }
    void SetTeamType(MysteryTeamType team) { Army = team; }
    MysteryAI AIType() const { return Ai; }
    void SetAIType(MysteryAI ai) { Ai = ai; }

    // Whether AI_Value and AI_Position hold what that kind of AI, and the kind that it turns into, will read.
    bool HasWhatItNeedsFor(MysteryAI ai) const;

    int MonsterID = 0;
    float SpawnRadius = 0;
    // Lives beyond the first.
    int RespawnTimes = 0;
    MysteryTeamType Army = MysteryTeamType::Player;
    MysteryAI Ai = MysteryAI::Passive_Stay;
    std::vector<int> AI_Value;
    std::vector<HexPos> AI_Position;
    std::vector<MysteryEvent> DeadTrigger;
};

struct WorldStageBuilding final : IStageMoveableUnit {
    void Describe(Engine::Fields& fields);

    int TableID() const override { return BuildingID; }
    emStageMoveUnitType Type() const override { return emStageMoveUnitType::Building; }
    MysteryTeamType TeamType() const { return Team; }
    void SetTeamType(MysteryTeamType team) { Team = team; }

    int BuildingID = 0;
    int Rotation = 0;
    MysteryTeamType Team = MysteryTeamType::Player;
    std::vector<MysteryEvent> DestroyTrigger;
};

struct MysteryStageData {
    // Unknown keys are ignored. Throws Engine::DataError, which names the file.
    static MysteryStageData FromJson(std::string_view text, std::string_view fileName);

    void Describe(Engine::Fields& fields);

    // For editing. The pointers are good until the list changes.
    std::vector<MysteryArmy*> GetArmyOnPoint(const Orv::Vector3s& pos);
    std::vector<WorldStageBuilding*> GetBuildingsOnPoint(const Orv::Vector3s& pos);
    void RemoveArmyBySerID(int serID);
    void RemoveBuildingBySerID(int serID);
    // The lowest free id from 1 to 999, or -1.
    int GetNewSerID() const;

    int StageTime = 120;
    // Army entries, for the conditions VIPDead and TargetDead.
    int VIP = 0;
    int Target = 0;
    MysteryEvent CustomEndGameEvent;
    MysteryEvent CustomSuccessEvent;
    MysteryEvent CustomFailedEvent;
    std::vector<MysteryTimer> StageTimers;
    std::vector<MysteryMsg> EventMessages;
    std::vector<MysteryAudio> EventAudio;
    // Masks of MysteryCondition: what ends the stage, and what then counts against and for the player.
    int EndGameConditions = 0;
    int FailedConditions = 0;
    int SuccessConditions = 0;
    std::vector<MysteryArmy> AllArmySpawn;
    // The rest is for world-script stages.
    std::vector<WorldStageBuilding> AllBuildingSpawn;
    std::vector<MysteryEvent> NpcFinalGoal;
    std::vector<MysteryEvent> EnemyFinalGoal;
};
