#pragma once

#include <string>

#include "engine/services/push_service.hpp"
#include "sdk/sdk_interface.hpp"

// The components that SdkInterface adds to its own object.

// Starts the account SDK and asks it for the guest id.
class GetUserIDBehaviourScript final : public Engine::Component {
public:
    // Calls back once; with the empty text on any failure.
    void requestUserID(SdkInterface::UserIdCallback callback);
    static void SignUp(const std::string& id);

    void OnStart() override;
};

// Starts the install attribution.
class AttributionObject final : public Engine::Component {
public:
    void OnStart() override;
};

class PushMessagingObject final : public Engine::Component {
public:
    void OnTokenReceived(const Engine::PushService& sender, const std::string& token);
    void OnMessageReceived(const Engine::PushService& sender, const Engine::PushService::Message& message);

    void OnStart() override;
};
