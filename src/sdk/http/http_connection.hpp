#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/web_request.hpp"
#include "sdk/core/task_host.hpp"
#include "sdk/http/http_request.hpp"

namespace Ostrel::SDK::inline Foundation {

class IHTTPConnection;

class ResponseListener {
public:
    virtual ~ResponseListener() = default;
    virtual void OnResponse(IHTTPConnection& connection) = 0;
};

// Carries one attempt at a time. Any of these may throw.
class IHTTPConnection {
public:
    using Request = std::shared_ptr<const HTTPRequest>;
    using Listener = std::shared_ptr<ResponseListener>;

    virtual ~IHTTPConnection() = default;

    virtual void OpenConnection(const HTTPRequest& request) = 0;
    virtual void Headers(const TextMap& headers) = 0;
    virtual void SetDoInput(bool on) = 0;
    virtual void SetDoOutput(bool on) = 0;
    virtual void SetUseCaches(bool on) = 0;
    virtual void SetConnectTimeout(int milliseconds) = 0;
    virtual void SetReadTimeout(int milliseconds) = 0;

    // GET and POST. The listener hears of the end, whatever it is.
    virtual void List(Request request, Listener listener) = 0;
    virtual void Create(Request request, Listener listener) = 0;
    virtual void Disconnect() = 0;

    // Until the transfer is done these give -1, none, and true for both errors.
    virtual int GetResponseCode() const = 0;
    virtual std::optional<TextMap> GetHeaderFields() const = 0;
    // The request's, not the response's.
    virtual std::string GetContentType() const = 0;
    virtual bool IsHTTPError() const = 0;
    virtual bool IsNetworkError() const = 0;
    virtual std::optional<std::string> GetResponse() const = 0;
};

using HTTPConnect = std::function<void(IHTTPConnection::Request, IHTTPConnection::Listener)>;

// The start of a transfer, waiting for its turn on the task host.
struct HTTPConnectionTask {
    void Run() const { connect(request, listener); }

    HTTPConnect connect;
    IHTTPConnection::Request request;
    IHTTPConnection::Listener listener;
};

// A connection over the engine's web requests. A transfer under way keeps it alive.
class HTTPConnection : public IHTTPConnection, public std::enable_shared_from_this<HTTPConnection> {
public:
    explicit HTTPConnection(Engine::Ref<OSLTaskHost> host) : host_(host) {}

    void OpenConnection(const HTTPRequest& request) override;
    void Headers(const TextMap& headers) override { headersValue = headers; }
    void SetDoInput(bool on) override { doInput = on; }
    void SetDoOutput(bool on) override { doOutput = on; }
    void SetUseCaches(bool on) override { useCaches = on; }
    void SetConnectTimeout(int milliseconds) override { soTimeout = milliseconds; }
    void SetReadTimeout(int milliseconds) override { readTimeout = milliseconds; }

    void List(Request request, Listener listener) override;
    void Create(Request request, Listener listener) override;
    void Disconnect() override;

    int GetResponseCode() const override { return IsDone() ? webRequest_->Status() : -1; }
    std::optional<TextMap> GetHeaderFields() const override;
    std::string GetContentType() const override { return contentType; }
    bool IsHTTPError() const override { return !IsDone() || webRequest_->IsHttpError(); }
    bool IsNetworkError() const override { return !IsDone() || webRequest_->IsNetworkError(); }
    std::optional<std::string> GetResponse() const override;

private:
    bool IsDone() const { return webRequest_ && webRequest_->IsDone(); }
    ITaskManager& TaskManager() const;
    void Queue(HTTPConnectionTask task);

    void ListConnect(Request request, Listener listener);
    void CreateConnect(Request request, Listener listener);
    Engine::Routine ListInternal(const HTTPRequest& request, Listener listener);
    Engine::Routine CreateInternal(const HTTPRequest& request, Listener listener);
    Engine::Routine SendWebRequest(Engine::WebRequest::Options options, std::string type, Listener listener);
    Engine::TextPairs HeadersToSend() const;

    std::shared_ptr<Engine::WebRequest> webRequest_;
    TextMap headersValue;
    bool doInput = true;
    bool doOutput = true;
    bool useCaches = true;
    // Milliseconds, to connect and to read.
    int soTimeout = HTTPRequestConfig::kDefaultTimeOut;
    int readTimeout = HTTPRequestConfig::kDefaultTimeOut;
    std::string contentType;
    Engine::Ref<OSLTaskHost> host_;
};

}  // namespace Ostrel::SDK::inline Foundation
