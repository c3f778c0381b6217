#pragma once

#include "core/game_system.hpp"
#include "simserver/exchanges.hpp"
#include "simserver/socket_simulate.hpp"

namespace Orv {

// The client's door to the simulated world server.
class SimulateNetworkSystem final : public IGameSystem {
public:
    // The request's class decides its id and its reply. The handler, the listeners of what it posts without delay and
    // then the callback have all run when this returns. The callback gets none when the request goes unanswered.
    template <class Request>
    static void Send(const Request& request, const std::function<void(const ReplyTo<Request>*)>& callback = {}) {
        const std::any reply = Network::SocketSimulate::Instance().Send(Exchange<Request>::kId, request);
        if (callback) callback(std::any_cast<ReplyTo<Request>>(&reply));
    }

    // Asks for the player data; the login goes on when that is posted.
    static void StartLogin(int64_t playerId);
    // The id of the last login; -1 before it.
    static int64_t orvid();

    // Seconds since 1970.
    static double OriginUTC();
    static double UTC() { return OriginUTC(); }

    void StartGameSystem() override;
    void DestoryGameSystem() override;
    void Update() override {}
};

void RegisterSimServerComponents();

}  // namespace Orv
