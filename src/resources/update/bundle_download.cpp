// The half of BundleDownloader that fetches one server folder and puts it in place.
#include <algorithm>
#include <cmath>

#include "data/data_system.hpp"
#include "engine/base/format.hpp"
#include "engine/base/guard.hpp"
#include "engine/net/web_request.hpp"
#include "engine/ui/graphics/label.hpp"
#include "resources/serialized_file.hpp"
#include "resources/update/bundle_downloader.hpp"
#include "ui/startup/bundle_download_ui.hpp"

using namespace Engine;
using std::filesystem::path;

namespace {

std::optional<int64_t> SizeIn(const BundleDownloader::FileSizes& sizes, const std::string& name) {
    const auto entry = std::ranges::find(sizes, name, &BundleDownloader::FileSizes::value_type::first);
    return entry == sizes.end() ? std::nullopt : std::optional(entry->second);
}

// A name becomes part of a local path and of an address.
bool IsPlainName(std::string_view name) {
    // Covers the control characters below 0x20, DEL and the range 0x80 to 0x9F. The name is
    // decoded first because that last range takes two bytes in UTF-8.
    const auto isControl = [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); };
    // Separators and ".." could lead out of the target folder, while ? and # would end the path
    // part of the address. The test for ".." looks anywhere in the name, so "a..b" is refused too.
    return !name.empty() && name.find_first_of("/\\?#") == name.npos && name.find("..") == name.npos &&
           std::ranges::none_of(DecodeUtf8(name), isControl);
}

// Throws for bytes that are no mapping, or one that cannot be followed safely.
ResMgr::AssetMapping DecodeMapping(std::string_view bytes, const std::string& source) {
    auto mapping = RecordFile::Decode<ResMgr::AssetMapping>(bytes, source, Orv::FileFormatOf<ResMgr::AssetMapping>());
    for (const auto& [asset, info] : mapping) {
        // One bad entry rejects the whole mapping, and this happens before ChangeList touches any
        // list or folder. Sizes must not be negative, as they are summed up later.
        if (IsPlainName(info.assetBundleName) && info.assetBundleSize >= 0) continue;
        throw std::runtime_error(source + " lists a bundle with an impossible name or size");
    }
    return mapping;
}

}  // namespace

std::string BundleDownloader::OnlineAddress(std::string_view name) const {
    // Only the name is escaped; the server address and folder go in as they stand.
    return DownloadUrl() + mTargetOnlineFolder + EscapeForUrl(name);
}

bool BundleDownloader::IsCompleteInTemp(const std::string& name) const {
    const std::optional<int64_t> mapped = SizeIn(online_, name);
    // A name that the mapping does not list is never complete, whatever the folder holds.
    return mapped && DataFolder::FileSize(mTempSavePath() / name) == mapped;
}

void BundleDownloader::FileDownload(std::string url, DownloadCallback done) {
    StartRoutine(Download(std::move(url), std::move(done)));
}

void BundleDownloader::BundleDownload(const std::string& name) {
    // Recorded before the request starts, because StartNewDownload counts this list to find free
    // slots and FinishDownloadMission removes the entry by its address.
    mDownloadingUrlList.push_back(OnlineAddress(name));
    FileDownload(OnlineAddress(name), std::bind_front(&BundleDownloader::FinishDownloadMission, this, name));
}

Routine BundleDownloader::Download(std::string url, DownloadCallback done) {
    constexpr float kPauseAfterSuccess = 0.1f;
    const std::shared_ptr<WebRequest> request = WebRequest::Send({.url = url});
    while (!request->IsDone()) {
        CombineDetailProgress(url, request->Progress());
        co_await NextFrame();
    }
    // Has to come before the callback, or the finished file would count twice: as a running
    // download and in mDownloadSuccess.
    RemoveDetailProgress(url);
    if (request->Succeeded()) {
        ResMgr::Log(fmt::format("下載檔案完成 ... {}", url), ResMgr::kInfo);
        // The slot stays taken during this pause, since the address leaves mDownloadingUrlList
        // only in the callback.
        co_await Seconds(kPauseAfterSuccess);
    } else {
        ResMgr::Log(fmt::format("下載檔案失敗 {} ... {}", request->Error(), url), ResMgr::kWarning);
    }
    // The request is kept alive by this routine, so a callback has to copy what it needs from it,
    // as GetNewManifest does with the body.
    done(request->Succeeded(), *request);
}

