/*
 * Takes a new data folder from the terms through the settings and the stage choice into the world,
 * and leaves by the game's own question. The playtest program then starts as a second process on
 * the same folder, where it must offer to continue and not show the terms again.
 */
#include "play/launch.hpp"

using namespace testing;
using Testing::Launch;

namespace {

TEST_F(Launch, AFirstRunLeadsFromTheTermsToTheWorldAndTheNextContinuesIt) {
    Tap("comfirmBtn");
    game->Wait(2);
    ASSERT_TRUE(CanTap("comfirmBtn")) << "the terms have not been agreed to";
    Tap("checkToggle");
    Tap("comfirmBtn");

    Tap("Set_btn");
    EXPECT_FALSE(CanTap("regameBtn"));
    Tap("SettingWidget/Window/CloseButton");
    EXPECT_FALSE(CanTap("Continue"));
    Tap("NewGame");
    EXPECT_TRUE(CanTap("pic1"));
    EXPECT_FALSE(CanTap("pic2"));
    Tap("Back");
    Tap("NewGame");
    Tap("Start1");

    // One matcher used both ways: it must hold a second after the start and fail four seconds
    // later.
    const auto loading = Contains(Field(&Playtest::UiNode::path, StartsWith("LoadingWidget")));
    game->Wait(1);
    EXPECT_THAT(game->Look().ui, loading);
    game->Wait(4);
    const Playtest::State world = game->Look();
    EXPECT_EQ(world.scene, "world");
    EXPECT_THAT(world.ui, Not(loading));
    EXPECT_THAT(world.units, Contains(Truly([](const auto& unit) { return unit.owner == 0 && unit.screen; })));
    EXPECT_EQ(world.errors, 0);

    HearTheStory();
    game->Key("Escape");
    Tap("yesBtn");
    EXPECT_FALSE(game->IsRunning());
    // The first game is gone before the second opens its folder.
    game.reset();

    Testing::Process again({Testing::BuildDir() / "bin/orv-playtest", "--no-draw", "--data-dir", data.Path()},
                           "wait 7\nstate\n");
    ASSERT_EQ(again.Wait(), 0) << again.Errors();
    EXPECT_THAT(again.Output(), AllOf(HasSubstr("ContinueRoot/Continue"), Not(HasSubstr("LawWidget"))));
}

}  // namespace
