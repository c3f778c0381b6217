// BundleDownloader's version record, and what the rest of the game asks of it.
#include <fmt/ranges.h>

#include "data/json/json_value.hpp"
#include "engine/app/app.hpp"
#include "engine/base/log.hpp"
#include "engine/io/settings.hpp"
#include "resources/update/bundle_downloader.hpp"

using namespace Engine;
using Pellix::CoreClasses::JsonValue;

namespace {

std::optional<std::string> downloadUrl;

// A key that the record lacks is 0.
int NumberOf(const JsonValue& record, std::string_view key) {
    const JsonValue* value = record.Find(key);
    return value ? value->ToInt() : 0;
}

}  // namespace

std::optional<BundleDownloader::Version> BundleDownloader::CLIENT_VER;

std::optional<BundleDownloader::VersionData> BundleDownloader::VersionData::Parse(std::string_view json) {
    const JsonValue file = JsonValue::Parse(json);
    const JsonValue* records = file.Find("data");
    if (!records || !records->List()) return std::nullopt;
    VersionData version;
    try {
        for (const JsonValue& record : *records->List()) {
            if (!record.Object()) return std::nullopt;
            version.data.push_back({NumberOf(record, "Date"), NumberOf(record, "System"), NumberOf(record, "BigChange"),
                                    NumberOf(record, "SmallChange"), NumberOf(record, "Num")});
        }
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return version;
}

std::string BundleDownloader::VersionData::ToJson() const {
    std::vector<std::string> records;
    for (const VersionJson& record : data) {
        records.push_back(fmt::format(R"({{"Date":{},"System":{},"BigChange":{},"SmallChange":{},"Num":{}}})",
                                      record.Date, record.System, record.BigChange, record.SmallChange, record.Num));
    }
    return fmt::format(R"({{"data":[{}]}})", fmt::join(records, ","));
}

bool BundleDownloader::Version::SetVersion(std::string_view json) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    json = Trim(json.substr(json.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    ResMgr::Log(fmt::format("解析版本資訊：{}", json), ResMgr::kInfo);

    const std::optional<VersionData> file = VersionData::Parse(json);
    if (!file) return false;
    if (file->data.empty()) return true;
    const VersionJson& first = file->data.front();
    SetVersion(first.System, first.BigChange, first.SmallChange, first.Num);
    return true;
}

std::string BundleDownloader::Version::ToJson() const {
    return VersionData{{{.System = SysVer, .BigChange = BigVer, .SmallChange = SmallVer, .Num = SerNum}}}.ToJson();
}

std::string BundleDownloader::Version::ToString() const {
    return fmt::format("{}.{}.{}.{}", SysVer, BigVer, SmallVer, SerNum);
}

std::string BundleDownloader::DownloadUrl() {
    return downloadUrl ? *downloadUrl : Settings::Text("content.address");
}

void BundleDownloader::SetDownloadUrl(std::string url) {
    downloadUrl = std::move(url);
}

void BundleDownloader::GoToStore() {
    App::OpenAddress(Settings::Text("storeAddress"));
    App::Quit();
}
