/*
 * Keeps one SdkInterface alive across scenes and routes user id requests and analytics events
 * through it. The first component created claims the static instance; the helpers it needs are
 * added to its object at start.
 */
#include "sdk/sdk_interface.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/services/reporting.hpp"
#include "sdk/companions.hpp"
#include "sdk/sdk_test.hpp"

using namespace Engine;

namespace {

Ref<SdkInterface> instance;

}  // namespace

SdkInterface* SdkInterface::Instance() {
    return instance;
}

// Without an instance, or before OnStart has set userId_, the callback runs at once with the empty
// text.
void SdkInterface::GetUserID(UserIdCallback callback) {
    instance && instance->userId_ ? instance->userId_->requestUserID(std::move(callback)) : callback("");
}

void SdkInterface::LogEvent(std::string_view userID, std::string_view eventName,
                            const std::vector<EventParameters>& parameters) {
    TextPairs pairs;
    for (const EventParameters& parameter : parameters) pairs.emplace_back(parameter.content, parameter.value);
    // The id is set first so that the event that follows is reported under it.
    AnalyticsService::Current().SetUserId(userID);
    AnalyticsService::Current().LogEvent(eventName, pairs);
}

void SdkInterface::OnCreate() {
    // A second copy, as when its scene loads again, removes its own object and leaves the first in
    // charge.
    if (instance) return Object().Destroy();
    instance = this;
    Object().KeepAcrossScenes();
}

void SdkInterface::OnStart() {
    if (instance != this) return;
    userId_ = Object().GetOrAddComponent<GetUserIDBehaviourScript>();
    attribution_ = Object().GetOrAddComponent<AttributionObject>();
    attributionCallbacks_ = Object().GetOrAddComponent<AttributionCallbacks>();
    push_ = Object().GetOrAddComponent<PushMessagingObject>();
}

void SdkInterface::OnDispose() {
    // A discarded duplicate must not clear the pointer to the one in use.
    if (instance == this) instance = nullptr;
}

void Orv::RegisterSdkComponents() {
    ComponentRegistry::Add<SdkInterface, GetUserIDBehaviourScript, AttributionObject, PushMessagingObject, SDKTest>();
}
