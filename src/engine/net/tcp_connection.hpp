#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Knows where the frames of a byte stream begin and end.
class FrameSplitter {
public:
    using Handler = std::function<void(std::string_view bytes)>;

    virtual ~FrameSplitter() = default;

    // On the sender's thread: takes bytes from the front of `buffer` and hands on what is to go over the wire.
    virtual void Pack(std::string& buffer, const Handler& handler) = 0;

    // On the worker: takes each whole frame from the front of `buffer`, hands it on and leaves the rest. Throwing ends
    // the connection.
    virtual void Unpack(std::string& buffer, const Handler& handler) = 0;
};

// One client connection, with keep-alive and a worker thread of its own; no call waits for the network. It connects
// once: make a new one to try again. Destroying it cancels whatever is pending, and no callback runs after that.
class TcpConnection {
public:
    struct Callbacks {
        // Inside Connect.
        std::function<void()> connecting;
        // On the worker. An attempt ends in exactly one of these two, unless it is closed first.
        std::function<void()> connected;
        std::function<void(const std::string& reason)> connectFailed;
        // On the worker.
        FrameSplitter::Handler frame;
        // Inside Close, and only if it was connected. The peer's closing raises nothing: IsConnected turns false.
        std::function<void()> disconnected;
    };

    TcpConnection(std::unique_ptr<FrameSplitter> splitter, Callbacks callbacks);
    // Not from one of its own callbacks.
    ~TcpConnection();

    // Resolves the host, preferring IPv4, and connects; the time-out covers both.
    void Connect(const std::string& host, int port, float timeoutSeconds = 10);

    // From any thread.
    bool IsConnected() const;

    // Queues the bytes; false when not connected.
    [[nodiscard]] bool Send(std::string_view bytes);

    void Close();

private:
    class Worker;

    std::unique_ptr<Worker> worker_;
};

}  // namespace Engine
