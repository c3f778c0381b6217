/*
 * Plays the server's side of the protocol over a real socket: it frames and enciphers what a test
 * sends, and reads, checks and deciphers what the client sends. A frame is a two-byte id, the
 * payload's length twice in four bytes each, two zero bytes and the payload, with numbers low byte
 * first. The id stays in the clear and the rest goes through the cipher in one call. Each
 * direction has its own key stream, which every frame changes, so frames must be sent in the order
 * they were made.
 */
#pragma once

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/settings.hpp"
#include "proto/message_info.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

namespace Testing {

// The game server's end of the wire, with framing and a cipher of its own.
class GameServer : public TcpServer {
public:
    using TcpServer::TcpServer;

    // With the keys of the settings; every connection starts from them.
    void UseCipher() {
        // The keys are named from the client's side, so its sending key deciphers what comes in
        // here.
        incoming_ = KeyStream(Engine::Settings::Text("network.sendKey"));
        outgoing_ = KeyStream(Engine::Settings::Text("network.receiveKey"));
    }

    std::string Framed(int id, const std::string& payload) {
        const std::string length = Bytes(payload.size(), 4);
        const std::string rest = length + length + Bytes(0, 2) + payload;
        return Bytes(id, 2) + (outgoing_ ? outgoing_->Apply(rest) : rest);
    }

    void Tell(int id, const google::protobuf::MessageLite& message) { Send(Framed(id, message.SerializeAsString())); }

    // Waits for the client's next frame; the id is -1 when none came.
    Orv::Network::MessageInfo Next() {
        const std::string header = Receive(12);
        if (header.size() < 12) return {-1, std::string()};
        // A copy peeks at the length.
        const std::string lengths = incoming_ ? KeyStream(*incoming_).Apply(header.substr(2)) : header.substr(2);
        EXPECT_EQ(lengths.substr(4), lengths.substr(0, 4) + Bytes(0, 2));
        const std::string rest = header.substr(2) + Receive(Number(lengths.substr(0, 4)));
        return {static_cast<int>(Number(header.substr(0, 2))), (incoming_ ? incoming_->Apply(rest) : rest).substr(10)};
    }

    template <class Message>
    Message Expect(int id) {
        const Orv::Network::MessageInfo frame = Next();
        EXPECT_EQ(frame._id(), id);
        // A wrong, absent or unreadable frame still yields a default message, so the caller goes
        // on after the failed expectation.
        return frame.Parse<Message>().value_or(Message());
    }

    // Closes, and is ready for the next connection.
    void Drop() {
        Hangup();
        if (incoming_) UseCipher();
    }

private:
    class KeyStream {
    public:
        explicit KeyStream(const std::string& key) {
            std::iota(state_.begin(), state_.end(), 0);
            for (size_t i = 0, j = 0; i < 256; ++i) {
                // The key must not be empty, since its length is the divisor here.
                j = (j + state_[i] + key[i % key.size()]) % 256;
                std::swap(state_[i], state_[j]);
            }
        }

        // The indices start afresh on each call while the shuffled table is kept, so cutting the
        // same bytes into other calls gives another result.
        std::string Apply(std::string bytes) {
            for (size_t n = 0, j = 0; n < bytes.size(); ++n) {
                const size_t i = (n + 1) % 256;
                j = (j + state_[i]) % 256;
                std::swap(state_[i], state_[j]);
                bytes[n] ^= static_cast<char>(state_[(state_[i] + state_[j]) % 256]);
            }
            return bytes;
        }

    private:
        std::vector<size_t> state_ = std::vector<size_t>(256);
    };

    static std::string Bytes(size_t value, int count) {
        std::string bytes;
        // Low byte first, with higher bytes dropped: 401 in two bytes is 145, then 1.
        for (; count > 0; --count, value /= 256) bytes += static_cast<char>(value % 256);
        return bytes;
    }

    static size_t Number(const std::string& bytes) {
        return std::accumulate(bytes.rbegin(), bytes.rend(), size_t{0},
                               [](size_t sum, char byte) { return sum * 256 + static_cast<uint8_t>(byte); });
    }

    std::optional<KeyStream> incoming_, outgoing_;
};

}  // namespace Testing
