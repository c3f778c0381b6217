/*
 * Turns the paths that callers pass into names for the built-in resource store and loads from
 * there, at once or in a routine, and loads scenes in the same two ways. The static path functions
 * convert between the forms of a path, and the resource loaders run them first, so the spelling
 * they produce decides what is found. Asynchronous work is started on kApplication and not on the
 * component, so it needs no ResMgr object. _instance is shared by Instance, OnCreate and
 * OnDispose, which together keep one manager across scenes.
 */
#include "resources/res_mgr.hpp"

#include "engine/base/guard.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scenes.hpp"
#include "resources/bundle.hpp"

using namespace Engine;

namespace {

constexpr std::string_view kAssetsPrefix = "assets/";
constexpr std::string_view kResourcesPrefix = "resources/";

Ref<ResMgr> _instance;

// What a path is tried as when the caller names no kind.
std::vector<const AssetKind*> GeneralKinds() {
    return {&AssetKind::Of<Template>(), &AssetKind::Of<TextAsset>(), &AssetKind::Of<Texture>(),
            &AssetKind::Of<Material>()};
}

// A given kind is the only one tried. Otherwise the first kind that loads wins, so the order of
// GeneralKinds decides when a template and a texture share a path.
template <class Loader>
std::shared_ptr<Asset> LoadAs(const AssetKind* kind, Loader load) {
    if (kind) return load(*kind);
    for (const AssetKind* general : GeneralKinds()) {
        if (std::shared_ptr<Asset> asset = load(*general)) return asset;
    }
    return nullptr;
}

std::shared_ptr<Asset> LoadBuiltIn(const std::string& storePath, const AssetKind* kind) {
    return LoadAs(kind, [&](const AssetKind& wanted) { return Resources::Load(wanted, storePath); });
}

std::string FileNameWithoutExtension(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

LoadMode ModeOf(bool additive) {
    return additive ? LoadMode::Additive : LoadMode::Single;
}

Routine LoadSceneWithRamp(std::string sceneName, bool additive, Delegate<> finish, Delegate<float> progress) {
    constexpr float kRampWait = 0.01f;
    constexpr float kRampStep = 0.05f;

    ResMgr::Log(fmt::format("[準備非同步讀取場景] => {}", sceneName), ResMgr::kInfo);
    const std::shared_ptr<SceneLoad> load = Scenes::Load(FileNameWithoutExtension(sceneName), ModeOf(additive));
    // The scene stays held back until its load reaches kReady, so it cannot appear while the ramp
    // is still being reported.
    load->allowActivation = false;
    // Also when this routine is stopped: a load that is held back would block every later one.
    const AtScopeEnd release([&load] { load->allowActivation = true; });
    // The real load ends this loop, and the ramp is just what gets reported: 0, 0.05, 0.1 and so
    // on, held at kReady when the load takes longer. A load that is ready at once skips the loop
    // and reports 1 alone.
    for (float ramp = 0; load->progress < SceneLoad::kReady; ramp = std::min(ramp + kRampStep, SceneLoad::kReady)) {
        co_await Seconds(kRampWait);
        progress(ramp);
    }
    load->allowActivation = true;
    while (!load->done) co_await NextFrame();
    progress(1);
    finish();
}

}  // namespace

void ResMgr::Log(std::string_view text, int level) {
    // Before :: the compiler looks for types and namespaces, so Log::Write means the engine's Log
    // and not this method.
    if (level >= LOG_LEVEL && level <= kError) Log::Write(static_cast<Log::Level>(level), text);
}

ResMgr* ResMgr::Instance() {
    if (!_instance) _instance = Scenes::FindComponent<ResMgr>();
    // The result of AddComponent is not stored, because OnCreate sets _instance itself.
    if (!_instance && !Scenes::IsTearingDown()) SceneObject::Create("ResMgr")->AddComponent<ResMgr>();
    return _instance;
}

void ResMgr::OnCreate() {
    Object().KeepAcrossScenes();
    // A second manager removes its own object and leaves _instance alone, and OnDispose clears
    // _instance only for its holder, so the first one stays in use.
    if (_instance && _instance != this) return Object().Destroy();
    _instance = this;
}

void ResMgr::OnDispose() {
    if (_instance == this) _instance = nullptr;
    Log("ResourceManager.Destroy", kInfo);
}

std::shared_ptr<Asset> ResMgr::LoadAsset(std::string_view path, const AssetKind* kind) {
    return LoadFromAssetbundleOrResources(path, kind);
}

std::shared_ptr<Asset> ResMgr::LoadFromAssetbundleOrResources(std::string_view path, const AssetKind* kind) {
    // Built-in names have neither prefix nor extension: assets/resources/ui/panel.png becomes
    // ui/panel.png and then ui/panel. Case is kept here, while LoadAssetAsync lowers it.
    const std::string storePath = RipExt(MappingPathToInputPath(path));
    std::shared_ptr<Asset> asset = LoadBuiltIn(storePath, kind);
    if (!asset) Log("無法讀取 " + storePath, kWarning);
    return asset;
}

RoutineHandle ResMgr::LoadAssetAsync(std::string_view path, AssetCallback done, const AssetKind* kind) {
    if (!done) return {};
    const std::string key = InputPathToMappingPath(path, true, true);
    const auto report = [key, done](std::shared_ptr<Asset> asset) {
        if (!asset) Log(fmt::format("無法讀取 {} !", key), kWarning);
        done(std::move(asset));
    };
    return Engine::StartRoutine(
        kApplication, LoadFromAssetbundleOrResourcesAsync({kApplication, report}, key, nullptr, kind), Segment::Slow);
}

Routine ResMgr::LoadFromAssetbundleOrResourcesAsync(AssetCallback done, std::string name,
                                                    std::shared_ptr<Bundle> bundle, const AssetKind* kind) {
    if (!done) co_return;
    if (bundle) {
        name = InputPathToMappingPath(name, true, true);
        co_await NextFrame();
        // Inside a bundle the asset is sought by its lower-case file name alone, without folder or
        // extension; a miss falls through to the built-in resources.
        const std::shared_ptr<Asset> bundled = LoadAs(
            kind, [&](const AssetKind& wanted) { return bundle->LoadAsset(FileNameWithoutExtension(name), wanted); });
        if (bundled) co_return done(bundled);
        Log(fmt::format("無法由Assetbundle中讀取 {} ,嘗試讀取Resources底下資源 !", name), kWarning);
    }
    const std::string storePath = MappingPathToInputPath(name);
    co_await NextFrame();
    const std::shared_ptr<Asset> asset = LoadBuiltIn(storePath, kind);
    if (!asset) Log("無法讀取" + storePath, kWarning);
    done(asset);
}

void ResMgr::LoadFun(SceneObject* instance, const std::function<void(SceneObject*)>& done) {
    try {
        done(instance);
    } catch (const std::exception& error) {
        Log(error.what(), kError);
    }
}

RoutineHandle ResMgr::LoadLevelAsync(std::string_view sceneName, bool additive, Delegate<> finish,
                                     Delegate<float> progress) {
    return Engine::StartRoutine(
        kApplication, LoadSceneWithRamp(std::string(sceneName), additive, std::move(finish), std::move(progress)),
        Segment::Slow);
}

void ResMgr::LoadLevel(std::string_view sceneName, bool additive) {
    Log(fmt::format("[準備同步讀取場景] => {}", sceneName), kInfo);
    Scenes::LoadNow(sceneName, ModeOf(additive));
}

std::string ResMgr::ArrangePath(std::string_view path, bool toLower) {
    const std::string forward = ReplaceAll(path, "\\", "/");
    return toLower ? ToLower(forward) : forward;
}

std::string ResMgr::InputPathToMappingPath(std::string_view path, bool inResources, bool toLower) {
    const std::string arranged = ArrangePath(ReplaceAll(path, BundleFolder().string(), ""), toLower);
    // A path that already has the prefix gets no second one, so a key can be converted again.
    // UI\Panel with both flags set gives assets/resources/ui/panel.
    if (arranged.starts_with(kAssetsPrefix)) return arranged;
    return fmt::format("{}{}{}", kAssetsPrefix, inResources ? kResourcesPrefix : "", arranged);
}

std::string ResMgr::MappingPathToInputPath(std::string_view key) {
    if (!key.starts_with(kAssetsPrefix)) return std::string(key);
    return ReplaceAll(ReplaceAll(key, kAssetsPrefix, ""), kResourcesPrefix, "");
}

std::string ResMgr::RipExt(std::string_view path) {
    // Separators are searched along with the dot, so a dot in a folder name is no extension:
    // ui/v1.2/panel stays whole.
    const size_t dot = path.find_last_of("./\\");
    const bool hasExtension = dot != path.npos && path[dot] == '.' && dot + 1 < path.size();
    return hasExtension ? ReplaceAll(path, path.substr(dot), "") : std::string(path);
}

std::filesystem::path ResMgr::BundleFolder() {
    return DataFolder::Root() / "Assetbundles";
}

std::filesystem::path ResMgr::NecessaryUpdateFolder() {
    return BundleFolder() / "NecessaryUpdate";
}
