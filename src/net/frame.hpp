#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/tcp_connection.hpp"
#include "net/socket_core.hpp"

// A frame on the wire, little-endian: the message id (2 bytes), the payload's length twice (4 each), 0 (2), and the
// payload. With the cipher on, everything but the id is enciphered, in one key stream per frame.
namespace Orv::Network {

namespace Frame {

inline constexpr size_t kIdSize = 2;
inline constexpr size_t kHeaderSize = 12;
inline constexpr uint32_t kLongestPayload = 16 << 20;

// In clear without a cipher.
std::string Write(const MessageInfo& message, RC4* cipher = nullptr);

// From a whole frame in clear.
MessageInfo Read(std::string_view frame);

}  // namespace Frame

// Cuts one connection's stream into frames, which it hands on in clear.
class SocketCore::Package final : public Engine::FrameSplitter {
public:
    explicit Package(std::optional<RC4> cipher = std::nullopt) : cipher_(cipher) {}

    void Pack(std::string& buffer, const Handler& handler) override;
    // Throws, which ends the connection, when a header announces more than the longest payload.
    void Unpack(std::string& buffer, const Handler& handler) override;

private:
    std::string OpenHeader(std::string_view header);

    std::optional<RC4> cipher_;
    // Of the frame at the buffer's front, once it is known: the cipher cannot decipher it twice.
    std::string header_;
};

}  // namespace Orv::Network
