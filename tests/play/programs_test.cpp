/*
 * Runs the built programs as child processes and checks how they report a bad start, end on a
 * signal and answer commands line by line. The last test runs the driver inside this process
 * instead, so that it can listen to the engine's own gestures and keys. The fixture gives each
 * test a data folder of its own.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "engine/base/text.hpp"
#include "engine/input/gestures.hpp"
#include "engine/input/input.hpp"
#include "engine/time/time.hpp"
#include "playtest/driver.hpp"
#include "support/process.hpp"

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace {

class Programs : public Test {
protected:
    // Puts the program and its data folder in front of the given options: the path, --data-dir,
    // the folder, then for example --size and 800x450.
    std::vector<std::string> Command(const char* program, std::vector<std::string> options = {}) const {
        options.insert(options.begin(), {BuildDir() / "bin" / program, "--data-dir", data_.Path()});
        return options;
    }

    Testing::TempDir data_;
};

TEST_F(Programs, AMistakeAtTheStartGivesOneLineThatNamesIt) {
    // Child processes inherit this environment. With no display named, and a runtime folder that
    // holds no Wayland socket, the plain start has to fail for want of a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    setenv("XDG_RUNTIME_DIR", data_.Path().c_str(), 1);
    // A plain file, so no data folder can be made below it.
    const std::string file = data_.Write("file", "");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {Command("orv", {"--bogus"}), "--bogus"},
        {Command("orv", {"--size", "800x"}), "--size"},
        {Command("orv"), "no display"},
        {{BuildDir() / "bin/orv", "--data-dir", file + "/below"}, file},
        {{BuildDir() / "bin/orv-playtest"}, "--data-dir"},
    };
    for (const auto& [command, cause] : cases) {
        Process program(command);
        EXPECT_THAT(program.Wait(), AnyOf(1, 2)) << cause;
        // The message ends with a line break, so splitting gives the one line and an empty rest; a
        // second line would fail the match.
        EXPECT_THAT(Split(program.Errors(), '\n'), ElementsAre(HasSubstr(cause), ""));
    }
}

TEST_F(Programs, TheGameOpensAWindowAndEndsCleanlyOnASignal) {
    // Declared before the game so that it is there first and, as locals end in reverse order, goes
    // last.
    const VirtualDesktop desktop;
    Process game(Command("orv", {"--size", "800x450"}));
    // With --sync the search waits for the window to appear; timeout ends it after 60 seconds at
    // the latest.
    Process search({"timeout", "60", "xdotool", "search", "--sync", "--name", "^Orv$", "getwindowgeometry"});
    search.Wait();
    EXPECT_THAT(search.Output(), HasSubstr("800x450"));
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

TEST_F(Programs, ThePlaytestAnswersEveryLine) {
    const std::string picture = data_.Path() / "a shot.png";
    const auto ok = Eq(R"({"ok":true})");
    const auto refused = StartsWith(R"({"ok":false,"error":")");
    // The order matters: after the resize to 800x600, x runs from 0 to 799, which is why a tap at
    // 800 is refused.
    const std::pair<std::string, Matcher<std::string>> talk[] = {
        {"wait 0.1", ok},
        {"resize 800 600", ok},
        {"shot " + picture, ok},
        {"state", AllOf(StartsWith(R"({"ok":true,"scene":")"), HasSubstr(R"("errors":0,"ui":[)"))},
        {"", refused},
        {"fly \xff", refused},
        {"wait -1", refused},
        {"tap 1", refused},
        {"tap 1 2 3", refused},
        {"tap 800 0", refused},
        {"resize 0 0", refused},
        {"key Nonesuch", refused},
        {"shot " + picture + "/below.png", refused},
        {"quit", ok},
    };
    std::string input;
    std::vector<Matcher<std::string>> answers;
    for (const auto& [line, answer] : talk) {
        input += line + "\n";
        answers.push_back(answer);
    }
    // The wait after quit has no answer in the list, so the program must stop at quit.
    Process playtest(Command("orv-playtest", {"--no-draw"}), input + "wait 1\n");
    EXPECT_EQ(playtest.Wait(), 0) << playtest.Errors();
    EXPECT_THAT(Split(Trim(playtest.Output()), '\n'), ElementsAreArray(answers));

    const Image shot = Image::FromPng(ReadWholeFile(picture)).value();
    EXPECT_EQ(shot.Size(), IVec2(800, 600));
    EXPECT_NE(shot.At(400, 300), (Color32{0, 0, 0, 255}));
}

TEST_F(Programs, TheDriversInputArrivesAsAPlayersWould) {
    std::vector<Vec2> points;
    std::string typed;
    float zoom = 0;
    Playtest::Driver game({.dataDir = data_.Path(), .draw = false});
    game.Wait(0.5f);
    // Half a second is 30 frames, so the driver steps the game at 60 frames a second.
    EXPECT_EQ(Time::FrameCount(), 30);

    Gestures().yieldToUi = false;
    const Delegate<Gesture&> note{kApplication, [&](Gesture& gesture) { points.push_back(gesture.position); }};
    Gestures().tap += note;
    Gestures().swipeEnd += note;
    Gestures().pinch += {kApplication, [&](Gesture& gesture) { zoom += gesture.pinchDelta; }};
    // The End key adds a full stop, which shows that it arrived after the whole text.
    Input::Routing() += {kApplication, [&] { typed += Input::TypedText() + (Input::KeyPressed(Key::End) ? "." : ""); }};
    game.Tap({0, 0});
    game.Drag({1, 1}, {100, 19}, 0.2f);
    game.Wheel(1);
    game.Type("a text longer than one event holds: 領主");
    game.Key("End");
    // The driver counts whole pixels from the top, the engine from the bottom and at the pixel's
    // middle: (0, 0) becomes (0.5, 719.5), and the drag's end (100, 19) becomes (100.5, 700.5).
    EXPECT_THAT(points, ElementsAre(Vec2(0.5f, 719.5f), Vec2(100.5f, 700.5f)));
    EXPECT_GT(zoom, 0);
    EXPECT_EQ(typed, "a text longer than one event holds: 領主.");
}

}  // namespace
