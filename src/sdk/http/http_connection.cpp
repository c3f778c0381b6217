#include "sdk/http/http_connection.hpp"

#include <fmt/format.h>

#include "engine/base/text.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {

using namespace Engine;

namespace {

void Note(std::string_view message) {
    UniformLogger::Info("HTTPConnection", message);
}

// Header names know no case. One that is missing is added, empty.
std::string& ValueOf(TextPairs& headers, std::string_view name) {
    for (auto& [key, value] : headers) {
        if (ToLower(key) == ToLower(name)) return value;
    }
    return headers.emplace_back(name, "").second;
}

}  // namespace

void HTTPConnection::OpenConnection(const HTTPRequest&) {
    Note("create android native HTTPURLConnection");
}

ITaskManager& HTTPConnection::TaskManager() const {
    if (!host_) throw std::runtime_error("the SDK's task host has gone");
    return *host_;
}

void HTTPConnection::Queue(HTTPConnectionTask task) {
    TaskManager().AddRunnable({kApplication, [task = std::move(task)] { task.Run(); }});
}

void HTTPConnection::List(Request request, Listener listener) {
    Note("list");
    Queue({std::bind_front(&HTTPConnection::ListConnect, shared_from_this()), request, listener});
}

void HTTPConnection::Create(Request request, Listener listener) {
    Note("create");
    Queue({std::bind_front(&HTTPConnection::CreateConnect, shared_from_this()), request, listener});
}

void HTTPConnection::ListConnect(Request request, Listener listener) {
    Note("listConnect");
    TaskManager().StartRoutine(ListInternal(*request, std::move(listener)));
}

void HTTPConnection::CreateConnect(Request request, Listener listener) {
    Note("createConnect");
    TaskManager().StartRoutine(CreateInternal(*request, std::move(listener)));
}

Routine HTTPConnection::ListInternal(const HTTPRequest& request, Listener listener) {
    Note("listInternal");
    return SendWebRequest({.url = request.url}, "", std::move(listener));
}

Routine HTTPConnection::CreateInternal(const HTTPRequest& request, Listener listener) {
    Note("createInternal");
    const TextMap form = request.body ? request.body->GetForm() : TextMap();
    return SendWebRequest({.url = request.url, .form = TextPairs(form.begin(), form.end())},
                          request.body ? request.body->contentType : "", std::move(listener));
}

TextPairs HTTPConnection::HeadersToSend() const {
    TextPairs headers;
    for (const auto& [name, value] : headersValue) {
        Note("key:" + name);
        ValueOf(headers, name) = value;
    }
    if (std::string& charset = ValueOf(headers, "Charset"); charset.empty()) charset = "UTF-8";
    if (!contentType.empty()) ValueOf(headers, "Content-Type") = contentType;
    return headers;
}

Routine HTTPConnection::SendWebRequest(WebRequest::Options options, std::string type, Listener listener) {
    const std::shared_ptr<HTTPConnection> keptAlive = shared_from_this();
    Note("sendWebRequest pre");
    contentType = std::move(type);
    const int64_t wholeSeconds = (int64_t{soTimeout} + readTimeout) / 1000;
    options.timeoutSeconds = static_cast<float>(wholeSeconds);
    Note(fmt::format("webRequest.timeout:{}", wholeSeconds));
    options.headers = HeadersToSend();
    webRequest_ = WebRequest::Send(std::move(options));
    co_await webRequest_->UntilDone();

    Note("sendWebRequest ok");
    if (!webRequest_->Succeeded()) Note(webRequest_->Error());
    listener->OnResponse(*this);
}

void HTTPConnection::Disconnect() {
    if (webRequest_) webRequest_->Cancel();
}

std::optional<TextMap> HTTPConnection::GetHeaderFields() const {
    if (!IsDone()) return std::nullopt;
    return TextMap(webRequest_->Headers().begin(), webRequest_->Headers().end());
}

std::optional<std::string> HTTPConnection::GetResponse() const {
    return IsDone() ? std::optional(webRequest_->Body()) : std::nullopt;
}

}  // namespace Ostrel::SDK::inline Foundation
