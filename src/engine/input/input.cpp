/*
 * Gathers what the window reports between frames and turns it into touches, keys and wheel turns
 * that hold still for a whole frame. The Feed functions queue finger reports and collect the rest;
 * Update, run in the loop's input phase, moves both into what the query functions read. Only then
 * does it raise the routing event and run the gestures, so both see the same finished state.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/base/guard.hpp"
#include "engine/input/gestures.hpp"
#include "engine/time/loop.hpp"

namespace Engine::Input {
namespace {

struct FingerReport {
    enum class Kind { Down, Move, Up };

    Kind kind;
    int finger;
    Vec2 position;
};

// What happened to the wheel and the keys between two input passes.
struct Happenings {
    float wheel = 0;
    std::set<Key> pressed, released;
    std::set<MouseButton> buttonsPressed;
    std::vector<Key> strokes;
    std::string text;
};

// Feed writes `coming` and `comingHeld` at any moment, while `now` and `held` change only in a
// pass or a reset. `reports` can outlive a pass, as Apply may put some of them off.
struct State {
    std::deque<FingerReport> reports;
    Happenings coming, now;
    std::set<Key> comingHeld, held;
    std::vector<Touch> touches;
    std::set<MouseButton> buttonsHeld;
    std::map<MouseButton, Touch> buttonTouches;
    Vec2 pointer;
    bool captured = false;
};

State state;
Event<> routing;
std::function<SceneObject*(Vec2)> uiProbe;

// False when the report has to wait for the next frame, so that every touch is seen to begin and to end in its place.
bool Apply(const FingerReport& report) {
    using enum FingerReport::Kind;
    const auto touch = std::ranges::lower_bound(state.touches, report.finger, {}, &Touch::finger);
    if (touch == state.touches.end() || touch->finger != report.finger) {
        // A move or lift of a finger that is not down changes no touch, only the pointer below.
        if (report.kind == Down) {
            state.touches.insert(touch, {report.finger, TouchPhase::Began, report.position, report.position});
        }
    } else if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) {
        // A tap that comes down and lifts between two passes is Began in the first, while its lift
        // waits, and Ended in the second. A new press of that finger waits for the third, when the
        // ended touch is gone.
        return false;
    } else {
        // Summed, as several moves can fall in one pass: 3 pixels right and 3 back give zero, and
        // the finger counts as stationary.
        touch->delta += report.position - touch->position;
        touch->position = report.position;
        const TouchPhase held = touch->delta == Vec2() ? TouchPhase::Stationary : TouchPhase::Moved;
        touch->phase = report.kind == Up ? TouchPhase::Ended : held;
    }
    if (report.finger == 0) state.pointer = report.position;
    return true;
}

// The first report that has to wait also holds back those behind it, whatever their finger, so the
// order of arrival is kept.
void UpdateTouches() {
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
    while (!state.reports.empty() && Apply(state.reports.front())) state.reports.pop_front();
}

void UpdateButtonTouches() {
    std::erase_if(state.buttonTouches, [](const auto& entry) { return entry.second.phase == TouchPhase::Ended; });
    for (auto& [button, touch] : state.buttonTouches) {
        touch.delta = state.pointer - std::exchange(touch.position, state.pointer);
        const TouchPhase held = touch.delta == Vec2() ? TouchPhase::Stationary : TouchPhase::Moved;
        touch.phase = state.buttonsHeld.contains(button) ? held : TouchPhase::Ended;
    }
    // A button pressed and released between two passes is in `buttonsPressed` but no longer in
    // `buttonsHeld`. It begins here, and the loop above ends it in the next pass.
    for (const MouseButton button : state.now.buttonsPressed) {
        state.buttonTouches.try_emplace(button, Touch{0, TouchPhase::Began, state.pointer, state.pointer});
    }
}

void Update() {
    UpdateTouches();
    state.now = std::exchange(state.coming, {});
    state.held = state.comingHeld;
    UpdateButtonTouches();
    // The gestures must see every touch begin and end, whatever the UI's listeners do.
    RunGuarded("the UI's input", routing);
    Gestures().Update();
}

// The listeners of `routing` and the UI probe lie outside `state` and so survive this.
void Reset() {
    state = {};
    Gestures() = {};
}

void JoinTheLoop() {
    if (Loop::At(Phase::Input).Contains(Update)) return;
    Loop::At(Phase::Input) += Update;
    Loop::At(Phase::Shutdown) += Reset;
}

Happenings& Coming() {
    JoinTheLoop();
    return state.coming;
}

void Report(const FingerReport& report) {
    JoinTheLoop();
    state.reports.push_back(report);
}

}  // namespace

// The span is good until the next input pass, which may insert and erase touches.
std::span<const Touch> Touches() {
    return state.touches;
}

Vec2 PointerPosition() {
    return state.pointer;
}

std::optional<Touch> ButtonTouch(MouseButton button) {
    const auto found = state.buttonTouches.find(button);
    return found == state.buttonTouches.end() ? std::nullopt : std::optional(found->second);
}

float Wheel() {
    return state.now.wheel;
}

bool KeyHeld(Key key) {
    return state.held.contains(key);
}

bool KeyPressed(Key key) {
    return state.now.pressed.contains(key);
}

bool KeyReleased(Key key) {
    return state.now.released.contains(key);
}

const std::vector<Key>& KeyStrokes() {
    return state.now.strokes;
}

const std::string& TypedText() {
    return state.now.text;
}

Event<>& Routing() {
    JoinTheLoop();
    return routing;
}

void SetUiProbe(std::function<SceneObject*(Vec2)> probe) {
    uiProbe = std::move(probe);
}

SceneObject* UiObjectAt(Vec2 point) {
    return uiProbe ? uiProbe(point) : nullptr;
}

void SetPointerCaptured(bool captured) {
    state.captured = captured;
}

bool IsPointerCaptured() {
    return state.captured;
}

bool IsOverUi(Vec2 point) {
    return state.captured || UiObjectAt(point);
}

void Feed::FingerDown(int finger, Vec2 position) {
    Report({FingerReport::Kind::Down, finger, position});
}

void Feed::FingerMove(int finger, Vec2 position) {
    Report({FingerReport::Kind::Move, finger, position});
}

void Feed::FingerUp(int finger, Vec2 position) {
    Report({FingerReport::Kind::Up, finger, position});
}

void Feed::Button(MouseButton button, bool down) {
    if (down) {
        Coming().buttonsPressed.insert(button);
        state.buttonsHeld.insert(button);
    } else {
        state.buttonsHeld.erase(button);
    }
}

void Feed::Wheel(float notches) {
    Coming().wheel += notches;
}

void Feed::KeyDown(Key key) {
    Coming().strokes.push_back(key);
    // A repeat finds the key already in the set, so it adds a stroke but no new press.
    if (state.comingHeld.insert(key).second) Coming().pressed.insert(key);
}

void Feed::KeyUp(Key key) {
    if (state.comingHeld.erase(key) > 0) Coming().released.insert(key);
}

void Feed::Text(std::string text) {
    Coming().text += text;
}

}  // namespace Engine::Input
