/*
 * Opens the realm map from the main screen and checks its pause, zoom, legend and camera, then the
 * maps of the separate stages. One fixture begins on the first stage; the other writes its
 * preferences, starts the game and wins its way to the wanted stage through the game's database,
 * which it can reach because the driver runs the game in this process. Both expect a run without
 * error lines when they tear down.
 */
#include <fmt/format.h>

#include "play/launch.hpp"
#include "proto/unit.hpp"
#include "simserver/attributes/game_attribute.hpp"
#include "simserver/database/simulate_db_manager.hpp"
#include "simserver/events/world_event.hpp"

using namespace testing;

namespace {

using Orv::Unit;
using Orv::Data::Database;
using Playtest::UnitView;

// The first stage, after its opening words, on the main screen.
class RealmMap : public Testing::FirstStage {
protected:
    // A castle of another force that stands in the middle of the screen.
    bool ForeignCastleInView() const {
        // A unit may have no place on the screen, so that is tested before the place is read. The
        // reach is 160 pixels around the middle of a 1280x720 window: a castle at (740, 460) is
        // about 141 away and counts, one at (800, 400) is about 165 away and does not.
        return std::ranges::any_of(game->Look().units, [](const UnitView& unit) {
            return unit.kind == Unit::eCastle && unit.owner != 0 && unit.screen &&
                   glm::distance(Engine::Vec2(*unit.screen), Engine::Vec2(640, 360)) < 160;
        });
    }
    // Asks only whether the node is there, so unlike CanTap it also serves for plain labels.
    bool Shows(std::string_view node) const { return game->Look().Find(node).has_value(); }
};

TEST_F(RealmMap, TheMapPausesZoomsToDetailAndATapOnACityTakesTheCameraThere) {
    ASSERT_EQ(game->Look().screen, "UIMain");
    // Without this check, the castle found at the end could have been in view from the start.
    EXPECT_FALSE(ForeignCastleInView());
    Tap("HomeBtn");
    EXPECT_EQ(game->Look().screen, "UIMap");
    EXPECT_TRUE(game->Look().paused);
    std::vector<std::string> forces;
    for (const Playtest::UiNode& node : game->Look().ui) {
        if (node.path.ends_with("Forces/ForceItem/Name")) forces.push_back(node.text);
    }
    // ElementsAre fixes the order of the forces as well as their names.
    EXPECT_THAT(forces, ElementsAre("Dawnwatch", "Cinder Host", "Greenmantle", "Vesper Throne"));
    // Zoomed out, a city shows its small icon; its name appears only after the zoom further down.
    EXPECT_TRUE(Shows("Area6/CountryIcon_Small"));
    EXPECT_FALSE(Shows("Area6/CountryIcon/Txt_CountryName_Style22"));
    Picture("map");
    // The player's own city opens in the middle half of the window, not at its edge.
    const Engine::IVec2 home = game->Look().Find("Area1/CountryIcon_Small").value().Middle();
    // The middle half runs from 320 to 960 across and from 180 to 540 down.
    EXPECT_THAT(home.x, AllOf(Ge(1280 / 4), Le(1280 * 3 / 4)));
    EXPECT_THAT(home.y, AllOf(Ge(720 / 4), Le(720 * 3 / 4)));

    // The legend slides away and back.
    const int legend = game->Look().Find("Wheat_Title_Style4")->corner.x;
    Tap("Btn_InfoSwitch");
    EXPECT_FALSE(Shows("Wheat_Title_Style4"));
    Picture("map-no-legend");
    Tap("Btn_InfoSwitch");
    EXPECT_EQ(game->Look().Find("Wheat_Title_Style4")->corner.x, legend);

    // Positive turns zoom in: six turns of 3, with time for the map to follow each.
    for (int step = 0; step < 6; ++step) {
        game->Wheel(3);
        game->Wait(0.2f);
    }
    EXPECT_TRUE(game->Look().paused);
    ASSERT_TRUE(Shows("Area6/CountryIcon/Txt_CountryName_Style22"));
    EXPECT_EQ(game->Look().Find("Area6/CountryIcon/Txt_CountryName_Style22")->text, "Highcrown");
    Picture("map-detail");
    Tap("Area6/CountryIcon");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");
    EXPECT_FALSE(game->Look().paused);
    EXPECT_TRUE(ForeignCastleInView());
}

TEST_F(RealmMap, TheMapLeavesByItsButtonAndByEscapeAndOpensAgain) {
    // Each round leaves once by the button and once by Escape, so the second round shows that the
    // map opens again after both.
    for (int visit = 0; visit < 2; ++visit) {
        Tap("HomeBtn");
        ASSERT_EQ(game->Look().screen, "UIMap");
        Tap("Btn_Back");
        game->Wait(0.5f);
        EXPECT_EQ(game->Look().screen, "UIMain");
        EXPECT_FALSE(game->Look().paused);
        Tap("HomeBtn");
        ASSERT_EQ(game->Look().screen, "UIMap");
        game->Key("Escape");
        game->Wait(1);
        EXPECT_EQ(game->Look().screen, "UIMain");
        EXPECT_FALSE(game->Look().paused);
        // Leaving without choosing a city must not carry the camera to a foreign castle.
        EXPECT_FALSE(ForeignCastleInView());
    }

    // The main screen still answers: the bonus list folds out and away.
    Tap("AttributeWidget/m_OpenBtn");
    EXPECT_TRUE(Shows("AttributeWidget/m_Root/m_EmptyRoot"));
    Picture("bonuses");
    Tap("AttributeWidget/m_OpenBtn");
    EXPECT_FALSE(Shows("AttributeWidget/m_Root/m_EmptyRoot"));
}

}  // namespace

