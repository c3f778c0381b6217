#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/scene/component.hpp"

class AttributionObject;
class GetUserIDBehaviourScript;
class PushMessagingObject;

namespace Engine {
class AttributionCallbacks;
}

// The game's way to the account SDK and to the analytics service. Its object, in Scenes/Start, lives for the whole run.
class SdkInterface final : public Engine::Component {
public:
    struct EventParameters {
        // The parameter's name.
        std::string content;
        std::string value;
    };

    using UserIdCallback = Engine::Delegate<const std::string&>;

    static SdkInterface* Instance();

    // Calls back exactly once, now or later, with the guest user id; with the empty text when there is none to be had.
    static void GetUserID(UserIdCallback callback);

    static void LogEvent(std::string_view userID, std::string_view eventName,
                         const std::vector<EventParameters>& parameters);

    void OnCreate() override;
    void OnStart() override;
    void OnDispose() override;

private:
    Engine::Ref<GetUserIDBehaviourScript> userId_;
    Engine::Ref<AttributionObject> attribution_;
    Engine::Ref<Engine::AttributionCallbacks> attributionCallbacks_;
    Engine::Ref<PushMessagingObject> push_;
};

namespace Orv {

void RegisterSdkComponents();

}  // namespace Orv
