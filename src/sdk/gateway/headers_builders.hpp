#pragma once

#include <memory>
#include <string>

#include "sdk/gateway/common_heads_builder.hpp"
#include "sdk/http/http_request.hpp"

namespace Ostrel::SDK::inline Foundation {

// Makes the headers by which the gateway lets a request in.
class APIGatewayHeadersBuilder {
public:
    virtual ~APIGatewayHeadersBuilder() = default;

    // `date` is in Unix seconds.
    virtual TextMap Build(const HTTPRequest& request, int64_t date) const = 0;
};

// "Digest", "X-UDID" and "X-Package", and an "Authorization" that signs them and the request line with HMAC-SHA1.
class APIGatewayDefaultHeadersBuilder : public APIGatewayHeadersBuilder {
public:
    // With the application's secret and key from the settings.
    APIGatewayDefaultHeadersBuilder(std::string packageName, std::string udid);
    APIGatewayDefaultHeadersBuilder(std::string packageName, std::string secretKey, std::string secretToken,
                                    std::string udid);

    TextMap Build(const HTTPRequest& request, int64_t date) const override;

private:
    std::string GenerateAuthorization(const TextMap& headerMap, const HTTPRequest& request) const;

    std::string packageName;
    // The application's secret and its key.
    std::string secretKey;
    std::string secretToken;
    std::string udid;
};

// Adds a service's own signature to the gateway's.
class AbstractSignHeadersBuilder : public APIGatewayDefaultHeadersBuilder {
public:
    using APIGatewayDefaultHeadersBuilder::APIGatewayDefaultHeadersBuilder;

    TextMap Build(const HTTPRequest& request, int64_t date) const override;
    virtual TextMap BuildHeaders(const std::string& pathWithQuery, const TextMap& parameters) const = 0;
};

class SignHeadersBuilder final : public AbstractSignHeadersBuilder {
public:
    SignHeadersBuilder(std::string packageName, std::string udid,
                       std::shared_ptr<const IServiceCommonHeadsBuilder> commonHeads);

    TextMap BuildHeaders(const std::string& pathWithQuery, const TextMap& parameters) const override;

    // Without "/api/" and "/client/".
    static std::string GetResourceFromPath(const std::string& path);

private:
    std::shared_ptr<const IServiceCommonHeadsBuilder> commonHeads_;
};

}  // namespace Ostrel::SDK::inline Foundation
