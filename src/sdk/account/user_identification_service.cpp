#include "sdk/account/user_identification_service.hpp"

#include "engine/base/format.hpp"
#include "sdk/core/device.hpp"
#include "sdk/core/uniform_logger.hpp"
#include "sdk/gateway/interceptors.hpp"

namespace Ostrel::SDK::inline Modules {
namespace {

constexpr const char* kOtherFailure = "110101";
constexpr const char* kNoConnection = "110102";
constexpr const char* kBadAnswer = "110103";
constexpr const char* kRefused = "110104";
constexpr const char* kWrongSignature = "110105";

constexpr const char* kBusinessSituation = "10";
constexpr const char* kTechnicalSituation = "20";

const char* ErrorOfFailure(int failCode) {
    if (failCode == 3000 || failCode == 4000) return kNoConnection;
    return failCode == 5000 || failCode == 5001 || failCode == 6000 ? kBadAnswer : kOtherFailure;
}

}  // namespace

using FinishedListener = UserIdentificationService::RequestUserIdentificationFinishedListener;

std::string ServiceURLMatcher::FamilyBasedURLWithTemplate(const std::string& pattern) const {
    return Engine::Format(pattern, FamilyRootDomain());
}

void FinishedListener::OnSuccess(const ServiceDocument& json) {
    std::string uid, sign;
    int64_t time = 0;
    try {
        uid = MemberOf(json, "data", "uid").ToText();
        time = MemberOf(json, "data", "time").ToInt64();
        sign = MemberOf(json, "data", "sign").ToText();
    } catch (const std::exception& error) {
        UniformLogger::Exception("OstrelServiceClient", "", error);
        return Report(kBadAnswer, kTechnicalSituation, kUnreadable);
    }
    const std::string expected = MD5Helper::GetMd5String(uid + std::to_string(time) + secretKey_);
    if (expected.empty() || !StringHelper::IsEquals(expected, sign)) {
        return Report(kWrongSignature, kTechnicalSituation, kUnreadable);
    }
    callback_(OSLError::NoneError(), uid, time);
}

void FinishedListener::OnBusinessError(int businessErrorCode, const ServiceDocument&) {
    Report(kRefused, kBusinessSituation, businessErrorCode);
}

void FinishedListener::OnFail(int failCode) {
    Report(ErrorOfFailure(failCode), kTechnicalSituation, failCode);
}

void FinishedListener::Report(const char* code, const char* situation, int cause) const {
    callback_(OSLError::Instantiated(code, situation, cause), "", 0);
}

UserIdentificationService::UserIdentificationService(const std::string& packageName, const std::string& secretKey,
                                                     const std::string& udid, const std::string& domain)
    : secretKey(secretKey) {
    Open(packageName, secretKey, udid, domain);
}

void UserIdentificationService::Get(RequestUserIdentificationDelegate loginDelegate) {
    SimpleServiceClient::Get("login/guest", {},
                             std::make_shared<DefaultRequestHeaders>(UDIDManager::SharedInstance().GetUDID()),
                             std::make_shared<FinishedListener>(std::move(loginDelegate), secretKey));
}

std::string UserIdentificationService::BaseURL(const std::string& domain) const {
    return UserIdentificationServiceURLMatcher(domain).URLWithURI("/client/");
}

}  // namespace Ostrel::SDK::inline Modules
