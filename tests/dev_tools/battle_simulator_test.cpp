/*
 * Drives the developer's battle screen in a test world: squads are made, saved and loaded, and the
 * screen's own list, its lines and the armies in the world must agree. Frames are run after each
 * action before its results are read. A second fixture swaps the world's scene for the battle
 * scene with its own controller, sends surround messages through the simulated socket, and reads
 * the texts that appear on the canvas.
 */
#include <gmock/gmock.h>

#include "core/message_system.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/scene/template.hpp"
#include "engine/ui/controls/button.hpp"
#include "engine/ui/controls/drop_down.hpp"
#include "engine/ui/controls/text_field.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/serialized_file.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/socket_simulate.hpp"
#include "support/world_test.hpp"
#include "ui/dev/ui_battle_simulator.hpp"
#include "ui/ui_system.hpp"
#include "widgets/hud/hert_widget.hpp"

namespace {

using namespace Engine;
using Orv::UIBattleSimulator;
using Orv::Data::Database;

// Opens the screen from its prefab and gives it two frames before a test begins. simulator_
// belongs to the instantiated object and must not be used once that is gone.
class BattleSimulator : public Testing::WorldTest {
protected:
    BattleSimulator() {
        const auto screen = Resources::Load<Template>("Prefab/UI/UIBattleSimulator");
        simulator_ = Instantiate(*screen)->GetComponent<UIBattleSimulator>();
        Testing::RunFrames(2);
    }

    // Holds one child for each squad line, so counting the children counts the lines.
    SceneObject& Content() const { return *simulator_->Object().Find("Panel/Column/Squads/Viewport/Content"); }
    // Takes the path of a button below the screen, which must exist, and runs three frames so that
    // the click has taken effect before the test goes on.
    void Press(std::string_view button) {
        simulator_->Object().Find(button)->GetComponent<Ui::Button>()->Click();
        Testing::RunFrames(3);
    }
    // Returns the ids of all the player's armies in the world, not only those the screen lists.
    // The result is a copy, which lets a test compare the state before and after a load.
    std::vector<int> Armies() const {
        std::vector<int> uids;
        for (const WorldObjectPtr& army : WorldObjects().GetArmyDatas(kPlayer)) uids.push_back(army->UID());
        return uids;
    }

    UIBattleSimulator* simulator_;
};

TEST_F(BattleSimulator, MakesASquadFromTheChoicesAndRefusesASecondOfTheSameHero) {
    // Only amount and speed are typed in; hero and soldier stay at what the lists show at first.
    simulator_->Object().Find("Panel/Column/Numbers/_inputAmount")->GetComponent<Ui::TextField>()->SetText("300");
    simulator_->Object().Find("Panel/Column/Numbers/_inputSpeed")->GetComponent<Ui::TextField>()->SetText("2.5");
    Press("Panel/Column/_btnCreatSquad");
    ASSERT_EQ(simulator_->Squads().squadDatas.size(), 1u);
    const UIBattleSimulator::SquadData& squad = simulator_->Squads().squadDatas[0];
    EXPECT_EQ(squad.num, 300);
    EXPECT_EQ(squad.speed, 2.5f);
    EXPECT_EQ(squad.pos(), UIBattleSimulator::kStart);
    // The number of soldiers becomes the hit points of the army in the world.
    EXPECT_EQ(Stored(WorldObjects().GetObjectData(squad.uid))->hp(), 300);
    EXPECT_EQ(Content().Children().size(), 1u);

    // The hero is out already: no line, no squad.
    Press("Panel/Column/_btnCreatSquad");
    // The refusal has to show in both places, the stored squads and the lines on the screen.
    EXPECT_EQ(simulator_->Squads().squadDatas.size(), 1u);
    EXPECT_EQ(Content().Children().size(), 1u);

    // Other choices make a squad of the rows they name.
    simulator_->Object().Find("Panel/Column/Hero/_heroList")->GetComponent<Ui::DropDown>()->SetValue(1);
    simulator_->Object().Find("Panel/Column/Soldier/_soldierTypeList")->GetComponent<Ui::DropDown>()->SetValue(2);
    Press("Panel/Column/_btnCreatSquad");
    ASSERT_EQ(simulator_->Squads().squadDatas.size(), 2u);
    // The lists answer by position: entry 1 is the ranger among the heroes, and entry 2 the bowmen
    // among the soldiers.
    EXPECT_EQ(simulator_->Squads().squadDatas[1].heroID, kRanger);
    EXPECT_EQ(simulator_->Squads().squadDatas[1].soldierID, kBowmen);
    EXPECT_EQ(Content().Children().size(), 2u);
}

TEST_F(BattleSimulator, SavesTheSquadsInTheDataFolderAndLoadsThemInPlaceOfEveryArmy) {
    simulator_->CreateSquad(kWarden, kSwordsmen, 200, 3, "Warden", "Swordsmen", {80, 0, -120});
    simulator_->CreateSquad(kRanger, kBowmen, 150, 0.5f, "Ranger", "Bowmen", {70, 0, -110});
    Testing::RunFrames(2);
    ASSERT_TRUE(simulator_->SaveSquads());
    ASSERT_TRUE(DataFolder::FileExists(DataFolder::Root() / "BattleSimulator.dat"));
    // The file is read back apart from the screen, so this checks what was written and not what
    // the screen still remembers.
    const auto saved = ResMgr::LoadSerializedFile<UIBattleSimulator::SaveData>(UIBattleSimulator::SquadFile());
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->squadDatas.size(), 2u);
    EXPECT_EQ(saved->squadDatas[1].speed, 0.5f);
    EXPECT_EQ(saved->squadDatas[1].soldierID, kBowmen);

