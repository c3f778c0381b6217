/*
 * Tests the client's socket from the bytes upwards: the frame layout, the cipher and the splitting
 * of a stream first, then whole connections to a local server. In the connection tests the fixed
 * step of the loop drives the socket, and the fixture gathers its announcements and received
 * payloads through the message system. A state and its announcement are checked apart, because the
 * state changes at once and the announcement follows about a second later.
 */
#include "core/message_system.hpp"
#include "engine/net/crypto.hpp"
#include "engine/time/loop.hpp"
#include "engine/time/time.hpp"
#include "game_server.hpp"
#include "net/binary_converter.hpp"
#include "net/frame.hpp"
#include "net/network_system.hpp"

using namespace Engine;
using namespace Orv;
using namespace Orv::Network;
using namespace std::string_literals;
using namespace testing;
using namespace Testing;

namespace {

using Wire = EngineTest;

TEST_F(Wire, FramesAreByteExact) {
    // 3104 is 0x0C20 and goes out as 20 0c, followed by the length 3 twice and two zero bytes.
    EXPECT_EQ(Crypto::Hex(Frame::Write({3104, "abc"s})), "200c03000000030000000000616263");
    // The id is cut to its low two bytes, so 0x10191 becomes 0x0191.
    EXPECT_EQ(Crypto::Hex(Frame::Write({0x10191, ""s})), "910100000000000000000000");
    EXPECT_EQ(Crypto::Hex(SocketCore::KeepAlive(1, 0x1234, 0x01020304)), "010000003412000004030201");
}

TEST_F(Wire, TheCipherIsStandardOnlyForItsFirstCall) {
    RC4 cipher("Key");
    // The second argument limits the output to the first nine bytes of the text.
    EXPECT_EQ(Crypto::Hex(cipher.Encode("Plaintext and more", 9)), "bbf316e8d940af0ad3");
    const std::string second = cipher.Encode("Plaintext");
    // The second call neither starts over nor carries on the standard stream, which is how the
    // server's KeyStream behaves between frames.
    EXPECT_NE(second, RC4("Key").Encode("Plaintext"));
    EXPECT_NE(second, RC4("Key").Encode("PlaintextPlaintext").substr(9));
}

TEST_F(Wire, AnyCutOfTheStreamGivesTheSameFrames) {
    const std::vector<std::string> payloads = {"one", "", std::string(40000, 'x'), "last"};
    for (const bool enciphered : {false, true}) {
        GameServer server;
        if (enciphered) server.UseCipher();
        std::string stream;
        // Enciphered once and in order; the same stream is then cut up in different ways.
        for (const std::string& payload : payloads) stream += server.Framed(407, payload);

        // The shorter pieces cut through the 12-byte headers, and the last takes all 40055 bytes
        // at once.
        for (const size_t piece : {1, 7, 13, 100000}) {
            // Reading a frame changes the cipher, so each way of cutting begins with a fresh one.
            const RC4 cipher(Settings::Text("network.receiveKey"));
            SocketCore::Package splitter(enciphered ? std::optional(cipher) : std::nullopt);
            std::string buffer;
            std::vector<std::string> read;
            for (size_t at = 0; at < stream.size(); at += piece) {
                buffer += stream.substr(at, piece);
                // Unpack removes the frames it has read and leaves an unfinished one in the buffer
                // for the next piece.
                splitter.Unpack(buffer, [&](std::string_view frame) {
                    EXPECT_EQ(Frame::Read(frame)._id(), 407);
                    read.push_back(Frame::Read(frame)._byteArray());
                });
            }
            EXPECT_TRUE(read == payloads && buffer.empty()) << enciphered << ", pieces of " << piece;
        }
    }
}

TEST_F(Wire, ConvertsBetweenIntegersAndBits) {
    const std::vector<bool> bits = BinaryConverter::ToBinary(-6), wide = BinaryConverter::ToBinary(int64_t{1} << 40);
    // The lowest bit comes first: -6 ends in 010 and has its sign in bit 31. A 64-bit number gives
    // a longer list, which the way back refuses.
    EXPECT_TRUE(!bits[0] && bits[1] && bits[31] && wide[40]);
    EXPECT_EQ(BinaryConverter::ToNumeral(&bits), -6);
    EXPECT_THROW(BinaryConverter::ToNumeral(&wide), std::invalid_argument);
    EXPECT_THROW(BinaryConverter::ToNumeral(nullptr), std::invalid_argument);
}

class Socket : public EngineTest, public Tracked {
protected:
    Socket() {
        for (const char* type : {"NS_Connectting", "NS_Connected", "NS_Connect_Failed", "NS_Disconnected"}) {
            MessageSystem::AddListener(type, {this, [this](const IMessage& message) {
                                                  EXPECT_EQ(SocketCore::SenderOf(message), &socket);
                                                  states.push_back(*message.Payload<std::string>());
                                              }});
        }
        MessageSystem::AddListener("ENeTimeSyncS",
                                   {this, [this](const IMessage& message) {
                                        received.push_back(message.Payload<MessageInfo>()->_byteArray());
                                    }});
        // Without this the socket would not advance while frames run.
        Loop::At(Phase::FixedStep) += {&socket, &SocketCore::update};
        socket.SetupConnectData("127.0.0.1", server.Port());
    }

