#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "engine/services/service.hpp"

namespace Engine {

// What a phone's system knows about the device and the application.
class HostDevice : public Service<HostDevice> {
public:
    using ActivityResultListener = std::function<void(int requestCode, int resultCode, const std::string& intent)>;

    // Locally always a random UUID, made once and kept in the preferences.
    virtual std::string CreateDeviceId(bool forceUuid);
    virtual std::string AppVersionName();
    virtual std::string HttpUserAgent();

    void SetActivityResultListener(ActivityResultListener listener);
    // Another application's screen has answered. From any thread; the listener runs on it.
    void DeliverActivityResult(int requestCode, int resultCode, const std::string& intent);

private:
    std::mutex mutex_;
    ActivityResultListener listener_;
};

}  // namespace Engine
