/*
 * Maps lower-case resource paths to files on disk and caches the assets made from them. Mounting
 * fills the file table; a load then finds the file, returns the cached asset if there is one, or
 * else runs the kind's loader and stores the result. The loading functions share FindOrThrow and
 * differ in how they report failure. The one store has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/io/resources.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/base/guard.hpp"
#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/resource_paths.hpp"
#include "engine/time/routine.hpp"

namespace Engine {

void ResourceFile::Fail(std::string_view problem) const {
    throw DataError(fmt::format("{}: {}", path, problem));
}

void Asset::SetPath(std::string path) {
    path_ = std::move(path);
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path becomes the name.
    // A name already set is kept.
    if (name_.empty()) name_ = path_.substr(path_.rfind('/') + 1);
}

std::shared_ptr<TextAsset> TextAsset::Load(const ResourceFile& file) {
    auto asset = std::make_shared<TextAsset>();
    asset->bytes = file.bytes;
    return asset;
}

namespace Resources {
namespace {

struct MountedFile {
    std::string path;
    std::filesystem::path onDisk;
};

// The lower-case path of the asset's file, and its kind.
using AssetKey = std::pair<std::string, std::type_index>;

struct Store {
    // By lower-case path with extension. Only files listed here are ever opened, which keeps reads inside the root.
    std::map<std::string, MountedFile, std::less<>> files;
    std::map<AssetKey, std::shared_ptr<Asset>> assets;
    std::set<AssetKey> loading;
};

Store& Shared() {
    // Never deleted, so the store stays usable while other static objects are destroyed at exit.
    static Store* store = new Store;
    return *store;
}

std::string KeyOf(std::string_view path) {
    // Backslashes become slashes for this check only, so "a\..\b" is refused too. "a..b" passes,
    // as ".." must be a whole piece.
    const std::vector<std::string> pieces = Split(ReplaceAll(path, "\\", "/"), '/');
    if (path.starts_with('/') || std::ranges::find(pieces, "..") != pieces.end()) {
        throw DataError(fmt::format("{}: a resource path may not leave the resource root", path));
    }
    return ToLower(path);
}

std::string_view WithoutExtension(std::string_view path) {
    // Searching for the slash too keeps a dot in a folder name from counting: "v1.2/orc" stays
    // whole.
    const size_t dot = path.find_last_of("./");
    return dot != path.npos && path[dot] == '.' ? path.substr(0, dot) : path;
}

// With "json txt", "a.b" is tried as a.b.json, a.b.txt, a.json and a.txt, in that order; a path
// that ends in a listed extension is first tried as it is. The pointer leads into the store and is
// good until UnmountAll.
const MountedFile* Locate(std::string_view path, std::string_view extensions) {
    const std::string key = KeyOf(path);
    const auto& files = Shared().files;
    const std::vector<std::string> known = Split(extensions, ' ');
    for (const std::string& extension : known) {
        const auto exact = key.ends_with('.' + extension) ? files.find(key) : files.end();
        if (exact != files.end()) return &exact->second;
    }
    for (const std::string_view stem : {std::string_view(key), WithoutExtension(key)}) {
        for (const std::string& extension : known) {
            const auto found = files.find(fmt::format("{}.{}", stem, extension));
            if (found != files.end()) return &found->second;
        }
    }
    return nullptr;
}

ResourceFile Read(const MountedFile& mounted) {
    ResourceFile file{mounted.path, {}};
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(mounted.onDisk, error);
    if (!error) file.bytes.resize(size);
    std::ifstream stream(mounted.onDisk, std::ios::binary);
    // A file that cannot be opened or yields fewer bytes than its size fails here; an empty one
    // passes.
    if (error || !stream.read(file.bytes.data(), std::ssize(file.bytes))) file.Fail("the file cannot be read");
    return file;
}

// Drops what was made from this file, or from a folder that holds it.
void ForgetAssetsOf(std::string key) {
    auto& assets = Shared().assets;
    if (assets.empty()) return;
    std::erase_if(assets, [&](const auto& entry) {
        const std::string& made = entry.first.first;
        // The added slash keeps "icons/se" from matching "icons/set/a.png". Whoever still holds a
        // dropped asset keeps the old object.
        return made == key || key.starts_with(made + '/');
    });
}

// The path and callback are held by value because they must survive the wait; `kind` is only
// pointed to, so it must live until then.
Routine LoadNextFrame(const AssetKind* kind, std::string path, std::function<void(std::shared_ptr<Asset>)> done) {
    co_await NextFrame();
    done(Load(*kind, path));
}

}  // namespace

void Mount(const std::filesystem::path& folder) {
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().filename().native().starts_with('.')) {
            entry.disable_recursion_pending();
        } else if (std::error_code ignored; entry->is_regular_file(ignored)) {
            const std::string path = entry->path().lexically_relative(folder).generic_string();
            // Otherwise a later load would return the asset cached from the replaced file.
            ForgetAssetsOf(ToLower(path));
            Shared().files[ToLower(path)] = {path, entry->path()};
        }
    }
    if (error) Log::Error("{}: the resource folder cannot be read: {}", folder.string(), error.message());
}

void UnmountAll() {
    // The store is emptied before the old contents are destroyed, so an asset's destructor that
    // calls back here finds a valid, empty store.
    const Store old = std::exchange(Shared(), {});
}

std::shared_ptr<Asset> FindOrThrow(const AssetKind& kind, std::string_view path) {
    const MountedFile* file = kind.resolve ? nullptr : Locate(path, kind.extensions);
    if (!kind.resolve && !file) return nullptr;

    Store& store = Shared();
    // Keyed by the file found, not the path asked for, so "orc" and "Orc.png" share one asset.
    const AssetKey key(KeyOf(file ? file->path : path), kind.type);
    if (const auto known = store.assets.find(key); known != store.assets.end()) return known->second;

    if (!store.loading.insert(key).second) throw DataError(fmt::format("{}: refers to itself", path));
    // Also runs when the loader throws; otherwise the next attempt would be reported as a
    // self-reference. It is set up after the insert succeeds, so a refused nested load leaves the
    // outer load's mark alone.
    const AtScopeEnd loaded([&] { store.loading.erase(key); });
    std::shared_ptr<Asset> asset = file ? kind.load(Read(*file)) : kind.resolve(path);
    if (!asset) return nullptr;
    if (asset->Path().empty()) asset->SetPath(std::string(file ? WithoutExtension(file->path) : path));
    return store.assets[key] = std::move(asset);
}

std::shared_ptr<Asset> Load(const AssetKind& kind, std::string_view path) {
    try {
        return FindOrThrow(kind, path);
    } catch (const DataError& error) {
        Log::Error("{}", error.what());
        return nullptr;
    }
}

void LoadAsync(Owner owner, const AssetKind& kind, std::string path, std::function<void(std::shared_ptr<Asset>)> done) {
    StartRoutine(owner, LoadNextFrame(&kind, std::move(path), std::move(done)));
}

std::shared_ptr<Asset> Require(const AssetKind& kind, const DataNode& path) {
    const std::string& text = path.AsText();
    std::shared_ptr<Asset> asset;
    try {
        asset = FindOrThrow(kind, text);
    } catch (const DataError& error) {
        // Restates the asset's own error as a problem at the place that refers to it.
        path.Fail(error.what());
    }
    if (!asset) path.Fail(fmt::format("there is no {} \"{}\"", ShortTypeName(kind.type), text));
    return asset;
}

std::optional<ResourceFile> ReadFile(std::string_view path, std::string_view extensions) {
    const MountedFile* file = Locate(path, extensions);
    return file ? std::optional(Read(*file)) : std::nullopt;
}

std::optional<std::filesystem::path> PathOnDisk(std::string_view path, std::string_view extensions) {
    const MountedFile* file = Locate(path, extensions);
    return file ? std::optional(std::filesystem::absolute(file->onDisk)) : std::nullopt;
}

std::vector<std::string> ListFiles(std::string_view folder) {
    std::string prefix = ToLower(folder);
    // The slash keeps "units" from listing "units2/orc.png".
    if (!prefix.empty() && !prefix.ends_with('/')) prefix += '/';
    const auto& files = Shared().files;
    std::vector<std::string> paths;
    for (auto file = files.lower_bound(prefix); file != files.end() && file->first.starts_with(prefix); ++file) {
        paths.push_back(file->second.path);
    }
    return paths;
}

// A use count of 1 means that only the store holds the asset. If a model holds a texture, the
// texture's count is 2 until the model goes, so passes repeat until one removes nothing.
void ReleaseUnused() {
    // Releasing one asset can leave those that it used unreferenced.
    while (std::erase_if(Shared().assets, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

std::vector<std::shared_ptr<Asset>> Loaded() {
    // These copies raise the use counts, so ReleaseUnused drops none of these assets while the
    // list lives.
    std::vector<std::shared_ptr<Asset>> assets;
    for (const auto& [key, asset] : Shared().assets) assets.push_back(asset);
    return assets;
}

}  // namespace Resources
}  // namespace Engine
