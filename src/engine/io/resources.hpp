#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/ref.hpp"
#include "engine/io/data_node.hpp"

namespace Engine {

// The contents of one file of the resource tree.
struct ResourceFile {
    // From the resource root, with its extension, in the case that the file has.
    std::string path;
    std::string bytes;

    DataNode ParseYaml() const { return DataNode::ParseYaml(bytes, path); }
    [[noreturn]] void Fail(std::string_view problem) const;
};

// Base of everything that Resources can load. A kind of asset has either
//
//     static constexpr std::string_view kExtensions = "png";        // several are separated by blanks
//     static std::shared_ptr<T> Load(const ResourceFile& file);     // throws DataError
//
// or, when it lives inside another asset, `static std::shared_ptr<T> Resolve(std::string_view path)`, which gives
// none for an unknown path. Loading needs neither a display nor a sound device.
class Asset {
public:
    virtual ~Asset() = default;

    // The path that loads it again, without extension; empty for an asset made at run time.
    const std::string& Path() const { return path_; }
    void SetPath(std::string path);

    // The last piece of the path, unless it was set.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // An estimate, for diagnostics.
    virtual size_t MemoryBytes() const { return 0; }

private:
    std::string path_;
    std::string name_;
};

// A text or binary file as it stands.
struct TextAsset final : Asset {
    static constexpr std::string_view kExtensions = "json txt csv bytes";
    static std::shared_ptr<TextAsset> Load(const ResourceFile& file);

    size_t MemoryBytes() const override { return bytes.size(); }

    std::string bytes;
};

// How one kind of asset is found and made.
struct AssetKind {
    template <class T>
    static const AssetKind& Of() {
        static const AssetKind kind = [] {
            AssetKind made{typeid(T)};
            if constexpr (requires { T::Resolve(std::string_view()); }) {
                made.resolve = [](std::string_view path) -> std::shared_ptr<Asset> { return T::Resolve(path); };
            } else {
                made.extensions = T::kExtensions;
                made.load = [](const ResourceFile& file) -> std::shared_ptr<Asset> { return T::Load(file); };
            }
            return made;
        }();
        return kind;
    }

    const std::type_info& type;
    std::string_view extensions;
    std::shared_ptr<Asset> (*load)(const ResourceFile&) = nullptr;
    std::shared_ptr<Asset> (*resolve)(std::string_view) = nullptr;
};

// The resource store. Paths ignore case, need no extension and may not leave the resource root. An asset is keyed by
// its path and its kind, and loading it again gives the same object.
namespace Resources {

// Adds a folder's files to the tree, in place of earlier ones with the same path.
void Mount(const std::filesystem::path& folder);

// Forgets the mounted folders and everything loaded from them.
void UnmountAll();

// Throws DataError for a damaged file or a forbidden path; none when there is no such asset.
std::shared_ptr<Asset> FindOrThrow(const AssetKind& kind, std::string_view path);

// As FindOrThrow, but logs the error and gives none.
std::shared_ptr<Asset> Load(const AssetKind& kind, std::string_view path);

// None, silently, when there is no such asset; none and one error line when it is damaged.
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(AssetKind::Of<T>(), path));
}

// Loads in the next frame and calls back, unless the owner has gone by then.
void LoadAsync(Owner owner, const AssetKind& kind, std::string path, std::function<void(std::shared_ptr<Asset>)> done);

// For a path written in a file: throws DataError at that place when the asset is missing or damaged.
std::shared_ptr<Asset> Require(const AssetKind& kind, const DataNode& path);

template <class T>
std::shared_ptr<T> Require(const DataNode& path) {
    return std::static_pointer_cast<T>(Require(AssetKind::Of<T>(), path));
}

// Reads a file without keeping it. Throws DataError for a forbidden path or an unreadable file.
std::optional<ResourceFile> ReadFile(std::string_view path, std::string_view extensions);

// The paths, with extension and sorted, of the files in and below `folder`; every file for the empty text.
std::vector<std::string> ListFiles(std::string_view folder);

// Drops the assets that nothing else refers to.
void ReleaseUnused();

// Every asset now in the store, in order of path.
std::vector<std::shared_ptr<Asset>> Loaded();

}  // namespace Resources
}  // namespace Engine
