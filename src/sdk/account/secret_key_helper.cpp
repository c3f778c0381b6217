#include "sdk/account/secret_key_helper.hpp"

#include <charconv>
#include <stdexcept>

#include "engine/io/settings.hpp"
#include "engine/net/crypto.hpp"

namespace Ostrel::SDK::inline Modules {

using namespace Engine;

SecretKeyHelper::SecretKeyHelper() : distance_(Settings::Int("account.shift")) {
    for (const char* piece : {"account.mask1", "account.mask2", "account.mask3", "account.mask4"}) {
        maskPieces_ += Settings::Text(piece);
    }
}

std::string SecretKeyHelper::SwapChars(std::string_view key) {
    std::string swapped(key);
    for (size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return swapped;
}

std::string SecretKeyHelper::PaintChars(std::string_view key, int distance) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    constexpr int kCount = kDigits.size();
    std::string painted;
    for (const char c : key) {
        const size_t found = kDigits.find(c);
        const int position = found == kDigits.npos ? -1 : static_cast<int>(found);
        painted += kDigits[(position + distance % kCount + kCount) % kCount];
    }
    return painted;
}

std::string SecretKeyHelper::Xorxor(std::string_view data) const {
    const std::string mask = Hex2Bin(PaintChars(maskPieces_, distance_));
    std::string bytes = Hex2Bin(data);
    if (bytes.size() > mask.size()) throw std::invalid_argument("the key material is longer than its mask");
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i];
    return Bin2Hex(bytes);
}

std::string SecretKeyHelper::Hex2Bin(std::string_view text) {
    std::string bytes;
    for (; text.size() >= 2; text.remove_prefix(2)) {
        uint8_t value = 0;
        const char* end = text.data() + 2;
        if (std::from_chars(text.data(), end, value, 16).ptr != end) throw std::invalid_argument("not hexadecimal");
        bytes += static_cast<char>(value);
    }
    return bytes;
}

std::string SecretKeyHelper::Bin2Hex(std::string_view bytes) {
    return Crypto::Hex(bytes);
}

}  // namespace Ostrel::SDK::inline Modules
