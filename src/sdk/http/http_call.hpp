#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "sdk/http/http_connection.hpp"
#include "sdk/http/http_response.hpp"

// One request on its way. Whatever is pending on the task host owns the task, and the task its call and callback, so
// the caller need keep nothing.
namespace Ostrel::SDK::inline Foundation {

// Gets exactly one of the two.
class HTTPCallback {
public:
    virtual ~HTTPCallback() = default;

    virtual void OnResponse(const HTTPRequest& request, const HTTPResponse& response) = 0;
    virtual void OnConnectionError(const HTTPRequest& request, const HTTPException& exception) = 0;
};

class IHTTPCall {
public:
    virtual ~IHTTPCall() = default;

    // Once. A request that cannot even be started is answered before this returns.
    virtual void Execute(std::shared_ptr<HTTPCallback> callback) = 0;
};

// How one attempt went.
struct HTTPTaskResult {
    HTTPTaskResult& Done() {
        isTaskDone = true;
        return *this;
    }

    std::shared_ptr<HTTPRequest> originalRequest;
    std::shared_ptr<HTTPRequest> processedRequest;
    std::optional<HTTPResponse> response;
    std::optional<HTTPException> t;
    bool isRuntimeException = false;
    bool isCanRetry = false;
    bool isTaskDone = false;
};

class HTTPTaskResultCallback {
public:
    virtual ~HTTPTaskResultCallback() = default;

    virtual void OnResult(const HTTPRequest& request, const std::optional<HTTPResponse>& response,
                          const std::optional<HTTPException>& exception) = 0;
};

struct HTTPTask {
    using TaksRunnable = std::function<void(const std::shared_ptr<HTTPTask>&)>;

    void InvokeCallback(const HTTPTaskResult& outcome);

    TaksRunnable httpRunnable;
    std::shared_ptr<HTTPRequest> request;
    std::shared_ptr<IHTTPConnection> urlConnection;
    HTTPTaskResult result;
    std::shared_ptr<HTTPTaskResultCallback> taskResultCallback;
};

class HTTPCall final : public IHTTPCall, public HTTPTaskResultCallback, public std::enable_shared_from_this<HTTPCall> {
public:
    explicit HTTPCall(std::shared_ptr<HTTPTask> task) : task_(std::move(task)) {}

    void Execute(std::shared_ptr<HTTPCallback> callback) override;
    void OnResult(const HTTPRequest& request, const std::optional<HTTPResponse>& response,
                  const std::optional<HTTPException>& exception) override;

private:
    // Until Execute; from then on the task holds the call.
    std::shared_ptr<HTTPTask> task_;
    std::shared_ptr<HTTPCallback> callback_;
};

}  // namespace Ostrel::SDK::inline Foundation
