#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sdk/http/http_call.hpp"

namespace Ostrel::SDK::inline Foundation {

// Sees every attempt. It may change the request, which is that attempt's own copy.
class HTTPInterceptor {
public:
    virtual ~HTTPInterceptor() = default;

    virtual void InterceptException(const HTTPRequest& /*request*/, const HTTPException& /*exception*/) {}
    virtual void InterceptRequest(HTTPRequest& request) = 0;
    virtual void InterceptResponse(const HTTPRequest& /*request*/, HTTPResponse& /*response*/) {}
};

class IHTTPClient {
public:
    virtual ~IHTTPClient() = default;

    // Nothing is sent until the call is executed.
    virtual std::shared_ptr<IHTTPCall> Request(std::shared_ptr<HTTPRequest> request) = 0;
    virtual void AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) = 0;
};

using HTTPRequestReturn = std::function<void(const std::shared_ptr<HTTPTask>&, IHTTPConnection&, HTTPTaskResult&)>;

// Brings the end of a transfer back to the client.
class HTTPConnectionResponseListener final : public ResponseListener {
public:
    HTTPConnectionResponseListener(HTTPRequestReturn requestReturn, std::shared_ptr<HTTPTask> task,
                                   HTTPTaskResult result)
        : requestReturn(std::move(requestReturn)), task(std::move(task)), result(std::move(result)) {}

    void OnResponse(IHTTPConnection& connection) override { requestReturn(task, connection, result); }

private:
    HTTPRequestReturn requestReturn;
    std::shared_ptr<HTTPTask> task;
    HTTPTaskResult result;
};

// Passes a request through the interceptors, sends it, and tries once more if its configuration says so.
class HTTPClient final : public IHTTPClient, public std::enable_shared_from_this<HTTPClient> {
public:
    explicit HTTPClient(OSLTaskHost& host) : host_(&host) {}

    std::shared_ptr<IHTTPCall> Request(std::shared_ptr<HTTPRequest> request) override;
    std::shared_ptr<IHTTPCall> Request(std::shared_ptr<HTTPRequest> request,
                                       std::shared_ptr<IHTTPConnection> connection);
    void AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) override;

private:
    using Task = std::shared_ptr<HTTPTask>;

    void RequestInnerWithRetry(const Task& task);
    HTTPTaskResult RequestInner(const Task& task);
    HTTPTaskResult Prepare(const std::shared_ptr<HTTPRequest>& request) const;
    HTTPTaskResult Transmit(const Task& task, HTTPTaskResult result);
    void Config(IHTTPConnection& connection, const HTTPRequest& request) const;
    void RequestReturn(const Task& task, IHTTPConnection& connection, HTTPTaskResult& result);
    void RetryIfNeed(const Task& task, const HTTPTaskResult& result);
    HTTPTaskResult& Fail(HTTPTaskResult& result, HTTPException exception) const;

    static constexpr int soTimeout = HTTPRequestConfig::kDefaultTimeOut;
    static constexpr int connectionTimeout = HTTPRequestConfig::kDefaultTimeOut;

    std::vector<std::shared_ptr<HTTPInterceptor>> interceptors_;
    // Added to every request.
    HTTPRequestHeaders headers_;
    Engine::Ref<OSLTaskHost> host_;
};

class IHTTPFactory {
public:
    virtual ~IHTTPFactory() = default;
    virtual std::shared_ptr<IHTTPClient> CreateHTTPClient() const = 0;
};

class HTTPFactory final : public IHTTPFactory {
public:
    // On the configuration's task host; throws while there is none.
    std::shared_ptr<IHTTPClient> CreateHTTPClient() const override;
};

}  // namespace Ostrel::SDK::inline Foundation
