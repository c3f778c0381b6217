#include "sdk/http/http_request.hpp"

#include <stdexcept>

namespace Ostrel::SDK::inline Foundation {

std::string HeaderNames(const TextMap& headers) {
    std::string names;
    for (const auto& [name, value] : headers) names += (names.empty() ? "" : ", ") + name;
    return names;
}

void HTTPRequestHeaders::AddHeader(const std::string& name, const std::string& value) {
    if (!headers_.emplace(name, value).second) throw std::invalid_argument("the header " + name + " is set already");
}

HTTPRequestConfig::Builder HTTPRequestConfig::NewBuilder() const {
    return {*this};
}

HTTPRequest::Builder HTTPRequest::NewBuilder() const {
    return Builder(*this);
}

HTTPRequest::Builder::Builder(const HTTPRequest& request)
    : urlValue(request.url),
      methodValue(request.method),
      headersValue(request.headers.GetHeaders()),
      headersDelegateValue(request.headersDelegate),
      bodyValue(request.body),
      httpRequestConfig(request.httpRequestConfig) {}

std::string HTTPRequest::Builder::URLAppendQuery(const std::string& url, const TextMap& parameters) {
    std::string address = url;
    char separator = url.find('?') == url.npos ? '?' : '&';
    for (const auto& [key, value] : parameters) {
        address += std::exchange(separator, '&') + key + "=" + URLEncodeHelper::EscapeURL(value);
    }
    return address;
}

std::shared_ptr<HTTPRequest> HTTPRequest::Builder::Build() const {
    auto request = std::make_shared<HTTPRequest>();
    request->url = urlValue;
    request->method = methodValue;
    request->headers.AddHeaders(headersValue);
    request->headersDelegate = headersDelegateValue;
    request->httpRequestConfig = httpRequestConfig;
    request->body = bodyValue;
    return request;
}

}  // namespace Ostrel::SDK::inline Foundation
