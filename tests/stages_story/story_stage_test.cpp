/*
 * Plays scripted stages and checks which armies appear, when a stage ends and what reaches the
 * disk. JSON text becomes MysteryStageData, a stage manager turns its entries into units, and the
 * tests find those units again by SerID through GetSpawnUnitUID. StoryScene goes the whole way
 * through a scene and a stage file, while Stages hands the data straight to a manager. Spawns,
 * delays and timers need simulated time, so frames or seconds are run before their results are
 * read. Event counters link the entries: a death, a timer or the test raises one, and entries and
 * timers wait for a value.
 */
#include "ai/stages/mystery_controller.hpp"
#include "ai/stages/mystery_stage_manager.hpp"
#include "ai/stages/world_stage_manager.hpp"
#include "core/game_core.hpp"
#include "data/data_system.hpp"
#include "data/rows/particle_rows.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/scene/pool.hpp"
#include "engine/scene/scenes.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "support/world_test.hpp"
#include "terrain/level/level_records.hpp"
#include "ui/ui_system.hpp"
#include "world/map/map_files.hpp"
#include "world/map/world_manager.hpp"
#include "world/player_manager.hpp"

namespace Testing {
namespace {

using namespace Orv;
using Data::Database;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace DataFolder = Engine::DataFolder;

// Key of the particle row whose path finds the pool template of the birth burst. It has to agree
// with the effect that the row of monster 2101 names.
constexpr int kBornEffect = 301;
// Compared as a whole with the save file at the end of a test, so any overwriting shows.
constexpr std::string_view kCampaignSave = "the campaign as the player left it";

// Gives row ids, not uids, and keeps duplicates: two armies of hero 1 give 1 twice. The order is
// that of GetUnits, so a caller expecting several armies should compare without order.
std::vector<int> HeroesOf(int64_t owner) {
    std::vector<int> heroes;
    for (const UnitPtr& army : Database().GetUnits(owner, {Unit::eArmy})) heroes.push_back(army->id());
    return heroes;
}

// The story scene on the real story map, with a stage file of the test's own, after a campaign has been saved.
class StoryScene : public GameTest {
protected:
    // The scene is written here but not loaded, which lets a test replace it before it calls Open.
    StoryScene() {
        DataFolder::Write(Data::SimulateDBManager::SavePath(0), kCampaignSave);
        WriteResource("Scenes/Story.yaml", R"(
objects:
  - {name: World, UnsavedWorld: {}}
  - {name: Main Camera, position: [0, 45, -45], rotation: [45, 0, 0], Camera: {main: true}}
  - {name: Controller, MysteryController: {levelName: Mystery/MysteryMap}, FakeServerLogic: {}}
)");
    }

    // The stage file must be in place before the scene loads, and its name has to follow the
    // MysteryMap in the controller's levelName. The frames afterwards give the stage time to start
    // and spawn.
    void Open(std::string_view stage) {
        WriteResource(std::string(MysteryController::RES_PATH) + "MysteryMap_StageData.txt", stage);
        Engine::Scenes::LoadNow("Story");
        RunFrames(3);
    }
};

TEST_F(StoryScene, TheStageIsPlayedInAWorldOfItsOwnAndTheCampaignsSaveStaysAsItWas) {
    Open(R"({"AllArmySpawn": [
        {"SerID": 1, "SpawnPosition": [80000, 0, -110000]},
        {"SerID": 2, "SpawnPosition": [90000, 0, -110000]},
        {"SerID": 3, "SpawnPosition": [70000, 0, -110000]},
        {"SerID": 4, "MonsterID": 2101, "Army": 1, "SpawnPosition": [80000, 0, -60000]}]})");

    EXPECT_TRUE(WorldController::IsMysteryWorld);
    // The reply is stored: the main screen and the ownership tests read the player's team from it.
    EXPECT_NE(DataSystem::PlayerManager().TeamID(), 0);
    EXPECT_EQ(DataSystem::PlayerManager().TeamID(), Database().PlayerTeamID());
    EXPECT_EQ(UiSystem::GetCurrentUIID(), UIConfig::UIID::UIMain);
    EXPECT_EQ(Database().GetPlayer(MysteryStageManager::EnemyNPCorvid())->TeamID, Database().EnemyTeamID());
    // Troop settings 11 and 15, then 11 for every further army.
    EXPECT_THAT(HeroesOf(Database().PlayerOrvID()), testing::UnorderedElementsAre(1, 6, 1));
    // The ambushers are born in a burst of their monster row's effect; the player's armies are not.
    const Engine::Pool* particles = Engine::Pool::Find("Particle");
    const auto born = particles->FindTemplate(DataSystem::GetData<Data::ParticleJsonData>(kBornEffect)->path());
    ASSERT_TRUE(born);
    const std::vector<Engine::SceneObject*> bursts = particles->SubPoolOf(*born)->SpawnedInstances();
    // Entry 4 is the one entry with a MonsterID, so four armies make a single burst. This has to
    // be an assertion, because front() of an empty vector is undefined.
    ASSERT_EQ(bursts.size(), 1u);
    const WorldObjectPtr enemy = WorldObjects().GetObjectData(MysteryStageManager::GetSpawnUnitUID(4).value());
    // Being inside the enemy's model ties the burst to that army and not to one of the player's.
    EXPECT_TRUE(bursts.front()->IsWithin(*enemy->ModelRoot()));

