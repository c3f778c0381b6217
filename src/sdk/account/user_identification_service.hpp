#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/core/error.hpp"
#include "sdk/gateway/service_client.hpp"

namespace Ostrel::SDK::inline Modules {

struct ServiceURLMatcherContext {};

// Knows a service's address.
class ServiceURLMatcher {
public:
    virtual ~ServiceURLMatcher() = default;

    virtual std::string URL() const = 0;
    virtual std::string FamilyRootDomain() const = 0;

    std::string URLWithURI(const std::string& uri) const { return URL() + uri; }
    // Puts the root domain for "{0}".
    std::string FamilyBasedURLWithTemplate(const std::string& pattern) const;

protected:
    ServiceURLMatcherContext context;
};

class UserIdentificationServiceURLMatcher final : public ServiceURLMatcher {
public:
    explicit UserIdentificationServiceURLMatcher(std::string domain) : domain(std::move(domain)) {}

    std::string URL() const override { return FamilyBasedURLWithTemplate(domain + "{0}"); }
    std::string FamilyRootDomain() const override { return {}; }

private:
    std::string domain;
};

// With an error, the id is empty and the expiry 0.
using RequestUserIdentificationDelegate = std::function<void(const OSLError&, const std::string& id, int64_t expiry)>;

// The guest login. Its answer's data is {"uid", "time", "sign"}, the last being the MD5 of the first two and the key.
class UserIdentificationService final : public SimpleServiceClient {
public:
    class RequestUserIdentificationFinishedListener final : public OSLServiceClientResponseListener {
    public:
        RequestUserIdentificationFinishedListener(RequestUserIdentificationDelegate callback, std::string secretKey)
            : callback_(std::move(callback)), secretKey_(std::move(secretKey)) {}

        void OnSuccess(const ServiceDocument& json) override;
        void OnBusinessError(int businessErrorCode, const ServiceDocument& json) override;
        void OnFail(int failCode) override;

    private:
        void Report(const char* code, const char* situation, int cause) const;

        RequestUserIdentificationDelegate callback_;
        std::string secretKey_;
    };

    UserIdentificationService(const std::string& packageName, const std::string& secretKey, const std::string& udid,
                              const std::string& domain);

    void Get(RequestUserIdentificationDelegate loginDelegate);

    std::string BaseURL(const std::string& domain) const override;
    std::string APIVersion() const override { return "2.0"; }

private:
    std::string secretKey;
};

}  // namespace Ostrel::SDK::inline Modules
