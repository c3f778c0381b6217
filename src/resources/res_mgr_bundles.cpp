// The half of ResMgr that keeps the downloaded bundles.
#include <algorithm>

#include "engine/scene/scenes.hpp"
#include "resources/bundle.hpp"
#include "resources/res_mgr.hpp"
#include "resources/serialized_file.hpp"

using namespace Engine;
using std::filesystem::path;

namespace {

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

// Cache keys have this form, without folders: ui/shop becomes shop.
std::string FileName(const std::string& name) {
    return path(name).filename().string();
}

// Bundle names come from downloaded files; one that leads out of the data folder names no file.
bool IsOnDisk(const std::string& file) {
    try {
        return !file.empty() && DataFolder::FileExists(file);
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace

// Keeps a name in the loading list until its load ends, however that happens.
class ResMgr::LoadingMark {
public:
    LoadingMark(ResMgr& manager, std::string name) : manager_(&manager), name_(std::move(name)) {
        manager._loadingAssetsList.push_back(name_);
    }
    // The mark can live in a suspended routine after the manager is gone, hence the check. Erasing
    // removes every equal name, so a caller must see that the name is not listed before it makes a
    // mark.
    ~LoadingMark() {
        if (manager_) std::erase(manager_->_loadingAssetsList, name_);
    }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    Ref<ResMgr> manager_;
    std::string name_;
};

// Moves _state from Initialinig to its result. One manifest of the two is enough for
// DependencyReady, none gives AssetMappingReady, and a standard exception from any step is logged
// and gives Failed.
void ResMgr::ReadDownloadedBundles() {
    _state = STATE::Initialinig;
    try {
        ReloadFileNames();
        _assetInfoDict.clear();
        // Merging keeps the entry that is already there.
        for (const path& folder : {NecessaryUpdateFolder(), BundleFolder()}) {
            // The update folder comes first in the loop so that its entry wins when both mappings
            // have a key. A mapping that yields no value counts as empty.
            _assetInfoDict.merge(
                LoadSerializedFile<AssetMapping>(folder / BundleFiles::kMapping).value_or(AssetMapping()));
        }
        _dependencyCache_Necessary = BundleManifest::FromBundleFile(NecessaryUpdateFolder() / BundleFiles::kManifest);
        _dependencyCache_Unnecessary = BundleManifest::FromBundleFile(BundleFolder() / BundleFiles::kManifest);
        const bool hasManifest = _dependencyCache_Necessary || _dependencyCache_Unnecessary;
        _state = hasManifest ? STATE::DependencyReady : STATE::AssetMappingReady;
    } catch (const std::exception& error) {
        Log(error.what(), kError);
        _state = STATE::Failed;
    }
}

void ResMgr::ReloadFileNames() {
    _filesInDownload_Necessary = CollectFileNamesInFolder(NecessaryUpdateFolder());
    _filesInDownload_Unnecessary = CollectFileNamesInFolder(BundleFolder());
}

ResMgr::Names ResMgr::CollectFileNamesInFolder(const path& folder) {
    Names names;
    for (const std::string& file : DataFolder::ListFiles(folder)) {
        if (file.ends_with(BundleFiles::kExtension)) names.push_back(path(file).stem().string());
    }
    return names;
}

// An empty result means that neither folder lists the bundle, and IsOnDisk takes it as a missing
// file. The folder is chosen by the bare file name, but the path is built from the whole name.
std::string ResMgr::CheckAssetBundlePath(const std::string& name, std::string_view extension) const {
    const bool isNecessary = Holds(_filesInDownload_Necessary, FileName(name));
    if (!isNecessary && !Holds(_filesInDownload_Unnecessary, FileName(name))) return {};
    return fmt::format("{}/{}{}", (isNecessary ? NecessaryUpdateFolder() : BundleFolder()).string(), name, extension);
}

// No value means that the dependencies are unknown, and callers give up the load; an empty list
// means that there are none. The manifest is taken from the same folder as the bundle, the update
// folder being asked first.
std::optional<ResMgr::Names> ResMgr::GetDependencyFiles(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    const bool isNecessary = Holds(_filesInDownload_Necessary, name);
    const auto& manifest = isNecessary ? _dependencyCache_Necessary : _dependencyCache_Unnecessary;
    if (!manifest || (!isNecessary && !Holds(_filesInDownload_Unnecessary, name))) {
        Log("現存Bundle檔案中找不到：" + name, kError);
        return std::nullopt;
    }
    return manifest->GetAllDependencies(name + std::string(BundleFiles::kExtension));
}

ResMgr::Names ResMgr::NotYetLoaded(const Names& files) const {
    Names names;
    for (const std::string& file : files) {
        std::string name = path(file).stem().string();
        // Skipping names that are being loaded ends circular dependencies: if a needs b and b
        // needs a, then a is listed while b is loaded, so b does not ask for it again.
        if (!Cached(name) && !Holds(_loadingAssetsList, name)) names.push_back(std::move(name));
    }
    return names;
}

std::shared_ptr<Bundle> ResMgr::Cached(const std::string& key) const {
    const auto cached = _bundleDictCache.find(key);
    return cached == _bundleDictCache.end() ? nullptr : cached->second;
}

void ResMgr::AddBundleCache(const std::string& key, std::shared_ptr<Bundle> bundle) {
    if (key.empty() || !bundle) return;
    if (_bundleDictCache.emplace(key, std::move(bundle)).second) {
        Log("Add Bundle Cache ： " + key, kInfo);
    } else {
        Log("重複加入AssetBundle:" + key, kWarning);
    }
}

bool ResMgr::ReleaseBundle(const std::string& key) {
    // The entry leaves the cache before Unload, so an unloaded bundle can no longer be handed out
    // from it.
    const auto cached = _bundleDictCache.extract(key);
    if (cached) cached.mapped()->Unload();
    return !cached.empty();
}

std::shared_ptr<Bundle> ResMgr::LoadBundleByAssetName(std::string_view assetPath) {
    try {
        // The mapping is searched in this lower-case form: UI\Shop is looked up as
        // assets/resources/ui/shop.
        const std::string key = InputPathToMappingPath(assetPath, true, true);
        Log(fmt::format("[準備讀取Asset] {} -> ({})", assetPath, key), kInfo);
        const auto entry = _assetInfoDict.find(key);
        if (entry == _assetInfoDict.end()) {
            Log(fmt::format("AssetMapping檔 索引Key {} 失敗！", key), kWarning);
            return nullptr;
        }
        const std::string& name = entry->second.assetBundleName;
        // Also when it is cached: a bundle that was asked for must survive the next Clear.
        std::erase(_releaseList, name);
        const std::shared_ptr<Bundle> cached = Cached(name);
        return cached ? cached : LoadAssetBundleByDependency(name);
    } catch (const std::exception& error) {
        Log(error.what(), kError);
        return nullptr;
    }
}

// Loads the dependencies depth first and then the bundle itself. Null can also mean that the
// bundle is cached or being loaded already; the recursive call ignores the result, and
// LoadBundleByAssetName asks the cache beforehand.
std::shared_ptr<Bundle> ResMgr::LoadAssetBundleByDependency(const std::string& name) {
    std::erase(_releaseList, name);
    if (Cached(FileName(name)) || Holds(_loadingAssetsList, name)) return nullptr;
    const LoadingMark mark(*this, name);

    const std::optional<Names> dependencies = GetDependencyFiles(name);
    if (!dependencies) return nullptr;
    for (const std::string& dependency : NotYetLoaded(*dependencies)) LoadAssetBundleByDependency(dependency);

    const std::string file = CheckAssetBundlePath(name, BundleFiles::kExtension);
    if (!IsOnDisk(file)) {
        Log("檔案不存在 " + name, kWarning);
        return nullptr;
    }
    std::shared_ptr<Bundle> bundle = Bundle::FromFile(file);
    if (!bundle) Log("無法讀取AssetBundle ! " + file, kInfo);
    AddBundleCache(FileName(name), bundle);
    return bundle;
}

Routine ResMgr::LoadAssetBundleRoutine(std::string name, bool recursive, BundleCallback done) {
    // Whoever runs this routine may outlive the manager.
    const Ref<ResMgr> self = this;
    while (self && Holds(_loadingAssetsList, name)) co_await NextFrame();
    if (!self) co_return done(nullptr);
    std::erase(_releaseList, name);
    // After a wait for another routine's load, the bundle is found here if that load succeeded; if
    // not, this routine tries itself. No co_await separates the end of the wait from the mark
    // below, so two waiting routines cannot both start the load.
    if (const std::shared_ptr<Bundle> cached = Cached(FileName(name))) co_return done(cached);
    const LoadingMark mark(*this, name);

    if (recursive) {
        const std::optional<Names> dependencies = GetDependencyFiles(name);
        if (!dependencies) co_return done(nullptr);
        const Names missing = NotYetLoaded(*dependencies);
        for (const std::string& dependency : missing) {
            co_await LoadAssetBundleRoutine(dependency, true);
            // The manager may be gone after each wait, and the code below uses its members.
            if (!self) co_return done(nullptr);
        }
    }

    const std::string file = CheckAssetBundlePath(name, BundleFiles::kExtension);
    if (!IsOnDisk(file)) {
        Log("檔案不存在 ! " + name, kWarning);
        co_return done(nullptr);
    }
    co_await NextFrame();
    const std::shared_ptr<Bundle> bundle = Bundle::FromFile(file);
    if (bundle) bundle->name = name;
    // Cached before the callback, so that done can already find the bundle through the manager.
    // Without a manager the bundle still goes to done, just uncached.
    if (self) AddBundleCache(FileName(name), bundle);
    done(bundle);
    if (!bundle) Log("讀不出對照表中的AssetBundle檔 : " + name, kWarning);
}

Routine ResMgr::LoadSceneAndUnloadBundle(std::string sceneName, std::string bundleName, bool additive) {
    const Ref<ResMgr> self = this;
    const std::shared_ptr<SceneLoad> load = Scenes::Load(sceneName, additive ? LoadMode::Additive : LoadMode::Single);
    while (!load->done) co_await NextFrame();
    // The bundle is kept until the scene has finished loading, and is then released whether or not
    // it is marked.
    if (self && ReleaseBundle(bundleName)) Log("釋放此場景Bundle檔:" + bundleName, kInfo);
}

// Starts from an empty list, so calling it twice lists no bundle twice, and false withdraws the
// marks. With an empty cache, true leaves isDirty false.
void ResMgr::SetIsDirty(bool dirty) {
    _releaseList.clear();
    if (!dirty) return;
    for (const auto& [key, bundle] : _bundleDictCache) _releaseList.push_back(key);
}

void ResMgr::Clear(Delegate<> finish, bool all) {
    if (all) {
        _state = STATE::None;
        _dependencyCache_Necessary = _dependencyCache_Unnecessary = nullptr;
        SetIsDirty(true);
    }
    Log("開始釋放資源..", kInfo);
    for (const std::string& name : _releaseList) {
        // The list can name bundles that have been released since they were marked. The manifest
        // bundle goes only when all is set.
        const std::shared_ptr<Bundle> bundle = Cached(name);
        if (!bundle || (!all && bundle->name == BundleFiles::kManifest)) continue;
        ReleaseBundle(name);
        Log("釋放" + name, kInfo);
    }
    // A release that is still waiting is dropped for the new one, and its finish is then not
    // called.
    unloadRoutine.Stop();
    unloadRoutine = StartRoutine(ReleaseUnusedResources(std::move(finish)), Segment::Slow);
}

// Static and touching no member, so it does not depend on the manager living through the wait.
Routine ResMgr::ReleaseUnusedResources(Delegate<> finish) {
    constexpr float kCheckInterval = 0.1f;
    co_await Seconds(kCheckInterval);
    Resources::ReleaseUnused();
    finish();
}
