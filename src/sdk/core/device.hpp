#pragma once

#include <functional>
#include <string>

// What the SDK asks of the phone. It all goes through Engine::HostDevice, behind which a phone build puts the SDK's own
// classes, such as "com.ostrel.sdk.OSLUDIDCreater".
namespace Ostrel::SDK::inline Core {

class DeviceIdCreaterHelper {
public:
    std::string GetDeviceId(bool isForceUseUUID) const;
};

class UDIDManager {
public:
    static UDIDManager& SharedInstance();

    // Asks the device again.
    void Init(bool isForceUseUUID) { udid_ = DeviceIdCreaterHelper().GetDeviceId(isForceUseUUID); }
    const std::string& GetUDID() const { return udid_; }

private:
    std::string udid_;
};

namespace AppInfoHelper {
std::string GetAppVersionName();
}

namespace DeviceInfoHelper {
std::string GetHTTPUserAgent();
}

using PlayerActivityResultDelegate = std::function<void(int requestCode, int resultCode, const std::string& intent)>;

class PlayerBridge {
public:
    // Brings the result of another application's screen over to the main thread.
    class PlayerActivityResultListener {
    public:
        explicit PlayerActivityResultListener(PlayerActivityResultDelegate result) : result_(std::move(result)) {}

        // On the platform's thread; the SDK must have been configured.
        void onActivityResult(int requestCode, int resultCode, const std::string& intent) const;

    private:
        PlayerActivityResultDelegate result_;
    };

    // In place of any earlier one.
    static void Listen(PlayerActivityResultListener listener);
};

}  // namespace Ostrel::SDK::inline Core
