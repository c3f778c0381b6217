/*
 * Checks the switching of AI states, the hex helpers and the editing of stage data. The state test
 * drives a minimal AI by hand, one update after each frame, and reads the order of events from a
 * text that its state appends to.
 */
#include "ai/ai_manager.hpp"

#include "ai/stages/mystery_stage_data.hpp"
#include "engine/io/data_node.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

using AIFunction = AIBase::AIFunction;
using AIFramework = EngineTest;

struct Mind final : AIBase {
    struct Step final : AIState<Mind> {
        using AIState::AIState;
        std::string Description() const override { return "step"; }
        void OnEnter() override {
            mAI.trace += "in ";
            SetTimer(0.1f, [this] { mAI.trace += "timer "; });
        }
        void OnExit() override { mAI.trace += "out "; }
    };

    Mind() : AIBase(1) {}
    bool IsAlive() const override { return alive; }
    // UpdateState uses up the request in next: the trace gains one "in" per request, not one per
    // frame.
    void Update() override { AIFunction::UpdateState(current, next); }

    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) RunFrames(), Update();
    }

    Step step{*this};
    AIState<Mind>* current = nullptr;
    // Points into this same object, so a Mind must not be copied or moved.
    AIState<Mind>* next = &step;
    bool alive = true;
    std::string trace;
};

TEST_F(AIFramework, ATimerLastsOneVisitAndTheDeadDoNothing) {
    Mind mind;
    mind.Tick(4);
    // Asking for the state already running leaves and enters it again. The timer of the first
    // visit is dropped on leaving, so the later 20 frames add one "timer", not two.
    mind.next = &mind.step;
    mind.Tick(4);
    EXPECT_EQ(mind.trace, "in out in ");
    mind.Tick(20);
    EXPECT_EQ(mind.trace, "in out in timer ");

    mind.alive = false;
    // A dead mind still leaves its current state but does not enter the waiting one, hence "out"
    // with no "in" after it.
    mind.next = &mind.step;
    mind.Tick(20);
    EXPECT_EQ(mind.trace, "in out in timer out ");
    EXPECT_EQ(mind.Detail, "死亡");
}

TEST_F(AIFramework, HexDistancesAndAWalkWithNowhereToGo) {
    EXPECT_EQ(AIFunction::HexDistance(0, 0, 4, 0), 2);
    // Three diagonal steps cover 3 in y and up to 3 in x, while a step along a row covers 2 in x,
    // so 4 along the row is distance 2.
    EXPECT_EQ(AIFunction::HexDistance(0, 0, 1, 3), 3);
    EXPECT_EQ(AIFunction::RandomSelectWalkHex({4, 4}, 3, true), (Vector2i{4, 4}));
    EXPECT_EQ(AIFunction::GetNearstWalkHex(4, 4, 9, 9), (Vector2i{9, 9}));
}

TEST(StageFile, KeepsDefaultsIgnoresUnknownKeysAndCanBeEdited) {
    MysteryStageData data = MysteryStageData::FromJson(R"({"Author":"x","AllArmySpawn":[
        {"SerID":1,"SpawnPosition":[1,2,3],"Ai":6,"AI_Position":[{"X":4,"Y":6}],"SpawnDelay":2},
        {"SerID":2,"SpawnPosition":[1,2]}],"AllBuildingSpawn":[{"SerID":4,"SpawnPosition":[1,2,3]}]})",
                                                       "stage");
    EXPECT_EQ(data.StageTime, 120);
    EXPECT_EQ(data.AllArmySpawn[0].AI_Position.at(0).Y, 6);
    EXPECT_EQ(data.GetArmyOnPoint(Orv::MakeVector3s(1, 2, 3)).size(), 1u);
    EXPECT_EQ(data.GetBuildingsOnPoint(Orv::MakeVector3s(1, 2, 3)).size(), 1u);
    // The lowest number free among armies and buildings together: 1, 2 and 4 are taken here. After
    // 1 and 4 are removed, it is 1.
    EXPECT_EQ(data.GetNewSerID(), 3);
    data.RemoveArmyBySerID(1);
    data.RemoveBuildingBySerID(4);
    EXPECT_EQ(data.GetNewSerID(), 1);
    EXPECT_TRUE(data.AllBuildingSpawn.empty());
    // An id above 999 leaves no gap.
    data.AllArmySpawn.resize(1000);
    for (int i = 0; i < 1000; ++i) data.AllArmySpawn[i].SerID = i + 1;
    // Frees 1 among the armies, and the building below takes it. Ids 1 to 999 are then all in use,
    // so no new one is given.
    data.AllArmySpawn[0].SerID = 1000;
    data.AllBuildingSpawn.emplace_back().SerID = 1;
    EXPECT_EQ(data.GetNewSerID(), -1);
    EXPECT_THROW(MysteryStageData::FromJson("{", "stage"), Engine::DataError);
}

}  // namespace
}  // namespace Testing
