#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A file operation failed or was refused. The message names the file and the cause.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one folder that the game writes to. A path is either relative to it ("Data/DB_1.txt") or absolute and inside it
// (Root() / "Data"); one that lies elsewhere or has a ".." in it is refused. Every function throws FileError.
namespace DataFolder {

// Makes the folder when it is missing.
void Open(const std::filesystem::path& root);

// Absolute, without a closing slash.
const std::filesystem::path& Root();

// The absolute form of a path.
std::filesystem::path Resolve(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);

// None when there is no such file.
std::optional<std::string> Read(const std::filesystem::path& path);
std::optional<int64_t> FileSize(const std::filesystem::path& path);

// Writes beside the target, flushes and renames, so a failure such as a full disk leaves the old file as it was.
// Missing folders are made, here and by Append and Move.
void Write(const std::filesystem::path& path, std::string_view bytes);

// Adds to the end of a file, which need not exist yet.
void Append(const std::filesystem::path& path, std::string_view bytes);

// Replaces a file that is already at `to`.
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file, or a folder with everything in it; nothing when there is neither.
void Remove(const std::filesystem::path& path);

void CreateFolder(const std::filesystem::path& path);

// The sorted names of the files directly in a folder; empty when the folder is missing.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

}  // namespace DataFolder
}  // namespace Engine
