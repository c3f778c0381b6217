#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/data_folder.hpp"
#include "engine/io/records.hpp"

// A file that holds one record of a stated kind and version: "ORVR", the SHA-256 of the rest, and the packed array
// [kind, version, record].
namespace Engine::RecordFile {

struct Format {
    std::string_view kind;
    int version = 1;
};

// A writer that awaits the one record, and the file's bytes once it has been given.
RecordWriter Begin(Format format);
std::string Finish(const RecordWriter& writer);

// A reader that stands at the record. Throws DataError for damaged bytes, another kind or another version.
RecordReader Open(std::string_view bytes, std::string source, Format format);

template <class T>
std::string Encode(Format format, const T& record) {
    RecordWriter writer = Begin(format);
    writer.Write(record);
    return Finish(writer);
}

template <class T>
T Decode(std::string_view bytes, std::string source, Format format) {
    return Open(bytes, std::move(source), format).template Read<T>();
}

// Replaces a file of the data folder. Throws FileError, and the old file then stays.
template <class T>
void Save(const std::filesystem::path& path, Format format, const T& record) {
    DataFolder::Write(path, Encode(format, record));
}

// None when there is no file. Throws DataError when it is damaged and FileError when it cannot be read.
template <class T>
std::optional<T> Load(const std::filesystem::path& path, Format format) {
    const std::optional<std::string> bytes = DataFolder::Read(path);
    if (!bytes) return std::nullopt;
    return Decode<T>(*bytes, path.string(), format);
}

}  // namespace Engine::RecordFile
