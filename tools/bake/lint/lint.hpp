#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/resources.hpp"

namespace Bake {

// Collects the mistakes of a baked tree, which is mounted in the resource store while the checks run.
class Findings {
public:
    void Add(std::string_view file, int line, std::string_view problem);

    // Runs a piece of checking. A DataError that it throws, and any error that it logs, is a finding.
    void Check(std::string_view file, const std::function<void()>& check);

    // Loads, as the game would, every file of that kind whose path begins with `prefix`.
    void LoadAll(const Engine::AssetKind& kind, std::string_view prefix);

    template <class T>
    void LoadAll(std::string_view prefix) {
        LoadAll(Engine::AssetKind::Of<T>(), prefix);
    }

    const std::vector<std::string>& List() const { return list_; }

private:
    void Add(std::string finding);

    std::vector<std::string> list_;
};

// Every check of the game's content; see checks.cpp.
void RunChecks(Findings& findings);

// Checks a resource tree with the game's own loaders and components. Each finding starts with the file and the line.
std::vector<std::string> Lint(const std::filesystem::path& resources);

}  // namespace Bake
