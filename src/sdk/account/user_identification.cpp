#include "sdk/account/user_identification.hpp"

#include <fmt/format.h>

#include "engine/io/settings.hpp"
#include "sdk/account/secret_key_helper.hpp"
#include "sdk/core/device.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Modules {
namespace {

constexpr std::string_view kTag = "OSLUserIdentification";
constexpr std::string_view kUserIdKey = "ostrel.account.userid";
constexpr std::string_view kExpiryKey = "ostrel.account.exipretime";

std::string DeriveKey() {
    constexpr size_t kMixedLength = 64, kKeyLength = 16;
    const std::string mixed = SecretKeyHelper().Mix(Engine::Settings::Text("account.keyMaterial"));
    return mixed.size() == kMixedLength ? mixed.substr(0, kKeyLength) : mixed;
}

// Empty without a key, and when the cipher fails.
std::string Apply(std::string (*cipher)(std::string_view, std::string_view), const std::string& text,
                  const std::string& key) {
    try {
        return key.empty() ? std::string() : cipher(text, key);
    } catch (const std::exception& error) {
        UniformLogger::Exception(kTag, "", error);
        return {};
    }
}

}  // namespace

OSLUserIdentification::OSLUserIdentification(const OSLConfigurationProvider& provider) : realSecretKey(DeriveKey()) {
    OSLConfigurationManager::SharedInstance().Configurate(provider);
    UDIDManager::SharedInstance().Init(provider.UseUUIDForcefully());

    const OSLConfiguration& configuration = OSLConfigurationManager::SharedInstance().GetConfiguration();
    std::string domain = configuration.DomainsConfiguration.Get("account.user.identification");
    if (domain.empty()) domain = Engine::Settings::Text("account.address");
    if (domain.empty()) return;
    service = std::make_shared<UserIdentificationService>(configuration.PackageName, configuration.SecretKey,
                                                          UDIDManager::SharedInstance().GetUDID(), domain);
}

void OSLUserIdentification::Get(OSLGetUserIdentificationResultDelegate resultDelegate) const {
    const std::string storedId = RestoreUserID();
    UniformLogger::Info(kTag, fmt::format("now:{}", DateTimeHelper::GetNowTimeStamp()));
    UniformLogger::Info(kTag, fmt::format("exipreTime:{}", RestoreExpireTime()));
    if (!storedId.empty()) return resultDelegate(OSLError::NoneError(), storedId);
    if (!service) {
        UniformLogger::Info(kTag, "No account address is set: playing without an account.");
        return resultDelegate(OSLError::NoneError(), "");
    }
    service->Get([self = *this, resultDelegate](const OSLError& error, const std::string& id, int64_t expiry) mutable {
        self.SaveUserID(id);
        self.SaveExpireTime(expiry);
        resultDelegate(error, id);
    });
}

std::string OSLUserIdentification::RestoreUserID() const {
    return DecodeUserID(localStorage.ReadString(kUserIdKey));
}

int64_t OSLUserIdentification::RestoreExpireTime() const {
    return localStorage.ReadLong(kExpiryKey);
}

void OSLUserIdentification::SaveUserID(const std::string& id) {
    if (!id.empty()) localStorage.WriteString(kUserIdKey, EncodeUserID(id));
}

void OSLUserIdentification::SaveExpireTime(int64_t seconds) {
    localStorage.WriteLong(kExpiryKey, seconds);
}

std::string OSLUserIdentification::EncodeUserID(const std::string& id) const {
    return Apply(AESHelper::AESEncrypt, id, realSecretKey);
}

std::string OSLUserIdentification::DecodeUserID(const std::string& text) const {
    return Apply(AESHelper::AESDecrypt, text, realSecretKey);
}

}  // namespace Ostrel::SDK::inline Modules
