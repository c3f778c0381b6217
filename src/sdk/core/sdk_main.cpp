#include "sdk/core/sdk_main.hpp"

#include "engine/base/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK {

using namespace Engine;

void OSLSDKHost::OnCreate() {
    Object().KeepAcrossScenes();
}

void OSLSDKHost::OnStart() {
    OSLTaskHost::OnStart();
    UniformLogger::Info("OSLSDKHost", "host started");
    std::exchange(OSLSDKMain::sInitDelegate, {})();
}

void OSLSDKHost::OnFrame() {
    OSLTaskHost::OnFrame();
    if (actions_.empty()) return;
    const Runnable action = std::move(actions_.front());
    actions_.pop_front();
    action();
}

void OSLSDKHost::OnDispose() {
    if (OSLSDKMain::host_ != this) return;
    OSLSDKMain::hasInit_ = false;
    OSLSDKMain::sInitDelegate.Clear();
}

void OSLSDKMain::Init(OnInitComplete initDelegate) {
    Log::Info("OstrelSDKMain init.");
    if (hasInit_) {
        Log::Info("OstrelSDKMain has inited.");
        return initDelegate();
    }
    const auto complete = [initDelegate] {
        Log::Info("OstrelSDKMain InitDelegate");
        hasInit_ = true;
        initDelegate();
    };
    sInitDelegate += {kApplication, complete};
    if (!host_) host_ = SceneObject::Create("OstrelSDK-Global")->AddComponent<OSLSDKHost>();
    Log::Info("OstrelSDKMain init finished.");
}

}  // namespace Ostrel::SDK
