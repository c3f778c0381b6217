#include "sdk/gateway/service_client.hpp"

#include <fmt/format.h>

#include "sdk/core/uniform_logger.hpp"
#include "sdk/gateway/interceptors.hpp"

namespace Ostrel::SDK::inline Foundation {

const ServiceDocument& MemberOf(const ServiceDocument& document, std::string_view section, std::string_view name) {
    const ServiceDocument* object = document.Find(section);
    const ServiceDocument* member = object ? object->Find(name) : nullptr;
    if (!member) throw std::runtime_error(fmt::format("the service's answer has no {}.{}", section, name));
    return *member;
}

void APIGatewayCallback::OnResponse(const HTTPRequest&, const HTTPResponse& response) {
    if (!response.IsSuccess()) return listener_->OnFail(response.code);
    const ServiceDocument document = ServiceDocument::Parse(response.body ? response.body->GetString() : "");
    int code = 0;
    try {
        code = MemberOf(document, "error", "code").ToInt();
    } catch (const std::exception& error) {
        UniformLogger::Exception("APIGatewayCallback", "", error);
        return listener_->OnFail(OSLServiceClientResponseListener::kUnreadable);
    }
    code == 0 ? listener_->OnSuccess(document) : listener_->OnBusinessError(code, document);
}

void APIGatewayCallback::OnConnectionError(const HTTPRequest&, const HTTPException&) {
    listener_->OnFail(OSLServiceClientResponseListener::kConnectionFailed);
}

void SimpleServiceClient::Open(const std::string& packageName, const std::string& secretKey, const std::string& udid,
                               const std::string& domain) {
    const auto signer =
        std::make_shared<SignHeadersBuilder>(packageName, udid, CreateCommonHeadsBuilder(packageName, secretKey, udid));
    gateway_ = APIGateway::Create(BaseURL(domain), packageName, udid, signer);
    gateway_->AddHTTPInterceptor(std::make_shared<HTTPCustomCommonInterceptor>());
}

void SimpleServiceClient::Get(const std::string& path, const TextMap& parameters,
                              std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate, Listener listener) {
    gateway_->Get(path, parameters, {}, std::move(headersDelegate), config_,
                  InstantiatedResponseListener(std::move(listener)));
}

std::shared_ptr<IServiceCommonHeadsBuilder> SimpleServiceClient::CreateCommonHeadsBuilder(
    const std::string& packageName, const std::string& secretKey, const std::string& udid) const {
    return std::make_shared<ServiceDefaultCommonHeadsBuilder>(packageName, secretKey, APIVersion(), udid);
}

std::shared_ptr<IAPIGatewayCallback> SimpleServiceClient::InstantiatedResponseListener(Listener listener) {
    return std::make_shared<APIGatewayCallback>(std::move(listener));
}

}  // namespace Ostrel::SDK::inline Foundation
