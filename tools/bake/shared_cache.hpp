#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "bake/job.hpp"

namespace Bake {

// The outputs of past jobs by their keys, in a folder that several bakes may use at once. It only ever saves time: an
// entry that is damaged or cannot be written is passed over.
class SharedCache {
public:
    // The empty path gives a cache that keeps nothing.
    explicit SharedCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // "orv/bake" in the user's cache directory; empty when there is none.
    static std::filesystem::path UserFolder();

    std::optional<Outputs> Find(const std::string& key) const;
    void Store(const std::string& key, const Outputs& outputs) const;

    // Drops the entries that were used longest ago until the rest is of a modest size.
    void Trim() const;

private:
    std::filesystem::path folder_;
};

}  // namespace Bake
