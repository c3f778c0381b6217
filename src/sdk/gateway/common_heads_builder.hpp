#pragma once

#include <string>
#include <string_view>

#include "sdk/core/helpers.hpp"

namespace Ostrel::SDK::inline Foundation {

class IServiceCommonHeadsBuilder {
public:
    virtual ~IServiceCommonHeadsBuilder() = default;
    virtual TextMap Build(const std::string& path, const TextMap& querys) const = 0;
};

// The headers that every account service wants. "X-Sign" is the MD5 of the other headers, the resource and the query,
// sorted by name and joined as a query is, with the SDK's secret key directly behind them.
class ServiceDefaultCommonHeadsBuilder final : public IServiceCommonHeadsBuilder {
public:
    ServiceDefaultCommonHeadsBuilder(std::string packageName, std::string secretKey, std::string apiVersion,
                                     std::string udid);

    // `path` may carry a query of its own.
    TextMap Build(const std::string& path, const TextMap& querys) const override { return Build(path, querys, {}); }
    TextMap Build(const std::string& path, const TextMap& querys, const TextMap& customHeaders) const;

    // That version signs escaped values.
    bool IsLegacyVersion() const { return apiVersion == "1.0"; }

    void AddSign(const std::string& resource, TextMap& heads, const TextMap& querys) const;

    // The server's order: ascending, except that a key never passes one that it begins with.
    static TextMap Sort(const TextMap& map);
    // True when the two must change places.
    static bool CompareString(std::string_view pre, std::string_view next);
    static std::string BuildOrderSignDatas(const TextMap& map);
    static std::string BuildKeyValue(const std::string& key, const std::string& value, bool isEncode);

private:
    TextMap AsSigned(const TextMap& map) const;

    std::string packageName;
    std::string secretKey;
    std::string apiVersion;
    std::string udid;
};

}  // namespace Ostrel::SDK::inline Foundation