void BundleDownloader::GetNewManifest(Action done) {
    FileDownload(OnlineAddress(ManifestFileName), [this, done](bool success, const WebRequest& request) {
        // The body must also parse as a bundle, so an error page delivered with a success status
        // is not taken for a manifest.
        if (!success || !Bundle::FromBytes(request.Body())) {
            return MsgBox_DownloadFailed("[DEBUG] 取得線上Manifest失敗", [this, done] { GetNewManifest(done); });
        }
        rawManifest_ = request.Body();
        done();
    });
}

void BundleDownloader::GetMappingAndCheckDownload(Compared done) {
    mState = Orv::DataSystem::GetString(kCheckingText);
    SetProgress(0);
    mDownloadSuccess = 0;
    FileDownload(OnlineAddress(MappingFileName), [this, done](bool success, const WebRequest& request) {
        SetProgress(1);
        rawMapping_ = request.Body();
        const auto compare = [&] { ChangeList(DecodeMapping(rawMapping_, request.Url())); };
        // The comparison runs only after a successful request, so the body of a failed one is
        // never decoded.
        if (!success || !RunGuarded("comparing the bundles", compare)) {
            return MsgBox_DownloadFailed("[DEBUG] 取得線上Mapping失敗",
                                         [this, done] { GetMappingAndCheckDownload(done); });
        }
        int64_t totalSize = 0;
        for (const std::string& name : mBundleNew) {
            // Adds at most what is left up to the maximum, so the sum saturates instead of
            // overflowing: at 5 below the maximum, a size of 20 adds just 5. Each name in
            // mBundleNew comes from online_, so its size is found.
            totalSize += std::min(*SizeIn(online_, name), std::numeric_limits<int64_t>::max() - totalSize);
        }
        done(totalSize);
    });
}

void BundleDownloader::ChangeList(const ResMgr::AssetMapping& mapping) {
    online_.clear();
    for (const auto& [asset, info] : mapping) {
        const std::string name = info.assetBundleName + std::string(BundleFiles::kExtension);
        // Several assets can share a bundle; it is listed once, with the size from the first
        // entry.
        if (!SizeIn(online_, name)) online_.emplace_back(name, info.assetBundleSize);
    }
    DataFolder::CreateFolder(mRegularSavePath);
    CompareAssetInfoAndLocalFiles(online_, mRegularSavePath, mBundleNew, mBundleUnused);

    // ReplaceFiles removes the temporary folder as its last step, so one that still exists comes
    // from a run that did not get that far.
    if (!DataFolder::FolderExists(mTempSavePath())) return;
    ResMgr::Log("上次更新中斷，重新比對檔案!!", ResMgr::kWarning);
    // Files that the earlier run fetched in full need no second download. When that covers the
    // whole list, the files are put in place right here.
    std::erase_if(mBundleNew, [this](const std::string& name) { return IsCompleteInTemp(name); });
    if (!mBundleNew.empty()) return;
    // Those that the interrupted run left may be out of date by now.
    KeepManifestAndMapping();
    ReplaceFiles();
}

void BundleDownloader::CompareAssetInfoAndLocalFiles(const FileSizes& online, const path& folder, Names& bundlesNew,
                                                     Names& bundlesUnused) {
    ResMgr::Log(fmt::format("開始路徑 {} 下的檔案 與 Mapping資料比對", folder.string()), ResMgr::kInfo);
    bundlesNew.clear();
    bundlesUnused.clear();
    const Names local = DataFolder::ListFiles(folder);
    for (const std::string& name : local) {
        if (!name.ends_with(BundleFiles::kExtension)) continue;
        // Only sizes are compared, not contents. With a = 10, b = 20 and d = 30 mapped, and a of
        // 10, b of 5 and c on disk, b and d become new, c unused and a stays.
        const std::optional<int64_t> mapped = SizeIn(online, name);
        if (!mapped) {
            bundlesUnused.push_back(name);
        } else if (DataFolder::FileSize(folder / name) != mapped) {
            bundlesNew.push_back(name);
        }
    }
    for (const auto& [name, size] : online) {
        // The binary search needs ListFiles to return its names in sorted order.
        if (!std::ranges::binary_search(local, name)) bundlesNew.push_back(name);
    }
}

