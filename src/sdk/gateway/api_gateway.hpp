#pragma once

#include <memory>
#include <optional>
#include <string>

#include "sdk/gateway/headers_builders.hpp"
#include "sdk/http/http_client.hpp"

namespace Ostrel::SDK::inline Foundation {

class IAPIGatewayCallback : public HTTPCallback {};

class IAPIGateway {
public:
    virtual ~IAPIGateway() = default;

    // Gives the call, which has been started; none without an HTTP client.
    virtual std::shared_ptr<IHTTPCall> Get(const std::string& path, const TextMap& parameters,
                                           const TextMap& customHeads,
                                           std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate,
                                           std::optional<HTTPRequestConfig> requestConfig,
                                           std::shared_ptr<IAPIGatewayCallback> callback) = 0;
    virtual void AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) = 0;
};

// The door to the account services: it signs and logs every request.
class APIGateway : public IAPIGateway {
public:
    using HeadersBuilder = std::shared_ptr<const APIGatewayHeadersBuilder>;

    struct Builder {
        std::shared_ptr<APIGateway> Build() const { return std::make_shared<APIGateway>(*this); }

        std::string baseUrlValue;
        std::shared_ptr<IHTTPClient> restAPIClientValue;
    };

    // Without a headers builder, requests carry only the gateway's own signature.
    static std::shared_ptr<APIGateway> Create(const std::string& baseUrl, const std::string& packageName,
                                              const std::string& udid, HeadersBuilder headersBuilder);

    explicit APIGateway(const Builder& builder);

    std::shared_ptr<IHTTPCall> Get(const std::string& path, const TextMap& parameters, const TextMap& customHeads,
                                   std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate,
                                   std::optional<HTTPRequestConfig> requestConfig,
                                   std::shared_ptr<IAPIGatewayCallback> callback) override;
    void AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) override;

    virtual void SetHeadersBuilder(HeadersBuilder builder) { *headersBuilder_ = std::move(builder); }
    virtual HeadersBuilder GetHeadersBuilder() const { return *headersBuilder_; }

private:
    std::shared_ptr<IHTTPClient> client_;
    // Shared with the signing interceptor, so that a retry is signed even after the gateway has gone.
    std::shared_ptr<HeadersBuilder> headersBuilder_ = std::make_shared<HeadersBuilder>();
    std::string baseUrl_;
};

}  // namespace Ostrel::SDK::inline Foundation
