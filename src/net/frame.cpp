/*
 * Builds frames for sending and cuts the received byte stream back into whole ones. Unpack
 * deciphers a header as soon as it is complete, keeps it until the payload has arrived, and then
 * hands on both in clear, ready for Frame::Read.
 */
#include "net/frame.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "net/byte_buffer.hpp"

namespace Orv::Network {
namespace {

uint32_t LittleEndian(std::string_view bytes) {
    uint32_t value = 0;
    // The step through uint8_t stops a negative char from spreading its sign bits. The bytes 2C 01
    // give 300.
    for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{static_cast<uint8_t>(bytes[i])} << (8 * i);
    return value;
}

uint32_t PayloadLength(std::string_view header) {
    return LittleEndian(header.substr(Frame::kIdSize, sizeof(uint32_t)));
}

}  // namespace

std::string Frame::Write(const MessageInfo& message, RC4* cipher) {
    const std::string& payload = message._byteArray();
    auto writer = Utils::ByteBuffer::Allocate(kHeaderSize + payload.size());
    writer.WriteUInt16(static_cast<uint16_t>(message._id()));
    writer.WriteUInt32(static_cast<uint32_t>(payload.size()));
    writer.WriteUInt32(static_cast<uint32_t>(payload.size()));
    writer.WriteUInt16(0);
    writer.WriteBytes(payload);
    if (cipher) {
        // Everything after the id is enciphered in one run and written back over the clear bytes;
        // the frame's length must not change.
        writer.Position = kIdSize;
        writer.WriteBytes(cipher->Encode(writer.ToArray().substr(kIdSize)));
    }
    return writer.ToArray();
}

MessageInfo Frame::Read(std::string_view frame) {
    return {static_cast<int>(LittleEndian(frame.substr(0, kIdSize))),
            std::string(frame.substr(kHeaderSize, PayloadLength(frame)))};
}

void SocketCore::Package::Pack(std::string& buffer, const Handler& handler) {
    handler(std::exchange(buffer, {}));
}

std::string SocketCore::Package::OpenHeader(std::string_view header) {
    std::string clear(header);
    // This starts the frame's key stream on the 10 bytes after the id; Continue later carries it
    // on through the payload.
    if (cipher_) clear.replace(Frame::kIdSize, clear.npos, cipher_->Decode(header.substr(Frame::kIdSize)));
    if (PayloadLength(clear) > Frame::kLongestPayload) {
        throw std::length_error(fmt::format("the server announced a frame of {} bytes", PayloadLength(clear)));
    }
    return clear;
}

void SocketCore::Package::Unpack(std::string& buffer, const Handler& handler) {
    std::string_view rest = buffer;
    while (rest.size() >= Frame::kHeaderSize) {
        if (header_.empty()) header_ = OpenHeader(rest.substr(0, Frame::kHeaderSize));
        const size_t length = PayloadLength(header_);
        // The loop condition guarantees a full header, so the subtraction cannot wrap. An
        // incomplete payload waits for more bytes, with header_ kept.
        if (rest.size() - Frame::kHeaderSize < length) break;
        const std::string_view payload = rest.substr(Frame::kHeaderSize, length);
        // Emptying header_ makes the next round open the following frame's header.
        handler(std::exchange(header_, {}) + (cipher_ ? cipher_->Continue(payload) : std::string(payload)));
        rest.remove_prefix(Frame::kHeaderSize + length);
    }
    // Only whole frames are removed. With 30 bytes buffered and a payload of 8, the first 20 go
    // and 10 stay.
    buffer.erase(0, buffer.size() - rest.size());
}

}  // namespace Orv::Network
