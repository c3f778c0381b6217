#include "sdk/core/helpers.hpp"

#include <fmt/format.h>

#include "engine/base/wall_clock.hpp"
#include "engine/net/crypto.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {

void DictionaryExtend::AddAll(TextMap& dest, const TextMap& src) {
    for (const auto& [key, value] : src) dest[key] = value;
}

std::string URLEncodeHelper::EscapeURL(std::string_view text) {
    return StringHelper::IsEmpty(text) ? std::string() : Encode(text);
}

std::string URLEncodeHelper::Encode(std::string_view text) {
    std::string encoded;
    for (const char c : text) encoded += IsReverseChar(c) ? std::string(1, c) : "%" + ByteToHex(c);
    return encoded;
}

bool URLEncodeHelper::IsReverseChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

std::string URLEncodeHelper::ByteToHex(uint8_t b) {
    return fmt::format("{:02X}", b);
}

std::string MD5Helper::GetMd5String(std::string_view text) {
    try {
        return Engine::Crypto::Hex(Engine::Crypto::Md5(text));
    } catch (const std::exception& error) {
        UniformLogger::Exception("MD5Helper", "", error);
        return {};
    }
}

int64_t DateTimeHelper::GetNowTimeStamp() {
    return static_cast<int64_t>(Engine::WallClock::UnixSeconds());
}

}  // namespace Ostrel::SDK::inline Foundation
