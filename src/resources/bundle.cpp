/*
 * Packs and reads bundles, which are maps of file names to bytes, and turns their files into
 * assets on demand. A manifest is itself an asset inside a bundle, so it is read through the same
 * LoadAsset as the rest. Damaged data surfaces as a DataError, which the bundle functions turn
 * into an empty result.
 */
#include "resources/bundle.hpp"

#include <algorithm>

#include "engine/base/log.hpp"
#include "engine/base/text.hpp"
#include "engine/io/record_file.hpp"

using namespace Engine;

namespace {

constexpr RecordFile::Format kBundleFormat{"Bundle"};
constexpr RecordFile::Format kManifestFormat{"BundleManifest"};
constexpr std::string_view kManifestAsset = "AssetBundleManifest";

bool IsFileOf(const std::string& fileName, std::string_view assetName, const AssetKind& kind) {
    return kind.load && std::ranges::any_of(Split(kind.extensions, ' '), [&](const std::string& extension) {
               // Only the file name and the asset name are lowered, so a kind must list its
               // extensions in lower case: "Icon" with "png" finds "ICON.PNG".
               return ToLower(fileName) == ToLower(assetName) + '.' + extension;
           });
}

}  // namespace

std::string Bundle::Pack(const Files& files) {
    return RecordFile::Encode(kBundleFormat, files);
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string_view bytes) {
    try {
        auto bundle = std::make_shared<Bundle>();
        bundle->files_ = RecordFile::Decode<Files>(bytes, "bundle", kBundleFormat);
        return bundle;
    } catch (const DataError&) {
        return nullptr;
    }
}

std::shared_ptr<Bundle> Bundle::FromFile(const std::filesystem::path& file) {
    try {
        const std::optional<std::string> bytes = DataFolder::Read(file);
        std::shared_ptr<Bundle> bundle = bytes ? FromBytes(*bytes) : nullptr;
        if (bundle) bundle->name = file.stem().string();
        return bundle;
    } catch (const FileError&) {
        return nullptr;
    }
}

std::shared_ptr<Asset> Bundle::LoadAsset(std::string_view assetName, const AssetKind& kind) {
    const auto file =
        std::ranges::find_if(files_, [&](const auto& one) { return IsFileOf(one.first, assetName, kind); });
    if (file == files_.end()) return nullptr;
    // The type is part of the key, so one file can be loaded as two kinds without mixing up the
    // objects. A failed load leaves the entry empty, and the next call tries again.
    std::shared_ptr<Asset>& asset = assets_[{file->first, kind.type}];
    try {
        if (!asset) asset = kind.load({file->first, file->second});
    } catch (const DataError& error) {
        Log::Error("{}", error.what());
    }
    if (asset) asset->SetName(std::filesystem::path(file->first).stem().string());
    return asset;
}

void Bundle::Unload() {
    // Later loads find no file and give none, while assets held elsewhere live on.
    files_.clear();
    assets_.clear();
}

std::shared_ptr<BundleManifest> BundleManifest::Load(const ResourceFile& file) {
    auto manifest = std::make_shared<BundleManifest>();
    manifest->dependencies = RecordFile::Decode<decltype(dependencies)>(file.bytes, file.path, kManifestFormat);
    return manifest;
}

std::shared_ptr<BundleManifest> BundleManifest::FromBundleFile(const std::filesystem::path& file) {
    const std::shared_ptr<Bundle> bundle = Bundle::FromFile(file);
    if (!bundle) return nullptr;
    // The cast relies on the kind asked for, whose Load makes a BundleManifest.
    return std::static_pointer_cast<BundleManifest>(bundle->LoadAsset(kManifestAsset, AssetKind::Of<BundleManifest>()));
}

std::string BundleManifest::Pack() const {
    const std::string fileName = fmt::format("{}.{}", kManifestAsset, kExtensions);
    return Bundle::Pack({{fileName, RecordFile::Encode(kManifestFormat, dependencies)}});
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& bundleFile) const {
    // The list is both queue and result. If A needs B and C, and B needs D and A, it grows from A
    // to A, B, C, D; A is not added again, so circles end.
    std::vector<std::string> reached{bundleFile};
    for (size_t i = 0; i < reached.size(); ++i) {
        const auto direct = dependencies.find(reached[i]);
        if (direct == dependencies.end()) continue;
        for (const std::string& needed : direct->second) {
            if (std::ranges::find(reached, needed) == reached.end()) reached.push_back(needed);
        }
    }
    // The bundle asked about was only the starting point and is not its own dependency.
    reached.erase(reached.begin());
    return reached;
}