    // Pausing, saving outright and unloading the world are tried in turn before the disk is
    // examined. The old save must be unchanged, and neither a new map file nor a Territory folder
    // may have appeared.
    GameCore::GetSystem<DataSystem>()->OnApplicationPause(true);
    EXPECT_FALSE(Database().SaveDB());
    DataSystem::WorldManager().UnloadData();
    EXPECT_EQ(DataFolder::Read(Data::SimulateDBManager::SavePath(0)), kCampaignSave);
    EXPECT_FALSE(DataFolder::FileExists(Data::MapFiles::dbDataRoot() / "0.dis"));
    EXPECT_FALSE(DataFolder::FileExists(Data::MapFiles::dbDataRoot() / "Territory"));
}

TEST_F(StoryScene, APauseDuringAStoryStageSavesNothingEvenForAPlayersOwnWorld) {
    // This scene lacks the UnsavedWorld component of the constructor's, so something other than
    // that component has to prevent the save.
    WriteResource("Scenes/Story.yaml", R"(
objects:
  - {name: Controller, MysteryController: {levelName: Mystery/MysteryMap}, FakeServerLogic: {}}
)");
    // Set before Open, so that the stage's army goes to player 5 and the path checked at the end
    // is the one this player would save to.
    Database().SetPlayerOrvID(5);
    Open(R"({"AllArmySpawn": [{"SerID": 1, "SpawnPosition": [80000, 0, -110000]}]})");
    ASSERT_THAT(HeroesOf(5), ElementsAre(1));
    GameCore::GetSystem<DataSystem>()->OnApplicationPause(true);
    EXPECT_FALSE(DataFolder::FileExists(Data::SimulateDBManager::SavePath(5)));
}

TEST_F(StoryScene, AMissingOrBrokenFileIsReportedAndGivesNothing) {
    EXPECT_EQ(MysteryController::LoadStageData("Terrain/Level/Mystery/Nowhere.txt"), std::nullopt);
    EXPECT_EQ(MysteryController::LoadHexMapData("Terrain/Level/Mystery/Nowhere.bytes"), nullptr);
    WriteResource("Terrain/Level/Mystery/Broken.txt", R"({"AllArmySpawn": [)");
    EXPECT_EQ(MysteryController::LoadStageData("Terrain/Level/Mystery/Broken.txt"), std::nullopt);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken")));

    // Two absent files and one broken one make 3 log lines, though only the broken one also raised
    // an error.
    int failures = 0;
    for (const std::string& line : LogLines()) failures += line.find("載入失敗") != std::string::npos;
    EXPECT_EQ(failures, 3);
    // The real map loads through the same function, so the nullptr above is due to the absent
    // file.
    ASSERT_NE(MysteryController::LoadHexMapData("Terrain/Level/Mystery/MysteryMap.bytes"), nullptr);
}

TEST_F(StoryScene, WithoutItsStageFileTheSidesAreAddedAndNothingRuns) {
    Open("");
    // The scene text has no such object, so it must be made while the scene starts, even though
    // the stage file is empty.
    const auto* runner = Engine::Scenes::FindComponent<MysteryStageManager>();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Object().Name(), "MysteryStageManager");
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_NE(Database().GetPlayer(MysteryStageManager::AllyNPCorvid()), nullptr);
    EXPECT_THAT(HeroesOf(Database().PlayerOrvID()), IsEmpty());
}

class Stages : public WorldTest {
protected:
    // Ends a unit without a battle. The stage is expected to react within the call, since tests
    // read IsRunning() straight afterwards with no frame between.
    static void Kill(int uid) {
        Change(WorldObjects().GetObjectData(uid), [](Unit& unit) { unit.set_hp(0), unit.set_state(Unit::eBroken); });
    }

