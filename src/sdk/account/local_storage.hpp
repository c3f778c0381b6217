#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Ostrel::SDK::inline Modules {

// The SDK's texts in the preferences. A write is on disk at once: a crash must not cost the player the account.
class LocalStorage {
public:
    std::string ReadString(std::string_view key) const;
    void WriteString(std::string_view key, std::string_view value);

    // 0 when it is absent or no number.
    int64_t ReadLong(std::string_view key) const;
    void WriteLong(std::string_view key, int64_t value) { WriteString(key, std::to_string(value)); }
};

// AES-128 in ECB mode, with the cipher text in Base64. Both throw for a key that is not 16 bytes long, and
// AESDecrypt for a text that does not decrypt.
namespace AESHelper {

std::string AESEncrypt(std::string_view bytes, std::string_view key);
std::string AESDecrypt(std::string_view text, std::string_view key);

}  // namespace AESHelper
}  // namespace Ostrel::SDK::inline Modules