    // Loading makes new armies under new ids. Two armies with none of the earlier ids prove that
    // the old ones were removed; had they stayed, there would be four.
    const std::vector<int> before = Armies();
    simulator_->LoadSquads();
    Testing::RunFrames(3);
    const std::vector<int> after = Armies();
    ASSERT_EQ(after.size(), 2u);
    for (const int uid : after) EXPECT_THAT(before, testing::Not(testing::Contains(uid)));
    EXPECT_EQ(Content().Children().size(), 2u);
    EXPECT_EQ(simulator_->Squads().squadDatas.at(0).speed, 3);
}

TEST_F(BattleSimulator, ADamagedSquadFileLeavesTheWorldAsItWas) {
    simulator_->CreateSquad(kWarden, kSwordsmen, 200, 1, "Warden", "Swordsmen", {80, 0, -120});
    Testing::RunFrames(2);
    // Overwrites the squad file with text that cannot be read as squads, while one army stands in
    // the world.
    DataFolder::Write(UIBattleSimulator::SquadFile(), "not squads");
    const std::vector<int> before = Armies();
    simulator_->LoadSquads();
    Testing::RunFrames(2);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("The squads could not be loaded")));
    // The same ids as before show that a failed load neither removes nor remakes an army, so the
    // file has to prove readable before the old squads are cleared.
    EXPECT_EQ(Armies(), before);
    EXPECT_EQ(Content().Children().size(), 1u);

    // Without a file, nothing happens either.
    DataFolder::Remove(UIBattleSimulator::SquadFile());
    simulator_->LoadSquads();
    Testing::RunFrames(2);
    EXPECT_EQ(Armies(), before);
}

// The scene's own controller in place of the world's.
class BattleSceneController : public Testing::WorldTest {
protected:
    BattleSceneController() {
        // The scene is written as a resource before it is loaded by name. It holds just a camera
        // and one object that carries both the controller and the simulated server's logic.
        WriteResource("Scenes/BattleWorld.yaml", R"(
objects:
  - {name: Main Camera, position: [0, 45, -45], rotation: [45, 0, 0], Camera: {main: true}}
  - {name: Controller, BattleSimulatorController: {}, FakeServerLogic: {}}
)");
        // Drops the listeners and waiting messages of the world that was set up before. This has
        // to precede the load, since clearing afterwards would also remove whatever the new scene
        // had registered.
        Orv::MessageSystem::ClearMessageAndListener();
        Scenes::LoadNow("BattleWorld");
        Testing::RunFrames(2);
    }

    // Collects the damageText of every HertWidget below the canvas at this moment, so widgets that
    // have already gone or not yet appeared are not included.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const auto* widget :
             Orv::UiSystem::GetCanvasRectTransform()->Object().GetComponentsInChildren<HertWidget>()) {
            texts.push_back(widget->Object().Find("damageText")->GetComponent<Ui::Label>()->Text());
        }
        return texts;
    }
};

TEST_F(BattleSceneController, ShowsTheSurroundCountFromThreeAttackersOn) {
    const WorldObjectPtr own = AddArmy(kPlayer, {10, 0, 10});
    const WorldObjectPtr other = AddArmy(kEnemy, {-10, 0, -10}, kSwordsmen, 400, kRanger);
    // Two attackers give the bare text without a number, while four give "x4". One message goes to
    // the player's army and one to the enemy's, so both sides show it.
    Orv::Network::SocketSimulate::SendSurround(own->UID(), 2);
    Orv::Network::SocketSimulate::SendSurround(other->UID(), 4);
    // The texts come out one after the other.
    Testing::RunFrames(20);
    // The texts are compared without regard to order, because the widgets' order on the canvas
    // does not matter here.
    EXPECT_THAT(Texts(), testing::UnorderedElementsAre("夾擊 !", "夾擊x4 !"));
}

}  // namespace
