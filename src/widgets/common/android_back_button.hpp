#pragma once

#include <string_view>

#include "engine/scene/component.hpp"

// In the world scene, the back key closes whatever is on top, and with nothing left to close asks whether to quit.
class AndroidBackButton final : public Engine::Component {
public:
    static constexpr std::string_view ANDROID_BACK_KEY_PRESS_MSG = "ANDROID_BACK_KEY_PRESS_MSG";

    void OnFrame() override;
};
