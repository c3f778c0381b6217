/*
 * Gives tests two kinds of server on the loopback interface. TcpServer uses sockets that do not
 * block and is polled from the test's own thread between frames, so the code under test keeps
 * running while it waits. WebServer answers on other threads, and shares its handlers and its
 * request log with the test under a mutex.
 */
#include "support/loopback.hpp"

#include <httplib.h>
#include <netinet/tcp.h>
#include <openssl/x509.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/base/text.hpp"
#include "support/engine_test.hpp"

namespace Testing {
namespace {

constexpr const char* kHost = "127.0.0.1";

void BypassProxies() {
    // The star exempts every host, so a proxy set in the environment does not get the loopback
    // requests.
    setenv("no_proxy", "*", 1);
}

std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kHost), -1, -1, 0);
    // Issuer and subject are the same name, and the key below signs its own certificate, so no
    // known authority vouches for it.
    X509_set_issuer_name(certificate.get(), name);
    // The offsets are seconds from now: valid from an hour ago until an hour ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // The signature covers the fields set above, so it has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

// The condition is tested before the first frame, so one that already holds costs no frame and no
// pause.
bool RunUntil(const std::function<bool()>& condition) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 30s;
    while (!condition()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
        RunFrames();
    }
    return true;
}

// Without SOCK_NONBLOCK, accepting with no client waiting would stop the test's thread, and with
// it the frames that the client may need.
TcpServer::TcpServer(Mode mode) : listener_(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    BypassProxies();
    // The port is left at zero, which asks the system for a free one; getsockname then writes the
    // chosen port back into `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener_, generic, size) != 0 || getsockname(listener_, generic, &size) != 0 ||
        (mode == Mode::Listen && listen(listener_, SOMAXCONN) != 0)) {
        throw std::runtime_error("cannot open a loopback port");
    }
    port_ = ntohs(address.sin_port);
}

TcpServer::~TcpServer() {
    Hangup();
    close(listener_);
}

std::string TcpServer::Url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", kHost, port_, path);
}

// A failed accept leaves `client_` negative, so the next call tries again. While one client is
// held, others stay in the queue until Hangup.
bool TcpServer::HasClient() {
    if (client_ >= 0) return true;
    client_ = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Small sends go out at once instead of being held back to be merged.
    const int on = 1;
    return client_ >= 0 && setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

// Reads until nothing is waiting. A count of zero is an orderly close, and an error other than
// EAGAIN is a broken connection; both mark the client as gone, but the bytes already received
// stay.
const std::string& TcpServer::Received() {
    char block[1 << 16];
    while (HasClient() && !clientLeft_) {
        const ssize_t count = recv(client_, block, sizeof block, 0);
        if (count < 0 && errno == EAGAIN) break;
        clientLeft_ = count <= 0;
        if (count > 0) received_.append(block, count);
    }
    return received_;
}

bool TcpServer::ClientLeft() {
    Received();
    return clientLeft_;
}

std::string TcpServer::Receive(size_t count) {
    // Received is called first because it also updates `clientLeft_`. A departed client ends the
    // wait early: asked for 5 bytes when only 3 came, this returns the 3.
    EXPECT_TRUE(RunUntil([&] { return Received().size() >= count || clientLeft_; }));
    std::string taken = received_.substr(0, count);
    received_.erase(0, count);
    return taken;
}

void TcpServer::Send(std::string_view bytes) {
    EXPECT_TRUE(RunUntil([&] {
        if (!HasClient()) return false;
        // The socket may take only part of the bytes, so the rest is tried again after the next
        // frame. MSG_NOSIGNAL turns a write to a closed connection into an error instead of a
        // signal that would end the process.
        const ssize_t count = send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count > 0) bytes.remove_prefix(count);
        // An error other than EAGAIN also ends the wait, since trying again would not help.
        return bytes.empty() || (count < 0 && errno != EAGAIN);
    }));
}

void TcpServer::Hangup() {
    if (client_ < 0) return;
    // Unread bytes would turn the close into a reset.
    Received();
    // The negative value lets HasClient accept the next client, which must not inherit the old
    // one's bytes or its departure.
    close(std::exchange(client_, -1));
    clientLeft_ = false;
    received_.clear();
}

// What the server threads share with the test. `handlers` and `requests` are used only under
// `mutex`; the constructor sets the other members.
struct WebServer::Running {
    void Answer(const httplib::Request& in, httplib::Response& out) {
        // For a repeated parameter the first value is kept: "a=1&a=2" gives "1". For repeated
        // headers the last one wins.
        Request request{in.method, in.path, in.target, in.body, {}, {in.params.begin(), in.params.end()}};
        for (const auto& [name, value] : in.headers) request.headers[Engine::ToLower(name)] = value;

        std::unique_lock lock(mutex);
        // Logged before the handler is looked up, so requests answered with 404 are in the list
        // too.
        requests.push_back(request);
        // A copy is taken so that Handle can replace the entry while this one runs. With the lock
        // released before the call, a handler may itself use Handle or Requests without a
        // deadlock.
        const auto handler = handlers.contains(in.path) ? handlers[in.path] : nullptr;
        lock.unlock();

        const Reply reply = handler ? handler(request) : Reply{.status = 404};
        // Left unset, the status becomes 200, or 206 for a range.
        if (reply.status != 200) out.status = reply.status;
        out.body = reply.body;
        out.headers = {reply.headers.begin(), reply.headers.end()};
    }

    std::unique_ptr<httplib::Server> server;
    std::string base;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, std::function<Reply(const Request&)>> handlers;
    std::vector<Request> requests;
};

WebServer::WebServer(Security security) : running_(std::make_unique<Running>()) {
    BypassProxies();
    const bool tls = security == Security::UntrustedTls;
    running_->server = tls ? MakeSelfSignedServer() : std::make_unique<httplib::Server>();
    httplib::Server& server = *running_->server;
    // The raw pointer stays valid because the destructor joins the server thread before `running_`
    // is freed.
    const auto answer = std::bind_front(&Running::Answer, running_.get());
    // The pattern matches every path, so the choice of answer is left to the handler map, which
    // can change while the server runs.
    server.Get(".*", answer).Post(".*", httplib::Server::Handler(answer));
    // An idle connection would hold up the end of the test.
    server.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, makes the port known for the address and lets a
    // failure be thrown to the caller.
    const int port = server.bind_to_any_port(kHost);
    if (port < 0) throw std::runtime_error("cannot open a loopback port");
    running_->base = fmt::format("{}://{}:{}", tls ? "https" : "http", kHost, port);
    running_->thread = std::thread([&server] { server.listen_after_bind(); });
    // A server that is not running yet would miss the order to stop.
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

WebServer::~WebServer() {
    // Stopping makes listen_after_bind return, which lets the join finish. Destroying a thread
    // that was not joined would end the process.
    running_->server->stop();
    running_->thread.join();
}

std::string WebServer::Url(std::string_view path) const {
    return running_->base + std::string(path);
}

void WebServer::Serve(const std::string& path, Reply reply) {
    // The reply is copied for each request, so it can be served many times.
    Handle(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void WebServer::Handle(const std::string& path, std::function<Reply(const Request&)> handler) {
    const std::lock_guard lock(running_->mutex);
    running_->handlers[path] = std::move(handler);
}

std::vector<WebServer::Request> WebServer::Requests() const {
    // The caller gets a copy made under the lock, as a server thread may be adding to the list.
    const std::lock_guard lock(running_->mutex);
    return running_->requests;
}

}  // namespace Testing
