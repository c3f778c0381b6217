/*
 * Runs whole applications, most of them offscreen or in a window on a virtual desktop, and checks
 * how they end, pace frames, give back memory, pause, draw and take input. The fixtures build on
 * each other: one starts the application in a scratch directory and steps it, the next adds a real
 * window that is worked from outside the process. Tests either hand control to the application's
 * own loop and have something inside it quit, or step it frame by frame until a condition holds.
 * Settings that are read at start, such as environment variables, have to be in place before the
 * application is created.
 */
#include "engine/app/application.hpp"

#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/app/app.hpp"
#include "engine/app/launch_options.hpp"
#include "engine/input/gestures.hpp"
#include "engine/input/input.hpp"
#include "engine/io/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scenes.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "support/drawing.hpp"
#include "support/engine_test.hpp"
#include "support/process.hpp"

using namespace Engine;
using namespace Testing;
using namespace testing;

namespace {

// Notes what the application tells it, and changes a preference when it is paused and when it is destroyed.
class Witness final : public Component {
public:
    // The trailing space separates the notes, so a pause followed by a quit reads "pause quit".
    void OnApplicationPause(bool paused) override {
        heard += paused ? "pause " : "resume ";
        Preferences::SetInt("atPause", 1);
    }
    void OnApplicationQuit() override { heard += "quit"; }
    void OnDispose() override { Preferences::SetInt("atEnd", 1); }

    // Static, so that the notes can still be read once the application has destroyed the witness.
    // The tests compare the whole text and so count on it being empty when they begin.
    static inline std::string heard;
};

// Holds the application in an optional, so that a test chooses its options first and may destroy
// it before its checks.
class Running : public EngineTest {
protected:
    void Start(LaunchOptions options) {
        options.dataDir = Scratch().Path();
        application_.emplace("Fixture", options);
    }

    // Steps until the condition holds or a minute of real time has passed. The condition is tested
    // before the first step and once more at the end, so it should have no side effects.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition() && std::chrono::steady_clock::now() < deadline) application_->Step(kFrameSeconds);
        return condition();
    }

    std::string StoredPreferences() const { return ReadWholeFile(Scratch().Path() / "preferences.json"); }

    // Declared before the application and therefore destroyed after it: the desktop outlasts the
    // window that is shown on it.
    std::optional<VirtualDesktop> desktop_;
    std::optional<Application> application_;
};

// The parameter is the number of the signal to raise, or 0 to ask the application itself to quit.
class Ending : public Running, public WithParamInterface<int> {};

TEST_P(Ending, PausesFirstAndStoresThePreferences) {
    // A shell starts its background jobs with SIGINT ignored.
    std::signal(SIGINT, SIG_DFL);
    Start({.size = {64, 64}, .offscreen = true});
    auto* witness = SceneObject::Create("Witness")->AddComponent<Witness>();
    // The end is requested from inside the running loop. The cast to void is needed because both
    // branches of the conditional must have the same type, and raise returns an int.
    witness->CallAfter("end", 0, [] { GetParam() == 0 ? App::Quit() : void(std::raise(GetParam())); });
    application_->Run();
    // The application has to be gone before the file is read, since "atEnd" is set only when the
    // witness is disposed of.
    application_.reset();
    EXPECT_EQ(Witness::heard, "pause quit");
    EXPECT_THAT(StoredPreferences(), AllOf(HasSubstr("atPause"), HasSubstr("atEnd")));
}

INSTANTIATE_TEST_SUITE_P(ByRequestOrSignal, Ending, Values(0, SIGTERM, SIGINT));

