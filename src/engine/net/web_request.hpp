#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/time/routine.hpp"

namespace Engine {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes everything but letters, digits and "-._~".
std::string EscapeForUrl(std::string_view text);

// The "file://" address of an absolute path.
std::string FileAddress(std::string_view path);

// One HTTP, HTTPS or "file://" transfer. It moves on in every frame's services pass, on the main thread, and never
// makes a frame wait. Certificates are verified, and redirects lead only to HTTP and HTTPS. Dropping it cancels it.
//
//     const auto request = WebRequest::Send({.url = address});
//     co_await request->UntilDone();
class WebRequest {
public:
    struct Options {
        std::string url;
        TextPairs headers;
        // Makes it a POST of these fields, URL-encoded and in this order.
        std::optional<TextPairs> form;
        // Asks for the bytes from here to the end. A server that ignores it answers 200 in place of 206.
        std::optional<int64_t> rangeFrom;
        // Basic credentials, sent when there is a user, and to the first host only.
        std::string user, password;
        // For the whole transfer, and for the wait until the response begins; 0 for no limit.
        float timeoutSeconds = 0;
        float responseTimeoutSeconds = 0;
        // Takes the body of a good response as it arrives, in place of Body(). Throwing fails the request.
        std::function<void(const WebRequest&, std::string_view bytes)> receive;
    };

    enum class Outcome {
        Pending,
        Success,
        // A status of 400 or more.
        HttpError,
        // A bad address, no connection, an untrusted certificate, a missing file.
        NetworkError,
        // The body ended before its announced length.
        Interrupted,
        TimedOut,
        Cancelled,
    };

    // `done` runs once, in a later services pass, unless the request was cancelled.
    static std::shared_ptr<WebRequest> Send(Options options, Delegate<WebRequest&> done = {});

    ~WebRequest();

    void Cancel();

    // Runs this transfer to its end on the spot, for the rare caller that wants to wait.
    void Block();
    Routine UntilDone() const;

    Outcome GetOutcome() const { return outcome_; }
    bool IsDone() const { return outcome_ != Outcome::Pending; }
    bool Succeeded() const { return outcome_ == Outcome::Success; }
    bool IsHttpError() const { return outcome_ == Outcome::HttpError; }
    // Any other failure.
    bool IsNetworkError() const { return IsDone() && !Succeeded() && !IsHttpError(); }
    // Empty unless it failed.
    const std::string& Error() const { return error_; }

    const std::string& Url() const { return options_.url; }
    // 0 until there is a response; 200 for a file that was read.
    int Status() const { return status_; }
    const TextPairs& Headers() const { return headers_; }
    // Whatever the name's case; empty when absent.
    std::string Header(std::string_view name) const;
    const std::string& Body() const { return body_; }

    int64_t ReceivedBytes() const { return received_; }
    // The announced length of the body.
    std::optional<int64_t> ExpectedBytes() const { return expected_; }
    // From 0 to 1; 0 while the length is unknown, and 1 once done.
    float Progress() const;

private:
    class Transfer;

    WebRequest(Options options, Delegate<WebRequest&> done);

    void End(Outcome outcome, std::string error);

    Options options_;
    Delegate<WebRequest&> done_;
    std::weak_ptr<WebRequest> self_;
    std::unique_ptr<Transfer> transfer_;
    Outcome outcome_ = Outcome::Pending;
    std::string error_;
    int status_ = 0;
    TextPairs headers_;
    std::string body_;
    int64_t received_ = 0;
    std::optional<int64_t> expected_;
};

}  // namespace Engine
