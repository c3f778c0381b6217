#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sstream>

#include "play/launch.hpp"
#include "support/paths.hpp"
#include "support/process.hpp"

namespace {

// A campaign's save, and then a developer's run of the battle test scene on the same data folder.
class BattleScene : public Testing::Launch {
protected:
    // The world, what the player has explored, and who holds which land.
    std::vector<std::string> CampaignSave() const {
        std::vector<std::string> files;
        for (const char* file : {"Data/DB_0.txt", "SimulateDB/0.dis", "SimulateDB/Territory"})
            files.push_back(Testing::ReadWholeFile(data.Path() / file));
        return files;
    }

    // The answers of `state`, in order.
    static std::vector<nlohmann::json> States(const std::string& output) {
        std::vector<nlohmann::json> states;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("\"scene\"") != std::string::npos) states.push_back(nlohmann::json::parse(line));
        }
        return states;
    }
};

TEST_F(BattleScene, MakesMarchesSavesAndLoadsSquadsAndLeavesTheCampaignSaveAlone) {
    for (const char* node : {"checkToggle", "comfirmBtn", "NewGame", "Start1"}) Tap(node);
    game->Wait(5);
    HearTheStory();
    game->Key("Escape");
    Tap("yesBtn");
    game.reset();
    const std::vector<std::string> campaign = CampaignSave();
    ASSERT_THAT(campaign, testing::Each(testing::Not(testing::IsEmpty())));

    // Start, then the squad: a tap on its line brings it to the middle of the screen, whence it marches.
    const std::string script =
        "wait 3\ntap 736 500\nwait 10\nstate\n"
        "tap 216 492\nwait 2\ntap 216 604\nwait 2\nstate\n"
        "drag 640 360 1000 300 1\nwait 3\nstate\n"
        "tap 122 548\nwait 1\ntap 310 548\nwait 3\nstate\nquit\n";
    Testing::Process battle({Testing::BuildDir() / "bin/orv-playtest", "--no-draw", "--dev", "--scene", "battle",
                             "--data-dir", data.Path()},
                            script);
    ASSERT_EQ(battle.Wait(), 0) << battle.Errors();
    const std::vector<nlohmann::json> states = States(battle.Output());
    ASSERT_EQ(states.size(), 4u) << battle.Output();
    EXPECT_EQ(states[0]["scene"], "battle");
    EXPECT_EQ(states.back()["errors"], 0);
    ASSERT_EQ(states[1]["units"].size(), 1u);
    const nlohmann::json squad = states[1]["units"][0];
    EXPECT_EQ(squad["screen"], nlohmann::json::array({640, 360}));
    EXPECT_EQ(states[2]["units"][0]["state"], 1);

    // Loaded again, the squad is a new army where the old one was when it was saved.
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "BattleSimulator.dat"));
    ASSERT_EQ(states[3]["units"].size(), 1u);
    EXPECT_NE(states[3]["units"][0]["uid"], squad["uid"]);
    EXPECT_NE(states[3]["units"][0]["pos"], squad["pos"]);

    EXPECT_EQ(CampaignSave(), campaign);
}

}  // namespace
