#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/delegate.hpp"
#include "engine/io/resources.hpp"
#include "engine/scene/component.hpp"

class Bundle;
struct BundleManifest;

// Turns resource paths into resources and scenes, and keeps the downloaded bundles. Loading the built-in resources
// needs no instance. A missing resource is a warning and gives none.
class ResMgr final : public Engine::Component {
public:
    enum class STATE { None = 0, Initialinig = 1, AssetMappingReady = 2, DependencyReady = 4, Failed = 8 };

    // One entry of the asset mapping.
    struct AssetInfo {
        template <class Stream>
        void Transfer(Stream& stream) {
            stream.Fields(assetBundleName, assetBundleSize);
        }

        // Without ".bundle".
        std::string assetBundleName;
        int64_t assetBundleSize = 0;
    };
    using AssetMapping = std::map<std::string, AssetInfo>;

    using AssetCallback = Engine::Delegate<std::shared_ptr<Engine::Asset>>;
    using BundleCallback = Engine::Delegate<std::shared_ptr<Bundle>>;

    // The levels of Log; those below LOG_LEVEL, and any other number, are not written.
    static constexpr int kInfo = 0, kWarning = 1, kError = 2;
    static constexpr int LOG_LEVEL = kWarning;
    static void Log(std::string_view text, int level);

    // Made on first use; none while the application shuts down.
    static ResMgr* Instance();

    void Initial(const Engine::Delegate<STATE>& done, bool /*reset*/ = false) const { done(_state); }
    bool IsReady() const { return true; }
    STATE State() const { return _state; }

    // Resources. Without a kind the path is tried as a template, a text, a texture and a material.
    static std::shared_ptr<Engine::Asset> LoadAsset(std::string_view path, const Engine::AssetKind* kind = nullptr);

    template <class T>
    static std::shared_ptr<T> LoadAsset(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(path, &Engine::AssetKind::Of<T>()));
    }

    // Calls back exactly once, also with none; without a callback nothing is loaded.
    static Engine::RoutineHandle LoadAssetAsync(std::string_view path, AssetCallback done,
                                                const Engine::AssetKind* kind = nullptr);

    template <class T>
    static Engine::RoutineHandle LoadAssetAsync(std::string_view path, Engine::Delegate<std::shared_ptr<T>> done) {
        if (!done) return {};
        const auto cast = [done](std::shared_ptr<Engine::Asset> asset) { done(std::static_pointer_cast<T>(asset)); };
        return LoadAssetAsync(path, AssetCallback(Engine::kApplication, cast), &Engine::AssetKind::Of<T>());
    }

    // Looks in `bundle` first, when there is one.
    static Engine::Routine LoadFromAssetbundleOrResourcesAsync(AssetCallback done, std::string name,
                                                               std::shared_ptr<Bundle> bundle = nullptr,
                                                               const Engine::AssetKind* kind = nullptr);

    // Hands over the instance, or its component T; a failure on the way is logged.
    static void LoadFun(Engine::SceneObject* instance, const std::function<void(Engine::SceneObject*)>& done);

    template <class T>
    static void LoadFun(Engine::SceneObject* instance, const std::function<void(T*)>& done) {
        LoadFun(instance, [&](auto* object) { done(object ? object->template GetComponent<T>() : nullptr); });
    }

    // Scenes. The progress is a ramp over time, which ends with exactly 1 just before `finish`.
    static Engine::RoutineHandle LoadLevelAsync(std::string_view sceneName, bool additive,
                                                Engine::Delegate<> finish = {}, Engine::Delegate<float> progress = {});
    static void LoadLevel(std::string_view sceneName, bool additive);

    // Binary object files; defined in serialized_file.hpp.
    template <class T>
    static void SaveSerializedFile(const std::filesystem::path& file, const T& object);
    template <class T>
    static std::optional<T> LoadSerializedFile(const std::filesystem::path& file);

    // The forms of a path: as callers pass it, as a key of the asset mapping, and as the resource store takes it.
    static std::string ArrangePath(std::string_view path, bool toLower);
    static std::string InputPathToMappingPath(std::string_view path, bool inResources, bool toLower);
    static std::string MappingPathToInputPath(std::string_view key);
    static std::string RipExt(std::string_view path);

    // The folders of the full bundle set and of the necessary update, whose files win.
    static std::filesystem::path BundleFolder();
    static std::filesystem::path NecessaryUpdateFolder();

    // Reads the mappings, manifests and file names of both folders. Until then no asset is found in a bundle.
    void ReadDownloadedBundles();
    void ReloadFileNames();

    // The bundle that holds an asset, loaded after those it depends on.
    std::shared_ptr<Bundle> LoadBundleByAssetName(std::string_view path);
    Engine::Routine LoadAssetBundleRoutine(std::string name, bool recursive, BundleCallback done = {});
    Engine::Routine LoadSceneAndUnloadBundle(std::string sceneName, std::string bundleName, bool additive);

    // Setting it marks every cached bundle for the next Clear; loading a bundle unmarks it again.
    bool isDirty() const { return !_releaseList.empty(); }
    void SetIsDirty(bool dirty);

    // Releases the marked bundles, or all, and then every resource that nothing refers to.
    void Clear(Engine::Delegate<> finish = {}, bool all = false);

    void OnCreate() override;
    void OnDispose() override;

private:
    using Names = std::vector<std::string>;
    class LoadingMark;

    static std::shared_ptr<Engine::Asset> LoadFromAssetbundleOrResources(std::string_view path,
                                                                         const Engine::AssetKind* kind);
    static Names CollectFileNamesInFolder(const std::filesystem::path& folder);
    std::string CheckAssetBundlePath(const std::string& name, std::string_view extension) const;
    std::optional<Names> GetDependencyFiles(const std::string& name) const;
    Names NotYetLoaded(const Names& files) const;
    std::shared_ptr<Bundle> Cached(const std::string& key) const;
    void AddBundleCache(const std::string& key, std::shared_ptr<Bundle> bundle);
    std::shared_ptr<Bundle> LoadAssetBundleByDependency(const std::string& name);
    bool ReleaseBundle(const std::string& key);
    static Engine::Routine ReleaseUnusedResources(Engine::Delegate<> finish);

    STATE _state = STATE::None;
    Names _loadingAssetsList;
    std::map<std::string, std::shared_ptr<Bundle>> _bundleDictCache;
    Names _releaseList;
    AssetMapping _assetInfoDict;
    std::shared_ptr<const BundleManifest> _dependencyCache_Necessary;
    std::shared_ptr<const BundleManifest> _dependencyCache_Unnecessary;
    Names _filesInDownload_Necessary;
    Names _filesInDownload_Unnecessary;
    Engine::RoutineHandle unloadRoutine;
};
