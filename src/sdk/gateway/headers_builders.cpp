#include "sdk/gateway/headers_builders.hpp"

#include <fmt/format.h>

#include <functional>

#include "engine/base/text.hpp"
#include "engine/io/settings.hpp"
#include "engine/net/crypto.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {

using namespace Engine;

namespace {

constexpr std::string_view kTag = "APIGatewayDefaultHeadersBuilder";

struct RequestTarget {
    std::string path;
    // With its "?".
    std::string query;
};

RequestTarget TargetOf(std::string_view url) {
    url = url.substr(0, url.find('#'));
    const size_t queryStart = std::min(url.find('?'), url.size());
    const std::string_view address = url.substr(0, queryStart);
    const size_t scheme = address.find("://");
    const size_t pathStart = address.find('/', scheme == address.npos ? 0 : scheme + 3);
    return {std::string(pathStart == address.npos ? "/" : address.substr(pathStart)),
            std::string(url.substr(queryStart))};
}

// Signing never fails a request: what cannot be computed is empty.
std::string Base64Of(const std::function<std::string()>& digest) {
    try {
        return Crypto::Base64(digest());
    } catch (const std::exception& error) {
        UniformLogger::Exception(kTag, "", error);
        return {};
    }
}

}  // namespace

APIGatewayDefaultHeadersBuilder::APIGatewayDefaultHeadersBuilder(std::string packageName, std::string udid)
    : APIGatewayDefaultHeadersBuilder(std::move(packageName), Settings::Text("sdk.gatewaySecret"),
                                      Settings::Text("sdk.gatewayKey"), std::move(udid)) {}

APIGatewayDefaultHeadersBuilder::APIGatewayDefaultHeadersBuilder(std::string packageName, std::string secretKey,
                                                                 std::string secretToken, std::string udid)
    : packageName(std::move(packageName)),
      secretKey(std::move(secretKey)),
      secretToken(std::move(secretToken)),
      udid(std::move(udid)) {}

TextMap APIGatewayDefaultHeadersBuilder::Build(const HTTPRequest& request, int64_t) const {
    TextMap headers;
    if (request.body && request.body->Length() != 0) {
        const std::string digest = Base64Of([&] { return Crypto::Sha256(request.body->GetBytes().value()); });
        if (!digest.empty()) headers["Digest"] = "SHA-256=" + digest;
    }
    headers["X-UDID"] = udid;
    headers["X-Package"] = packageName;
    headers.emplace("Authorization", GenerateAuthorization(headers, request));
    return headers;
}

std::string APIGatewayDefaultHeadersBuilder::GenerateAuthorization(const TextMap& headerMap,
                                                                   const HTTPRequest& request) const {
    if (request.url.empty()) {
        UniformLogger::Error(kTag, "Generate authorization error,url is null.");
        return {};
    }
    const std::string path = TargetOf(request.url).path;
    UniformLogger::Info(kTag, "generateAuthorization path:" + path);

    // The gateway expects the headers from the last to the first.
    std::string text = fmt::format("{} {} HTTP/1.1", request.method, path);
    std::string names = "request-line";
    for (const auto& [name, value] : headerMap) {
        if (value.empty()) continue;
        names.insert(0, name + " ");
        text.insert(0, fmt::format("{}: {}\n", name, value));
    }
    const std::string signature = secretKey.empty() ? "" : Base64Of([&] { return Crypto::HmacSha1(secretKey, text); });
    return fmt::format(R"(hmac username="{}", algorithm="hmac-sha1", headers="{}", signature="{}")", secretToken, names,
                       signature);
}

TextMap AbstractSignHeadersBuilder::Build(const HTTPRequest& request, int64_t date) const {
    TextMap headers = APIGatewayDefaultHeadersBuilder::Build(request, date);
    headers.erase("X-Package");

    RequestTarget target = TargetOf(request.url);
    const auto* form = dynamic_cast<const HTTPPostRequestBody*>(request.body.get());
    if (form && target.query.empty() && !form->GetContent().empty()) target.query = "?" + form->GetContent();
    DictionaryExtend::AddAll(headers, BuildHeaders(target.path + target.query, {}));
    return headers;
}

SignHeadersBuilder::SignHeadersBuilder(std::string packageName, std::string udid,
                                       std::shared_ptr<const IServiceCommonHeadsBuilder> commonHeads)
    : AbstractSignHeadersBuilder(std::move(packageName), std::move(udid)), commonHeads_(std::move(commonHeads)) {}

TextMap SignHeadersBuilder::BuildHeaders(const std::string& pathWithQuery, const TextMap& parameters) const {
    return commonHeads_->Build(GetResourceFromPath(pathWithQuery), parameters);
}

std::string SignHeadersBuilder::GetResourceFromPath(const std::string& path) {
    return ReplaceAll(ReplaceAll(path, "/api/", ""), "/client/", "");
}

}  // namespace Ostrel::SDK::inline Foundation
