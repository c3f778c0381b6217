#include "engine/net/tcp_connection.hpp"

#include <algorithm>
#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <mutex>
#include <thread>

#include "engine/base/guard.hpp"

namespace Engine {

using asio::ip::tcp;

// Everything that touches the socket runs on this worker's thread.
class TcpConnection::Worker {
public:
    Worker(std::unique_ptr<FrameSplitter> splitter, Callbacks callbacks)
        : splitter_(std::move(splitter)), callbacks_(std::move(callbacks)) {}

    ~Worker() {
        Stop();
        if (thread_.joinable()) thread_.join();
    }

    void Connect(const std::string& host, int port, float timeoutSeconds) {
        if (!Advance(State::New, State::Connecting)) {
            Log::Error("A connection can be opened only once");
            return;
        }
        Raise(callbacks_.connecting);
        deadline_.expires_after(std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000)));
        deadline_.async_wait([this](asio::error_code cancelled) {
            if (!cancelled) FailAttempt("timed out");
        });
        asio::post(io_, [this, host, port] { Resolve(host, port); });
        thread_ = std::thread([this] { io_.run(); });
    }

    bool IsConnected() const { return state_ == State::Connected; }

    bool Send(std::string_view bytes) {
        const std::lock_guard lock(packMutex_);
        if (!IsConnected()) return false;
        unpacked_ += bytes;
        splitter_->Pack(unpacked_, [this](std::string_view packed) {
            asio::post(io_, [this, copy = std::string(packed)] {
                const bool waitingForRoom = !outgoing_.empty();
                outgoing_ += copy;
                if (!waitingForRoom) Write();
            });
        });
        return true;
    }

    void Close() {
        if (Stop() == State::Connected) Raise(callbacks_.disconnected);
    }

private:
    enum class State { New, Connecting, Connected, Over };

    // A name lookup cannot be interrupted, so it runs on a thread that nobody waits for and leaves its answer here.
    struct Mailbox {
        std::mutex mutex;
        Worker* worker = nullptr;
    };

    template <class Callback, class... Args>
    static void Raise(const Callback& callback, const Args&... args) {
        if (callback) RunGuarded("a connection's callback", [&] { callback(args...); });
    }

    bool Advance(State from, State to) { return state_.compare_exchange_strong(from, to); }

    // From any thread; gives the state that it ended.
    State Stop() {
        const State previous = state_.exchange(State::Over);
        const std::lock_guard lock(mailbox_->mutex);
        mailbox_->worker = nullptr;
        // Behind whatever was sent before.
        asio::post(io_, [this] { CloseSocket(); });
        return previous;
    }

    void CloseSocket() {
        state_ = State::Over;
        asio::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        deadline_.cancel();
    }

    void FailAttempt(const std::string& reason) {
        if (!Advance(State::Connecting, State::Over)) return;
        CloseSocket();
        Raise(callbacks_.connectFailed, reason);
    }

    void Resolve(const std::string& host, int port) {
        if (host.empty() || port <= 0 || !std::in_range<uint16_t>(port)) return FailAttempt("no such address");
        asio::error_code notNumeric;
        const asio::ip::address address = asio::ip::make_address(host, notNumeric);
        if (!notNumeric) return Open({address, static_cast<uint16_t>(port)});
        std::thread(LookUp, mailbox_, host, port).detach();
    }

    static void LookUp(std::shared_ptr<Mailbox> mailbox, std::string host, int port) {
        asio::io_context io;
        asio::error_code error;
        const auto results = tcp::resolver(io).resolve(host, std::to_string(port), error);
        std::vector<tcp::endpoint> found(results.begin(), results.end());
        std::ranges::stable_partition(found, [](const tcp::endpoint& one) { return one.address().is_v4(); });

        const std::lock_guard lock(mailbox->mutex);
        Worker* worker = mailbox->worker;
        if (!worker) return;
        asio::post(worker->io_, [worker, found, reason = "cannot resolve " + host + ": " + error.message()] {
            found.empty() ? worker->FailAttempt(reason) : worker->Open(found.front());
        });
    }

    void Open(const tcp::endpoint& endpoint) {
        if (state_ != State::Connecting) return;
        socket_.async_connect(endpoint, [this](asio::error_code error) {
            if (!error) socket_.set_option(tcp::socket::keep_alive(true), error);
            if (!error) socket_.set_option(tcp::no_delay(true), error);
            if (!error) socket_.non_blocking(true, error);
            if (error) return FailAttempt(error.message());
            if (!Advance(State::Connecting, State::Connected)) return;
            deadline_.cancel();
            Raise(callbacks_.connected);
            Read();
        });
    }

    void Read() {
        socket_.async_read_some(asio::buffer(chunk_), [this](asio::error_code error, size_t count) {
            incoming_.append(chunk_.data(), count);
            if (error || !IsConnected() || !Deliver()) return CloseSocket();
            Read();
        });
    }

    bool Deliver() {
        return RunGuarded("a connection's splitter", [this] {
            splitter_->Unpack(incoming_, [this](std::string_view frame) {
                if (IsConnected()) Raise(callbacks_.frame, frame);
            });
        });
    }

    // Hands the system what it takes at once, so that a last message before Close still leaves.
    void Write() {
        asio::error_code error;
        outgoing_.erase(0, socket_.write_some(asio::buffer(outgoing_), error));
        if (error && error != asio::error::would_block) return CloseSocket();
        if (outgoing_.empty()) return;
        socket_.async_wait(tcp::socket::wait_write,
                           [this](asio::error_code failure) { failure ? CloseSocket() : Write(); });
    }

    const std::unique_ptr<FrameSplitter> splitter_;
    const Callbacks callbacks_;
    std::atomic<State> state_ = State::New;
    const std::shared_ptr<Mailbox> mailbox_{new Mailbox{{}, this}};
    std::mutex packMutex_;
    std::string unpacked_;

    asio::io_context io_;
    tcp::socket socket_{io_};
    asio::steady_timer deadline_{io_};
    std::array<char, 1 << 14> chunk_;
    std::string incoming_;
    std::string outgoing_;
    std::thread thread_;
};

TcpConnection::TcpConnection(std::unique_ptr<FrameSplitter> splitter, Callbacks callbacks)
    : worker_(std::make_unique<Worker>(std::move(splitter), std::move(callbacks))) {}

TcpConnection::~TcpConnection() = default;

void TcpConnection::Connect(const std::string& host, int port, float timeoutSeconds) {
    worker_->Connect(host, port, timeoutSeconds);
}

bool TcpConnection::IsConnected() const {
    return worker_->IsConnected();
}

bool TcpConnection::Send(std::string_view bytes) {
    return worker_->Send(bytes);
}

void TcpConnection::Close() {
    worker_->Close();
}

}  // namespace Engine
