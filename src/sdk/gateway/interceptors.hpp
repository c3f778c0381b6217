#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/gateway/headers_builders.hpp"
#include "sdk/http/http_client.hpp"

namespace Ostrel::SDK::inline Foundation {

using GetAPIGatewayHeadersBuilder = std::function<std::shared_ptr<const APIGatewayHeadersBuilder>()>;

// Signs each attempt afresh.
class GatewayAuthHeadersInterceptor final : public HTTPInterceptor {
public:
    explicit GatewayAuthHeadersInterceptor(GetAPIGatewayHeadersBuilder getBuilder)
        : getBuilder_(std::move(getBuilder)) {}

    void InterceptRequest(HTTPRequest& request) override;

private:
    GetAPIGatewayHeadersBuilder getBuilder_;
};

// Logs addresses, statuses and header names; never a header's value or a body.
class HTTPLogInterceptor final : public HTTPInterceptor {
public:
    void InterceptException(const HTTPRequest& request, const HTTPException& exception) override;
    void InterceptRequest(HTTPRequest& request) override;
    void InterceptResponse(const HTTPRequest& request, HTTPResponse& response) override;
};

// Adds "User-Agent" and "Charset".
class HTTPCustomCommonInterceptor final : public HTTPInterceptor {
public:
    void InterceptRequest(HTTPRequest& request) override;
};

namespace UserAgentGenerator {
std::string Generate();
}

class DefaultRequestHeaders final : public HTTPRequestHeadersDelegate {
public:
    explicit DefaultRequestHeaders(std::string udid) : udid_(std::move(udid)) {}

    TextMap GetHeaders() const override { return {{"X-UDID", udid_}}; }

private:
    std::string udid_;
};

}  // namespace Ostrel::SDK::inline Foundation
