#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/bundle.hpp"
#include "resources/res_mgr.hpp"

class BundleDownloadUI;

namespace Engine {
class WebRequest;
}

// Keeps the downloaded bundles in step with the content server, which holds under DownloadUrl:
//
//     Version.txt            {"data":[{"Date":0,"System":1,"BigChange":2,"SmallChange":5,"Num":7}]}
//     5/                     the necessary update of that small version
//     1_2/                   the full set of that system and big version
//
// Each folder is laid out as resources/bundle.hpp describes. Init only fixes the client version; the check itself is
// StartRoutine(GetVersionInfo()), with the download screen shown again.
class BundleDownloader final : public Engine::Component {
public:
    // The records of a version file, of which only the first counts.
    struct VersionJson {
        int Date = 0;
        int System = 0;
        int BigChange = 0;
        int SmallChange = 0;
        int Num = 0;
    };
    struct VersionData {
        // None for a text that is no version file; a key that a record lacks is 0.
        static std::optional<VersionData> Parse(std::string_view json);
        std::string ToJson() const;

        std::vector<VersionJson> data;
    };

    struct Version {
        // False, and nothing changes, when the text is no version file. One without records changes nothing either.
        bool SetVersion(std::string_view json);
        void SetVersion(int sys, int big, int small, int num) { *this = {sys, big, small, num}; }
        std::string ToJson() const;
        // "1.2.5.7"
        std::string ToString() const;

        int SysVer = 0;
        int BigVer = 0;
        int SmallVer = 0;
        int SerNum = 0;
    };

    // File names with their mapped sizes, in the mapping's order.
    using FileSizes = std::vector<std::pair<std::string, int64_t>>;
    using Names = std::vector<std::string>;

    static constexpr std::string_view VersionFileName = "Version.txt";
    static constexpr std::string_view ManifestFileName = BundleFiles::kManifest;
    static constexpr std::string_view MappingFileName = BundleFiles::kMapping;
    static constexpr std::string_view NecessaryFolderName = "NecessaryUpdate";

    // The string id of "a newer application is needed".
    static constexpr int kOutdatedText = 20525;

    // None until Init.
    static std::optional<Version> CLIENT_VER;

    // Ends in "/". At first the setting "content.address".
    static std::string DownloadUrl();
    static void SetDownloadUrl(std::string url);

    // Where a player gets a newer application; this one then quits.
    static void GoToStore();

    // Hides the screen and reads the application's version. `done` runs in a later frame, and again at the end of a
    // check.
    void Init(BundleDownloadUI* ui, Engine::Delegate<> done);

    // The update check. It ends in `done`, in the store, or in a box that waits for the player.
    Engine::Routine GetVersionInfo();

    static void CompareAssetInfoAndLocalFiles(const FileSizes& online, const std::filesystem::path& folder,
                                              Names& bundlesNew, Names& bundlesUnused);
    static std::shared_ptr<BundleManifest> LoadAssetBundleManifest(const std::filesystem::path& folder,
                                                                   std::string_view fileName);
    // Include resources/serialized_file.hpp to call it.
    template <class T>
    static std::optional<T> LoadSerializedFile(const std::filesystem::path& file) {
        return ResMgr::LoadSerializedFile<T>(file);
    }

private:
    struct csDetailProgress {
        std::string Url;
        float Progress = 0;
    };

    using Action = std::function<void()>;
    // Gets the number of bytes to download.
    using Compared = std::function<void(int64_t totalSize)>;
    using DownloadCallback = std::function<void(bool success, const Engine::WebRequest& request)>;

    // The check, in bundle_downloader.cpp.
    Engine::Routine ReadClientVersion();
    Engine::Routine ReadApplicationVersion(Version& version);
    Engine::Routine GetLocalVersion();
    void CombineClientVer(const Version& application, const Version& bundles);
    void CheckSysVerAndSmallVer();
    void CheckBigVar();
    void CompareWithServer(std::string onlineFolder, std::filesystem::path savePath, Compared compared);
    void Accept(Action followUp);
    void FinishCheck(int bigVer);
    void SaveBundleVersionInfo(int sys, int big, int small, int num);
    void OpenBox(std::string_view text, std::string_view caption, Action action);
    void MsgBox_GoToStore();
    void MsgBox_LinkServerError();
    void MsgBox_BigVersionDownload(int64_t totalSize, Action yes, Action no);

    // One step's files, in bundle_download.cpp.
    void FileDownload(std::string url, DownloadCallback done);
    void BundleDownload(const std::string& name);
    Engine::Routine Download(std::string url, DownloadCallback done);
    void GetNewManifest(Action done);
    void GetMappingAndCheckDownload(Compared done);
    void ChangeList(const ResMgr::AssetMapping& mapping);
    void KeepManifestAndMapping() const;
    void StartProcessingAssetsBundles();
    void StartNewDownload();
    std::string GetNewMission();
    void FinishDownloadMission(const std::string& name, bool success, const Engine::WebRequest& request);
    bool Keep(const std::string& name, const Engine::WebRequest& request) const;
    void FinalProcessing();
    void RetryMissingFiles();
    void ClearRegularNoUseBundles() const;
    void ReplaceFiles() const;
    void MsgBox_DownloadFailed(std::string_view text, Action retry);
    void CombineDetailProgress(const std::string& url, float progress);
    void RemoveDetailProgress(const std::string& url);
    void SetProgress(float progress) const;

    std::string OnlineAddress(std::string_view name) const;
    std::filesystem::path mTempSavePath() const { return mRegularSavePath / "download temp"; }
    bool IsCompleteInTemp(const std::string& name) const;
    bool HasChanges() const { return !mBundleNew.empty() || !mBundleUnused.empty(); }

    static constexpr int kCheckingText = 20519;
    static constexpr std::string_view kCannotWrite = "[DEBUG] 檔案寫入失敗";
    static constexpr int mDownloadMax = 5;
    static constexpr int mRetryMax = 3;

    Names mBundleNew;
    Names mBundleUnused;
    Names mDownloadingUrlList;
    Names mDownloadWaitList;
    std::map<std::string, int> mDownloadFailedDict;
    int mDownloadSuccess = 0;
    Engine::Delegate<> mDoneCallback;
    std::optional<Version> mCDN_Ver;
    std::string mTargetOnlineFolder;
    std::filesystem::path mRegularSavePath;
    Action mProcessingDoneAction;
    Engine::Ref<BundleDownloadUI> mUi;
    bool mAutoUpdateUnnecessaryBundles = false;
    std::string mState;
    std::vector<csDetailProgress> mDetailProgressList;
    // Of the server folder of the current step.
    std::string rawManifest_;
    std::string rawMapping_;
    FileSizes online_;
};
