/*
 * Answers questions about the device from local means, and passes activity results on to one
 * listener under a lock.
 */
#include "engine/services/host_device.hpp"

#include <SDL_platform.h>
#include <fmt/format.h>

#include "engine/app/app.hpp"
#include "engine/io/preferences.hpp"
#include "engine/net/crypto.hpp"

namespace Engine {
namespace {

constexpr std::string_view kDeviceIdKey = "device.id";

std::string RandomUuid() {
    std::string bytes = Crypto::RandomBytes(16);
    // The version and variant of a random one.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    // The masks keep the random low bits: a byte 0xFF becomes 0x4F above and 0xBF here.
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = Crypto::Hex(bytes);
    // Ascending positions allow for the dashes already inserted, so 32 digits become groups of 8,
    // 4, 4, 4 and 12.
    for (const size_t dash : {8, 13, 18, 23}) text.insert(dash, "-");
    return text;
}

}  // namespace

std::string HostDevice::CreateDeviceId(bool) {
    // Only an empty entry gets a new id, so later calls return the same one.
    if (Preferences::GetText(kDeviceIdKey).empty()) {
        Preferences::SetText(kDeviceIdKey, RandomUuid());
        Preferences::Flush();
    }
    return Preferences::GetText(kDeviceIdKey);
}

std::string HostDevice::AppVersionName() {
    return std::string(App::Version());
}

std::string HostDevice::HttpUserAgent() {
    return fmt::format("({})", SDL_GetPlatform());
}

void HostDevice::SetActivityResultListener(ActivityResultListener listener) {
    const std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void HostDevice::DeliverActivityResult(int requestCode, int resultCode, const std::string& intent) {
    // Held while the listener runs, so the listener must not call either of these two methods: the
    // mutex is not recursive.
    const std::lock_guard lock(mutex_);
    if (listener_) listener_(requestCode, resultCode, intent);
}

}  // namespace Engine