// Each stage's own realm on the map, in both languages and at three window shapes.
class StageMaps : public Testing::Launch, public WithParamInterface<std::tuple<int, int>> {
protected:
    // Holds the start back, since the preferences have to be in the folder before the game runs.
    StageMaps() : Launch(std::nullopt) {}

    void SetUp() override {
        const auto [stage, language] = GetParam();
        // Doubled braces stand for single ones in the format, so language 2 writes {"LanguageKey":
        // 2, "Tutorial": 1}.
        data.Write("preferences.json", fmt::format(R"({{"LanguageKey": {}, "Tutorial": 1}})", language));
        Start();
        ReachTheStageChoice();
        Tap("NewGame");
        Tap("Start1");
        // Each earlier stage is won at once, and its result leads to the choice of the next.
        for (int earlier = 1; earlier < stage; ++earlier) {
            HearItAll();
            // The event's number follows from the stage: 101 wins the first and 201 the second.
            // For stage 3 the loop runs twice, for stage 1 not at all.
            Database().WorldEvents()->EventValueChange(earlier * 100 + 1, 1);
            game->Wait(5);
            // The names are those of the next stage: after the first stage is won, pic2 and Start2
            // are tapped.
            for (const std::string& node : {std::string("m_WinLeaveBtn"), std::string("NewGame"),
                                            fmt::format("pic{}", earlier + 1), fmt::format("Start{}", earlier + 1)})
                Tap(node);
        }
        HearItAll();
    }
    void TearDown() override { EXPECT_EQ(game->Look().errors, 0); }

    // The later stages open with longer stories.
    void HearItAll() {
        game->Wait(8);
        for (int page = 0; page < 30 && game->Look().screen == "UIStory"; ++page) {
            // A page that offers a choice is answered with its first option. The continue still
            // counts the page, so the limit of 30 holds for choices too.
            if (CanTap("_option1")) {
                Tap("_option1");
                continue;
            }
            game->Tap({640, 200});
            game->Wait(0.6f);
        }
        game->Wait(0.5f);
    }

    // Taps the terms only where they can be tapped, the toggle before the button that depends on
    // it, and stops as soon as a new game can be chosen or after ten tries.
    void ReachTheStageChoice() {
        for (int tries = 0; tries < 10 && !CanTap("NewGame"); ++tries) {
            for (const char* node : {"checkToggle", "comfirmBtn"})
                if (CanTap(node)) Tap(node);
            game->Wait(0.5f);
        }
    }

