#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/message.hpp"
#include "net/rc4.hpp"
#include "proto/message_info.hpp"

namespace Engine {
class TcpConnection;
}

namespace Orv::Network {

enum class NetState {
    NS_Null = 10000000,
    NS_Connect,
    NS_Connected,
    NS_Connect_Failed,
    NS_Connectting,
    NS_Connect_Error,
    NS_Disconnect,
    NS_Disconnected,
    NS_Reconnect_GS,
};

// The state's name, which is the bus message type that announces it.
std::string_view BusKey(NetState state);
using Orv::BusKey;

// One TCP connection to a game server. The connection's worker only fills queues; the main thread drains them onto the
// bus, a message under the BusKey of its id, and a change of state one second late with this socket as its sender.
class SocketCore : public Engine::Tracked {
public:
    struct Connect {
        std::string ip;
        int port = 0;
    };

    class Package;

    explicit SocketCore(IMessageDispatcher* dispatcher);
    virtual ~SocketCore();

    // The socket that announced a state; none for a message from anything else.
    static SocketCore* SenderOf(const IMessage& message);

    // Connects nothing. Set the connection type of the NetworkSystem first: Build turns the address into a host name.
    void SetupConnectData(std::string_view ip, int port);
    const Connect& ConnectData() const { return connectData; }

    // Replaces any connection that is not established. An attempt ends in NS_Connected or NS_Connect_Failed.
    void connect();
    void connect(const std::string& ip, int port);
    // Only in the state NS_Connected.
    void disconnect();
    // Gives up an attempt that is still under way too, and waits for the worker: for the end of the application.
    void Release();

    bool IsConnect() const;
    NetState State() const { return _state; }
    std::string ToString() const;

    // The receive, send and state steps, in that order.
    void update();
    virtual void handleSend();
    virtual void handleReceive();
    virtual void handleState();

    // Switch it before connecting: a connection keeps the receiving cipher that it began with.
    virtual void initializeEnerypt(bool enable);

    // Queued until a send step finds the state NS_Connected.
    virtual void Send(int id, const google::protobuf::MessageLite& message);

    // From any thread.
    void pushRecMessage(int id, std::string bytes);
    void pushSendMessage(int id, std::string bytes);

    // While it is on, received messages stay queued in every socket.
    static void HoldReceiveHandle(bool enabled);
    static bool HoldReceiveHandle() { return _holdReceiver; }

    // The option block that sets a socket's keep-alive.
    static std::string KeepAlive(uint32_t onOff, uint32_t keepAliveTime, uint32_t keepAliveInterval);

private:
    static MessageInfo createMessage(int id, std::string bytes) { return {id, std::move(bytes)}; }

    void Post(MessageSender sender, std::string_view type, std::any data, int delay);

    template <class T>
    void Push(std::deque<T>& queue, T item);
    template <class T>
    std::optional<T> Take(std::deque<T>& queue);

    static inline bool _holdReceiver = false;

    Connect connectData;
    NetState _state = NetState::NS_Null;
    // Guards the three queues.
    std::mutex mutex_;
    std::deque<MessageInfo> _recMessages;
    std::deque<MessageInfo> _sendMessages;
    std::deque<NetState> _NetStates;
    std::optional<RC4> sendEncrypt;
    // Never used itself: each connection's worker gets a copy.
    std::optional<RC4> receiverDncrypt;
    bool enableEncrypt = false;
    IMessageDispatcher* messageDispatcher;
    // Last, so that its worker has ended before the queues go.
    std::unique_ptr<Engine::TcpConnection> _socket;
};

}  // namespace Orv::Network
