#include "engine/net/web_request.hpp"

#include <curl/curl.h>

#include <chrono>

#include "engine/base/guard.hpp"
#include "engine/base/math.hpp"
#include "engine/base/text.hpp"
#include "engine/time/loop.hpp"

namespace Engine {
namespace {

constexpr int kOk = 200;
constexpr int kFirstErrorStatus = 400;
constexpr long kMostRedirects = 10;
// Large, because a transfer reads only so many blocks in one frame.
constexpr long kReadBlock = 1 << 18;

CURLM* Transfers() {
    static CURLM* const transfers = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    return transfers;
}

// The requests whose ends have not been announced yet.
std::vector<std::weak_ptr<WebRequest>>& Unannounced() {
    static auto* requests = new std::vector<std::weak_ptr<WebRequest>>;
    return *requests;
}

// Left to itself, the library would guess a scheme for any word.
bool IsAddress(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    return curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

std::string EncodeForm(const TextPairs& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        body += fmt::format("{}{}={}", body.empty() ? "" : "&", EscapeForUrl(name), EscapeForUrl(value));
    }
    return body;
}

Routine UntilOver(std::weak_ptr<WebRequest> request) {
    while (!request.expired() && !request.lock()->IsDone()) co_await NextFrame();
}

}  // namespace

// The library's side of a request. Its callbacks only collect; game code is called once the library has returned.
class WebRequest::Transfer {
public:
    explicit Transfer(WebRequest& request) : request_(request) {}

    ~Transfer() {
        curl_multi_remove_handle(transfers_, handle_);
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }

    void Start() {
        const Options& options = request_.options_;
        if (!IsAddress(options.url)) return Refuse("the address is malformed");
        for (const auto& [name, value] : options.headers) {
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            if (line.find_first_of("\r\n") != std::string::npos) return Refuse("a header has a line break in it");
            headers_ = curl_slist_append(headers_, line.c_str());
        }
        Configure(options);
        curl_multi_add_handle(transfers_, handle_);
    }

    static void AdvanceAll() {
        int count = 0;
        curl_multi_perform(Transfers(), &count);
        while (const CURLMsg* message = curl_multi_info_read(Transfers(), &count)) {
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            transfer->result_ = message->data.result;
        }
    }

    // Brings the request up to date, and ends this transfer when it is over.
    static void Report(WebRequest& request) {
        if (!request.transfer_) return;
        request.transfer_->ReportResponse();
        const std::string bytes = std::exchange(request.transfer_->arrived_, {});
        request.received_ += static_cast<int64_t>(bytes.size());
        if (!request.options_.receive || request.status_ >= kFirstErrorStatus) {
            request.body_ += bytes;
        } else if (!bytes.empty()) {
            try {
                request.options_.receive(request, bytes);
            } catch (const std::exception& error) {
                request.End(Outcome::NetworkError, error.what());
            }
        }
        if (request.transfer_) request.transfer_->ReportEnd();
    }

    static void Poll() {
        if (Unannounced().empty()) return;
        AdvanceAll();
        for (const std::weak_ptr<WebRequest>& entry : std::exchange(Unannounced(), {})) {
            const std::shared_ptr<WebRequest> request = entry.lock();
            if (!request) continue;
            Report(*request);
            if (request->IsDone()) {
                RunGuarded("a web request's callback", [&] { std::exchange(request->done_, {})(*request); });
            } else {
                Unannounced().push_back(entry);
            }
        }
    }

    static void CancelAll() {
        for (const std::weak_ptr<WebRequest>& entry : std::exchange(Unannounced(), {})) {
            if (const std::shared_ptr<WebRequest> request = entry.lock()) request->Cancel();
        }
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(handle_, option, value);
    }

