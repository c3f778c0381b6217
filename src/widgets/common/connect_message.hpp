#pragma once

#include "core/message.hpp"
#include "engine/scene/component.hpp"

// Covers the screen while a login is under way. Spawning it shows it; CancelConnectMessage takes it away.
class ConnectMessage final : public Engine::Component {
public:
    static inline bool isVisiable = false;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnCancel(const Orv::IMessage& message);
};
