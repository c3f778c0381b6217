#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/account/local_storage.hpp"
#include "sdk/account/user_identification_service.hpp"
#include "sdk/core/configuration.hpp"

namespace Ostrel::SDK::inline Modules {

using OSLGetUserIdentificationResultDelegate = std::function<void(const OSLError&, const std::string& id)>;

// Gives the device a guest user id: fetched once, and from then on read from the preferences, where it lies encrypted.
class OSLUserIdentification {
public:
    // Configures the SDK. Throws without a domain table or a task host.
    explicit OSLUserIdentification(const OSLConfigurationProvider& provider);

    // Calls back once, even if this object has gone by then. A stored id is given at once, expired or not. With neither
    // that nor an account address, the id is empty and there is no error.
    void Get(OSLGetUserIdentificationResultDelegate resultDelegate) const;

private:
    std::string RestoreUserID() const;
    int64_t RestoreExpireTime() const;
    void SaveUserID(const std::string& id);
    void SaveExpireTime(int64_t seconds);
    std::string EncodeUserID(const std::string& id) const;
    std::string DecodeUserID(const std::string& text) const;

    // None without an address.
    std::shared_ptr<UserIdentificationService> service;
    std::string realSecretKey;
    LocalStorage localStorage;
};

}  // namespace Ostrel::SDK::inline Modules
