/*
 * Reads the stage file into its data types and answers questions about its entries. FromJson
 * parses the text and fills a MysteryStageData through the Describe methods, which tie each JSON
 * key to a member. The remaining methods find, remove and number the army and building spawns,
 * using templates shared by both lists.
 */
#include "ai/stages/mystery_stage_data.hpp"

#include <algorithm>

#include "engine/io/fields.hpp"

// Must stand before the Describe methods that read hexes, since a specialization has to be
// declared before its first use.
template <>
struct Engine::FieldCodec<HexPos> {
    static void Read(const DataNode& node, HexPos& hex, const ReadContext& context) { FieldsOf(hex).Read(node, context); }
    // Takes the hex by value because FieldsOf needs a non-const reference.
    static DataNode Write(HexPos hex) { return FieldsOf(hex).Write(); }

    static Fields FieldsOf(HexPos& hex) {
        Fields fields;
        fields.Add("X", hex.X);
        fields.Add("Y", hex.Y);
        return fields;
    }
};

namespace {

constexpr int kHighestSerID = 999;

// The pointers lead into the vector itself, so adding or removing entries can leave them dangling.
template <class Entry>
std::vector<Entry*> EntriesAt(std::vector<Entry>& entries, const Orv::Vector3s& pos) {
    std::vector<Entry*> found;
    for (Entry& entry : entries) {
        const std::vector<int>& at = entry.SpawnPosition;
        // An entry with fewer than three coordinates is never matched; numbers after the third are
        // ignored.
        if (at.size() >= 3 && Orv::MakeVector3s(at[0], at[1], at[2]) == pos) found.push_back(&entry);
    }
    return found;
}

template <class Entries>
auto FindEntry(Entries& entries, int serID) {
    return std::ranges::find(entries, serID, &IStageMoveableUnit::SerID);
}

template <class Entry>
void RemoveEntry(std::vector<Entry>& entries, int serID) {
    // Erases only the first entry with this number, and does nothing when there is none.
    if (const auto found = FindEntry(entries, serID); found != entries.end()) entries.erase(found);
}

}  // namespace

MysteryAI CampaignBehaviour(int aiType) {
    constexpr int kAttackNearest = 2, kAttackForce = 3;
    // Spawner kind 2 attacks the nearest stronghold and 3 that of a force; any other number, such
    // as 0 or 7, means stay.
    if (aiType == kAttackNearest) return MysteryAI::DemoStageAI_AttackNearbyStronghold;
    return aiType == kAttackForce ? MysteryAI::DemoStageAI_AttackTeamStronghold : MysteryAI::DemoStageAI_Stay;
}

void MysteryEvent::Describe(Engine::Fields& fields) {
    fields.Add("SerID", SerID);
    fields.Add("Value", Value);
}

void MysteryTimer::Describe(Engine::Fields& fields) {
    fields.Add("StartByEvent", StartByEvent);
    fields.Add("Sec", Sec);
    fields.Add("EventID", EventID);
    fields.Add("Patch", Patch);
}

void MysteryMsg::Describe(Engine::Fields& fields) {
    fields.Add("StartByEvent", StartByEvent);
    fields.Add("StringID", StringID);
}

void MysteryAudio::Describe(Engine::Fields& fields) {
    fields.Add("StartByEvent", StartByEvent);
    fields.Add("AudioID", AudioID);
}

void IStageMoveableUnit::DescribeSpawn(Engine::Fields& fields) {
    // The names are the keys of the stage file, so renaming one breaks existing files. As FromJson
    // ignores unknown keys, the old key would be skipped without an error from it.
    fields.Add("SerID", SerID);
    fields.Add("SpawnByEvent", SpawnByEvent);
    fields.Add("SpawnPosition", SpawnPosition);
    fields.Add("SpawnDelay", SpawnDelay);
}

void MysteryArmy::Describe(Engine::Fields& fields) {
    // Armies and buildings share these spawn keys, so both call this before adding their own.
    DescribeSpawn(fields);
    fields.Add("MonsterID", MonsterID);
    fields.Add("SpawnRadius", SpawnRadius);
    fields.Add("RespawnTimes", RespawnTimes);
    fields.Add("Army", Army);
    fields.Add("Ai", Ai);
    fields.Add("AI_Value", AI_Value);
    fields.Add("AI_Position", AI_Position);
    fields.Add("DeadTrigger", DeadTrigger);
}

