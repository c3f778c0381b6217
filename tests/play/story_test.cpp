#include <fstream>
#include <map>

#include "engine/base/log.hpp"
#include "engine/io/data_folder.hpp"
#include "play/launch.hpp"
#include "proto/unit.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Playtest::UnitView;

namespace {

// The files of a campaign saved before: a developer scene must leave every one of them as it is.
const std::map<std::string, std::string> kSavedCampaign{{"Data/DB_0.txt", "the campaign's world"},
                                                        {"SimulateDB/0.dis", "what the player has explored"},
                                                        {"SimulateDB/Territory", "who holds which land"}};

// The game opened straight on a developer scene, with a campaign saved in its folder.
class DeveloperScene : public Testing::Launch {
protected:
    DeveloperScene() : Launch(std::nullopt) {
        for (const auto& [file, bytes] : kSavedCampaign) {
            std::filesystem::create_directories((data.Path() / file).parent_path());
            std::ofstream(data.Path() / file, std::ios::binary) << bytes;
        }
    }
    // The saved files are read once the game has closed, as a player would close it.
    void TearDown() override {
        if (game) EXPECT_EQ(game->Look().errors, 0);
        game.reset();
        for (const auto& [file, bytes] : kSavedCampaign) {
            std::ifstream saved(data.Path() / file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), bytes) << file;
        }
    }

    void Open(std::string scene) {
        game.emplace(Engine::LaunchOptions{.dataDir = data.Path(), .scene = std::move(scene), .draw = false});
        for (int tries = 0; tries < 40 && game->Look().screen != "UIMain"; ++tries) game->Wait(0.5f);
        ASSERT_EQ(game->Look().screen, "UIMain");
    }

    std::vector<UnitView> Units(Unit::EType kind) const {
        std::vector<UnitView> found;
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind) found.push_back(unit);
        }
        return found;
    }

    bool Heard(std::string_view text) const {
        return std::ranges::any_of(lines_,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    bool Shows(std::string_view text) const {
        return std::ranges::any_of(game->Look().ui, [&](const auto& node) { return node.text == text; });
    }

    void WaitFor(std::string_view line, float seconds) {
        for (float waited = 0; waited < seconds && !Heard(line); waited += 1) game->Wait(1);
    }

private:
    std::vector<std::string> lines_;
    Engine::Log::Listener listener_{[this](Engine::Log::Level, std::string_view line) { lines_.emplace_back(line); }};
};

class StoryStage : public DeveloperScene {
protected:
    static constexpr int64_t kPlayer = 0;

    std::vector<UnitView> PlayerArmies() const {
        std::vector<UnitView> armies = Units(Unit::eArmy);
        std::erase_if(armies, [](const UnitView& army) { return army.owner != kPlayer; });
        return armies;
    }

    // Marches both armies down to the landing beach, far from the field where the ambushers' leader patrols; the
    // view follows them.
    void WithdrawToTheBeach() {
        const auto onTheBeach = [](const UnitView& army) { return army.position.y < -150; };
        for (int round = 0; round < 6 && !std::ranges::all_of(PlayerArmies(), onTheBeach); ++round) {
            for (const UnitView& army : PlayerArmies()) {
                if (!army.screen || onTheBeach(army)) continue;
                game->Drag(*army.screen, {army.screen->x, std::min(army.screen->y + 160, 690)}, 0.4f);
                game->Wait(0.3f);
            }
            game->Wait(4);
            game->Drag({640, 600}, {640, 400}, 0.5f);
            game->Wait(0.5f);
        }
    }
};

TEST_F(StoryStage, IsWonWhenThePlayerHoldsTheFieldAgainstTheAmbushLeader) {
    Open("mystery");
    EXPECT_EQ(game->Look().scene, "mystery");
    EXPECT_EQ(PlayerArmies().size(), 2u);
    // A world of the stage's own: no castle of the campaign is in it.
    EXPECT_THAT(Units(Unit::eCastle), IsEmpty());

    WaitFor("秘境關卡：", 170);
    EXPECT_TRUE(Heard("秘境關卡：成功"));
    Picture("story-won");
    EXPECT_TRUE(Shows("The ambush leader is beaten: the way to the shrine is open!"));
    EXPECT_FALSE(PlayerArmies().empty());
}

TEST_F(StoryStage, IsLostWhenTheTimeRunsOutBeforeTheLeaderIsBeaten) {
    Open("mystery");
    WithdrawToTheBeach();
    WaitFor("秘境關卡：", 200);
    EXPECT_TRUE(Heard("秘境關卡：失敗"));
    Picture("story-lost");
    EXPECT_TRUE(Shows("The pilgrimage has failed."));
}

TEST_F(DeveloperScene, InAWorldScriptTheTwoSidesFightForEachOthersTowers) {
    Open("world-script");
    const std::vector<UnitView> towers = Units(Unit::eBuilding);
    ASSERT_EQ(towers.size(), 4u);
    std::map<int64_t, int> standing;
    for (const UnitView& tower : towers) ++standing[tower.owner];
    ASSERT_EQ(standing.size(), 2u);

    // Each side brings down at least one of the other's.
    for (int waited = 0; waited < 150; waited += 5) {
        game->Wait(5);
        std::map<int64_t, int> now;
        for (const UnitView& tower : Units(Unit::eBuilding)) ++now[tower.owner];
        if (std::ranges::all_of(standing, [&](const auto& side) { return now[side.first] < side.second; })) break;
    }
    Picture("world-script");
    // There is no campaign stage to give up here.
    Tap("UIMain/Setting");
    EXPECT_TRUE(Shows("Terms of Play"));
    EXPECT_FALSE(Shows("Give Up"));
    for (const auto& [owner, count] : standing) {
        EXPECT_LT(std::ranges::count(Units(Unit::eBuilding), owner, &UnitView::owner), count) << owner;
    }
}

// The world scene opened on its own has no stage: no goals to list, and the campaign saved before stays as it was.
TEST_F(DeveloperScene, TheWorldSceneWithoutAStageListsNoGoals) {
    Open("world");
    EXPECT_FALSE(std::ranges::any_of(
        game->Look().ui, [](const auto& node) { return node.path.find("MissionWidget") != std::string::npos; }));
}

}  // namespace
