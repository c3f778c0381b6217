/*
 * Builds the one shared game connection on the bus's dispatcher, with the ciphers for both
 * directions switched off.
 */
#include "net/socket_client.hpp"

#include "core/message_system.hpp"

namespace Orv::Network {

SocketClient::SocketClient() : SocketCore(MessageSystem::GetDispatcherInstance()) {
    initializeEnerypt(false);
}

SocketClient& SocketClient::Instance() {
    static SocketClient* const instance = new SocketClient;
    return *instance;
}

}  // namespace Orv::Network
