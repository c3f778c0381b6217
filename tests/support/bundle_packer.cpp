/*
 * Builds a whole bundle folder in memory, as file names with their bytes, from short descriptions
 * of the bundles. One pass packs each bundle and fills in the manifest and the asset mapping; both
 * are encoded after the loop, when they cover every source.
 */
#include "support/bundle_packer.hpp"

#include "resources/bundle.hpp"
#include "resources/serialized_file.hpp"

namespace Testing {

std::map<std::string, std::string> PackBundles(const std::vector<BundleSource>& bundles) {
    const auto fileOf = [](const std::string& bundle) { return bundle + std::string(BundleFiles::kExtension); };
    std::map<std::string, std::string> folder;
    BundleManifest manifest;
    ResMgr::AssetMapping mapping;
    for (const BundleSource& source : bundles) {
        Bundle::Files files;
        // The folder is dropped from the key: "Json/extra.json" is stored as "extra.json", so file
        // names must differ within a bundle.
        for (const auto& [path, bytes] : source.assets) files[std::filesystem::path(path).filename().string()] = bytes;
        const std::string& packed = folder[fileOf(source.name)] = Bundle::Pack(files);

        for (const auto& [path, bytes] : source.assets) {
            // The mapping records the packed size, so packing has to come first.
            mapping[ResMgr::InputPathToMappingPath(ResMgr::RipExt(path), true, true)] = {source.name,
                                                                                         std::ssize(packed)};
        }
        // Indexing creates the manifest entry even for a bundle without dependencies.
        std::ranges::transform(source.dependencies, std::back_inserter(manifest.dependencies[fileOf(source.name)]),
                               fileOf);
    }
    folder[std::string(BundleFiles::kManifest)] = manifest.Pack();
    folder[std::string(BundleFiles::kMapping)] =
        Engine::RecordFile::Encode(Orv::FileFormatOf<ResMgr::AssetMapping>(), mapping);
    return folder;
}

}  // namespace Testing