    void Configure(const Options& options) {
        Set(CURLOPT_URL, options.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https,file");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Cancelling must not wait for a name lookup.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_BUFFERSIZE, kReadBlock);
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(CeilToInt(options.timeoutSeconds * 1000.0), 0)));
        Set(CURLOPT_HTTPHEADER, headers_);
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_ERRORBUFFER, detail_);
        Set(CURLOPT_WRITEDATA, &arrived_);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        Set(CURLOPT_HEADERDATA, &request_.headers_);
        Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        if (options.form) Set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*options.form).c_str());
        if (options.rangeFrom) Set(CURLOPT_RANGE, fmt::format("{}-", *options.rangeFrom).c_str());
        if (!options.user.empty()) {
            Set(CURLOPT_USERNAME, options.user.c_str());
            Set(CURLOPT_PASSWORD, options.password.c_str());
        }
    }

    static size_t OnBody(char* data, size_t, size_t size, void* arrived) {
        static_cast<std::string*>(arrived)->append(data, size);
        return size;
    }

    static size_t OnHeader(char* data, size_t, size_t size, void* target) {
        TextPairs& headers = *static_cast<TextPairs*>(target);
        const std::string_view line(data, size);
        // After a redirect, only the last response's headers count.
        if (line.starts_with("HTTP/")) {
            headers.clear();
        } else if (const size_t colon = line.find(':'); colon != line.npos) {
            headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        return size;
    }

    void Refuse(std::string_view reason) {
        result_ = CURLE_BAD_FUNCTION_ARGUMENT;
        reason.copy(detail_, sizeof detail_ - 1);
    }

    void ReportResponse() {
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // A file has no status of its own.
        request_.status_ = status == 0 && result_ == CURLE_OK ? kOk : static_cast<int>(status);
        request_.expected_ = length >= 0 ? std::optional<int64_t>(length) : std::nullopt;
    }

    bool WaitedTooLong() const {
        const std::chrono::duration<float> limit(request_.options_.responseTimeoutSeconds);
        return request_.status_ == 0 && limit.count() > 0 && std::chrono::steady_clock::now() - started_ > limit;
    }

    // Ending the request destroys this transfer.
    void ReportEnd() {
        if (!result_) {
            if (WaitedTooLong()) request_.End(Outcome::TimedOut, "no response in time");
        } else if (result_ != CURLE_OK) {
            request_.End(FailureOf(*result_), *detail_ ? detail_ : curl_easy_strerror(*result_));
        } else if (request_.status_ >= kFirstErrorStatus) {
            request_.End(Outcome::HttpError, fmt::format("HTTP status {}", request_.status_));
        } else {
            request_.End(Outcome::Success, {});
        }
    }

    Outcome FailureOf(CURLcode code) const {
        if (code == CURLE_OPERATION_TIMEDOUT) return Outcome::TimedOut;
        const bool cut = code == CURLE_PARTIAL_FILE || (code == CURLE_RECV_ERROR && request_.status_ != 0);
        return cut ? Outcome::Interrupted : Outcome::NetworkError;
    }

    WebRequest& request_;
    CURLM* const transfers_ = Transfers();
    CURL* const handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::string arrived_;
    std::optional<CURLcode> result_;
    char detail_[CURL_ERROR_SIZE] = {};
};

std::string EscapeForUrl(std::string_view text) {
    if (text.empty()) return {};
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

std::string FileAddress(std::string_view path) {
    return "file://" + ReplaceAll(EscapeForUrl(path), "%2F", "/");
}

WebRequest::WebRequest(Options options, Delegate<WebRequest&> done)
    : options_(std::move(options)), done_(std::move(done)), transfer_(std::make_unique<Transfer>(*this)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(Options options, Delegate<WebRequest&> done) {
    if (!Loop::At(Phase::Services).Contains(Transfer::Poll)) {
        Loop::At(Phase::Services) += Transfer::Poll;
        Loop::At(Phase::Shutdown) += Transfer::CancelAll;
    }
    const std::shared_ptr<WebRequest> request(new WebRequest(std::move(options), std::move(done)));
    request->self_ = request;
    request->transfer_->Start();
    Unannounced().push_back(request);
    return request;
}

void WebRequest::End(Outcome outcome, std::string error) {
    if (IsDone()) return;
    outcome_ = outcome;
    error_ = std::move(error);
    transfer_.reset();
}

void WebRequest::Cancel() {
    End(Outcome::Cancelled, "cancelled");
    // Last: the callback may hold the only pointer to this request.
    const Delegate<WebRequest&> dropped = std::exchange(done_, {});
}

void WebRequest::Block() {
    constexpr int kWaitMilliseconds = 50;
    while (!IsDone()) {
        Transfer::AdvanceAll();
        Transfer::Report(*this);
        if (!IsDone()) curl_multi_poll(Transfers(), nullptr, 0, kWaitMilliseconds, nullptr);
    }
}

Routine WebRequest::UntilDone() const {
    return UntilOver(self_);
}

std::string WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers_) {
        if (ToLower(key) == ToLower(name)) return value;
    }
    return {};
}

float WebRequest::Progress() const {
    if (IsDone()) return 1;
    return expected_ > 0 ? Clamp01(static_cast<float>(received_) / static_cast<float>(*expected_)) : 0;
}

}  // namespace Engine
