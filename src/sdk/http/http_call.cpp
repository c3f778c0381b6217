#include "sdk/http/http_call.hpp"

#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {

void HTTPTask::InvokeCallback(const HTTPTaskResult& outcome) {
    if (!taskResultCallback) return;
    result = outcome;
    std::exchange(taskResultCallback, nullptr)->OnResult(*result.originalRequest, result.response, result.t);
}

void HTTPCall::Execute(std::shared_ptr<HTTPCallback> callback) {
    const std::shared_ptr<HTTPTask> task = std::exchange(task_, nullptr);
    if (!task) return UniformLogger::Error("HTTPCall", "a call can be executed only once");
    UniformLogger::Info("HTTPCall", "task execute");
    callback_ = std::move(callback);
    task->taskResultCallback = shared_from_this();
    task->httpRunnable(task);
}

void HTTPCall::OnResult(const HTTPRequest& request, const std::optional<HTTPResponse>& response,
                        const std::optional<HTTPException>& exception) {
    const std::shared_ptr<HTTPCallback> callback = std::exchange(callback_, nullptr);
    if (!callback) return;
    exception ? callback->OnConnectionError(request, *exception) : callback->OnResponse(request, response.value());
}

}  // namespace Ostrel::SDK::inline Foundation
