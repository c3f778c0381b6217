// The half of BundleDownloader that decides what to update.
#include "resources/update/bundle_downloader.hpp"

#include "data/data_system.hpp"
#include "data/string_config.hpp"
#include "engine/base/format.hpp"
#include "engine/base/guard.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/resource_paths.hpp"
#include "engine/net/web_request.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/startup/bundle_download_ui.hpp"

using namespace Engine;
using Orv::DataSystem;
using Orv::StringConfig;

namespace {

constexpr int kNoServerText = 20518;
constexpr int kOfferText = 20522;
constexpr int kDeclineText = 20524;

// Of the bundles on disk. Without a readable one they count as older than any application.
BundleDownloader::Version StoredVersion() {
    std::optional<std::string> text;
    RunGuarded("reading the bundle version", [&] { text = DataFolder::Read(BundleDownloader::VersionFileName); });
    BundleDownloader::Version version;
    return text && version.SetVersion(*text) ? version : BundleDownloader::Version{.SysVer = -1};
}

}  // namespace

void BundleDownloader::Init(BundleDownloadUI* ui, Delegate<> done) {
    mUi = ui;
    mDoneCallback = std::move(done);
    SetDownloadUrl(DownloadUrl() + "Android/");
    if (mUi) mUi->Object().SetActive(false);
    CLIENT_VER = Version();
    StartRoutine(ReadClientVersion());
}

Routine BundleDownloader::ReadClientVersion() {
    co_await ReadApplicationVersion(*CLIENT_VER);
    mDoneCallback();
}

Routine BundleDownloader::ReadApplicationVersion(Version& version) {
    const auto file = Resources::PathOnDisk(VersionFileName, TextAsset::kExtensions);
    return Download(file ? FileAddress(file->string()) : "", [&version](bool success, const WebRequest& request) {
        if (success) version.SetVersion(request.Body());
    });
}

Routine BundleDownloader::GetVersionInfo() {
    mState = DataSystem::GetString(kCheckingText);
    SetProgress(0);
    co_await GetLocalVersion();
    if (mCDN_Ver) co_return CheckSysVerAndSmallVer();

    FileDownload(DownloadUrl() + std::string(VersionFileName), [this](bool success, const WebRequest& request) {
        Version remote;
        if (!success || !remote.SetVersion(request.Body())) return MsgBox_LinkServerError();
        mCDN_Ver = remote;
        CheckSysVerAndSmallVer();
    });
}

Routine BundleDownloader::GetLocalVersion() {
    const Version bundles = StoredVersion();
    Version application;
    co_await ReadApplicationVersion(application);
    CombineClientVer(application, bundles);
}

void BundleDownloader::CombineClientVer(const Version& application, const Version& bundles) {
    CLIENT_VER = Version{application.SysVer, bundles.BigVer, bundles.SmallVer, bundles.SerNum};
    if (bundles.SysVer < application.SysVer) mAutoUpdateUnnecessaryBundles = true;
}

void BundleDownloader::CheckSysVerAndSmallVer() {
    ResMgr::Log(fmt::format("LocalVar {}  ServerVer {}", CLIENT_VER->ToString(), mCDN_Ver->ToString()), ResMgr::kInfo);
    if (CLIENT_VER->SysVer != mCDN_Ver->SysVer) return MsgBox_GoToStore();
    CompareWithServer(fmt::format("{}/", mCDN_Ver->SmallVer), ResMgr::BundleFolder() / NecessaryFolderName,
                      [this](int64_t) { HasChanges() ? Accept([this] { CheckBigVar(); }) : CheckBigVar(); });
}

void BundleDownloader::CheckBigVar() {
    const Action finish = [this] { FinishCheck(mCDN_Ver->BigVer); };
    const auto decide = [this, finish](int64_t totalSize) {
        if (!HasChanges()) {
            ResMgr::Log("版本檢查為最新版本", ResMgr::kWarning);
            finish();
        } else if (mAutoUpdateUnnecessaryBundles) {
            Accept(finish);
        } else {
            MsgBox_BigVersionDownload(
                totalSize, [this, finish] { Accept(finish); }, [this] { FinishCheck(CLIENT_VER->BigVer); });
        }
    };
    CompareWithServer(fmt::format("{}_{}/", mCDN_Ver->SysVer, mCDN_Ver->BigVer), ResMgr::BundleFolder(), decide);
}

void BundleDownloader::CompareWithServer(std::string onlineFolder, std::filesystem::path savePath, Compared compared) {
    mTargetOnlineFolder = std::move(onlineFolder);
    mRegularSavePath = std::move(savePath);
    GetNewManifest([this, compared] { GetMappingAndCheckDownload(compared); });
}

void BundleDownloader::Accept(Action followUp) {
    if (!RunGuarded("starting a bundle update", [this] { KeepManifestAndMapping(); })) {
        return MsgBox_DownloadFailed(kCannotWrite, [this, followUp] { Accept(followUp); });
    }
    mProcessingDoneAction = std::move(followUp);
    StartProcessingAssetsBundles();
}

void BundleDownloader::FinishCheck(int bigVer) {
    SaveBundleVersionInfo(CLIENT_VER->SysVer, bigVer, mCDN_Ver->SmallVer, mCDN_Ver->SerNum);
    mDoneCallback();
}

void BundleDownloader::SaveBundleVersionInfo(int sys, int big, int small, int num) {
    CLIENT_VER->SetVersion(sys, big, small, num);
    // The files themselves decide what the next check downloads, so the game can go on without this one.
    RunGuarded("saving the bundle version", [] { DataFolder::Write(VersionFileName, CLIENT_VER->ToJson()); });
    ResMgr::Log(fmt::format("檔案檢查與下載完畢，現在版本：{}", CLIENT_VER->ToString()), ResMgr::kWarning);
}

void BundleDownloader::OpenBox(std::string_view text, std::string_view caption, Action action) {
    if (!mUi) return Log::Error("There is no download screen to say: {}", text);
    mUi->OpenYesMsg(text, caption, Delegate<>(this, std::move(action)));
}

void BundleDownloader::MsgBox_GoToStore() {
    OpenBox(DataSystem::GetString(kOutdatedText), StringConfig::ConfirmMsgString(), GoToStore);
}

void BundleDownloader::MsgBox_LinkServerError() {
    StopRoutines();
    mDetailProgressList.clear();
    OpenBox(DataSystem::GetString(kNoServerText), StringConfig::ConfirmMsgString(),
            [this] { StartRoutine(GetVersionInfo()); });
}

void BundleDownloader::MsgBox_BigVersionDownload(int64_t totalSize, Action yes, Action no) {
    constexpr double kMebibyte = 1 << 20;
    if (!mUi) return Log::Error("There is no download screen to offer the update on");
    const std::string size = ToText(static_cast<double>(totalSize) / kMebibyte, "#.##");
    mUi->OpenYesNoMsg(Format(DataSystem::GetString(kOfferText), size), StringConfig::ConfirmMsgString(),
                      Delegate<>(this, std::move(yes)), DataSystem::GetString(kDeclineText),
                      Delegate<>(this, std::move(no)));
}