    // Hides the base's Picture to put the stage and the language into the name, so that the six
    // runs do not overwrite each other's pictures: "detail" becomes map-stage2-1-detail.
    void Picture(const std::string& name) {
        const auto [stage, language] = GetParam();
        Launch::Picture(fmt::format("map-stage{}-{}-{}", stage, language, name));
    }
};

TEST_P(StageMaps, ShowsEveryCityOfTheLevelWithItsHolders) {
    ASSERT_EQ(game->Look().screen, "UIMain");
    Tap("HomeBtn");
    ASSERT_EQ(game->Look().screen, "UIMap");
    for (const Engine::IVec2 size : {Engine::IVec2(1280, 720), Engine::IVec2(1024, 768), Engine::IVec2(1920, 1080)}) {
        game->Resize(size);
        game->Wait(0.5f);
        Picture(fmt::format("{}x{}", size.x, size.y));
    }
    int forces = 0;
    // Each comparison adds 1 or 0, which makes the sum a count.
    for (const Playtest::UiNode& node : game->Look().ui) forces += node.path.ends_with("Forces/ForceItem/Name");
    EXPECT_GE(forces, 2);
    for (int step = 0; step < 6; ++step) {
        game->Wheel(3);
        game->Wait(0.2f);
    }
    Picture("detail");
    int named = 0;
    for (const Playtest::UiNode& node : game->Look().ui) named += node.path.ends_with("Txt_CountryName_Style22");
    EXPECT_GT(named, 0);
    game->Key("Escape");
    game->Wait(1);
    EXPECT_EQ(game->Look().screen, "UIMain");

    // A realm with more kinds of bonus than the list shows at once: at every window shape its nine lines stay clear of
    // the goals, the heroes and the chats.
    for (const int row : {12, 13, 23, 24, 25, 28, 102, 103, 110, 201, 205})
        Database().AttributeManager().AddLevelBuff(Database().PlayerOrvID(), row);
    Tap("AttributeWidget/m_OpenBtn");
    for (const Engine::IVec2 size : {Engine::IVec2(1280, 720), Engine::IVec2(1024, 768), Engine::IVec2(1920, 1080)}) {
        game->Resize(size);
        game->Wait(0.5f);
        Picture(fmt::format("bonuses-{}x{}", size.x, size.y));
        const Playtest::State look = game->Look();
        std::vector<Playtest::UiNode> lines, others;
        for (const Playtest::UiNode& node : look.ui) {
            if (node.path.ends_with("m_BuffName")) lines.push_back(node);
            if (node.path.find("/Chats/") != std::string::npos ||
                node.path.find("/MissionWidget/") != std::string::npos ||
                node.path.find("/TroopsListRoot/") != std::string::npos)
                others.push_back(node);
        }
        EXPECT_EQ(lines.size(), 9u) << size.x;
        for (const Playtest::UiNode& line : lines) {
            for (const Playtest::UiNode& other : others) {
                // Two boxes are apart when one ends at or before the start of the other, across or
                // down. A line from x 20 to 220 is clear of a box that starts at 220, but covers
                // one that starts at 219 if they share a row.
                const bool apart =
                    line.corner.x + line.size.x <= other.corner.x || other.corner.x + other.size.x <= line.corner.x ||
                    line.corner.y + line.size.y <= other.corner.y || other.corner.y + other.size.y <= line.corner.y;
                EXPECT_TRUE(apart) << line.text << " covers " << other.path << " at " << size.x << "x" << size.y;
            }
        }
    }
    Tap("AttributeWidget/m_OpenBtn");
}

// Three stages times two languages make six runs. The order of the values is the one in which
// GetParam is unpacked: stage, then language.
INSTANTIATE_TEST_SUITE_P(StagesAndLanguages, StageMaps, Combine(Values(1, 2, 3), Values(1, 2)));
