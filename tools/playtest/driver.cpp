/*
 * Runs the game frame by frame and feeds it input as SDL events. Each request checks its values
 * first, then queues events with Push and calls RunFrames, which steps the application by a fixed
 * 1/60 second however long that really takes. Nothing moves between requests, so the virtual clock
 * advances only with these frames. Once the game asks to quit, RunFrames does nothing and later
 * requests run no frames.
 */
#include "playtest/driver.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <fstream>

#include "app/game.hpp"
#include "engine/app/app.hpp"
#include "engine/app/application.hpp"
#include "engine/base/wall_clock.hpp"
#include "engine/render/graphics.hpp"
#include "engine/time/time.hpp"

namespace Playtest {

using namespace Engine;

namespace {

constexpr int kFramesPerSecond = 60;
// For which a button or key is held, and for the game to answer its release.
constexpr int kHoldFrames = 3;
constexpr int kSettleFrames = 2;
// The virtual calendar starts with the year 2025.
constexpr double kFirstUnixSecond = 1735689600;

int FramesIn(float seconds) {
    // Written as a negation so that NaN is refused along with negative values. 0.5 seconds become
    // 30 frames.
    if (!(seconds >= 0) || std::isinf(seconds)) throw std::invalid_argument(fmt::format("{} is no duration", seconds));
    return RoundToInt(seconds * kFramesPerSecond);
}

void RequireOnScreen(IVec2 point) {
    // The last valid pixel is one less than the size: in a window 1280 wide, x may be 1279 but not
    // 1280.
    if (point != glm::clamp(point, IVec2(0), Screen::Size() - 1)) {
        throw std::invalid_argument(fmt::format("{} {} is outside the window", point.x, point.y));
    }
}

void Push(SDL_Event event) {
    SDL_PushEvent(&event);
}

void MoveMouse(IVec2 point) {
    Push({.motion = {.type = SDL_MOUSEMOTION, .x = point.x, .y = point.y}});
}

void ChangeButton(SDL_EventType change, IVec2 point) {
    Push({.button = {.type = change, .button = SDL_BUTTON_LEFT, .x = point.x, .y = point.y}});
}

}  // namespace

Driver::Driver(LaunchOptions options) {
    if (options.dataDir.empty()) throw std::invalid_argument("a playtest needs a data folder of its own");
    options.offscreen = true;
    options.seed = options.seed.value_or(1);
    // Set before the application is built, so that its start already reads the virtual calendar.
    WallClock::SetSource([] { return kFirstUnixSecond + Time::Unscaled(); });
    application_ = std::make_unique<Application>(Orv::kTitle, options);
    if (!Orv::StartGame()) throw std::runtime_error("the game did not start");
    MoveMouse(Screen::Size() / 2);
}

Driver::~Driver() {
    Push({.type = SDL_QUIT});
    // One step of no duration lets the application handle the quit event while it still exists;
    // the member is destroyed after this body.
    application_->Step(0);
}

bool Driver::IsRunning() const {
    return !App::IsQuitRequested();
}

void Driver::RunFrames(int count) {
    for (; count > 0 && IsRunning(); --count) application_->Step(1.0f / kFramesPerSecond);
}

void Driver::Wait(float seconds) {
    RunFrames(FramesIn(seconds));
}

void Driver::Tap(IVec2 point) {
    Drag(point, point, 0);
}

void Driver::Drag(IVec2 from, IVec2 to, float seconds) {
    RequireOnScreen(from);
    RequireOnScreen(to);
    // Everything that can throw comes before the press, so a refused drag leaves no button down.
    // At least one frame makes a tap send a move too.
    const int frames = std::max(FramesIn(seconds), 1);
    MoveMouse(from);
    ChangeButton(SDL_MOUSEBUTTONDOWN, from);
    RunFrames(kHoldFrames);
    for (int i = 1; i <= frames && IsRunning(); ++i) {
        // The last step has i equal to `frames` and lands on `to`. From x 0 to 100 in 0.1 seconds,
        // the six moves are 17, 33, 50, 67, 83 and 100.
        MoveMouse(glm::round(Lerp<Vec2>(from, to, static_cast<float>(i) / frames)));
        RunFrames(1);
    }
    ChangeButton(SDL_MOUSEBUTTONUP, to);
    RunFrames(kSettleFrames);
}

void Driver::Wheel(float steps) {
    constexpr float kMostSteps = 1000;
    // Refuses NaN as well, and keeps the rounding below within the range of an int.
    if (!(std::abs(steps) <= kMostSteps)) throw std::invalid_argument(fmt::format("no wheel turns {} steps", steps));
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .y = RoundToInt(steps), .preciseY = steps}});
    // The turn is spread over several frames.
    Wait(0.5f);
}

void Driver::Resize(IVec2 size) {
    if (size != glm::clamp(size, kSmallestSide, kLargestSide)) {
        throw std::invalid_argument(fmt::format("a window's sides are from {} to {}", kSmallestSide, kLargestSide));
    }
    application_->GetDisplay().Resize(size);
    RunFrames(kSettleFrames);
}

void Driver::Key(std::string_view name) {
    // SDL wants a terminated string, which a string_view does not promise, hence the copy.
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) throw std::invalid_argument(fmt::format("there is no key \"{}\"", name));
    Push({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = code}}});
    RunFrames(kHoldFrames);
    Push({.key = {.type = SDL_KEYUP, .keysym = {.sym = code}}});
    RunFrames(kSettleFrames);
}

void Driver::Type(std::string_view text) {
    while (!text.empty()) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        // One byte stays free for the terminating zero, which the initializer has already set.
        // Longer text is spread over several events.
        text.remove_prefix(text.copy(event.text.text, sizeof event.text.text - 1));
        Push(event);
    }
    RunFrames(kSettleFrames);
}

Image Driver::Shot() {
    const bool wasDrawing = Graphics::IsDrawing();
    // With drawing off, the screenshot would not show the current state, so one frame is drawn and
    // the former setting put back.
    Graphics::SetDrawing(true);
    RunFrames(1);
    Graphics::SetDrawing(wasDrawing);
    return application_->GetDisplay().Screenshot();
}

void Driver::Shot(const std::filesystem::path& file) {
    std::ofstream stream(file, std::ios::binary);
    // The file is opened before the frame runs, so a path that cannot be opened costs no game
    // time. The flush brings out write errors before success is reported.
    if (!stream || !(stream << Shot().ToPng()).flush()) throw std::invalid_argument("cannot write " + file.string());
}

State Driver::Look() const {
    return State::Capture();
}

}  // namespace Playtest
