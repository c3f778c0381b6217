#pragma once

#include <string>

#include "engine/base/delegate.hpp"
#include "engine/services/service.hpp"

namespace Engine {

// Messages that a server pushes to this device. Locally none ever comes.
class PushService : public Service<PushService> {
public:
    static constexpr int kAvailable = 0;

    struct Message {
        std::string from;
        std::string text;
    };

    // Both on the main thread.
    Event<const PushService&, const std::string&> tokenReceived;
    Event<const PushService&, const Message&> messageReceived;

    // Makes sure that what the service needs is installed, and answers with a status.
    virtual void CheckAndFixDependencies(Delegate<int> done) { done(kAvailable); }
};

}  // namespace Engine
