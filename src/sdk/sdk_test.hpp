#pragma once

#include <string>

#include "engine/scene/component.hpp"

// A developer's button that asks the account SDK for the user id and reports the start of a game with it.
class SDKTest final : public Engine::Component {
public:
    void OnActivate() override;
    void OnDeactivate() override;

    void CallGui();

private:
    void Draw();
    void OnUserId(const std::string& id);
};
