#pragma once

#include "net/socket_core.hpp"

namespace Orv::Network {

// The program's connection to the game server. Its frames travel in clear.
class SocketClient final : public SocketCore {
public:
    // Made on first use and never released.
    static SocketClient& Instance();

private:
    SocketClient();
};

}  // namespace Orv::Network
