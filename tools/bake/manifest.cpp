/*
 * Reads and writes the record of each job's key and output sizes as tab-separated text in the
 * output folder. Read takes back the lines that Write produces and skips those without three
 * cells.
 */
#include "bake/manifest.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "bake/disk.hpp"
#include "engine/base/text.hpp"

namespace Bake {

namespace {

// Has the lines "job <tab> name <tab> key", each followed by its lines "file <tab> path <tab> size".
constexpr const char* kFileName = ".bake-manifest";

}  // namespace

bool Manifest::Entry::IsIntact(const std::filesystem::path& out) const {
    return std::ranges::all_of(files, [&](const auto& file) {
        std::error_code missing;
        // For a missing file this overload gives the largest uintmax_t instead of throwing, which
        // differs from any recorded size.
        return std::filesystem::file_size(out / file.first, missing) == file.second;
    });
}

Manifest Manifest::Read(const std::filesystem::path& out) {
    Manifest manifest;
    Entry* entry = nullptr;
    for (const std::string& line : Engine::Split(ReadFile(out / kFileName).value_or(""), '\n')) {
        const std::vector<std::string> cells = Engine::Split(line, '\t');
        if (cells.size() != 3) continue;
        if (cells[0] == "job") {
            // The pointer stays valid as jobs are added, since map elements do not move.
            entry = &(manifest.jobs[cells[1]] = {.key = cells[2]});
        } else if (entry && StaysInside(cells[1])) {
            // Paths that lead out of the tree are dropped, because listed files may be removed.
            entry->files[cells[1]] = Engine::ParseInt64(cells[2]).value_or(0);
        }
    }
    return manifest;
}

void Manifest::Write(const std::filesystem::path& out) const {
    std::string text;
    for (const auto& [name, entry] : jobs) {
        text += fmt::format("job\t{}\t{}\n", name, entry.key);
        for (const auto& [path, size] : entry.files) text += fmt::format("file\t{}\t{}\n", path, size);
    }
    WriteIfChanged(out / kFileName, text);
}

}  // namespace Bake
