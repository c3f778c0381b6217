#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/io/resources.hpp"

// A folder of bundles, on the content server or in the data folder, holds:
//
//     NAME.bundle     a record file of kind "Bundle": a map from file name, with extension, to the file's bytes
//     AssetBundles    a bundle with the one file "AssetBundleManifest.manifest"; see BundleManifest
//     AssetMapping    a binary object file with a ResMgr::AssetMapping; see serialized_file.hpp
namespace BundleFiles {

inline constexpr std::string_view kExtension = ".bundle";
inline constexpr std::string_view kManifest = "AssetBundles";
inline constexpr std::string_view kMapping = "AssetMapping";

}  // namespace BundleFiles

// Resource files that are downloaded together. An asset loaded from it lives on for as long as someone holds it.
class Bundle {
public:
    using Files = std::map<std::string, std::string>;

    static std::string Pack(const Files& files);

    // None when the bytes are no bundle, or the file of the data folder is missing or unreadable.
    static std::shared_ptr<Bundle> FromBytes(std::string_view bytes);
    static std::shared_ptr<Bundle> FromFile(const std::filesystem::path& file);

    // By file name without extension, in any case; the same object each time. A damaged file is logged and gives none.
    std::shared_ptr<Engine::Asset> LoadAsset(std::string_view assetName, const Engine::AssetKind& kind);

    // Lets go of the files and of the assets loaded from them.
    void Unload();

    std::string name;

private:
    Files files_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Engine::Asset>> assets_;
};

// Which bundles each bundle needs directly, all by file name with extension. Stored as a record file of that map.
struct BundleManifest final : Engine::Asset {
    static constexpr std::string_view kExtensions = "manifest";
    static std::shared_ptr<BundleManifest> Load(const Engine::ResourceFile& file);

    // From a manifest bundle in the data folder; none when that is missing or holds no manifest.
    static std::shared_ptr<BundleManifest> FromBundleFile(const std::filesystem::path& file);
    // The bytes of a manifest bundle.
    std::string Pack() const;

    // The direct and the indirect ones, each once, the nearest first.
    std::vector<std::string> GetAllDependencies(const std::string& bundleFile) const;

    std::map<std::string, std::vector<std::string>> dependencies;
};
