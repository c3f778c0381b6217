#include "sdk/companions.hpp"

#include "engine/base/guard.hpp"
#include "engine/io/settings.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/services/reporting.hpp"
#include "sdk/account/user_identification.hpp"
#include "sdk/core/sdk_main.hpp"

using namespace Engine;
using namespace Ostrel::SDK;

void GetUserIDBehaviourScript::OnStart() {
    OSLSDKMain::Init({});
}

void GetUserIDBehaviourScript::requestUserID(SdkInterface::UserIdCallback callback) {
    if (!OSLSDKMain::sHasInit()) {
        Log::Error("OSLSDKMain还未初始化");
        return callback("");
    }
    std::optional<OSLUserIdentification> identification;
    if (!RunGuarded("the account SDK", [&] { identification.emplace(OSLConfigurationDemoProvider()); })) {
        return callback("");
    }
    identification->Get([callback](const OSLError& error, const std::string& id) {
        if (!id.empty()) {
            RunGuarded("the sign-up", [&] { SignUp(id); });
        } else if (!error.IsNone()) {
            Log::Error("get error:{}", error.GetReadableUniqueCode());
        }
        callback(id);
    });
}

void GetUserIDBehaviourScript::SignUp(const std::string& id) {
    Log::Info("Signing up as {}", id);
    AttributionService::Current().TrackEvent("SIGN_UP", {{"userid", id}});
}

void AttributionObject::OnStart() {
    const std::string developerKey = Settings::Text("attribution.developerKey");
    AttributionService& attribution = AttributionService::Current();
    attribution.SetKey(developerKey);
    attribution.SetDebug(true);
    attribution.SetApplicationId(Settings::Text("packageName"));
    attribution.Start(developerKey, Object().Name());
    Log::Info("YAYA!!");
}

void PushMessagingObject::OnStart() {
    PushService& push = PushService::Current();
    push.tokenReceived += {this, &PushMessagingObject::OnTokenReceived};
    push.messageReceived += {this, &PushMessagingObject::OnMessageReceived};
    push.CheckAndFixDependencies({this, [](int status) {
                                      if (status != PushService::kAvailable) {
                                          Log::Error("Push messaging is not available: status {}", status);
                                      }
                                  }});
}

void PushMessagingObject::OnTokenReceived(const PushService&, const std::string&) {
    Log::Info("Received a registration token");
}

void PushMessagingObject::OnMessageReceived(const PushService&, const PushService::Message& message) {
    Log::Info("Received a message from: {}", message.from);
}
