/*
 * Plays campaign stages from the menu to the result screen and checks the buttons, badges and
 * cleared stages that come of it. Choose has to run first: it brings up the stage's world and
 * notes the clock from which TakeEveryCastleOf counts its minutes. That method steers by the units
 * and nodes the game reports, looking them up again as it goes. The third stage needs a folder
 * where the second is won, so its fixture plays that test in a child process before starting on
 * the same folder.
 */
#include "data/data_system.hpp"
#include "engine/base/text.hpp"
#include "play/launch.hpp"
#include "proto/unit.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"
#include "support/paths.hpp"

using namespace testing;
using Engine::IVec2;
using Orv::Unit;
using Orv::Data::Database;
using Playtest::UnitView;

namespace {

// Where a run that plays the second stage leaves its folder, for a later run to continue from.
constexpr const char* kFolderSetting = "ORV_STAGE_FOLDER";

// The campaign from the stage choice on, played by taps and drags alone.
class Stages : public Testing::Launch {
protected:
    static constexpr int64_t kCinderHost = 1102, kGreenmantle = 1103, kVesperThrone = 1104;

    Stages() : Launch(std::nullopt) {}

    void SetUp() override {
        const char* folder = getenv(kFolderSetting);
        Start(folder ? std::filesystem::path(folder) : data.Path());
    }
    void TearDown() override {
        // A fatal failure in SetUp still leads here, and in Continued that can be before the game
        // was started.
        if (game) EXPECT_EQ(game->Look().errors, 0);
    }

    // The answer is the number of the story option to take; with 0 none is picked, and the tap at
    // (640, 200) has to turn every page.
    void Choose(int stage, int answer = 0) {
        for (int tries = 0; tries < 10 && !CanTap("NewGame"); ++tries) {
            for (const char* node : {"checkToggle", "comfirmBtn"})
                if (CanTap(node)) Tap(node);
            game->Wait(0.5f);
        }
        Tap("NewGame");
        if (stage > 1) Tap(fmt::format("pic{}", stage));
        Tap(fmt::format("Start{}", stage));
        game->Wait(8);
        for (int page = 0; page < 12 && game->Look().screen == "UIStory"; ++page) {
            const std::string option = fmt::format("_option{}", answer);
            if (answer && CanTap(option)) {
                Tap(option);
                continue;
            }
            game->Tap({640, 200});
            game->Wait(0.6f);
        }
        game->Wait(0.5f);
        // Read only now, so that the time spent on the story pages stays out of the played
        // minutes.
        started_ = Minutes();
    }

    float Minutes() const {
        const auto& channels = Database().WorldEvents()->GetEventChannel();
        return channels.at(WorldEvents::WorldEvent::TimerEventID).ValueNow / 60.0f;
    }

    std::vector<IVec2> Heroes() const {
        std::vector<IVec2> buttons;
        for (const Playtest::UiNode& node : game->Look().ui) {
            if (node.path.starts_with("UIMain/TroopsListRoot/")) buttons.push_back(node.Middle());
        }
        return buttons;
    }

