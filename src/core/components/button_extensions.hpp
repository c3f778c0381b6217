#pragma once

#include <string_view>

#include "engine/base/delegate.hpp"

namespace Engine::Ui {
class Button;
}

// Keeps a button from being pressed again too soon. Times are real seconds.
namespace ButtonExtensions {

// True, and the key is then blocked for `delayTime`, unless it is still blocked.
bool CanDo(std::string_view key, float delayTime);

// Replaces the button's listeners. Buttons whose objects have the same name share one throttle.
void SlowCall(Engine::Ui::Button& button, Engine::Delegate<> onClick, float interval);

}  // namespace ButtonExtensions
