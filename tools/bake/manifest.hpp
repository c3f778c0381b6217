#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace Bake {

// What a bake left in the resource tree. Only files that it lists are ever removed from there.
struct Manifest {
    struct Entry {
        // Empty for a job that has to run again.
        std::string key;
        // The size of each output.
        std::map<std::string, uintmax_t> files;

        bool IsIntact(const std::filesystem::path& out) const;
    };

    // Empty for a folder that was never baked into.
    static Manifest Read(const std::filesystem::path& out);
    void Write(const std::filesystem::path& out) const;

    std::map<std::string, Entry> jobs;
};

}  // namespace Bake