void WorldStageBuilding::Describe(Engine::Fields& fields) {
    DescribeSpawn(fields);
    fields.Add("BuildingID", BuildingID);
    fields.Add("Rotation", Rotation);
    fields.Add("Team", Team);
    fields.Add("DestroyTrigger", DestroyTrigger);
}

void MysteryStageData::Describe(Engine::Fields& fields) {
    fields.Add("StageTime", StageTime);
    fields.Add("VIP", VIP);
    fields.Add("Target", Target);
    fields.Add("CustomEndGameEvent", CustomEndGameEvent);
    fields.Add("CustomSuccessEvent", CustomSuccessEvent);
    fields.Add("CustomFailedEvent", CustomFailedEvent);
    fields.Add("StageTimers", StageTimers);
    fields.Add("EventMessages", EventMessages);
    fields.Add("EventAudio", EventAudio);
    fields.Add("EndGameConditions", EndGameConditions);
    fields.Add("FailedConditions", FailedConditions);
    fields.Add("SuccessConditions", SuccessConditions);
    fields.Add("AllArmySpawn", AllArmySpawn);
    fields.Add("AllBuildingSpawn", AllBuildingSpawn);
    fields.Add("NpcFinalGoal", NpcFinalGoal);
    fields.Add("EnemyFinalGoal", EnemyFinalGoal);
}

// Tests only that the lists are not empty, not how many values they hold. Move_LockAttack with
// AI_Value [5] and no AI_Position fails, and the scripted player then gives the army no AI.
bool MysteryArmy::HasWhatItNeedsFor(MysteryAI ai) const {
    switch (ai) {
        case MysteryAI::Aggresive_Patrol:
        case MysteryAI::LockAttack:
        case MysteryAI::TroopUnite:
            return !AI_Value.empty();
        case MysteryAI::Move_Aggresive_Patrol:
        case MysteryAI::Move_LockAttack:
            return !AI_Value.empty() && !AI_Position.empty();
        case MysteryAI::Move_Camp:
            return !AI_Position.empty();
        // Kinds not listed, such as Passive_Stay and AlwaysFlee, need neither list.
        default:
            return true;
    }
}

MysteryStageData MysteryStageData::FromJson(std::string_view text, std::string_view fileName) {
    // Unknown keys are passed over, so a file may carry extra ones. Callers should expect an
    // Engine::DataError for bad text, as LoadStageData does.
    return Engine::ReadAs<MysteryStageData>(Engine::DataNode::ParseJson(text, fileName), {.ignoreUnknownKeys = true});
}

std::vector<MysteryArmy*> MysteryStageData::GetArmyOnPoint(const Orv::Vector3s& pos) {
    return EntriesAt(AllArmySpawn, pos);
}

std::vector<WorldStageBuilding*> MysteryStageData::GetBuildingsOnPoint(const Orv::Vector3s& pos) {
    return EntriesAt(AllBuildingSpawn, pos);
}

// Pointers obtained earlier from GetArmyOnPoint must not be used after this.
void MysteryStageData::RemoveArmyBySerID(int serID) {
    RemoveEntry(AllArmySpawn, serID);
}

void MysteryStageData::RemoveBuildingBySerID(int serID) {
    RemoveEntry(AllBuildingSpawn, serID);
}

// Armies and buildings draw on one set of numbers, and the lowest free one is taken: with armies 1
// and 2 and building 4 the answer is 3. A removed entry's number can therefore come back.
int MysteryStageData::GetNewSerID() const {
    for (int serID = 1; serID <= kHighestSerID; ++serID) {
        if (FindEntry(AllArmySpawn, serID) == AllArmySpawn.end() &&
            FindEntry(AllBuildingSpawn, serID) == AllBuildingSpawn.end()) {
            return serID;
        }
    }
    // Reached when 1 to 999 are all taken, so callers must check for -1 before using the result.
    return -1;
}
