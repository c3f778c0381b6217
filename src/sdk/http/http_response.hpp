/*
 * Carries the outcome of an HTTP exchange: either a response with status, headers and body, or an
 * exception that tells why there is none. Header fields and body bytes are stored raw first, and a
 * separate parse call fills the copies that readers use. A body read before ParseString has run
 * therefore gives an empty text.
 */
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/text.hpp"
#include "sdk/http/http_request.hpp"

namespace Ostrel::SDK::inline Foundation {

struct HTTPResponseHeaders {
    void SetOriginalHeaders(TextMap fields) { originalHeaders = std::move(fields); }
    void ParseHeaderFileds() { AddHeaders(originalHeaders); }
    // Also takes fields that were never in the original set, which stays as it was received.
    void AddHeaders(const TextMap& fields) { DictionaryExtend::AddAll(headers, fields); }
    std::string ToString() const { return HeaderNames(headers); }

    TextMap originalHeaders;
    TextMap headers;
};

class HTTPResponseBody {
public:
    virtual ~HTTPResponseBody() = default;
    virtual std::string GetString() const = 0;

    std::string contentType;
};

class HTTPResponseStringBody final : public HTTPResponseBody {
public:
    void SetBodyBytes(std::string bytes) { bodyBytes = std::move(bytes); }
    // Bytes that are not UTF-8 become U+FFFD.
    void ParseString() { body = Engine::EncodeUtf8(Engine::DecodeUtf8(bodyBytes)); }
    std::string GetString() const override { return body; }

private:
    std::string bodyBytes;
    std::string body;
};

struct HTTPResponse {
    // Wider than the rule for the body: 204 counts as success yet comes without one, so test the
    // pointer too. The initial 0 is no success.
    bool IsSuccess() const { return code >= 200 && code <= 299; }

    HTTPResponseHeaders headers;
    int code = 0;
    // Only with the status 200.
    std::shared_ptr<const HTTPResponseBody> body;
};

// Why a request gave no response.
struct HTTPException : std::exception {
    enum Code {
        kNoDomain = 900,
        kConnect = 901,
        kRead = 902,
        kUnsupportedMethod = 903,
        kRuntime = 904,
        // No connection, or a status of 400 or more.
        kRequest = 905,
    };

    // Takes a plain int, so codes outside the enum fit as well.
    HTTPException(int error, const std::string& message, std::exception_ptr cause = nullptr)
        : error(error), sysException(message), cause(std::move(cause)) {}

    const char* what() const noexcept override { return sysException.what(); }

    int error;
    std::runtime_error sysException;
    std::exception_ptr cause;
};

}  // namespace Ostrel::SDK::inline Foundation
