#include "sdk/gateway/interceptors.hpp"

#include <fmt/format.h>

#include "sdk/core/configuration.hpp"
#include "sdk/core/device.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {
namespace {

constexpr std::string_view kTrafficTag = "【HTTP】";
constexpr std::string_view kLoggerTag = "HTTPLogInterceptor";

// A writer that fails must not fail the request.
void Note(std::string_view line) {
    try {
        UniformLogger::Info(kTrafficTag, line);
    } catch (const std::exception& error) {
        UniformLogger::Exception(kLoggerTag, "", error);
    }
}

}  // namespace

void GatewayAuthHeadersInterceptor::InterceptRequest(HTTPRequest& request) {
    const auto builder = getBuilder_ ? getBuilder_() : nullptr;
    if (builder) request.headers.AddHeaders(builder->Build(request, DateTimeHelper::GetNowTimeStamp()));
}

void HTTPLogInterceptor::InterceptException(const HTTPRequest& request, const HTTPException& exception) {
    UniformLogger::Error(kTrafficTag, fmt::format("-URL:{} ERROR Code:{}", request.url, exception.error));
    UniformLogger::Exception(kLoggerTag, "", exception);
}

void HTTPLogInterceptor::InterceptRequest(HTTPRequest& request) {
    Note("----------->");
    Note("Request URL:" + request.url);
    Note("Method:" + request.method);
    Note("Headers:" + request.headers.ToString());
    if (request.body) Note("Request ContentType:" + request.body->contentType);
}

void HTTPLogInterceptor::InterceptResponse(const HTTPRequest& request, HTTPResponse& response) {
    Note("<-----------");
    Note("Response from URL:" + request.url);
    Note(fmt::format("Response Code:{}", response.code));
    Note("Response Headers:" + response.headers.ToString());
    if (response.body) Note("Response ContentType:" + response.body->contentType);
}

void HTTPCustomCommonInterceptor::InterceptRequest(HTTPRequest& request) {
    request.headers.AddHeaders({{"User-Agent", UserAgentGenerator::Generate()}, {"Charset", "UTF-8"}});
}

std::string UserAgentGenerator::Generate() {
    const OSLConfiguration& configuration = OSLConfigurationManager::SharedInstance().GetConfiguration();
    return fmt::format("{}/{} {} OstrelSDK/{}", configuration.PackageName, AppInfoHelper::GetAppVersionName(),
                       DeviceInfoHelper::GetHTTPUserAgent(), configuration.Version.GeneralName());
}

}  // namespace Ostrel::SDK::inline Foundation