    int CountLines(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            LogLines(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

// A bad entry is dropped at the start, so the enemy lives that are counted are the ones that can appear.
TEST_F(Stages, AStoryStageEndsOnItsLastRealEnemy) {
    // Entry 2 names a monster without a row, and entry 3 gives one coordinate instead of three. If
    // either were still counted as a life, killing the army of entry 1 would leave the stage
    // running.
    const MysteryStageData data = MysteryStageData::FromJson(R"({"EndGameConditions": 2, "AllArmySpawn": [
        {"SerID": 1, "MonsterID": 2101, "Army": 1, "SpawnPosition": [0, 0, 0]},
        {"SerID": 2, "MonsterID": 77, "Army": 1, "SpawnPosition": [0, 0, 0]},
        {"SerID": 3, "MonsterID": 2101, "Army": 1, "SpawnPosition": [9000]}]})",
                                                             "story");
    auto* stage = Make("name: stage")->AddComponent<MysteryStageManager>();
    stage->InitStage(&data);
    RunSeconds(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("entry 2"), HasSubstr("entry 3")));
    Kill(MysteryStageManager::GetSpawnUnitUID(1).value());
    EXPECT_FALSE(stage->IsRunning());
    EXPECT_EQ(CountLines("秘境關卡：成功"), 1);
}

// Spawners run from the last entry to the first, so the last player entry gets the first troop setting.
TEST_F(Stages, AStoryEnemyComesBackAfterItsDelayAndTheStageEndsOnTheLastPlayerArmy) {
    const MysteryStageData data = MysteryStageData::FromJson(R"({"EndGameConditions": 1, "AllArmySpawn": [
        {"SerID": 1, "SpawnPosition": [0, 0, 0], "RespawnTimes": 3, "SpawnDelay": 9},
        {"SerID": 2, "SpawnPosition": [20000, 0, 0]},
        {"SerID": 3, "MonsterID": 2101, "Army": 1, "SpawnPosition": [40000, 0, 0], "RespawnTimes": 1,
         "SpawnDelay": 3, "DeadTrigger": [{"SerID": 5, "Value": 2}]},
        {"SerID": 4, "MonsterID": 2101, "Army": 1, "SpawnPosition": [60000, 0, 0], "SpawnByEvent": {"SerID": 5, "Value": 3}},
        {"SerID": 6, "MonsterID": 2101, "Army": 1, "SpawnPosition": [60000, 0, 0], "SpawnByEvent": {"SerID": 5, "Value": 4}}]})",
                                                             "story");
    auto* stage = Make("name: stage")->AddComponent<MysteryStageManager>();
    stage->InitStage(&data);
    const auto unit = [](int serID) { return Database().GetUnit(MysteryStageManager::GetSpawnUnitUID(serID).value()); };
    // Two frames are enough for both player armies, although entry 1 asks for a delay of 9. For
    // the enemy of entry 3 the delay of 3 holds back its first arrival as well as its return.
    RunFrames(2);
    EXPECT_EQ(unit(2)->id(), 1);
    EXPECT_EQ(unit(1)->id(), 6);
    EXPECT_FALSE(MysteryStageManager::GetSpawnUnitUID(3));
    RunSeconds(3.1f);
    const int first = unit(3)->uid();

    Kill(first);
    // 2.5 seconds fall short of the delay of 3, and 0.6 more make 3.1, just past it. The returning
    // army is a new unit with a new uid, so the uid must be looked up again after a respawn.
    RunSeconds(2.5f);
    EXPECT_FALSE(MysteryStageManager::GetSpawnUnitUID(3));
    RunSeconds(0.6f);
    ASSERT_TRUE(MysteryStageManager::GetSpawnUnitUID(3));
    EXPECT_NE(unit(3)->uid(), first);
    // The counter goes from 2 to 4: the trigger on 3 is passed over.
    Kill(unit(3)->uid());
    // A RespawnTimes of 1 means one return, so two lives in all. Four seconds outlast the delay of
    // 3, which shows that entry 3 is used up and not merely waiting.
    RunSeconds(4);
    EXPECT_FALSE(MysteryStageManager::GetSpawnUnitUID(3));
    EXPECT_FALSE(MysteryStageManager::GetSpawnUnitUID(4));
    EXPECT_TRUE(MysteryStageManager::GetSpawnUnitUID(6));

    // A player's army has one life, whatever its entry says.
    Kill(unit(1)->uid());
    // Longer than entry 1's delay of 9, so the army would be back by now if its RespawnTimes of 3
    // counted.
    RunSeconds(10);
    EXPECT_FALSE(MysteryStageManager::GetSpawnUnitUID(1));
    EXPECT_TRUE(stage->IsRunning());
    Kill(unit(2)->uid());
    EXPECT_FALSE(stage->IsRunning());
}

