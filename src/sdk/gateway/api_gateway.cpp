#include "sdk/gateway/api_gateway.hpp"

#include "sdk/gateway/interceptors.hpp"

namespace Ostrel::SDK::inline Foundation {

std::shared_ptr<APIGateway> APIGateway::Create(const std::string& baseUrl, const std::string& packageName,
                                               const std::string& udid, HeadersBuilder headersBuilder) {
    const std::shared_ptr<APIGateway> gateway = Builder{baseUrl, HTTPFactory().CreateHTTPClient()}.Build();
    if (!headersBuilder) headersBuilder = std::make_shared<APIGatewayDefaultHeadersBuilder>(packageName, udid);
    gateway->SetHeadersBuilder(std::move(headersBuilder));
    return gateway;
}

APIGateway::APIGateway(const Builder& builder) : client_(builder.restAPIClientValue), baseUrl_(builder.baseUrlValue) {
    if (!client_) return;
    const auto currentBuilder = [current = headersBuilder_] { return *current; };
    client_->AddHTTPInterceptor(std::make_shared<GatewayAuthHeadersInterceptor>(currentBuilder));
    client_->AddHTTPInterceptor(std::make_shared<HTTPLogInterceptor>());
}

std::shared_ptr<IHTTPCall> APIGateway::Get(const std::string& path, const TextMap& parameters,
                                           const TextMap& customHeads,
                                           std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate,
                                           std::optional<HTTPRequestConfig> requestConfig,
                                           std::shared_ptr<IAPIGatewayCallback> callback) {
    if (!client_) return nullptr;
    const std::shared_ptr<IHTTPCall> call = client_->Request(HTTPRequest::Builder()
                                                                 .URL(baseUrl_ + path, parameters)
                                                                 .Headers(customHeads)
                                                                 .HeadersDelegate(std::move(headersDelegate))
                                                                 .RequestConfig(requestConfig)
                                                                 .Method("GET")
                                                                 .Build());
    call->Execute(std::move(callback));
    return call;
}

void APIGateway::AddHTTPInterceptor(std::shared_ptr<HTTPInterceptor> interceptor) {
    if (client_) client_->AddHTTPInterceptor(std::move(interceptor));
}

}  // namespace Ostrel::SDK::inline Foundation
