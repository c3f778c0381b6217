#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/helpers.hpp"

namespace Ostrel::SDK::inline Foundation {

// The names, and never the values, of a set of headers: for the log.
std::string HeaderNames(const TextMap& headers);

class HTTPRequestHeaders {
public:
    // Throws std::invalid_argument when the name is there already.
    void AddHeader(const std::string& name, const std::string& value);
    // Replaces or adds.
    void AddHeaders(const TextMap& headers) { DictionaryExtend::AddAll(headers_, headers); }
    const TextMap& GetHeaders() const { return headers_; }
    std::string ToString() const { return HeaderNames(headers_); }

private:
    TextMap headers_;
};

// Gives extra headers for each attempt.
class HTTPRequestHeadersDelegate {
public:
    virtual ~HTTPRequestHeadersDelegate() = default;
    virtual TextMap GetHeaders() const = 0;
};

class HTTPRequestBody {
public:
    virtual ~HTTPRequestBody() = default;

    virtual TextMap GetForm() const = 0;
    virtual int64_t Length() const = 0;
    virtual std::optional<std::string> GetBytes() const = 0;

    std::string contentType;
};

// The form is what is sent; the content is what is signed.
class HTTPPostRequestBody final : public HTTPRequestBody {
public:
    TextMap GetForm() const override { return parameters; }
    int64_t Length() const override { return std::ssize(content); }
    std::optional<std::string> GetBytes() const override {
        return content.empty() ? std::nullopt : std::optional(content);
    }
    const std::string& GetContent() const { return content; }

    TextMap parameters;
    std::string content;
};

struct HTTPRequestConfig {
    struct Builder;

    static constexpr int kDefaultTimeOut = 15000;

    Builder NewBuilder() const;

    // Milliseconds.
    int connectTimeOut = kDefaultTimeOut;
    int readTimeOut = kDefaultTimeOut;
    bool doOutput = true;
    bool doInput = true;
    bool useCaches = true;
    // Once.
    bool shouldRetry = false;
};

struct HTTPRequestConfig::Builder : HTTPRequestConfig {
    HTTPRequestConfig Build() const { return *this; }
};

struct HTTPRequest {
    class Builder;

    // Starts as a copy of this request.
    Builder NewBuilder() const;

    // Empty for none.
    std::string url;
    // "GET" or "POST".
    std::string method;
    HTTPRequestHeaders headers;
    std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegate;
    std::shared_ptr<const HTTPRequestBody> body;
    std::optional<HTTPRequestConfig> httpRequestConfig = HTTPRequestConfig();
    bool isRetried = false;
};

class HTTPRequest::Builder {
public:
    Builder() = default;
    explicit Builder(const HTTPRequest& request);

    // Only the values are escaped.
    static std::string URLAppendQuery(const std::string& url, const TextMap& parameters);

    Builder& URL(const std::string& url, const TextMap& parameters = {}) {
        return Set(urlValue, URLAppendQuery(url, parameters));
    }
    Builder& Method(std::string method) { return Set(methodValue, method); }
    Builder& Headers(TextMap headers) { return Set(headersValue, headers); }
    Builder& HeadersDelegate(std::shared_ptr<const HTTPRequestHeadersDelegate> headers) {
        return Set(headersDelegateValue, headers);
    }
    Builder& Body(std::shared_ptr<const HTTPRequestBody> body) { return Set(bodyValue, body); }
    Builder& RequestConfig(std::optional<HTTPRequestConfig> config) { return Set(httpRequestConfig, config); }

    std::shared_ptr<HTTPRequest> Build() const;

private:
    template <class T>
    Builder& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }

    std::string urlValue;
    std::string methodValue;
    TextMap headersValue;
    std::shared_ptr<const HTTPRequestHeadersDelegate> headersDelegateValue;
    std::shared_ptr<const HTTPRequestBody> bodyValue;
    std::optional<HTTPRequestConfig> httpRequestConfig;
};

}  // namespace Ostrel::SDK::inline Foundation