void BundleDownloader::KeepManifestAndMapping() const {
    // Both go into the temporary folder, where ReplaceFiles picks them up together with the
    // bundles.
    DataFolder::Write(mTempSavePath() / ManifestFileName, rawManifest_);
    DataFolder::Write(mTempSavePath() / MappingFileName, rawMapping_);
}

void BundleDownloader::StartProcessingAssetsBundles() {
    mDownloadingUrlList.clear();
    mDownloadFailedDict.clear();
    mDownloadSuccess = 0;
    SetProgress(0);
    // A copy, because mBundleNew has to keep its full length as the total for the progress.
    mDownloadWaitList = mBundleNew;
    ResMgr::Log(fmt::format("Bundle下載任務 {} 筆", mDownloadWaitList.size()), ResMgr::kInfo);
    // With nothing to fetch, no finished download would ever lead to the final step, so it is
    // called directly.
    mDownloadWaitList.empty() ? FinalProcessing() : StartNewDownload();
}

void BundleDownloader::StartNewDownload() {
    // Fills the free slots only: with mDownloadMax at 5 and 3 running, two more start.
    for (auto free = mDownloadMax - std::ssize(mDownloadingUrlList); free > 0; --free) {
        const std::string name = GetNewMission();
        // An empty name marks the end of the wait list; real names are never empty, as they carry
        // the extension.
        if (name.empty()) return;
        BundleDownload(name);
        mState = "[DEBUG] 檔案下載中";
    }
}

std::string BundleDownloader::GetNewMission() {
    if (mDownloadWaitList.empty()) return {};
    const std::string name = mDownloadWaitList.front();
    mDownloadWaitList.erase(mDownloadWaitList.begin());
    return name;
}

void BundleDownloader::FinishDownloadMission(const std::string& name, bool success, const WebRequest& request) {
    // The slot is freed first, since the closing test and StartNewDownload both look at this list.
    std::erase(mDownloadingUrlList, request.Url());
    if (success && Keep(name, request)) {
        ++mDownloadSuccess;
        mDownloadFailedDict.erase(name);
    } else if (mDownloadFailedDict[name]++ < mRetryMax) {
        // The counter is compared before it goes up. With mRetryMax at 3, failures one to three
        // see 0, 1 and 2 and queue the file again; the fourth sees 3 and leaves it in the failure
        // record.
        mDownloadWaitList.push_back(name);
    }
    SetProgress(static_cast<float>(mDownloadSuccess) / static_cast<float>(mBundleNew.size()));
    // The final step waits until nothing is queued and nothing is running, so the last of the
    // parallel downloads triggers it.
    mDownloadWaitList.empty() && mDownloadingUrlList.empty() ? FinalProcessing() : StartNewDownload();
}

bool BundleDownloader::Keep(const std::string& name, const WebRequest& request) const {
    try {
        // Thrown so that a wrong size and a failed write end in the same handler, and both count
        // as a failed try that may be repeated.
        if (std::ssize(request.Body()) != SizeIn(online_, name)) throw std::runtime_error("not the mapped size");
        DataFolder::Write(mTempSavePath() / name, request.Body());
        return true;
    } catch (const std::runtime_error& error) {
        ResMgr::Log(fmt::format("下載檔案失敗 {} ... {}", error.what(), request.Url()), ResMgr::kWarning);
        return false;
    }
}

