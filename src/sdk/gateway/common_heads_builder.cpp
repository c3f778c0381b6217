#include "sdk/gateway/common_heads_builder.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/base/text.hpp"
#include "sdk/core/uniform_logger.hpp"

namespace Ostrel::SDK::inline Foundation {

using namespace Engine;

namespace {

constexpr std::string_view kTag = "DefaultCommonHeads";

// Stops at the first item that has no value or repeats a key.
void AddQueryItems(std::string_view query, TextMap& querys) {
    for (const std::string& item : Split(query, '&')) {
        const size_t equals = item.find('=');
        if (equals != item.npos && querys.emplace(item.substr(0, equals), item.substr(equals + 1)).second) continue;
        return UniformLogger::Exception(kTag, "", std::invalid_argument("a query item is malformed or repeated"));
    }
}

// The server compares UTF-16 units, in which the characters beyond 16 bits come before U+E000.
char32_t Utf16Rank(char32_t character) {
    constexpr char32_t kBeyondUnicode = 0x110000;
    return character >= 0xE000 && character <= 0xFFFF ? character + kBeyondUnicode : character;
}

}  // namespace

ServiceDefaultCommonHeadsBuilder::ServiceDefaultCommonHeadsBuilder(std::string packageName, std::string secretKey,
                                                                   std::string apiVersion, std::string udid)
    : packageName(std::move(packageName)),
      secretKey(std::move(secretKey)),
      apiVersion(std::move(apiVersion)),
      udid(std::move(udid)) {}

TextMap ServiceDefaultCommonHeadsBuilder::AsSigned(const TextMap& map) const {
    TextMap values;
    for (const auto& [key, value] : map) values[key] = IsLegacyVersion() ? URLEncodeHelper::EscapeURL(value) : value;
    return values;
}

TextMap ServiceDefaultCommonHeadsBuilder::Build(const std::string& path, const TextMap& querys,
                                                const TextMap& customHeaders) const {
    TextMap query = AsSigned(querys);
    TextMap heads = customHeaders;
    heads["X-NonceStr"] = std::to_string(DateTimeHelper::GetNowTimeStamp());
    heads["X-Package"] = packageName;
    heads["X-UDID"] = udid;
    UniformLogger::Info(kTag, "X-UDID:" + udid);

    const std::vector<std::string> pieces = Split(ReplaceAll(path, "\\", "?"), '?');
    if (pieces.size() >= 2) AddQueryItems(pieces[1], query);
    AddSign(pieces[0], heads, query);
    heads["X-Ver"] = apiVersion;
    return heads;
}

void ServiceDefaultCommonHeadsBuilder::AddSign(const std::string& resource, TextMap& heads,
                                               const TextMap& querys) const {
    TextMap own = heads;
    if (!resource.empty()) own["Resource"] = resource;
    TextMap signedValues = AsSigned(own);
    DictionaryExtend::AddAll(signedValues, querys);
    if (signedValues.empty()) return;
    heads["X-Sign"] = MD5Helper::GetMd5String(BuildOrderSignDatas(Sort(signedValues)) + secretKey);
}

// The comparison is no strict order, so the result depends on these very passes.
TextMap ServiceDefaultCommonHeadsBuilder::Sort(const TextMap& map) {
    std::vector<std::pair<std::string, std::string>> pairs(map.begin(), map.end());
    for (size_t unsorted = pairs.size(); unsorted > 1; --unsorted) {
        for (size_t k = 0; k + 1 < unsorted; ++k) {
            if (CompareString(pairs[k].first, pairs[k + 1].first)) std::swap(pairs[k], pairs[k + 1]);
        }
    }
    return {pairs.begin(), pairs.end()};
}

bool ServiceDefaultCommonHeadsBuilder::CompareString(std::string_view pre, std::string_view next) {
    const std::u32string first = DecodeUtf8(pre), second = DecodeUtf8(next);
    const auto [inFirst, inSecond] = std::ranges::mismatch(first, second);
    return inFirst != first.end() && inSecond != second.end() && Utf16Rank(*inSecond) < Utf16Rank(*inFirst);
}

std::string ServiceDefaultCommonHeadsBuilder::BuildOrderSignDatas(const TextMap& map) {
    std::string text;
    for (const auto& [key, value] : map) text += (text.empty() ? "" : "&") + BuildKeyValue(key, value, false);
    return text;
}

std::string ServiceDefaultCommonHeadsBuilder::BuildKeyValue(const std::string& key, const std::string& value,
                                                            bool isEncode) {
    return key + "=" + (isEncode ? URLEncodeHelper::EscapeURL(value) : value);
}

}  // namespace Ostrel::SDK::inline Foundation
