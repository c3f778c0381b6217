#pragma once

#include <string_view>

// The screen as a player reads it.
namespace Testing {

bool IsOnScreen(std::string_view text);

// Waits until the button with that caption can be tapped, and taps it.
void Press(std::string_view caption);

}  // namespace Testing
