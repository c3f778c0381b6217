#pragma once

#include <optional>
#include <string_view>

#include "engine/base/log.hpp"
#include "engine/io/fields.hpp"

namespace LevelFile {

// One of a level's JSON files as the record T. None, with a line that names the file, when it is missing or damaged.
template <class T>
std::optional<T> LoadJson(std::string_view path) {
    const std::optional<Engine::ResourceFile> file = Engine::Resources::ReadFile(path, Engine::TextAsset::kExtensions);
    if (!file) {
        Engine::Log::Warning("The level has no file {}", path);
        return std::nullopt;
    }
    try {
        return Engine::ReadAs<T>(Engine::DataNode::ParseJson(file->bytes, file->path), {.ignoreUnknownKeys = true});
    } catch (const Engine::DataError& error) {
        Engine::Log::Error("{}", error.what());
        return std::nullopt;
    }
}

}  // namespace LevelFile
