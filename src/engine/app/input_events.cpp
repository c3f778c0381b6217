/*
 * Translates SDL's events into the engine's input feed. The mouse's left button and the touches
 * both become numbered fingers, with points in pixels counted from the bottom left; other input
 * goes to calls of its own. Handle sorts the events, and fingers_ remembers which touch holds
 * which number from press to release.
 */
#include "engine/app/input_events.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/render/display.hpp"

namespace Engine {
namespace {

namespace Feed = Input::Feed;

constexpr int kMouseFinger = 0;

// Several codes may stand for one key, but each code appears once, so an event reports one key at
// most; codes not listed are ignored.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},
    {SDLK_SPACE, Key::Space},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_F1, Key::F1},
    {SDLK_a, Key::A},
    {SDLK_c, Key::C},
    {SDLK_v, Key::V},
    {SDLK_x, Key::X},
};

void HandleKey(const SDL_KeyboardEvent& event) {
    for (const auto& [code, key] : kKeys) {
        if (code == event.keysym.sym) event.type == SDL_KEYDOWN ? Feed::KeyDown(key) : Feed::KeyUp(key);
    }
}

}  // namespace

void InputEvents::Handle(const SDL_Event& event) {
    // A touch also comes as a mouse event, which would count it twice.
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            return Feed::FingerMove(kMouseFinger, MousePoint(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_RIGHT) Feed::Button(MouseButton::Right, down);
            if (event.button.button == SDL_BUTTON_MIDDLE) Feed::Button(MouseButton::Middle, down);
            if (event.button.button != SDL_BUTTON_LEFT) return;
            const auto report = down ? Feed::FingerDown : Feed::FingerUp;
            return report(kMouseFinger, MousePoint(event.button.x, event.button.y));
        }
        case SDL_MOUSEWHEEL:
            return Feed::Wheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event.key);
        case SDL_TEXTINPUT:
            return Feed::Text(event.text.text);
    }
}

// The middle of the pixel, which lies inside whatever is drawn on it.
Vec2 InputEvents::MousePoint(int x, int y) const {
    // With a pixel ratio of 2 and a height of 1080, the mouse at (10, 20) gives (21, 41) from the
    // top, hence (21, 1039).
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * display_.PixelRatio();
    return {fromTop.x, Screen::Height() - fromTop.y};
}

void InputEvents::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    // A touch pad moves the mouse, and has no place on the screen.
    if (touch.touchId == SDL_MOUSE_TOUCHID || SDL_GetTouchDeviceType(touch.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;

    const Vec2 point = Vec2(touch.x, 1 - touch.y) * Vec2(Screen::Size());
    // A new touch looks for a free slot, a known one for the slot with its id. Without a match,
    // `finger` is the size of the list: a press then adds a slot, and a move or release is
    // ignored.
    const auto wanted = event.type == SDL_FINGERDOWN ? std::nullopt : std::optional<int64_t>(touch.fingerId);
    const size_t finger = std::ranges::find(fingers_, wanted) - fingers_.begin();
    if (event.type == SDL_FINGERDOWN) {
        fingers_.resize(std::max(fingers_.size(), finger + 1));
        fingers_[finger] = touch.fingerId;
        Feed::FingerDown(finger, point);
    } else if (finger < fingers_.size() && event.type == SDL_FINGERUP) {
        // The slot is emptied, not removed, so that the other fingers keep their numbers. With
        // touches 7 and 9 in slots 0 and 1, lifting 7 leaves 9 at 1, and the next touch gets 0.
        fingers_[finger].reset();
        Feed::FingerUp(finger, point);
    } else if (finger < fingers_.size()) {
        Feed::FingerMove(finger, point);
    }
}

}  // namespace Engine
