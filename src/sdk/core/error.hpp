#pragma once

#include <memory>
#include <string>

namespace Ostrel::SDK::inline Core {

class OSLError {
public:
    OSLError(std::string code, std::string situation) : code(std::move(code)), situation(std::move(situation)) {}

    static OSLError Error(std::string code, std::string situation = {}) {
        return {std::move(code), std::move(situation)};
    }
    static OSLError NoneError() { return Error("0"); }
    static OSLError Instantiated(std::string errorCode, std::string situationCode, int baseErrorCode) {
        return Error(std::move(errorCode), std::move(situationCode))
            .SetUnderlyingError(Error(std::to_string(baseErrorCode)));
    }

    OSLError& SetSuggestion(std::string text) {
        suggestion = std::move(text);
        return *this;
    }
    OSLError& SetUnderlyingError(OSLError error) {
        underlyingError = std::make_shared<const OSLError>(std::move(error));
        return *this;
    }

    bool IsNone() const { return code == NoneError().code; }
    // Such as "110102-4000".
    std::string GetReadableUniqueCode() const { return underlyingError ? code + "-" + underlyingError->code : code; }

    std::string code;
    std::string situation;
    std::string suggestion;
    std::shared_ptr<const OSLError> underlyingError;
};

}  // namespace Ostrel::SDK::inline Core