TEST_F(Stages, AWorldScriptDropsBadEntriesOnceAndItsTimersWaitForTheirTriggers) {
    // Entry 1 has two coordinates, entry 2 an army number that is no side, and entry 5 a building
    // without a row. The first timer has no trigger, so it raises event 6 to 1 at once and brings
    // in entry 3. The second waits for event 5, then raises event 7 to 1 for entry 4.
    const MysteryStageData data = MysteryStageData::FromJson(R"({
        "StageTimers": [{"Sec": 0, "EventID": 6, "Patch": 1},
                        {"StartByEvent": {"SerID": 5, "Value": 1}, "Sec": 0, "EventID": 7, "Patch": 1}],
        "AllArmySpawn": [
          {"SerID": 1, "MonsterID": 2101, "Army": 2, "SpawnPosition": [0, 0]},
          {"SerID": 2, "MonsterID": 2101, "Army": 9, "SpawnPosition": [0, 0, 0]},
          {"SerID": 3, "MonsterID": 2101, "Army": 2, "SpawnPosition": [0, 0, 0], "SpawnByEvent": {"SerID": 6, "Value": 1}},
          {"SerID": 4, "MonsterID": 2101, "Army": 1, "SpawnPosition": [20000, 0, 0], "SpawnByEvent": {"SerID": 7, "Value": 1}}],
        "AllBuildingSpawn": [{"SerID": 5, "BuildingID": 9999, "Team": 1, "SpawnPosition": [0, 0, 0]}]})",
                                                             "script");
    WorldStageManager::SwitchWorldStage(&data);
    RunSeconds(2);
    // Many frames pass in two seconds, so a single error for each entry shows that it was dropped
    // and not tried again.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("entry 1"), HasSubstr("entry 2"), HasSubstr("entry 5")));
    WorldStageManager& stage = *WorldStageManager::Instance();
    ASSERT_TRUE(stage.GetSpawnUnitUID(3));
    // The numbers cross over: Army 2 belongs to NpcID_1, and Army 1, checked below, to NpcID_2.
    EXPECT_EQ(Database().GetUnit(*stage.GetSpawnUnitUID(3))->owner(), WorldStageManager::NpcID_1());
    EXPECT_FALSE(stage.GetSpawnUnitUID(4));

    // Starts the chain by hand: event 5 reaches 1, the second timer runs out after 0 seconds and
    // raises event 7, and entry 4 spawns.
    stage.AddEventValue(5, 1);
    RunSeconds(0.5f);
    ASSERT_TRUE(stage.GetSpawnUnitUID(4));
    EXPECT_EQ(Database().GetUnit(*stage.GetSpawnUnitUID(4))->owner(), WorldStageManager::NpcID_2());
}

// The first stage's timer would count event 2 up and so bring the second stage's enemy in.
TEST_F(Stages, ASecondWorldScriptKeepsNothingOfTheFirst) {
    const MysteryStageData first = MysteryStageData::FromJson(R"({
        "StageTimers": [{"StartByEvent": {"SerID": 1, "Value": 1}, "Sec": 1, "EventID": 2, "Patch": 1}],
        "AllArmySpawn": [{"SerID": 1, "MonsterID": 2101, "Army": 2, "SpawnPosition": [0, 0, 0]}]})",
                                                              "first");
    const MysteryStageData second = MysteryStageData::FromJson(R"({"AllArmySpawn": [
        {"SerID": 2, "Army": 0, "SpawnPosition": [0, 0, 0]},
        {"SerID": 3, "MonsterID": 2101, "Army": 1, "SpawnPosition": [20000, 0, 0], "SpawnByEvent": {"SerID": 2, "Value": 1}}]})",
                                                               "second");
    WorldStageManager::SwitchWorldStage(&first);
    RunSeconds(0.5f);
    // The reference is used again after the second switch, so both scripts have to run on the same
    // instance.
    WorldStageManager& stage = *WorldStageManager::Instance();
    // Kept as a uid because the second script has no entry 1 to find this army by.
    const int firstArmy = stage.GetSpawnUnitUID(1).value();

    WorldStageManager::SwitchWorldStage(&second);
    // Pulls the first script's trigger. Its timer would need 1 second, so the 2 seconds that
    // follow would let it go off if it had outlived the switch.
    stage.AddEventValue(1, 1);
    RunSeconds(2);
    EXPECT_EQ(Database().GetUnit(firstArmy), nullptr);
    EXPECT_FALSE(stage.GetSpawnUnitUID(3));
    // The player's entries are not spawned, and the player's side has no final goals.
    EXPECT_FALSE(stage.GetSpawnUnitUID(2));
    EXPECT_THAT(HeroesOf(Database().PlayerOrvID()), IsEmpty());
    EXPECT_THAT(stage.GetGoalTargets(MysteryTeamType::Player), IsEmpty());
    EXPECT_EQ(WorldStageManager::GetOwnerByTeamType(MysteryTeamType::Player), Database().PlayerOrvID());
    // Raising event 2 from 0 to 1 brings the enemy in, which proves that entry 3 was valid and
    // waiting, and that its absence above came from the missing event.
    stage.AddEventValue(2, 1);
    RunSeconds(0.5f);
    EXPECT_TRUE(stage.GetSpawnUnitUID(3));
}

}  // namespace
}  // namespace Testing
