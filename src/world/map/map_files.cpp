/*
 * Wraps the data folder's whole-file read and write so that a FileError ends here as a log line: a
 * reader gets nullopt, and a writer is not told that nothing was stored.
 */
#include "world/map/map_files.hpp"

#include "engine/base/log.hpp"
#include "engine/io/data_folder.hpp"

namespace Orv::Data::MapFiles {

std::optional<std::string> Read(const std::filesystem::path& file) {
    try {
        return Engine::DataFolder::Read(file);
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("[WorldManager] {}", error.what());
        return std::nullopt;
    }
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    try {
        Engine::DataFolder::Write(file, bytes);
    } catch (const Engine::FileError& error) {
        Engine::Log::Error("[WorldManager] {}", error.what());
    }
}

}  // namespace Orv::Data::MapFiles
