#include <set>

#include "engine/base/text.hpp"
#include "play/launch.hpp"
#include "play/script.hpp"

using namespace testing;
using namespace Testing;

namespace {

// A minute and a half of the first stage, written down as it is played: panning, zooming, taps on the player's own
// castle and heroes, and every hero sent at the nearest castle of another owner.
std::string PlayTheFirstStage(Playtest::Driver& game) {
    Script script(game);
    script.StartTheFirstStage();
    for (int round = 0; round < 6; ++round) {
        script.Drag({640, 360}, {640 + (round % 3 - 1) * 200, 360 + (round % 2 ? 120 : -120)}, 0.5f);
        script.Wait(2);
        for (const Playtest::UnitView& unit : game.Look().units) {
            if (unit.owner != 0 || !unit.screen) continue;
            script.Tap(*unit.screen);
            script.Wait(1);
            break;
        }
        // Another owner's unit in the open middle of the screen, away from the buttons at its edges.
        std::optional<Engine::IVec2> target;
        for (const Playtest::UnitView& unit : game.Look().units) {
            if (unit.owner != 0 && unit.screen && std::abs(unit.screen->x - 640) < 400 &&
                std::abs(unit.screen->y - 360) < 250)
                target = unit.screen;
        }
        for (const Playtest::UiNode& hero : game.Look().ui) {
            if (!target || !hero.path.starts_with("UIMain/TroopsListRoot/")) continue;
            script.Drag(hero.Middle(), *target, 0.3f);
            script.Wait(0.5f);
            // Soldiers are hired for the march when they can be.
            if (game.Look().Find("_purchaseNum")) {
                script.Press(script.CanTap("_purchaseBtn") ? "_purchaseBtn" : "SpawnTroopsWidget/Window/CloseButton");
            }
        }
        script.Wait(10);
        script.Look();
    }
    return script.Lines() + "quit\n";
}

TEST_F(Launch, TheSameSeedAndInputGiveTheSameGameTwice) {
    const std::string input = PlayTheFirstStage(*game);
    game.reset();
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        const Testing::TempDir folder;
        Process replay(PlaytestCommand(folder.Path(), {"--seed", "42"}), input);
        ASSERT_EQ(replay.Wait(), 0) << replay.Errors();
        runs.push_back(replay.Output());
    }
    const std::vector<std::string> first = Engine::Split(runs[0], '\n'), second = Engine::Split(runs[1], '\n');
    ASSERT_EQ(first.size(), second.size());
    ASSERT_EQ(first.size(), std::ranges::count(input, '\n') + 1);
    std::set<std::string> states;
    for (size_t line = 0; line < first.size(); ++line) {
        EXPECT_EQ(first[line], second[line]) << "answer " << line;
        if (first[line].starts_with(R"({"ok":true,"scene":"world")")) states.insert(first[line]);
    }
    // The game moves on between the looks, so that each compares something new.
    EXPECT_EQ(states.size(), 6);
}

}  // namespace
