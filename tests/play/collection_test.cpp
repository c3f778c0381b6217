/*
 * Leads a player through the collection book in one long run, first from the login screen and then
 * from the main screen of a running stage. Expected names are taken from the game's own string
 * table, so a reworded text does not break the test. The steps build on each other: the match must
 * be running before the book can pause it, and the book is closed once by key and once by button
 * to show that both give the match back.
 */
#include "data/data_system.hpp"
#include "play/launch.hpp"

using namespace testing;
using Orv::DataSystem;

namespace {

// The collection book, opened from the login screen and from the world's main screen by taps and drags alone.
class Book : public Testing::Launch {
protected:
    // A missing node reads as "(none)", which keeps it apart from a node whose text is empty; the
    // checks against "(none)" ask just whether the node is there.
    std::string TextOf(std::string_view node) const {
        const auto found = game->Look().Find(node);
        return found ? found->text : "(none)";
    }

    // The entry of the page's list whose title is this text.
    std::optional<Playtest::UiNode> Entry(std::string_view title) const {
        // The test relies on an entry that has scrolled out of the list being absent from the
        // snapshot, so nullopt also means out of view.
        for (const Playtest::UiNode& node : game->Look().ui) {
            if (node.path.ends_with("/title") && node.text == title) return node;
        }
        return std::nullopt;
    }

    bool BookIsOpen() const { return game->Look().Find("CollectionMainWidget/Window/Title/TitleText").has_value(); }
};

TEST_F(Book, ShowsItsFourPagesPausesTheMatchAndClosesBackToAWorkingMainScreen) {
    Tap("comfirmBtn");
    Tap("checkToggle");
    Tap("comfirmBtn");
    Tap("UILoginDemo/Login/fx_login/Corner/Badge");
    EXPECT_EQ(TextOf("Page_Badge/Info/Head/Name"), DataSystem::GetString(6001));
    Tap("CollectionMainWidget/Window/CloseButton");
    game->Wait(0.5f);
    EXPECT_FALSE(BookIsOpen());

    Tap("NewGame");
    Tap("Start1");
    game->Wait(6);
    HearTheStory();
    ASSERT_EQ(game->Look().screen, "UIMain");
    ASSERT_FALSE(game->Look().paused);

    Tap("CollectionBtn");
    EXPECT_TRUE(game->Look().paused);
    EXPECT_EQ(TextOf("Page_Badge/PageTitle"), DataSystem::GetString(700022));
    EXPECT_EQ(TextOf("Page_Badge/Info/Head/Name"), DataSystem::GetString(6001));
    EXPECT_NE(TextOf("Page_Badge/Info/Buff1/Value"), "(none)");

    Tap("Tab_Building");
    EXPECT_NE(TextOf("Page_Building/Info/Head/Name"), "(none)");
    // The pattern must match the whole text, so an empty value or "(none)" fails, while the figure
    // itself is left open.
    EXPECT_THAT(TextOf("Page_Building/Info/People/Value"), MatchesRegex("[0-9]+"));

    // A chosen hero stays chosen while its entry scrolls away and back.
    Tap("Tab_Hero");
    const std::string wren = DataSystem::GetString(2002);
    // Asserted because the next line reads the entry without a check.
    ASSERT_TRUE(Entry(wren));
    game->Tap(Entry(wren)->Middle());
    game->Wait(0.5f);
    EXPECT_EQ(TextOf("Page_Hero/Info/Head/Name"), wren);
    const Engine::IVec2 middle = game->Look().Find("Page_Hero/List")->Middle();
    game->Drag(middle, middle - Engine::IVec2(0, 300), 0.4f);
    game->Wait(1);
    EXPECT_FALSE(Entry(wren));
    // The way back is longer than the way out, 450 pixels against 300. With the middle at 360 the
    // first drag runs from 360 to 60, the second from 210 to 660, so the list comes back at least
    // as far.
    game->Drag(middle - Engine::IVec2(0, 150), middle + Engine::IVec2(0, 300), 0.4f);
    game->Wait(1);
    EXPECT_TRUE(Entry(wren));
    EXPECT_EQ(TextOf("Page_Hero/Info/Head/Name"), wren);

    Tap("Tab_Soldier");
    EXPECT_EQ(TextOf("Page_Soldier/Info/Head/Name"), DataSystem::GetString(2101));
    EXPECT_THAT(TextOf("Page_Soldier/Info/Stats/Range/Value"), Not(IsEmpty()));

    game->Key("Escape");
    game->Wait(1);
    EXPECT_FALSE(BookIsOpen());
    EXPECT_FALSE(game->Look().paused);
    EXPECT_EQ(game->Look().screen, "UIMain");

    // Opened again, it starts on the badges, and its button closes it.
    Tap("CollectionBtn");
    EXPECT_TRUE(game->Look().paused);
    EXPECT_EQ(TextOf("Page_Badge/Info/Head/Name"), DataSystem::GetString(6001));
    // The hero page, left open earlier, must not show behind the badges.
    EXPECT_FALSE(game->Look().Find("Page_Hero/Info/Head/Name"));
    Tap("CollectionMainWidget/Window/CloseButton");
    game->Wait(1);
    EXPECT_FALSE(BookIsOpen());
    EXPECT_FALSE(game->Look().paused);

    // Another button of the main screen proves that the closed book no longer catches taps.
    Tap("Setting");
    EXPECT_TRUE(game->Look().Find("SettingWidget/Window/CloseButton"));
    EXPECT_EQ(game->Look().errors, 0);
}

}  // namespace