    [[nodiscard]] bool Reaches(NetState state) {
        return RunUntil([&] { return socket.State() == state; });
    }

    GameServer server;
    SocketCore socket{nullptr};
    std::vector<std::string> states, received;
};

TEST_F(Socket, QueuesWhileConnectingAndAnnouncesStatesASecondLate) {
    // On a socket that was never connected this is announced to nobody, as the final list of
    // states shows.
    socket.disconnect();
    socket.pushSendMessage(401, "first");
    socket.connect();
    socket.pushSendMessage(403, "second");
    ASSERT_TRUE(Reaches(NetState::NS_Connected));
    const double connectedAt = Time::Now();
    // Connecting while connected changes nothing and adds no announcement.
    socket.connect();
    ASSERT_TRUE(RunUntil([&] { return states.size() == 2; }));
    EXPECT_NEAR(Time::Now() - connectedAt, 1, 0.05);
    EXPECT_EQ(server.Next()._byteArray(), "first");
    EXPECT_EQ(server.Next()._byteArray(), "second");

    socket.disconnect();
    EXPECT_EQ(socket.State(), NetState::NS_Disconnected);
    EXPECT_TRUE(RunUntil([&] { return server.ClientLeft(); }));
    RunSeconds(1.2f);
    EXPECT_THAT(states, AllOf(UnorderedElementsAre("NS_Connectting", "NS_Connected", "NS_Disconnected")));
}

TEST_F(Socket, HeldMessagesArriveLaterInOrder) {
    // The hold is static and so applies to every socket, which is why it must be released again.
    SocketCore::HoldReceiveHandle(true);
    socket.pushRecMessage(407, "a");
    socket.connect();
    server.Send(server.Framed(407, "b") + server.Framed(60000, "nobody's") + server.Framed(407, ""));
    server.Hangup();
    // TCP delivers the bytes sent before the end of the stream, so by the time the closing is seen
    // the frames have come in.
    ASSERT_TRUE(Reaches(NetState::NS_Connected) && RunUntil([&] { return !socket.IsConnect(); }));
    EXPECT_THAT(received, IsEmpty());
    SocketCore::HoldReceiveHandle(false);
    // One update hands over the whole queue, and the frame without a listener does not stop those
    // behind it.
    socket.update();
    EXPECT_THAT(received, ElementsAre("a", "b", ""));
    // The peer's closing is no change of state.
    EXPECT_EQ(socket.State(), NetState::NS_Connected);
}

TEST_F(Socket, AFailedAttemptIsAnnouncedOnce) {
    TcpServer refusing(TcpServer::Mode::Refuse);
    // The first attempt fails at the port and the second at the name, whose empty parts make it
    // invalid. The second also starts from the failed state.
    for (const char* host : {"127.0.0.1", "no..such..host"}) {
        states.clear();
        socket.connect(host, refusing.Port());
        ASSERT_TRUE(RunUntil([&] { return states.size() == 2; }));
        RunSeconds(2);
        EXPECT_THAT(states, UnorderedElementsAre("NS_Connectting", "NS_Connect_Failed")) << host;
        EXPECT_EQ(socket.State(), NetState::NS_Connect_Failed);
    }
}

TEST_F(Socket, AReplacedAttemptSaysNothingMore) {
    TcpServer refusing(TcpServer::Mode::Refuse);
    socket.connect("127.0.0.1", refusing.Port());
    // The address given above was for that attempt only; this one uses the address from the setup.
    socket.connect();
    ASSERT_TRUE(Reaches(NetState::NS_Connected));
    // Leaves time for the refusal of the first attempt, which must not touch the new connection's
    // state.
    RunSeconds(2);
    EXPECT_EQ(socket.State(), NetState::NS_Connected);
}

TEST_F(Socket, AnOversizeFrameClosesTheConnection) {
    socket.connect();
    // The length is 0xFFFFFFF8. Adding the 12 header bytes in 32 bits would wrap round to 4 and
    // make the frame look tiny. The good frame before it is still delivered.
    server.Send(server.Framed(407, "good") + "\x97\x01\xF8\xFF\xFF\xFF\xF8\xFF\xFF\xFF\0\0"s);
    EXPECT_TRUE(RunUntil([&] { return server.ClientLeft() && !received.empty(); }));
    EXPECT_FALSE(socket.IsConnect());
    EXPECT_THAT(received, ElementsAre("good"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("4294967288 bytes")));
}

TEST_F(Socket, ABuildAddressBecomesAHostName) {
    Settings::Override("network.buildHost", "{0}.orv.example");
    // The connection type must be set before the address, since the host name is made during the
    // setup: dots become dashes and the result replaces {0}.
    NetworkSystem::connectType = NetworkConfig::ConnectType::Build;
    socket.SetupConnectData("10.0.0.7", 7900);
    EXPECT_EQ(socket.ConnectData().ip, "10-0-0-7.orv.example");
}

}  // namespace
