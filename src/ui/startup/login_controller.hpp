#pragma once

#include <cstdint>
#include <string>

#include "core/message.hpp"
#include "engine/scene/component.hpp"

// What the login screen is opened with.
struct UILoginData {
    // Logs in; it takes the player id in decimal.
    Engine::Delegate<const std::string&> onLogin;
    int64_t orvid = 0;
};

// Drives the login scene: it finds out who plays, opens the login screen, logs in at the simulated server and loads
// the world.
class LoginController final : public Engine::Component {
public:
    void loginClick(const std::string& accountName);

    void OnStart() override;

private:
    Engine::Routine AskForUserId();
    void OnUserId(const std::string& userId);
    void OnPlayerData(const Orv::IMessage& message);
};