TEST_F(Running, FramesComeNoFasterThanTheCap) {
    Start({.size = {64, 64}, .offscreen = true});
    App::SetFrameCap(50);
    // The conditional does nothing until the frame count is 10, then asks Run to return.
    Loop::At(Phase::EndOfFrame) += {kApplication, [] { Time::FrameCount() == 10 ? App::Quit() : void(); }};
    const auto start = std::chrono::steady_clock::now();
    application_->Run();
    // At 50 frames a second a frame lasts 20 ms, so ten take 200 ms. Only the lower bound is
    // checked, so a slow machine cannot fail the test.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

// The graphics driver frees blocks like these at the end of every frame and takes them again in the next one.
TEST_F(Running, KeepsMemoryFreedAtTheEndOfTheHeapForTheNextFrame) {
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer brings its own allocator, which the heap settings do not reach";
#endif
    Start({.size = {64, 64}, .offscreen = true});
    // 64 KiB is below the size from which glibc by default maps a block separately, so the blocks
    // come from the heap that is measured here. Forty of them make 2.5 MiB.
    constexpr size_t kBlockBytes = 64 << 10;
    std::vector<void*> blocks(40);
    for (void*& block : blocks) block = std::memset(std::malloc(kBlockBytes), 1, kBlockBytes);
    const size_t grown = mallinfo2().arena;
    // Freed from the last to the first, each block joins the free space at the top of the heap,
    // which is the part that free can hand back to the system.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
    EXPECT_EQ(mallinfo2().arena, grown);
    // A bigger excess still goes back.
    std::vector<void*> many(80);
    for (void*& block : many) block = std::memset(std::malloc(kBlockBytes), 1, kBlockBytes);
    const size_t most = mallinfo2().arena;
    // Eighty blocks make 5 MiB, so the limit for keeping memory has to lie roughly between the 2.5
    // MiB above and this.
    for (auto block = many.rbegin(); block != many.rend(); ++block) std::free(*block);
    EXPECT_LT(mallinfo2().arena, most);
}

TEST_F(Running, OnlyWebAddressesAreOpened) {
    std::vector<std::string> opened;
    // The comma operator records the address and then returns true, which reports it as opened.
    App::SetAddressOpener([&](const std::string& address) { return opened.push_back(address), true; });
    for (const char* address : {"", "file:///etc/passwd", "--help", "http://a b", "https://example.org/?a=1&b"}) {
        App::OpenAddress(address);
    }
    EXPECT_THAT(opened, ElementsAre("https://example.org/?a=1&b"));
    // Four of the five addresses are refused but only three errors are expected, so one refusal is
    // silent.
    EXPECT_THAT(TakeErrors(), SizeIs(3));
}

TEST(CommandLine, TheHelpNamesEachProgramsOptionsAndTheDevelopersKey) {
    const auto help = [](Executable executable) {
        const char* const arguments[] = {"orv", "--help"};
        testing::internal::CaptureStdout();
        // The outcome holds either the options to launch with or an exit code. Help ends the
        // program successfully, hence the int 0; std::get would throw if options came back
        // instead.
        const std::variant<LaunchOptions, int> outcome = ParseCommandLine(executable, 2, arguments);
        EXPECT_EQ(std::get<int>(outcome), 0);
        return testing::internal::GetCapturedStdout();
    };
    const std::string game = help(Executable::Game), playtest = help(Executable::Playtest);
    for (const char* option : {"--data-dir", "--size", "--fullscreen", "--dev", "--scene", "--help", "--version"}) {
        EXPECT_THAT(game, HasSubstr(option));
    }
    EXPECT_THAT(playtest, AllOf(HasSubstr("--seed"), HasSubstr("--no-draw"), Not(HasSubstr("--fullscreen"))));
    // The developers' options open with F1, and the console from them.
    EXPECT_THAT(game, AllOf(HasSubstr("F1"), HasSubstr("console")));
}

TEST(DeviceLanguage, FollowsTheLocale) {
    // LANGUAGE can take precedence over LANG, which would hide the values set below.
    unsetenv("LANGUAGE");
    for (const auto& [locale, code] :
         {std::pair("zh_TW.UTF-8", "zh_Hant"), {"zh_CN", "zh_Hans"}, {"de_AT", "de"}, {"nb_NO", "nn"}, {"C", "en"}}) {
        setenv("LANG", locale, 1);
        // The region picks the script for Chinese and is dropped for German, and the locale "C"
        // falls back to English.
        EXPECT_EQ(LocaleCode(App::DeviceLanguage()), code);
    }
    // A value outside the enumeration must give a usable code too.
    EXPECT_EQ(LocaleCode(Language(-1)), "en");
}

// From left to right: a lit mesh, two sorted sprites, and a screen that shows what a second camera sees far away.
constexpr std::string_view kFixtureScene = R"(
objects:
  - {name: Eye, position: [0, 0, -5], Camera: {main: true, orthographic: true, orthographicSize: 1, clear: color, background: "#000080"}}
  - {name: Sun, Light: {}}
  - {name: Lit, position: [-1.2, 0, 0], MeshRenderer: {mesh: Quad, material: {shader: Shaders/Lit, _Color: "#ff0000"}}}
  - {name: Front, position: [0, 0, 1], SpriteRenderer: {sprite: White, color: "#00ff00", sortingOrder: 2}}
  - {name: Back, scale: 2, SpriteRenderer: {sprite: White, color: "#ffffff", sortingOrder: 1}}
  - {name: Screen, position: [1.2, 0, 0], MeshRenderer: {mesh: Quad, material: Shaders/Unlit}}
  - {name: Spy, position: [100, 0, -5], Camera: {depth: -1, orthographic: true, orthographicSize: 0.1}}
  - {name: Far, position: [100, 0, 0], SpriteRenderer: {sprite: White, color: "#ffff00"}}
)";

class RealWindow : public Running {
protected:
    // The desktop has to exist before Start opens a window on it.
    RealWindow() {
        desktop_.emplace();
        // Otherwise a click that comes just after the window has got the focus is dropped.
        setenv("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1", 1);
        Start({.size = {640, 360}});
    }

