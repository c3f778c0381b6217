#pragma once

#include <map>
#include <string>
#include <vector>

namespace Testing {

struct BundleSource {
    std::string name;
    // By resource path with extension, such as "Json/extra.json".
    std::map<std::string, std::string> assets;
    // The names of the bundles that it needs directly.
    std::vector<std::string> dependencies;
};

// The files of one bundle folder by name: the bundles, the manifest bundle and the asset mapping.
std::map<std::string, std::string> PackBundles(const std::vector<BundleSource>& bundles);

}  // namespace Testing
