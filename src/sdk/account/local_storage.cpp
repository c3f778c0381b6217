#include "sdk/account/local_storage.hpp"

#include <stdexcept>

#include "engine/base/text.hpp"
#include "engine/io/preferences.hpp"
#include "engine/net/crypto.hpp"

namespace Ostrel::SDK::inline Modules {

using namespace Engine;

std::string LocalStorage::ReadString(std::string_view key) const {
    return Preferences::GetText(key);
}

void LocalStorage::WriteString(std::string_view key, std::string_view value) {
    Preferences::SetText(key, value);
    Preferences::Flush();
}

int64_t LocalStorage::ReadLong(std::string_view key) const {
    return ParseInt64(ReadString(key)).value_or(0);
}

std::string AESHelper::AESEncrypt(std::string_view bytes, std::string_view key) {
    const std::optional<std::string> encrypted = Crypto::AesEncrypt(key, bytes);
    if (!encrypted) throw std::invalid_argument("the key is not 16 bytes long");
    return Crypto::Base64(*encrypted);
}

std::string AESHelper::AESDecrypt(std::string_view text, std::string_view key) {
    if (text.empty()) return {};
    const std::optional<std::string> bytes = Crypto::FromBase64(text);
    const std::optional<std::string> decrypted = bytes ? Crypto::AesDecrypt(key, *bytes) : std::nullopt;
    if (!decrypted) throw std::invalid_argument("the text does not decrypt with this key");
    return EncodeUtf8(DecodeUtf8(*decrypted));
}

}  // namespace Ostrel::SDK::inline Modules