    // On equal hp the first one listed stays. An owner without castles gives none, which is what
    // ends TakeEveryCastleOf.
    std::optional<UnitView> Weakest(int64_t owner) const {
        std::optional<UnitView> weakest;
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == Unit::eCastle && unit.owner == owner && (!weakest || unit.hp < weakest->hp))
                weakest = unit;
        }
        return weakest;
    }

    std::optional<UnitView> Own(Unit::EType kind) const {
        for (const UnitView& unit : game->Look().units) {
            if (unit.kind == kind && unit.owner == 0) return unit;
        }
        return std::nullopt;
    }

    // Lets the game run, reading through whatever story it tells meanwhile.
    void Play(float seconds) {
        // Only the waits of one second count towards the total; the 0.6 seconds for each story
        // page come on top.
        for (float waited = 0; waited < seconds; waited += 1) {
            game->Wait(1);
            for (int page = 0; page < 12 && game->Look().screen == "UIStory"; ++page) {
                game->Tap({640, 200});
                game->Wait(0.6f);
            }
        }
    }

    // Pans to the weakest castle of the owner and sends every idle hero at it, with all the soldiers he can
    // afford, until that owner holds none or the result shows.
    void TakeEveryCastleOf(int64_t owner, int rounds = 80) {
        // The view's place in the world is an estimate, taken to start at the player's first
        // castle.
        Engine::Vec2 view = Own(Unit::eCastle).value().position;
        for (int round = 0; round < rounds && Weakest(owner) && !CanTap("m_WinLeaveBtn"); ++round) {
            for (int tries = 0; tries < 30 && glm::distance(view, Weakest(owner)->position) > 8; ++tries) {
                const Engine::Vec2 step = glm::normalize(Weakest(owner)->position - view) * 10.0f;
                // The map is dragged against the step, and screen y grows downwards, so the two
                // signs differ: a step of (10, 0) drags from x 300 to 150.
                game->Drag({300, 360}, {300 - static_cast<int>(step.x * 15), 360 + static_cast<int>(step.y * 11)},
                           0.6f);
                game->Wait(0.6f);
                const auto at = Weakest(owner)->screen;
                // A castle on screen corrects the estimate at 15 pixels a unit: one at (50, 20)
                // seen at (790, 360) puts the view at (40, 20), still 10 units off, so another
                // drag follows. Off screen, the step is simply added.
                view = at ? Weakest(owner)->position - Engine::Vec2(at->x - 640, 360 - at->y) / 15.0f : view + step;
            }
            for (const IVec2 hero : Heroes()) {
                // The weakest castle can change or fall between two heroes, so it is looked up for
                // each; if it is off screen, the next round pans again.
                if (!Weakest(owner) || !Weakest(owner)->screen) break;
                game->Drag(hero, *Weakest(owner)->screen, 0.3f);
                game->Wait(0.5f);
                if (!game->Look().Find("_purchaseNum")) continue;
                Tap(CanTap("_purchaseBtn") && game->Look().Find("_pruchasePrice")->text != "0"
                        ? "_purchaseBtn"
                        : "SpawnTroopsWidget/Window/CloseButton");
            }
            Play(20);
        }
        Play(2);
        // Continued finds this line in the child's output by its first two words.
        std::cout << "stage played for " << Minutes() - started_ << " game minutes\n";
    }

    float started_ = 0;
};

TEST_F(Stages, TheSecondStageIsWonByTakingEveryGreenmantleCity) {
    Choose(1);
    TakeEveryCastleOf(kCinderHost);
    Tap("m_WinLeaveBtn");
    Choose(2, 2);
    Picture("stage2");
    TakeEveryCastleOf(kGreenmantle);
    Picture("stage2_won");
    ASSERT_TRUE(CanTap("m_WinLeaveBtn"));
    EXPECT_TRUE(Database().AttributeManager().HasBadge(4));
    Tap("m_WinLeaveBtn");
}

// A later start on the folder that a run of the second stage's win has left.
class Continued : public Stages {
protected:
    void SetUp() override {
        // The variable is set for the child alone, which runs this same test program. The filter
        // must follow the test's name: by default gtest exits with 0 when nothing matches, and the
        // folder would be left unplayed.
        Testing::Process first({"env", fmt::format("{}={}", kFolderSetting, data.Path().string()),
                                std::filesystem::read_symlink("/proc/self/exe"),
                                "--gtest_filter=Stages.TheSecondStageIsWonByTakingEveryGreenmantleCity"});
        ASSERT_EQ(first.Wait(), 0) << first.Output();
        for (const std::string& line : Engine::Split(first.Output(), '\n'))
            if (line.starts_with("stage played")) std::cout << line << "\n";
        Start();
    }
};

TEST_F(Continued, TheThirdStageOpensAfterARestartAndIsWonByTakingTheVesperThrone) {
    Choose(3, 2);
    // Checked before any castle is taken here: badge 4 was won in the child process and has to
    // come back from the folder.
    EXPECT_TRUE(Database().AttributeManager().HasBadge(1));
    EXPECT_TRUE(Database().AttributeManager().HasBadge(4));
    Picture("stage3");
    TakeEveryCastleOf(kVesperThrone);
    Picture("stage3_won");
    ASSERT_TRUE(CanTap("m_WinLeaveBtn"));
    EXPECT_TRUE(Database().AttributeManager().HasBadge(7));
}

TEST_F(Stages, APlayerWhoDoesNothingLosesWhenTheTimeRunsOut) {
    Choose(1);
    for (int minute = 0; minute < 31 && !CanTap("m_LoseAgainBtn"); ++minute) game->Wait(60);
    EXPECT_TRUE(CanTap("m_LoseAgainBtn"));
    EXPECT_FALSE(CanTap("m_WinLeaveBtn"));
    EXPECT_FALSE(Database().AttributeManager().IsStageCleared(1));
}

}  // namespace
