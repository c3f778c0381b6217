// BundleDownloader's version record, and what the rest of the game asks of it.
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

bool BundleDownloader::Version::SetVersion(std::string_view json) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    json = Trim(json.substr(json.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0));
    Log::Info("解析版本資訊：{}", json);

    const JsonValue file = JsonValue::Parse(json);
    const JsonValue* data = file.Find("data");
    if (!data || !data->List()) return false;
    if (data->List()->empty()) return true;
    const JsonValue& record = data->List()->front();
    if (!record.Object()) return false;
    try {
        SetVersion(NumberOf(record, "System"), NumberOf(record, "BigChange"), NumberOf(record, "SmallChange"),
                   NumberOf(record, "Num"));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string BundleDownloader::Version::ToJson() const {
    return fmt::format(R"({{"data":[{{"Date":0,"System":{},"BigChange":{},"SmallChange":{},"Num":{}}}]}})", SysVer,
                       BigVer, SmallVer, SerNum);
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