    // Works the mouse, the keys or the window from outside the program.
    void Operate(std::string_view commands) {
        Process tool(Split(fmt::format("xdotool search --name Fixture {}", commands), ' '));
        // A failed assertion leaves only this function, so the calling test goes on.
        ASSERT_EQ(tool.Wait(), 0) << tool.Errors();
    }

    // Steps three frames and returns the last, as each one overwrites the image. The listener
    // belongs to a local object and so ends with this call; otherwise it would go on writing to an
    // image that no longer exists.
    Image Look() {
        Image frame;
        const Tracked looking;
        Loop::At(Phase::EndOfFrame) += {&looking, [&] { frame = application_->GetDisplay().Screenshot(); }};
        for (int i = 0; i < 3; ++i) application_->Step(kFrameSeconds);
        return frame;
    }
};

TEST_F(RealWindow, ShowsAFixtureSceneAtEverySize) {
    WriteResource("Quad.mesh", Mesh::Quad()->Data().Encode());
    WriteResource("White.png", Image(40, 40, {}).ToPng());
    WriteResource("Scenes/Fixture.yaml", kFixtureScene);
    ASSERT_TRUE(Scenes::LoadNow("Fixture"));
    const auto target = std::make_shared<RenderTarget>(IVec2(16));
    // The spy looks at a spot 0.2 units high around the far yellow sprite, so the whole target
    // should turn yellow.
    Scenes::Find("Spy")->GetComponent<Camera>()->SetTarget(target);
    Scenes::Find("Screen")->GetComponent<Renderer>()->OwnMaterial()->SetTexture("_MainTex", target);

    for (const IVec2 size : {IVec2(640, 360), IVec2(900, 400)}) {
        Operate(fmt::format("windowsize {} {}", size.x, size.y));
        ASSERT_TRUE(StepUntil([&] { return Screen::Size() == size; }));
        const Image frame = Look();
        // Turns world units into pixels: the view is 2 units high, its centre is the origin and y
        // points up. At 640x360, x = 1.2 gives (640 + 1.2 * 360) / 2 = 536, and at 900x400 it
        // gives 690.
        const auto at = [&](float x, float y) { return frame.At((size.x + x * size.y) / 2, (1 - y) * size.y / 2); };
        ASSERT_EQ(frame.Size(), size);
        // Lighting changes the shade, so only a clearly red pixel is asked for.
        EXPECT_THAT(at(-1.2f, 0), FieldsAre(Gt(200), Lt(30), Lt(30), 255));
        // The green sprite stands behind the white one but has the higher sorting order, which
        // must win over distance.
        EXPECT_THAT(at(0, 0), IsColor({0, 255, 0}));
        EXPECT_THAT(at(0, 0.3f), IsColor({255, 255, 255}));
        EXPECT_THAT(at(1.2f, 0), IsColor({255, 255, 0}));
        EXPECT_THAT(frame.At(size.x - 1, 0), IsColor({0, 0, 128}));
    }
}

TEST_F(RealWindow, TheMouseIsAFingerAndTheKeysArrive) {
    std::vector<Vec2> taps;
    float zoom = 0;
    std::string typed;
    Gestures().tap += {kApplication, [&](Gesture& gesture) { taps.push_back(gesture.position); }};
    Gestures().pinch += {kApplication, [&](Gesture& gesture) { zoom += gesture.pinchDelta; }};
    Input::Routing() += {kApplication, [&] { typed += Input::TypedText(); }};

    // Button 3 is the right one, 1 the left and 4 a turn of the wheel upwards. Only the left click
    // may become a tap, and the wheel has to arrive as a pinch.
    Operate("mousemove --window %1 100 60 click --window 0 3 click --window 0 1 click --window 0 4 key --window 0 o k");
    ASSERT_TRUE(StepUntil([&] { return !taps.empty() && zoom > 0 && typed == "ok"; }));
    // The tool counts from the top left corner and the engine from the bottom left, to the middle
    // of a pixel: 360 - 60 - 0.5 = 299.5.
    EXPECT_THAT(taps, ElementsAre(Vec2(100.5f, 299.5f)));
}

TEST_F(RealWindow, MinimisingPausesSavesAndStopsTheFrames) {
    SceneObject::Create("Witness")->AddComponent<Witness>();
    Operate("windowunmap");
    ASSERT_TRUE(StepUntil([&] { return application_->IsPaused(); }));
    // The witness sets this value while it is told of the pause, so finding it in the file shows
    // that storing comes after the listeners, with the application still alive.
    EXPECT_THAT(StoredPreferences(), HasSubstr("atPause"));
    const int64_t frames = Time::FrameCount();
    application_->Step(kFrameSeconds);
    // A step while paused returns without counting a frame.
    EXPECT_EQ(Time::FrameCount(), frames);

    Operate("windowmap");
    ASSERT_TRUE(StepUntil([&] { return Time::FrameCount() > frames; }));
    EXPECT_EQ(Witness::heard, "pause resume ");
}

}  // namespace
