#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Real servers on the loopback interface, each on a free port.
namespace Testing {

// Runs frames, with short real pauses for the network, until the condition holds. False when that takes half a minute.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition);

// A TCP server that the test works by hand, for one client at a time. A client can connect before it is accepted.
class TcpServer {
public:
    // A port can be bound without anyone listening, so that connections to it are refused.
    enum class Mode { Listen, Refuse };

    explicit TcpServer(Mode mode = Mode::Listen);
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path = "/") const;

    // Takes a waiting client, when it has none. Never waits.
    bool HasClient();
    // What the client has sent and Receive has not taken. Never waits.
    const std::string& Received();
    // The client has closed its end.
    bool ClientLeft();

    // These two run frames until they can be done. Receive gives less only when the bytes never came.
    std::string Receive(size_t count);
    void Send(std::string_view bytes);

    // Closes the connection; the next client can then be accepted.
    void Hangup();

private:
    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    bool clientLeft_ = false;
    std::string received_;
};

// An HTTP server on threads of its own. It honours ranges, and answers 404 for a path that it was not given.
class WebServer {
public:
    struct Request {
        std::string method, path;
        // The path with its query, as it was sent.
        std::string target;
        std::string body;
        // Names are in lower case.
        std::map<std::string, std::string> headers;
        // Of the query and of a form, decoded.
        std::map<std::string, std::string> parameters;
    };

    struct Reply {
        std::string body;
        int status = 200;
        std::map<std::string, std::string> headers;
    };

    // With a certificate that it has signed itself.
    enum class Security { None, UntrustedTls };

    explicit WebServer(Security security = Security::None);
    ~WebServer();

    std::string Url(std::string_view path = "") const;

    // For GET and POST, in place of an earlier answer. A handler runs on a server thread.
    void Serve(const std::string& path, Reply reply);
    void Handle(const std::string& path, std::function<Reply(const Request&)> handler);

    // All so far, in order.
    std::vector<Request> Requests() const;

private:
    struct Running;

    std::unique_ptr<Running> running_;
};

}  // namespace Testing
