#include "sdk/http/http_client.hpp"

#include "engine/base/format.hpp"
#include "sdk/core/configuration.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {
namespace {

constexpr std::string_view kTag = "HTTPClient";
constexpr int kOk = 200;

HTTPResponse ReadResponse(const IHTTPConnection& connection) {
    HTTPResponse response;
    response.code = connection.GetResponseCode();
    response.headers.SetOriginalHeaders(connection.GetHeaderFields().value_or(TextMap()));
    response.headers.ParseHeaderFileds();
    if (response.code != kOk) return response;

    if (connection.GetContentType().find("application/octet-stream") != std::string::npos) {
        UniformLogger::Info(kTag, "Response is stream.");
        return response;
    }
    const auto body = std::make_shared<HTTPResponseStringBody>();
    body->SetBodyBytes(connection.GetResponse().value_or(""));
    body->ParseString();
    UniformLogger::Info(kTag, "Response is String.");
    body->contentType = connection.GetContentType();
    response.body = body;
    return response;
}

bool IsWorthRetrying(const HTTPTaskResult& result) {
    const bool hasErrorStatus = result.response && result.response->code >= 400 && result.response->code <= 599;
    return (result.t && !result.isRuntimeException) || hasErrorStatus;
}

}  // namespace

std::shared_ptr<IHTTPCall> HTTPClient::Request(std::shared_ptr<HTTPRequest> request) {
    return Request(std::move(request), nullptr);
}

std::shared_ptr<IHTTPCall> HTTPClient::Request(std::shared_ptr<HTTPRequest> request,
                                               std::shared_ptr<IHTTPConnection> connection) {
    const auto task = std::make_shared<HTTPTask>();
    task->httpRunnable = std::bind_front(&HTTPClient::RequestInnerWithRetry, shared_from_this());
    task->request = std::move(request);
    task->urlConnection = connection ? std::move(connection) : std::make_shared<HTTPConnection>(host_);
    return std::make_shared<HTTPCall>(task);
}

void HTTPClient::AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) {
    if (interceptor) interceptors_.push_back(std::move(interceptor));
}

void HTTPClient::RequestInnerWithRetry(const Task& task) {
    RetryIfNeed(task, RequestInner(task));
}

HTTPTaskResult HTTPClient::RequestInner(const Task& task) {
    task->request->headers.AddHeaders(headers_.GetHeaders());
    try {
        return Transmit(task, Prepare(task->request));
    } catch (const std::exception& error) {
        UniformLogger::Exception(kTag, "Exception in network thread.", error);
        HTTPTaskResult result{.originalRequest = task->request, .isRuntimeException = true};
        result.t.emplace(HTTPException::kRuntime, "http error for RuntimeException!!", std::current_exception());
        return result.Done();
    }
}

HTTPTaskResult HTTPClient::Prepare(const std::shared_ptr<HTTPRequest>& request) const {
    if (request->headersDelegate) {
        UniformLogger::Info(kTag, "custom headers delegate.");
        request->headers.AddHeaders(request->headersDelegate->GetHeaders());
    }
    const std::shared_ptr<HTTPRequest> copy = request->NewBuilder().Build();
    for (const auto& interceptor : interceptors_) interceptor->InterceptRequest(*copy);

    const bool canRetry = copy->httpRequestConfig && copy->httpRequestConfig->shouldRetry;
    UniformLogger::Info(kTag, Engine::Format("request 基础重试机制：{0}", canRetry));
    return {.originalRequest = request, .processedRequest = copy, .isCanRetry = canRetry};
}

HTTPTaskResult HTTPClient::Transmit(const Task& task, HTTPTaskResult result) {
    const std::shared_ptr<HTTPRequest> request = result.processedRequest;
    IHTTPConnection& connection = *task->urlConnection;
    if (request->url.empty()) return Fail(result, {HTTPException::kNoDomain, "domain is null."});
    try {
        connection.OpenConnection(*request);
        Config(connection, *request);
        connection.Headers(request->headers.GetHeaders());
    } catch (const std::exception&) {
        return Fail(result, {HTTPException::kConnect, "http connect error.", std::current_exception()});
    }

    const auto listener = std::make_shared<HTTPConnectionResponseListener>(
        std::bind_front(&HTTPClient::RequestReturn, shared_from_this()), task, result);
    if (request->method == "GET") {
        connection.List(request, listener);
    } else if (request->method == "POST") {
        connection.Create(request, listener);
    } else {
        Fail(result, {HTTPException::kUnsupportedMethod, "unsupport request " + request->method});
    }
    return result;
}

void HTTPClient::Config(IHTTPConnection& connection, const HTTPRequest& request) const {
    const std::optional<HTTPRequestConfig>& config = request.httpRequestConfig;
    connection.SetConnectTimeout(config ? config->connectTimeOut : connectionTimeout);
    connection.SetReadTimeout(config ? config->readTimeOut : soTimeout);
    if (!config) return;
    connection.SetUseCaches(config->useCaches);
    connection.SetDoOutput(config->doOutput);
    connection.SetDoInput(config->doInput);
}

void HTTPClient::RequestReturn(const Task& task, IHTTPConnection& connection, HTTPTaskResult& result) {
    if (connection.IsNetworkError() || connection.IsHTTPError()) {
        Fail(result, {HTTPException::kRequest, "http request error."});
    } else {
        try {
            result.response = ReadResponse(connection);
            for (const auto& interceptor : interceptors_) {
                interceptor->InterceptResponse(*task->request, *result.response);
            }
        } catch (const std::exception&) {
            Fail(result, {HTTPException::kRead, "http read error.", std::current_exception()});
        }
    }
    connection.Disconnect();
    RetryIfNeed(task, result.Done());
}

void HTTPClient::RetryIfNeed(const Task& task, const HTTPTaskResult& result) {
    if (!result.isTaskDone) return;
    if (result.isCanRetry && !std::exchange(task->request->isRetried, true) && IsWorthRetrying(result)) {
        UniformLogger::Info(kTag, "httpRequest 基础重试机制 尝试重试");
        return RequestInnerWithRetry(task);
    }
    task->InvokeCallback(result);
}

HTTPTaskResult& HTTPClient::Fail(HTTPTaskResult& result, HTTPException exception) const {
    result.t = std::move(exception);
    for (const auto& interceptor : interceptors_) interceptor->InterceptException(*result.originalRequest, *result.t);
    return result.Done();
}

std::shared_ptr<IHTTPClient> HTTPFactory::CreateHTTPClient() const {
    return std::make_shared<HTTPClient>(OSLConfigurationManager::SharedInstance().GetConfiguration().TaskHost());
}

}  // namespace Ostrel::SDK::inline Foundation
