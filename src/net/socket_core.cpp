/*
 * Passes messages and states between a connection's worker and the thread that calls update(). The
 * worker's callbacks push frames and states into queues under a mutex; update() posts the frames
 * to the bus, writes the waiting sends to the connection and then adopts the new states. A send
 * may be queued before there is a connection, since it stays there until NS_Connected has been
 * adopted. A new attempt replaces the connection object and builds the ciphers afresh from their
 * keys.
 */
#include "net/socket_core.hpp"

#include <vector>

#include "core/message_system.hpp"
#include "engine/base/format.hpp"
#include "engine/base/log.hpp"
#include "engine/io/settings.hpp"
#include "net/byte_buffer.hpp"
#include "net/frame.hpp"
#include "net/network_system.hpp"

namespace Orv::Network {

using namespace Engine;

namespace {

// Hundredths of a second.
constexpr int kStateDelay = 100;

// The list is never deleted, so a socket destroyed late in the program's exit can still take
// itself off it.
std::vector<SocketCore*>& LivingSockets() {
    static auto* const sockets = new std::vector<SocketCore*>;
    return *sockets;
}

}  // namespace

std::string_view BusKey(NetState state) {
    constexpr auto kNames =
        std::to_array<std::string_view>({"NS_Null", "NS_Connect", "NS_Connected", "NS_Connect_Failed", "NS_Connectting",
                                         "NS_Connect_Error", "NS_Disconnect", "NS_Disconnected", "NS_Reconnect_GS"});
    // The names must keep the enum's order, as the distance from NS_Null is the index:
    // NS_Connect_Failed lies 3 past it and picks the fourth name. A value outside the enum makes
    // at() throw.
    return kNames.at(static_cast<int>(state) - static_cast<int>(NetState::NS_Null));
}

SocketCore::SocketCore(IMessageDispatcher* dispatcher) : messageDispatcher(dispatcher) {
    LivingSockets().push_back(this);
}

SocketCore::~SocketCore() {
    std::erase(LivingSockets(), this);
}

SocketCore* SocketCore::SenderOf(const IMessage& message) {
    // Only addresses are compared, so a sender of another kind is never used as a socket.
    const auto found = std::ranges::find(LivingSockets(), message.Sender().Get());
    return found == LivingSockets().end() ? nullptr : *found;
}

template <class T>
void SocketCore::Push(std::deque<T>& queue, T item) {
    const std::lock_guard lock(mutex_);
    queue.push_back(std::move(item));
}

template <class T>
std::optional<T> SocketCore::Take(std::deque<T>& queue) {
    // The lock is gone once the item is returned, so a listener that runs inside a drain loop can
    // queue more without a deadlock.
    const std::lock_guard lock(mutex_);
    if (queue.empty()) return std::nullopt;
    std::optional<T> first = std::move(queue.front());
    queue.pop_front();
    return first;
}

void SocketCore::SetupConnectData(std::string_view ip, int port) {
    connectData = {std::string(ip), port};
    if (NetworkSystem::connectType != NetworkConfig::ConnectType::Build) return;
    // The dots become dashes before the address goes into the host pattern: a.b.c turns into
    // a-b-c, and the default pattern adds nothing to it.
    connectData.ip = Format(Settings::Text("network.buildHost", "{0}"), ReplaceAll(ip, ".", "-"));
}

void SocketCore::connect() {
    if (!connectData.ip.empty()) connect(connectData.ip, connectData.port);
}

void SocketCore::connect(const std::string& ip, int port) {
    if (IsConnect()) return;
    // The old connection's worker ends here, so nothing of it can arrive behind the new attempt.
    _socket.reset();
    // The ciphers change with the frames they treat, so a new connection needs fresh ones. This
    // must come before the Package below takes its copy of the receiving cipher.
    initializeEnerypt(enableEncrypt);

    TcpConnection::Callbacks callbacks;
    callbacks.connecting = [this] { Push(_NetStates, NetState::NS_Connectting); };
    callbacks.connected = [this] { Push(_NetStates, NetState::NS_Connected); };
    callbacks.disconnected = [this] { Push(_NetStates, NetState::NS_Disconnected); };
    callbacks.frame = [this](std::string_view frame) { Push(_recMessages, Frame::Read(frame)); };
    callbacks.connectFailed = [this, ip, port](const std::string& reason) {
        Log::Warning("Cannot connect to {}:{}: {}", ip, port, reason);
        Push(_NetStates, NetState::NS_Connect_Failed);
    };
    _socket = std::make_unique<TcpConnection>(std::make_unique<Package>(receiverDncrypt), std::move(callbacks));
    _socket->Connect(ip, port);
}

void SocketCore::disconnect() {
    if (!_socket || _state != NetState::NS_Connected) return;
    _socket->Close();
    // Set directly and not through the queue, so handleSend stops at once.
    _state = NetState::NS_Disconnected;
    initializeEnerypt(enableEncrypt);
}

void SocketCore::Release() {
    disconnect();
    _socket.reset();
}

bool SocketCore::IsConnect() const {
    return _socket && _socket->IsConnected();
}

std::string SocketCore::ToString() const {
    return fmt::format("{}({}:{})", ShortTypeName(typeid(*this)), connectData.ip, connectData.port);
}

void SocketCore::update() {
    handleReceive();
    handleSend();
    // States come last: frames queued ahead of a disconnect are posted before it is adopted, and
    // after NS_Connected the waiting sends go out in the next update.
    handleState();
}

void SocketCore::handleSend() {
    if (!IsConnect() || _state != NetState::NS_Connected) return;
    while (const std::optional<MessageInfo> message = Take(_sendMessages)) {
        if (_socket->Send(Frame::Write(*message, sendEncrypt ? &*sendEncrypt : nullptr))) continue;
        Log::Error("{} could not send message {}: the connection is closed", ToString(), message->_id());
        disconnect();
    }
}

void SocketCore::handleReceive() {
    if (_holdReceiver) return;
    while (std::optional<MessageInfo> message = Take(_recMessages)) {
        const std::string key = BusKey(message->_id());
        Post(nullptr, key, std::move(*message), 0);
    }
}

void SocketCore::handleState() {
    while (const std::optional<NetState> state = Take(_NetStates)) {
        // The state counts from now on but is announced later, so a listener may hear of one that
        // the socket has already left. State() tells the current one.
        _state = *state;
        Post(this, BusKey(*state), std::string(BusKey(*state)), kStateDelay);
    }
}

void SocketCore::Post(MessageSender sender, std::string_view type, std::any data, int delay) {
    // A socket may have been made before the bus.
    if (!messageDispatcher) messageDispatcher = MessageSystem::GetDispatcherInstance();
    if (messageDispatcher) messageDispatcher->SendMessage(sender, type, std::move(data), delay);
}

void SocketCore::initializeEnerypt(bool enable) {
    // With enable set, both settings must hold a key, because RC4 throws for an empty one.
    sendEncrypt = enable ? std::optional(RC4(Settings::Text("network.sendKey"))) : std::nullopt;
    receiverDncrypt = enable ? std::optional(RC4(Settings::Text("network.receiveKey"))) : std::nullopt;
    enableEncrypt = enable;
}

void SocketCore::Send(int id, const google::protobuf::MessageLite& message) {
    // Serialized at once, so the caller may change or drop the message afterwards.
    pushSendMessage(id, message.SerializeAsString());
}

void SocketCore::pushRecMessage(int id, std::string bytes) {
    Push(_recMessages, createMessage(id, std::move(bytes)));
}

void SocketCore::pushSendMessage(int id, std::string bytes) {
    Push(_sendMessages, createMessage(id, std::move(bytes)));
}

void SocketCore::HoldReceiveHandle(bool enabled) {
    Log::Info("HoldReceiveHandle = {}", ToText(enabled));
    _holdReceiver = enabled;
}

std::string SocketCore::KeepAlive(uint32_t onOff, uint32_t keepAliveTime, uint32_t keepAliveInterval) {
    Utils::ByteBuffer block;
    // The values are written in the order of the parameters.
    for (const uint32_t value : {onOff, keepAliveTime, keepAliveInterval}) block.WriteUInt32(value);
    return block.ToArray();
}

}  // namespace Orv::Network
