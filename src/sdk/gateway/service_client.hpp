#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/json/json_value.hpp"
#include "sdk/gateway/api_gateway.hpp"

namespace Ostrel::SDK::inline Foundation {

// A service's answer: {"error": {"code": 0}, "data": ...}.
using ServiceDocument = Pellix::CoreClasses::JsonValue;

// The member `name` of the document's object `section`; throws when there is none.
const ServiceDocument& MemberOf(const ServiceDocument& document, std::string_view section, std::string_view name);

class OSLServiceClientResponseListener {
public:
    static constexpr int kConnectionFailed = 4000;
    static constexpr int kUnreadable = 5001;

    virtual ~OSLServiceClientResponseListener() = default;

    virtual void OnSuccess(const ServiceDocument& json) = 0;
    virtual void OnBusinessError(int businessErrorCode, const ServiceDocument& json) = 0;
    // One of the two above, or an HTTP status.
    virtual void OnFail(int failCode) = 0;
};

// Turns the end of a request into exactly one call of a service's listener.
class APIGatewayCallback final : public IAPIGatewayCallback {
public:
    explicit APIGatewayCallback(std::shared_ptr<OSLServiceClientResponseListener> listener)
        : listener_(std::move(listener)) {}

    void OnResponse(const HTTPRequest& request, const HTTPResponse& response) override;
    void OnConnectionError(const HTTPRequest& request, const HTTPException& exception) override;

private:
    std::shared_ptr<OSLServiceClientResponseListener> listener_;
};

// The base of a service's client.
class SimpleServiceClient {
public:
    using Listener = std::shared_ptr<OSLServiceClientResponseListener>;

    virtual ~SimpleServiceClient() = default;

    virtual std::string BaseURL(const std::string& domain) const = 0;
    virtual std::string APIVersion() const = 0;

    // Milliseconds.
    static int ConnectTimeout() { return HTTPRequestConfig::kDefaultTimeOut; }
    static int ReadTimeout() { return HTTPRequestConfig::kDefaultTimeOut; }

    void Get(const std::string& path, const TextMap& parameters,
             std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate, Listener listener);

protected:
    // For the constructor of the final class, from which BaseURL and APIVersion can be called.
    void Open(const std::string& packageName, const std::string& secretKey, const std::string& udid,
              const std::string& domain);

private:
    std::shared_ptr<IServiceCommonHeadsBuilder> CreateCommonHeadsBuilder(const std::string& packageName,
                                                                         const std::string& secretKey,
                                                                         const std::string& udid) const;
    static std::shared_ptr<IAPIGatewayCallback> InstantiatedResponseListener(Listener listener);

    std::shared_ptr<IAPIGateway> gateway_;
    HTTPRequestConfig config_{.connectTimeOut = ConnectTimeout(), .readTimeOut = ReadTimeout()};
};

}  // namespace Ostrel::SDK::inline Foundation
