#include "sdk/core/device.hpp"

#include "core/singleton.hpp"
#include "engine/services/host_device.hpp"
#include "sdk/core/configuration.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Core {

using Engine::HostDevice;

std::string DeviceIdCreaterHelper::GetDeviceId(bool isForceUseUUID) const {
    std::string id = HostDevice::Current().CreateDeviceId(isForceUseUUID);
    UniformLogger::Info("OstrelDeviceIdCreaterWrapper", "device id:" + id);
    return id;
}

UDIDManager& UDIDManager::SharedInstance() {
    return Orv::Utils::Singleton<UDIDManager>::Instance();
}

std::string AppInfoHelper::GetAppVersionName() {
    return HostDevice::Current().AppVersionName();
}

std::string DeviceInfoHelper::GetHTTPUserAgent() {
    return HostDevice::Current().HttpUserAgent();
}

void PlayerBridge::PlayerActivityResultListener::onActivityResult(int requestCode, int resultCode,
                                                                  const std::string& intent) const {
    if (!result_) return;
    const auto deliver = [=, result = result_] { result(requestCode, resultCode, intent); };
    OSLConfigurationManager::SharedInstance().GetConfiguration().TaskHost().AddRunnable(
        {Engine::kApplication, deliver});
}

void PlayerBridge::Listen(PlayerActivityResultListener listener) {
    HostDevice::Current().SetActivityResultListener(
        std::bind_front(&PlayerActivityResultListener::onActivityResult, std::move(listener)));
}

}  // namespace Ostrel::SDK::inline Core