// Nothing is under way by now, so the failure record holds exactly the files that are still missing.
void BundleDownloader::FinalProcessing() {
    if (!mDownloadFailedDict.empty()) {
        ResMgr::Log("部分檔案下載失敗", ResMgr::kWarning);
        return MsgBox_DownloadFailed(fmt::format("[DEBUG] 共 {} 個檔案下載失敗", mDownloadFailedDict.size()),
                                     [this] { RetryMissingFiles(); });
    }
    const auto install = [this] {
        ClearRegularNoUseBundles();
        ReplaceFiles();
    };
    if (!RunGuarded("installing the bundles", install)) {
        // Repeats the installation without downloading again. Files already moved have left the
        // temporary folder, so the next pass goes on with the rest.
        return MsgBox_DownloadFailed(kCannotWrite, [this] { FinalProcessing(); });
    }
    ResMgr::Log("所有Bundle處理完畢！", ResMgr::kWarning);
    // The action is taken out of the member before it is called, so it runs once and may itself
    // set a new one.
    std::exchange(mProcessingDoneAction, {})();
}

void BundleDownloader::RetryMissingFiles() {
    // Emptying the record also resets the counts, so each file gets its full number of tries
    // again.
    for (const auto& [name, failures] : std::exchange(mDownloadFailedDict, {})) mDownloadWaitList.push_back(name);
    ResMgr::Log(fmt::format("重新下載任務 {} 筆", mDownloadWaitList.size()), ResMgr::kInfo);
    StartNewDownload();
}

void BundleDownloader::ClearRegularNoUseBundles() const {
    ResMgr::Log(fmt::format("Bundle刪除任務 {} 筆", mBundleUnused.size()), ResMgr::kInfo);
    for (const std::string& name : mBundleUnused) DataFolder::Remove(mRegularSavePath / name);
}

void BundleDownloader::ReplaceFiles() const {
    for (const std::string& name : DataFolder::ListFiles(mTempSavePath())) {
        // Partial files and those no longer mapped are not moved and go with the folder at the
        // end.
        if (name == ManifestFileName || name == MappingFileName || IsCompleteInTemp(name)) {
            DataFolder::Move(mTempSavePath() / name, mRegularSavePath / name);
        }
    }
    DataFolder::Remove(mTempSavePath());
}

void BundleDownloader::MsgBox_DownloadFailed(std::string_view text, Action retry) {
    OpenBox(text, "[DEBUG]重試", std::move(retry));
}

void BundleDownloader::CombineDetailProgress(const std::string& url, float progress) {
    const auto entry = std::ranges::find(mDetailProgressList, url, &csDetailProgress::Url);
    (entry != mDetailProgressList.end() ? *entry : mDetailProgressList.emplace_back()) = {url, progress};

    // The running downloads together count as one file.
    float sum = 0;
    for (const csDetailProgress& running : mDetailProgressList) sum += running.Progress;
    // The list holds at least the entry just written, so this never divides by zero.
    float whole = sum / static_cast<float>(mDetailProgressList.size());
    if (!mBundleNew.empty()) {
        // With 4 bundles, 1 finished and two running at 0.5 and 0.7, the average 0.6 gives (0.6 +
        // 1) / 4 = 0.4. While mBundleNew is empty, the bar shows the average alone.
        whole = (whole + static_cast<float>(mDownloadSuccess)) / static_cast<float>(mBundleNew.size());
    }
    SetProgress(whole);
    // Rounds down to tenths, so 0.9999 shows as 99.9 and 100 appears only at the end.
    const float percent = std::floor(std::clamp(whole, 0.0f, 1.0f) * 1000) * 0.1f;
    if (mUi) mUi->ProgressMsg().SetText(Format("{0} ... {1:0.#} %", mState, percent));
}

void BundleDownloader::RemoveDetailProgress(const std::string& url) {
    std::erase_if(mDetailProgressList, [&](const csDetailProgress& entry) { return entry.Url == url; });
}

void BundleDownloader::SetProgress(float progress) const {
    if (mUi) mUi->SetProgress(progress);
}

std::shared_ptr<BundleManifest> BundleDownloader::LoadAssetBundleManifest(const path& folder,
                                                                          std::string_view fileName) {
    return BundleManifest::FromBundleFile(folder / fileName);
}
